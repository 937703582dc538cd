// Rewriting a metafile for cutting: strokes and fills in a cutting colour become lines one
// dot wide, so that a cut layer's dot image holds outlines only.
#include "engine/ORVIMG32.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueEnhMetafile;
using lumacarve::UniquePen;

// This is how a record draws: with the pen only, with pen and brush on a shape, or by using up the
// current path.
enum class Drawing { None, Stroke, Fill, FillPath, StrokeAndFillPath };

Drawing DrawingOf(DWORD type) {
    switch (type) {
        case EMR_POLYBEZIER:
        case EMR_POLYLINE:
        case EMR_POLYBEZIERTO:
        case EMR_POLYLINETO:
        case EMR_POLYPOLYLINE:
        case EMR_ANGLEARC:
        case EMR_ARC:
        case EMR_LINETO:
        case EMR_ARCTO:
        case EMR_POLYDRAW:
        case EMR_STROKEPATH:
        case EMR_POLYBEZIER16:
        case EMR_POLYLINE16:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYDRAW16:
            return Drawing::Stroke;
        case EMR_POLYGON:
        case EMR_POLYPOLYGON:
        case EMR_ELLIPSE:
        case EMR_RECTANGLE:
        case EMR_ROUNDRECT:
        case EMR_CHORD:
        case EMR_PIE:
        case EMR_POLYGON16:
        case EMR_POLYPOLYGON16:
            return Drawing::Fill;
        case EMR_FILLPATH:
            return Drawing::FillPath;
        case EMR_STROKEANDFILLPATH:
            return Drawing::StrokeAndFillPath;
        default:
            return Drawing::None;
    }
}

struct PenInfo {
    bool visible = false;
    COLORREF colour = 0;
    DWORD style = PS_SOLID;
};

PenInfo CurrentPen(HDC dc) {
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    PenInfo info;
    // An extended pen is read into a buffer sized by a first GetObjectW call, never smaller than
    // EXTLOGPEN. It is visible only when both its style and its brush paint. A pen that cannot be
    // read comes back invisible and solid.
    if (GetObjectType(pen) == OBJ_EXTPEN) {
        const int size = GetObjectW(pen, 0, nullptr);
        std::vector<std::uint8_t> bytes(std::max<int>(size, sizeof(EXTLOGPEN)));
        if (GetObjectW(pen, size, bytes.data())) {
            const auto* logPen = reinterpret_cast<const EXTLOGPEN*>(bytes.data());
            info.style = logPen->elpPenStyle & PS_STYLE_MASK;
            info.colour = logPen->elpColor;
            info.visible = info.style != PS_NULL && logPen->elpBrushStyle != BS_NULL;
        }
    } else {
        LOGPEN logPen{};
        if (GetObjectW(pen, sizeof logPen, &logPen)) {
            info.style = logPen.lopnStyle & PS_STYLE_MASK;
            info.colour = logPen.lopnColor;
            info.visible = info.style != PS_NULL;
        }
    }
    if (info.style == PS_INSIDEFRAME || info.style > PS_DASHDOTDOT)
        info.style = PS_SOLID;  // cosmetic pens know only the plain styles
    return info;
}

// The colour of the current brush when it paints (solid or hatched), else none.
bool CurrentFill(HDC dc, COLORREF& colour) {
    LOGBRUSH brush{};
    // Null, pattern and other brush styles count as not painting, so fills drawn with them are
    // never rewritten.
    if (!GetObjectW(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush) ||
        (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_HATCHED))
        return false;
    colour = brush.lbColor;
    return true;
}

// Replays a metafile record by record into a recording DC, putting hairline strokes in place of
// cut-coloured pens and fills. The path state and the pen cache carry over from record to record
// during one rewrite.
class CutRewriter {
  public:
    explicit CutRewriter(std::vector<COLORREF> colours) : colours_(std::move(colours)) {}

