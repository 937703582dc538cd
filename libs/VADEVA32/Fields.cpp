// Numeric fields: the fixed field height, the flat arrow column, the unit text painted in
// the field and the text area that leaves room for both.
#include <algorithm>
#include <string>

#include "Glyphs.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// This is the last height MeasureFieldHeight computed. ReadFieldHeight returns 0 until the first
// measurement, and a failed measurement keeps the previous value.
int fieldHeight = 0;

// With no font given, the window's WM_GETFONT answer is used. That answer may be null.
HFONT FontOf(HWND window, HFONT given) {
    if (given)
        return given;
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

int UnitWidth(HWND edit, HFONT font, const wchar_t* unit) {
    if (!unit || !*unit)
        return 0;
    lumacarve::WindowDC dc(edit);
    if (!dc.Get())
        return 0;
    // The unit's width includes a Px(4) gap before it. An empty or null unit takes no room.
    return MeasureText(dc.Get(), unit, font).cx + Px(4);
}

void Chevron(HDC dc, const RECT& box, int direction, COLORREF color) {
    // direction: 0 up, 1 down, 2 left, 3 right; a filled triangle of the glyph grid's size.
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // s is half the triangle's base, never less than 2. In a 17 by 10 box with 3 for Px(3), s =
    // min(3, 5, 5) = 3.
    const int s = std::max(2, std::min({Px(3), Width(box) / 3, Height(box) / 2}));
    POINT points[3];
    switch (direction) {
        case 0:
            // The comma operator sets all three points in one statement. The apex reaches one
            // pixel beyond s / 2, so small triangles keep a visible point.
            points[0] = {cx - s, cy + s / 2}, points[1] = {cx + s, cy + s / 2},
            points[2] = {cx, cy - s / 2 - 1};
            break;
        case 1:
            points[0] = {cx - s, cy - s / 2}, points[1] = {cx + s, cy - s / 2},
            points[2] = {cx, cy + s / 2 + 1};
            break;
        case 2:
            points[0] = {cx + s / 2, cy - s}, points[1] = {cx + s / 2, cy + s},
            points[2] = {cx - s / 2 - 1, cy};
            break;
        default:
            points[0] = {cx - s / 2, cy - s}, points[1] = {cx - s / 2, cy + s},
            points[2] = {cx + s / 2 + 1, cy};
            break;
    }
    lumacarve::SelectedObject pen(dc, GetStockObject(DC_PEN));
    lumacarve::SelectedObject brush(dc, GetStockObject(DC_BRUSH));
    // The DC's own pen and brush colours are changed only for the polygon and are restored
    // afterwards.
    const COLORREF oldPen = SetDCPenColor(dc, color);
    const COLORREF oldBrush = SetDCBrushColor(dc, color);
    Polygon(dc, points, 3);
    SetDCPenColor(dc, oldPen);
    SetDCBrushColor(dc, oldBrush);
}

}  // namespace

int __stdcall ReadFieldHeight() {
    return fieldHeight;
}

int __stdcall MeasureFieldHeight(HWND edit) {
    HFONT font = edit ? FontOf(edit, nullptr) : nullptr;
    // fallback owns the created font and keeps it alive until the metrics have been read.
    lumacarve::UniqueFont fallback;
    if (!font) {
        fallback = MakeUiFont(UiTextHeight());
        font = fallback.Get();
    }
    lumacarve::WindowDC dc(edit);
    if (!dc.Get())
        return fieldHeight;
    TEXTMETRICW metrics{};
    {
        lumacarve::SelectedObject selected(dc.Get(), font);
        GetTextMetricsW(dc.Get(), &metrics);
    }
    // Text plus three pixels of air above and below and the border (at 96 pixels per inch).
    fieldHeight = metrics.tmHeight + 2 * Px(3) + 2 * GetSystemMetrics(SM_CYEDGE);
    return fieldHeight;
}

int __stdcall ArrowColumnWidth() {
    return Px(17);
}

void __stdcall PaintFlatArrows(HWND button, HDC dc, BOOL horizontal) {
    if (!button || !dc)
        return;
    RECT client{};
    GetClientRect(button, &client);
    const bool enabled = IsWindowEnabled(button);
    // Part of the field: its surface, set off from the text by a hairline.
    FillSolid(dc, client, enabled ? kWhite : kSurface);
    VerticalLine(dc, client.left, client.top, client.bottom, kLine);
    RECT first = client;
    RECT second = client;
    if (horizontal) {
        // Side-by-side arrows split the client into left and right halves with a vertical divider.
        // Stacked arrows split it into top and bottom halves.
        first.right = second.left = (client.left + client.right) / 2;
        VerticalLine(dc, first.right, client.top + Px(3), client.bottom - Px(3), kLine);
    } else {
        first.bottom = second.top = (client.top + client.bottom) / 2;
        HorizontalLine(dc, client.left + Px(3), client.right - Px(3), first.bottom, kLine);
    }
    const COLORREF color = enabled ? kMutedText : kDisabledText;
    Chevron(dc, first, horizontal ? 2 : 0, color);
    Chevron(dc, second, horizontal ? 3 : 1, color);
}

void __stdcall PaintUnitText(HDC dc, HWND edit, HFONT font, const wchar_t* unit, int buttonWidth) {
    if (!dc || !edit || !unit || !*unit)
        return;
    RECT client{};
    GetClientRect(edit, &client);
    // The unit is right-aligned just left of the arrow column, with Px(3) of space between them.
    client.right -= buttonWidth + Px(3);
    DrawTextIn(dc, unit, client, FontOf(edit, font), kMutedText,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void __stdcall FitEditTextArea(RECT* area,
                               HWND edit,
                               HFONT font,
                               const wchar_t* unit,
                               BOOL border3d,
                               int buttonWidth) {
    if (!edit)
        return;
    font = FontOf(edit, font);
    RECT client{};
    GetClientRect(edit, &client);
    int textHeight = 0;
    {
        lumacarve::WindowDC dc(edit);
        // Measuring an empty string yields the font's line height as cy.
        textHeight = dc.Get() ? MeasureText(dc.Get(), L"", font).cy : 0;
    }
    RECT rect = client;
    rect.left += border3d ? Px(2) : Px(1);
    // The text area leaves room on the right for the arrows, the unit and Px(2).
    rect.right -= buttonWidth + UnitWidth(edit, font, unit) + Px(2);
    // The text line is centred vertically. A client area 24 high with text 16 high starts 4 pixels
    // down and ends at 20.
    rect.top += std::max(0, (Height(client) - textHeight) / 2);
    rect.bottom = std::min<LONG>(client.bottom, rect.top + std::max(textHeight, 1));
    // The area keeps at least one pixel of width even when the arrows and unit take the whole
    // client.
    rect.right = std::max(rect.right, rect.left + 1);
    // EM_SETRECTNP changes the formatting area without repainting, so the edit is invalidated
    // straight after.
    SendMessageW(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    InvalidateRect(edit, nullptr, TRUE);
    if (area)
        *area = rect;
}
