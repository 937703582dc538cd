// Small painting steps shared by every picture of the library.
#include "Paint.h"

#include "Theme.h"

namespace vadeva {

// The static is initialised on the first call only. It falls back to 96 when no screen DC is
// available or the reported value is not positive.
int Dpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

// MulDiv rounds: Px(3) at 120 pixels per inch is 3.75, giving 4.
int Px(int at96) {
    return MulDiv(at96, Dpi(), 96);
}

// Uses the DC's stock brush with a temporary colour and then restores it, so no brush object is
// created.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    const COLORREF previous = SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

// The right and bottom lines sit at right − 1 and bottom − 1, keeping the frame inside the
// rectangle.
void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
    HorizontalLine(dc, rect.left, rect.right, rect.top, color);
    HorizontalLine(dc, rect.left, rect.right, rect.bottom - 1, color);
    VerticalLine(dc, rect.left, rect.top, rect.bottom, color);
    VerticalLine(dc, rect.right - 1, rect.top, rect.bottom, color);
}

void HorizontalLine(HDC dc, int left, int right, int y, COLORREF color) {
    FillSolid(dc, MakeRect(left, y, right, y + 1), color);
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF color) {
    FillSolid(dc, MakeRect(x, top, x + 1, bottom), color);
}

// The stock pen and brush are selected through guards, and their colours are restored afterwards.
// RoundRect takes the corner ellipse's width and height, hence radius × 2.
void RoundedBox(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border) {
    lumacarve::SelectedObject pen(dc, GetStockObject(DC_PEN));
    lumacarve::SelectedObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF oldPen = SetDCPenColor(dc, border);
    const COLORREF oldBrush = SetDCBrushColor(dc, fill);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius * 2, radius * 2);
    SetDCPenColor(dc, oldPen);
    SetDCBrushColor(dc, oldBrush);
}

lumacarve::UniqueFont MakeUiFont(int pixelHeight, bool bold) {
    LOGFONTW font{};
    // The height is negated, which GDI reads as character height in pixels.
    font.lfHeight = -pixelHeight;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, UiFaceName(), LF_FACESIZE);
    return lumacarve::UniqueFont(CreateFontIndirectW(&font));
}

// 12 pixels at 96 pixels per inch, scaled to the screen.
int UiTextHeight() {
    return MulDiv(12, Dpi(), 96);
}

void DrawTextIn(HDC dc, std::wstring_view text, RECT rect, HFONT font, COLORREF color,
                UINT format) {
    // Empty text returns before the font is selected.
    if (text.empty())
        return;
    lumacarve::SelectedObject selected(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, color);
    // DT_NOPREFIX is always added, so '&' is drawn literally; menu captions go through
    // WithoutAccelerators first.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

SIZE MeasureText(HDC dc, std::wstring_view text, HFONT font) {
    SIZE size{};
    lumacarve::SelectedObject selected(dc, font);
    // Empty text yields zero width and the font's line height.
    if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
        return size;
    }
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// An '&' is dropped and the character after it kept. "Save &As" becomes "Save As", "A&&B" becomes
// "A&B", and a trailing lone '&' stays.
std::wstring WithoutAccelerators(std::wstring_view caption) {
    std::wstring plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

RECT MakeRect(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Positive dx and dy shrink the rectangle; negative values grow it.
RECT Inset(RECT rect, int dx, int dy) {
    InflateRect(&rect, -dx, -dy);
    return rect;
}

}  // namespace vadeva
