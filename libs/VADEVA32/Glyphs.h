// Placing and colouring glyphs for the different surfaces they are drawn on.
#pragma once

#include <windows.h>

namespace vadeva {

// The glyph square in pixels: 16 at 96 pixels per inch.
int GlyphSize();

// Draws glyph image (or nothing for an unknown number) centred in box, at most GlyphSize()
// and never larger than the box. opacity 0 to 255.
void DrawGlyph(HDC dc, const RECT& box, int image, COLORREF main, COLORREF second,
               int opacity = 255);

// The two tones for a glyph on a surface: main reads on it, second is the theme's tone,
// or main again with mono glyphs.
struct GlyphTones {
    COLORREF main;
    COLORREF second;
};
GlyphTones TonesOnLight(bool enabled);
GlyphTones TonesOnAccent(COLORREF background);

}  // namespace vadeva
