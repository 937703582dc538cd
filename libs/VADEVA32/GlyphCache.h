// Pictures reduced to coverage once per size and kept, so that a repaint only blends.
#pragma once

#include <functional>

#include "GlyphCanvas.h"

namespace vadeva {

// Keys of the pictures: glyph numbers as they are, glyph combo pictures from this base on.
constexpr int kStylePictureKeys = 0x10000;
inline int StylePictureKey(int style, int index) {
    return kStylePictureKeys + style * 0x100 + (index & 0xFF);
}

// The coverage of picture key at size pixels; draw paints it on first use and answers false
// when the key has no picture (then the result is null, and stays so). Main thread only.
const GlyphCoverage* CachedCoverage(int key,
                                    int size,
                                    const std::function<bool(GlyphCanvas&)>& draw);

}  // namespace vadeva
