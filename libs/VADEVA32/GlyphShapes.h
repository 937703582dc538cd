// The pictures of glyphs 1000 to 1090 on the 16-unit grid.
#pragma once

#include "GlyphCanvas.h"

namespace vadeva {

constexpr int kFirstGlyph = 1000;
constexpr int kLastGlyph = 1090;

// Draws the glyph; false when the number has no picture.
bool DrawGlyphShape(GlyphCanvas& canvas, int image);

}  // namespace vadeva
