// The layer list: items with swatch, mode, power, output switch and speed; the column grid
// below the items; the moving busy mark over the layer a job is processing.
#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <cstring>

#include "Glyphs.h"
#include "LayerGeometry.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// Bits of PaintLayerItem's flags. Bits 16 and up carry the row index used for the number label.
constexpr int kSelectedFlag = 0x8;
constexpr int kLastFlag = 0x2;
constexpr int kEngraveGlyph = 1039;
constexpr int kCutGlyph = 1040;
constexpr int kCheckGlyph = 1033;

// The fields of the 40-byte layer record the list shows.
struct LayerView {
    bool output;
    COLORREF color;
    int mode;
    // Power in tenths of a percent; 455 is shown as "45.5 %".
    int tenths;
    double speed;
};

// Copies fields out by byte offset with memcpy: output flag at 0, colour at 4, mode at 8, power
// tenths at 12, speed as a double at 24. The colour is masked to its low 24 bits, keeping only the
// RGB bytes.
LayerView ReadLayer(const void* entry) {
    const auto* bytes = static_cast<const unsigned char*>(entry);
    LayerView view{};
    view.output = bytes[0] != 0;
    std::memcpy(&view.color, bytes + 4, 4);
    std::memcpy(&view.mode, bytes + 8, 4);
    std::memcpy(&view.tenths, bytes + 12, 4);
    std::memcpy(&view.speed, bytes + 24, 8);
    view.color &= 0xFFFFFF;
    return view;
}

// Draws a line at the left edge of every column after the swatch. Columns that collapse to nothing
// get no line.
void ColumnLines(HDC dc, const RECT& item, int columnWidth) {
    for (int area : {kLayerMode, kLayerPower, kLayerOutput, kLayerSpeed}) {
        const RECT rect = LayerAreaRect(item, columnWidth, area);
        if (rect.right > rect.left)
            VerticalLine(dc, rect.left, item.top, item.bottom, kLine);
    }
}

// The output switch: a check box, filled with the accent while the layer is engraved.
void PaintOutputBox(HDC dc, const RECT& area, bool on, COLORREF accent) {
    // The box side is the area's shorter side minus a 4-pixel margin on each side. A 20-pixel-high
    // area at 96 pixels per inch gets a 12-pixel box; zero or less draws nothing.
    const int size = std::min({Width(area), Height(area)}) - 2 * Px(4);
    if (size <= 0)
        return;
    const int left = area.left + (Width(area) - size) / 2;
    const int top = area.top + (Height(area) - size) / 2;
    const RECT box = MakeRect(left, top, left + size, top + size);
    RoundedBox(dc, box, Px(2), on ? accent : kWhite, on ? accent : Blend(kLine, kText, 60));
    if (on)
        DrawGlyph(dc, box, kCheckGlyph, kWhite, kWhite);
}

}  // namespace

