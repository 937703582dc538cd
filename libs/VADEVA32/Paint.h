// Small painting steps shared by every picture of the library. None of them leaves a GDI
// object selected or alive: fills use the DC's own brush, fonts are owned by the caller.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "libs/shared/Win32Handles.h"

namespace vadeva {

// The screen's pixels per inch, read once.
int Dpi();
// A length given at 96 pixels per inch, at the screen's pixels per inch.
int Px(int at96);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel border inside the rectangle.
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel line of the given width (horizontal) or height (vertical) by filling.
void HorizontalLine(HDC dc, int left, int right, int y, COLORREF color);
void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF color);
// A filled rectangle with rounded corners of the given radius, optionally bordered.
void RoundedBox(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border);

// The library's text font at a height in pixels (positive: cell height).
lumacarve::UniqueFont MakeUiFont(int pixelHeight, bool bold = false);
// The default text height: 9 points.
int UiTextHeight();

// Draws text in the rectangle with the font and colour, transparent background.
void DrawTextIn(HDC dc, std::wstring_view text, RECT rect, HFONT font, COLORREF color,
                UINT format);
SIZE MeasureText(HDC dc, std::wstring_view text, HFONT font);

// A menu caption as shown: "&x" gives x, "&&" gives "&". Accelerators are not underlined.
std::wstring WithoutAccelerators(std::wstring_view caption);

RECT MakeRect(int left, int top, int right, int bottom);
int Width(const RECT& rect);
int Height(const RECT& rect);
RECT Inset(RECT rect, int dx, int dy);

}  // namespace vadeva
