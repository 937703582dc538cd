// Owner-drawn combo boxes: list sizing, text items and the pictures of the glyph styles.
#include <algorithm>
#include <string>

#include "GlyphCache.h"
#include "Glyphs.h"
#include "Paint.h"
#include "StyleShapes.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// These are bits of the flags argument the paint calls test. PaintGlyphComboItem also reads a
// style from the high 16 bits of the same value.
constexpr int kEnabledFlag = 0x2;
constexpr int kSelectedFlag = 0x8;
constexpr int kSelectionFieldFlag = 0x10;

// Only a solid brush has a single colour to read back. Hatched, patterned or null brushes, and a
// null handle, give white.
COLORREF BrushColor(HBRUSH brush) {
    LOGBRUSH info{};
    if (brush && GetObjectW(brush, sizeof(info), &info) && info.lbStyle == BS_SOLID)
        return info.lbColor;
    return kWhite;
}

// Background and text colour of an item for its flags.
void ItemColors(int flags, HBRUSH brush, COLORREF* fill, COLORREF* text) {
    // A selected but disabled item is painted like an unselected one, on the brush colour with the
    // disabled text colour.
    const bool enabled = flags & kEnabledFlag;
    // The system marks the closed field selected only while the combo has the focus: the tint
    // is then the combo's focus cue.
    if ((flags & kSelectedFlag) && enabled) {
        *fill = AccentTint(CurrentTheme().accent);
        *text = kText;
        return;
    }
    *fill = BrushColor(brush);
    *text = enabled ? kText : kDisabledText;
}

void PaintPicture(HDC dc, const RECT& box, int style, int index, bool enabled) {
    const GlyphTones tones = TonesOnLight(enabled);
    // The picture's side is the smallest of the glyph size, the box width and the box height. A
    // box with no width or height draws nothing.
    const int size = std::min({GlyphSize(), Width(box), Height(box)});
    if (size <= 0)
        return;
    // The coverage is looked up by the style picture key and the size. The lambda captures style
    // and index by value and supplies the drawing for that key.
    const GlyphCoverage* coverage = CachedCoverage(
        StylePictureKey(style, index), size,
        [style, index](GlyphCanvas& canvas) { return DrawStylePicture(canvas, style, index); });
    if (coverage)
        BlendCoverage(dc, box.left + (Width(box) - size) / 2, box.top + (Height(box) - size) / 2,
                      *coverage, tones.main, tones.second);
}

void PaintLineSample(HDC dc, const RECT& box, int index, COLORREF color) {
    static constexpr DWORD kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    // A geometric pen keeps its dashes at widths above one pixel.
    const LOGBRUSH brush{BS_SOLID, color, 0};
    // The index is clamped to the five styles, so -1 draws solid and 9 draws dash-dot-dot.
    lumacarve::UniquePen pen(
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | kStyles[std::clamp(index, 0, 4)], Px(1),
                     &brush, 0, nullptr));
    lumacarve::SelectedObject selected(dc, pen.Get());
    const int y = (box.top + box.bottom) / 2;
    // With a transparent background, the gaps between dashes keep the item fill instead of being
    // painted in the DC's background colour. The old mode is restored afterwards.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, box.left, y, nullptr);
    LineTo(dc, box.right, y);
    SetBkMode(dc, oldMode);
}

}  // namespace

void __stdcall SizeComboList(HWND combo,
                             HFONT font,
                             int /*fontHeight*/,
                             BOOL adjustWidth,
                             const wchar_t* const* texts,
                             int highest) {
    // The list is sized only when the caller asks for a width adjustment.
    if (!combo || !adjustWidth)
        return;
    int widest = 0;
    lumacarve::WindowDC dc(combo);
    if (dc.Get() && texts) {
        // highest is an inclusive index, so texts must hold highest + 1 entries. Null entries are
        // skipped.
        for (int i = 0; i <= highest; ++i) {
            if (texts[i])
                widest = std::max<int>(widest, MeasureText(dc.Get(), texts[i], font).cx);
        }
    }
    RECT rect{};
    GetWindowRect(combo, &rect);
    // The wanted width is the widest text plus Px(6) of padding on each side, the vertical scroll
    // bar and two border pixels. With 6 for Px(6), a 17 pixel scroll bar and text 120 wide, that
    // is 120 + 12 + 17 + 2 = 151.
    const int wanted = widest + 2 * Px(6) + GetSystemMetrics(SM_CXVSCROLL) + 2;
    // The dropped list is never made narrower than the combo itself.
    SendMessageW(combo, CB_SETDROPPEDWIDTH, std::max<int>(wanted, Width(rect)), 0);
}

