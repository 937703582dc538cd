/*
 * Draws an HPGL plot into a new DIB section. The bitmap is created and filled white, then each
 * path is drawn in black, either filled as polygons or stroked as lines, and the labels are
 * written last. Mapping turns plot units into pixel positions. DrawPlot returns the bitmap with
 * *bits pointing at its pixels, or an empty bitmap with *bits null when any step fails.
 */
#include "libs/Gravora/PlotRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumacarve {

namespace {

// x counts from minX and y counts down from maxY, because the plot's y grows upward and the
// bitmap's rows grow downward.
struct Mapping {
    double minX, maxY, sx, sy;
    POINT operator()(PlotPoint p) const {
        return {static_cast<LONG>(std::lround((p.x - minX) * sx)),
                static_cast<LONG>(std::lround((maxY - p.y) * sy))};
    }
};

// Palette entry 0 stays black and entry 1 is white, as a 1-bit section uses them. A positive
// height makes the DIB bottom-up.
UniqueBitmap WhiteSection(HDC dc, int32_t width, int32_t height, int bitsPerPixel, void** bits) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    info.colors[1] = {255, 255, 255, 0};
    UniqueBitmap bitmap(CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info),
                                         DIB_RGB_COLORS, bits, nullptr, 0));
    return bitmap;
}

void DrawLabels(HDC dc, const HpglPlot& plot, const Mapping& map) {
    for (const PlotLabel& label : plot.labels) {
        // Character sizes are scaled like the paths and kept at least 1 pixel.
        const int height = std::max(1, static_cast<int>(std::lround(label.charHeight * map.sy)));
        const int width = std::max(1, static_cast<int>(std::lround(label.charWidth * map.sx)));
        // Converts radians to tenths of a degree for escapement and orientation, so 0.5 rad gives
        // 286.
        const int tenths = static_cast<int>(std::lround(label.angleRadians * 1800 / 3.14159265));
        // A negative height requests the character height itself, here 4/3 of the scaled size.
        UniqueFont font(CreateFontW(-height * 4 / 3, width, tenths, tenths, FW_NORMAL, FALSE,
                                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                    DEFAULT_PITCH, L"Arial"));
        SelectedObject selected(dc, font.Get());
        const POINT at = map(label.at);
        std::wstring text(label.text.begin(), label.text.end());
        // Keeps only the low byte of each character, so bytes 128 to 255 become the matching code
        // points rather than sign-extended values.
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(static_cast<unsigned char>(c));
        TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    }
}

}  // namespace

UniqueBitmap DrawPlot(const HpglPlot& plot, int32_t width, int32_t height, int bitsPerPixel,
                      void** bits) {
    *bits = nullptr;
    if (width <= 0 || height <= 0)
        return {};
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return {};
    UniqueBitmap bitmap = WhiteSection(dc.Get(), width, height, bitsPerPixel, bits);
    if (!bitmap)
        return {};
    SelectedObject selectedBitmap(dc.Get(), bitmap.Get());
    PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);

    int32_t size[2];
    PlotSizeInUnits(plot, size);
    // A plot with no extent leaves the bitmap white.
    if (size[0] > 0 && size[1] > 0) {
        // Scales by (pixels - 1) / extent so the far edge lands on the last pixel. An extent of
        // 1000 units at a width of 501 gives 0.5, which puts maxX at column 500.
        const Mapping map{plot.bounds.minX, plot.bounds.maxY,
                          (width - 1) / static_cast<double>(std::max(size[0], 1)),
                          (height - 1) / static_cast<double>(std::max(size[1], 1))};
        SavedDCState state(dc.Get());
        SelectObject(dc.Get(), GetStockObject(BLACK_PEN));
        SelectObject(dc.Get(), GetStockObject(BLACK_BRUSH));
        SetTextColor(dc.Get(), RGB(0, 0, 0));
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextAlign(dc.Get(), TA_BASELINE | TA_LEFT);
        std::vector<POINT> points;
        for (const PlotPath& path : plot.paths) {
            points.clear();
            for (const PlotPoint& p : path.points)
                points.push_back(map(p));
            if (path.filled) {
                SetPolyFillMode(dc.Get(), path.windingFill ? WINDING : ALTERNATE);
                if (path.rings.empty()) {
                    Polygon(dc.Get(), points.data(), static_cast<int>(points.size()));
                } else {
                    // rings holds the number of points in each ring, converted to INT for
                    // PolyPolygon.
                    const std::vector<INT> counts(path.rings.begin(), path.rings.end());
                    PolyPolygon(dc.Get(), points.data(), counts.data(),
                                static_cast<int>(counts.size()));
                }
            } else {
                Polyline(dc.Get(), points.data(), static_cast<int>(points.size()));
                // Polyline leaves the last point out; a path's end is burned too.
                SetPixelV(dc.Get(), points.back().x, points.back().y, RGB(0, 0, 0));
            }
        }
        DrawLabels(dc.Get(), plot, map);
    }
    // Completes pending GDI drawing before the caller reads the pixels.
    GdiFlush();
    return bitmap;
}

}  // namespace lumacarve