// Draws the background, column lines, bottom line and selection bar first, so the cell contents
// land on top of them.
void __stdcall PaintLayerItem(HDC dc, const void* entry, int left, int top, int right,
                              int bottom, int columnWidth, int flags) {
    if (!dc || !entry || right <= left || bottom <= top)
        return;
    const LayerView layer = ReadLayer(entry);
    const RECT item = MakeRect(left, top, right, bottom);
    const bool selected = flags & kSelectedFlag;
    const COLORREF accent = CurrentTheme().accent;
    FillSolid(dc, item, selected ? AccentTint(accent) : kWhite);
    ColumnLines(dc, item, columnWidth);
    // The last item gets a darker bottom line than the rest.
    HorizontalLine(dc, left, right, bottom - 1, (flags & kLastFlag) ? Blend(kLine, kText, 40) : kLine);
    if (selected)
        FillSolid(dc, MakeRect(left, top, left + Px(3), bottom), accent);

    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    // Power and speed text is greyed when the layer has no output. The row number is always muted.
    const COLORREF text = layer.output ? kText : kDisabledText;

    const RECT swatchArea = LayerAreaRect(item, columnWidth, kLayerSwatch);
    // The inset is a fifth of the height but at least 2, and the swatch is a square of height −
    // 2·inset. A 30-pixel row gives inset 6 and an 18-pixel swatch.
    const int inset = std::max(2, Height(item) / 5);
    const RECT swatch =
        MakeRect(swatchArea.left + Px(8), top + inset, swatchArea.left + Px(8) + Height(item) - 2 * inset,
                 bottom - inset);
    // A layer without output is shown with its colour lightened toward white. The border is always
    // the colour darkened toward black.
    RoundedBox(dc, swatch, Px(2), layer.output ? layer.color : Blend(layer.color, kWhite, 170),
               Blend(layer.color, RGB(0, 0, 0), 50));
    wchar_t number[40];
    // The row index from bits 16 and up, plus one, so row 0 is labelled "1".
    std::swprintf(number, 40, L"%d", (flags >> 16) + 1);
    DrawTextIn(dc, number, MakeRect(swatch.right + Px(6), top, swatchArea.right - Px(2), bottom),
               font.Get(), kMutedText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    const RECT modeArea = LayerAreaRect(item, columnWidth, kLayerMode);
    const GlyphTones tones = TonesOnLight(layer.output);
    // Mode 0 shows kEngraveGlyph; every other mode shows kCutGlyph.
    DrawGlyph(dc, modeArea, layer.mode == 0 ? kEngraveGlyph : kCutGlyph, tones.main, tones.second);

    // Text padding of an eighth of an inch, 12 pixels at 96 pixels per inch.
    const int padding = Dpi() / 8;
    const RECT power = LayerAreaRect(item, columnWidth, kLayerPower);
    std::swprintf(number, 40, L"%.1f %%", layer.tenths / 10.0);
    DrawTextIn(dc, number, MakeRect(power.left + padding, top, power.right - Px(4), bottom),
               font.Get(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    PaintOutputBox(dc, LayerAreaRect(item, columnWidth, kLayerOutput), layer.output, accent);

    const RECT speed = LayerAreaRect(item, columnWidth, kLayerSpeed);
    // Speed with two decimals, cut with an ellipsis when the column is too narrow.
    std::swprintf(number, 40, L"%.2f mm/s", layer.speed);
    DrawTextIn(dc, number, MakeRect(speed.left + padding, top, speed.right - Px(4), bottom),
               font.Get(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// Paints straight onto the list window's DC. Column positions come from an item one itemHeight
// tall (at least 1, since a zero height yields empty areas), and the lines are then extended to
// the bottom.
void __stdcall PaintLayerGrid(HWND list, int left, int top, int right, int bottom,
                              int columnWidth, int itemHeight) {
    if (!list || right <= left || bottom <= top)
        return;
    lumacarve::WindowDC dc(list);
    if (!dc.Get())
        return;
    const RECT area = MakeRect(left, top, right, bottom);
    FillSolid(dc.Get(), area, kWhite);
    // The columns continue below the last item as if empty items followed.
    const RECT shaped = MakeRect(left, top, right, top + std::max(itemHeight, 1));
    for (int areaIndex : {kLayerMode, kLayerPower, kLayerOutput, kLayerSpeed}) {
        const RECT column = LayerAreaRect(shaped, columnWidth, areaIndex);
        if (column.right > column.left)
            VerticalLine(dc.Get(), column.left, top, bottom, kLine);
    }
}

// The bar runs 3 pixels tall (bottom − 4 to bottom − 1), inset 2 pixels in the speed column, or
// across the whole item when that column is empty. The colour is masked to RGB.
void __stdcall PaintLayerBusyMark(HWND list, int columnWidth, int position, COLORREF color,
                                  int left, int top, int right, int bottom) {
    if (!list || right <= left || bottom <= top)
        return;
    lumacarve::WindowDC dc(list);
    if (!dc.Get())
        return;
    // A block in the layer's colour running along the speed column's foot.
    const RECT speed = LayerAreaRect(MakeRect(left, top, right, bottom), columnWidth, kLayerSpeed);
    const RECT track = speed.right > speed.left ? speed : MakeRect(left, top, right, bottom);
    PaintBusyBar(dc.Get(), AccentTint(CurrentTheme().accent), color & 0xFFFFFF, -1, position,
                 track.left + Px(2), bottom - Px(4), track.right - Px(2), bottom - Px(1));
}

// The layer values are ignored; the answer depends only on geometry.
int __stdcall LayerItemAreaAt(int left, int top, int right, int bottom, int columnWidth,
                              const void* /*values*/, int x, int y) {
    return LayerAreaAt(MakeRect(left, top, right, bottom), columnWidth, x, y);
}