void __stdcall SizeComboDropDown(HWND combo,
                                 HWND list,
                                 int itemCount,
                                 int width,
                                 int itemHeight,
                                 int dropDownCount,
                                 BYTE* droppingDown) {
    if (!combo || !list)
        return;
    // The flag is raised only for the span of the SetWindowPos below and lowered straight after
    // it.
    if (droppingDown)
        *droppingDown = 1;
    RECT rect{};
    GetWindowRect(combo, &rect);
    // The row count stays between 1 and dropDownCount, which is itself at least 1. Twenty items
    // with a count of 8 give 8 rows, and no items give 1 row. At 18 pixels per item, 8 rows are 8
    // * 18 + 2 = 146 pixels high.
    const int rows = std::clamp(itemCount, 1, std::max(dropDownCount, 1));
    const int height = rows * std::max(itemHeight, 1) + 2;
    RECT listRect{};
    GetWindowRect(list, &listRect);
    const int listWidth = std::max({width, Width(rect), static_cast<int>(Width(listRect))});
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
    // Below the combo when it fits on the monitor, otherwise above it.
    int top = rect.bottom;
    // The list moves above the combo only when it would overrun the work area below and fits
    // above. Otherwise it stays below even if it overruns.
    if (top + height > monitor.rcWork.bottom && rect.top - height >= monitor.rcWork.top)
        top = rect.top - height;
    // The list shifts left so its right edge stays within the work area. Its left edge is not
    // clamped.
    const int left = std::min<int>(rect.left, monitor.rcWork.right - listWidth);
    SetWindowPos(list, nullptr, left, top, listWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (droppingDown)
        *droppingDown = 0;
}

void __stdcall PaintComboItem(HDC dc,
                              const wchar_t* text,
                              int /*index*/,
                              int left,
                              int top,
                              int right,
                              int bottom,
                              HBRUSH brush,
                              int flags) {
    if (!dc || right <= left || bottom <= top)
        return;
    COLORREF fill = kWhite;
    COLORREF textColor = kText;
    ItemColors(flags, brush, &fill, &textColor);
    const RECT rect = MakeRect(left, top, right, bottom);
    FillSolid(dc, rect, fill);
    // The accent stripe marks the selected entry in the open list only. The closed field carries
    // kSelectionFieldFlag and gets just the fill.
    if ((flags & kSelectedFlag) && !(flags & kSelectionFieldFlag))
        FillSolid(dc, MakeRect(left, top, left + Px(3), bottom), CurrentTheme().accent);
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    if (text)
        DrawTextIn(dc, text, MakeRect(left + Px(6), top, right - Px(4), bottom), font.Get(),
                   textColor, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void __stdcall PaintGlyphComboItem(HDC dc,
                                   HWND /*combo*/,
                                   const wchar_t* text,
                                   int index,
                                   int left,
                                   int top,
                                   int right,
                                   int bottom,
                                   HBRUSH brush,
                                   int flags) {
    // The style sits in the high 16 bits of flags. For example, 0x0003000A gives style 3, enabled
    // and selected.
    const int style = (flags >> 16) & 0xFFFF;
    // A style with no items falls back to the plain text item.
    if (StyleItemCount(style) == 0) {
        PaintComboItem(dc, text, index, left, top, right, bottom, brush, flags);
        return;
    }
    if (!dc || right <= left || bottom <= top)
        return;
    // A picture first, then the item's text (if the program gave one) beside it.
    PaintComboItem(dc, L"", index, left, top, right, bottom, brush, flags);
    const bool enabled = flags & kEnabledFlag;
    const RECT picture = MakeRect(left + Px(6), top, left + Px(6) + GlyphSize() + Px(4), bottom);
    // A line style draws its sample across the full item width and shows no text.
    if (style == kLineStyle) {
        PaintLineSample(dc, MakeRect(left + Px(6), top, right - Px(6), bottom), index,
                        enabled ? kText : kDisabledText);
        return;
    }
    PaintPicture(dc, picture, style, index, enabled);
    if (text && *text) {
        lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
        DrawTextIn(dc, text, MakeRect(picture.right + Px(4), top, right - Px(4), bottom),
                   font.Get(), enabled ? kText : kDisabledText,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

void __stdcall PrepareGlyphComboList(HWND combo, int style, int /*fontHeight*/) {
    if (!combo)
        return;
    // List items tall enough for a picture; the closed field keeps its own height.
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, GlyphSize() + Px(8));
    RECT rect{};
    GetWindowRect(combo, &rect);
    // Line samples get a fixed Px(80) width, while the other styles get the glyph size plus
    // padding.
    const int pictureWidth = style == kLineStyle ? Px(80) : GlyphSize() + Px(16);
    SendMessageW(combo, CB_SETDROPPEDWIDTH, std::max<int>(Width(rect), pictureWidth), 0);
}