    void Play(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count) {
        const DWORD type = record->iType;
        // Records between BEGINPATH and ENDPATH or ABORTPATH only build the path, so they pass
        // through untouched. The FILLPATH, STROKEPATH or STROKEANDFILLPATH record that follows is
        // what gets rewritten.
        if (type == EMR_BEGINPATH)
            inPath_ = true;
        else if (type == EMR_ENDPATH || type == EMR_ABORTPATH)
            inPath_ = false;
        const Drawing drawing = inPath_ ? Drawing::None : DrawingOf(type);
        const PenInfo pen = drawing == Drawing::None ? PenInfo{} : CurrentPen(dc);
        COLORREF fill = 0;
        const bool fillCut = (drawing == Drawing::Fill || drawing == Drawing::FillPath ||
                              drawing == Drawing::StrokeAndFillPath) &&
                             CurrentFill(dc, fill) && IsCut(fill);
        // FILLPATH draws no outline with the pen, so its pen colour never matters.
        const bool penCut = pen.visible && IsCut(pen.colour) && drawing != Drawing::FillPath;
        // For example, with red as the only cut colour, a blue-filled rectangle with a black pen
        // plays unchanged.
        if (!fillCut && !penCut) {
            PlayEnhMetaFileRecord(dc, table, record, count);
            return;
        }
        if (!fillCut) {
            // When only the pen is cut, the record plays as before but with a zero-width pen of
            // the same colour and style.
            PlayWithPen(dc, CosmeticPen(pen.colour, pen.style), table, record, count);
            return;
        }
        // From here on the fill is cut. A null brush keeps the area unpainted, and outline, a
        // hairline in the fill's colour, draws its edge instead; for example, a red ellipse with
        // red cut records only its outline.
        lumacarve::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
        HPEN outline = CosmeticPen(fill, PS_SOLID);
        switch (drawing) {
            case Drawing::Fill:
                // The shape's own outline first, then the fill's outline over it.
                if (pen.visible)
                    PlayWithPen(dc,
                                penCut ? CosmeticPen(pen.colour, pen.style)
                                       : static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN)),
                                table, record, count);
                // The shape plays twice: first with its own pen, which is a hairline if cut and
                // otherwise the record's pen still current, then with the fill's outline.
                PlayWithPen(dc, outline, table, record, count);
                break;
            case Drawing::FillPath:
                StrokeWith(dc, outline);
                break;
            default:  // stroke and fill a path: the path is used up by the first stroke
                // The first stroke sits between SaveDC and RestoreDC, so the path it uses up is
                // there again for the outline. A pen in the fill's own colour is skipped, because
                // the outline covers it.
                if (pen.visible && pen.colour != fill) {
                    const int saved = SaveDC(dc);
                    StrokeWith(dc, penCut ? CosmeticPen(pen.colour, pen.style)
                                          : static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN)));
                    RestoreDC(dc, saved);
                }
                StrokeWith(dc, outline);
                break;
        }
    }

  private:
    bool IsCut(COLORREF colour) const {
        // Only the low 24 bits are compared, so a colour with flags in its top byte still matches:
        // 0x020000FF matches a listed 0x0000FF.
        return std::find(colours_.begin(), colours_.end(), colour & 0xFFFFFF) != colours_.end();
    }

    HPEN CosmeticPen(COLORREF colour, DWORD style) {
        // One pen is made per masked colour and style and reused by every later record. Width 0
        // makes it one device pixel wide whatever the mapping.
        UniquePen& pen = pens_[{colour & 0xFFFFFF, style}];
        if (!pen)
            pen.Reset(CreatePen(static_cast<int>(style), 0, colour & 0xFFFFFF));
        return pen.Get();
    }

    static void PlayWithPen(HDC dc,
                            HPEN pen,
                            HANDLETABLE* table,
                            const ENHMETARECORD* record,
                            int count) {
        lumacarve::SelectedObject selected(dc, pen);
        PlayEnhMetaFileRecord(dc, table, record, count);
    }

    static void StrokeWith(HDC dc, HPEN pen) {
        lumacarve::SelectedObject selected(dc, pen);
        StrokePath(dc);
    }

    std::vector<COLORREF> colours_;
    std::map<std::pair<COLORREF, DWORD>, UniquePen> pens_;  // outlive the recording
    bool inPath_ = false;
};

int CALLBACK
RewriteRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int count, LPARAM rewriter) {
    reinterpret_cast<CutRewriter*>(rewriter)->Play(dc, table, record, count);
    // Returning nonzero keeps EnumEnhMetaFile going through every record.
    return 1;
}

HENHMETAFILE Rewrite(HENHMETAFILE source, std::vector<COLORREF> colours) {
    ENHMETAHEADER header{};
    // rclFrame is the picture's frame in hundredths of a millimetre. A short header, or an empty
    // or inverted frame, gives no copy.
    if (GetEnhMetaFileHeader(source, sizeof header, &header) < sizeof header ||
        header.rclFrame.right <= header.rclFrame.left ||
        header.rclFrame.bottom <= header.rclFrame.top)
        return nullptr;
    const RECT frame{header.rclFrame.left, header.rclFrame.top, header.rclFrame.right,
                     header.rclFrame.bottom};
    // The rewriter is made before recording starts, so its pens are destroyed only after
    // CloseEnhMetaFile has run.
    CutRewriter rewriter(std::move(colours));
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!recorder)
        return nullptr;
    // Logical units of a hundredth of a millimetre: the copy is played into the frame itself,
    // so no coordinate is rounded to the reference device's coarse pixels.
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, GetDeviceCaps(recorder, HORZSIZE) * 100,
                   GetDeviceCaps(recorder, VERTSIZE) * 100, nullptr);
    SetViewportExtEx(recorder, GetDeviceCaps(recorder, HORZRES), GetDeviceCaps(recorder, VERTRES),
                     nullptr);
    // Because logical units are now hundredths of a millimetre, playing into frame lays the source
    // out at its own size and place in the copy.
    const BOOL played = EnumEnhMetaFile(recorder, source, RewriteRecord, &rewriter, &frame);
    UniqueEnhMetafile copy(CloseEnhMetaFile(recorder));
    // The recording is closed either way. If playing failed, the copy is dropped and null is
    // returned.
    return played ? copy.Release() : nullptr;
}

}  // namespace

BOOL __stdcall PrepareCutColors(HENHMETAFILE* metafile, const LONG* colourList) {
    // colourList[0] is the count, and the colours follow it: {2, 0x0000FF, 0x00FF00} cuts red and
    // green. A negative count is refused.
    if (!metafile || !*metafile || !colourList || colourList[0] < 0)
        return FALSE;
    if (colourList[0] == 0)
        return TRUE;  // nothing is cut: the metafile is right as it is
    try {
        std::vector<COLORREF> colours;
        for (LONG i = 1; i <= colourList[0]; ++i)
            colours.push_back(static_cast<COLORREF>(colourList[i]) & 0xFFFFFF);
        HENHMETAFILE prepared = Rewrite(*metafile, std::move(colours));
        if (!prepared)
            return FALSE;
        // The source is deleted only once its replacement exists. On any failure, *metafile is
        // left as it was.
        DeleteEnhMetaFile(*metafile);
        *metafile = prepared;
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
