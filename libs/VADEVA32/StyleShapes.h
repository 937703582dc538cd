// The pictures of the glyph combo styles: one picture per item index on the 16-unit grid.
#pragma once

#include "GlyphCanvas.h"

namespace vadeva {

// The styles a glyph combo can have (0 plain text items).
enum SelectStyle {
    kTextStyle = 0,
    kLineStyle = 1,
    kTurnStyle = 2,
    kTriangleStyle = 3,
    kArcStyle = 4,
    kFrameStyle = 5,
    kLocateStyle = 6,
    kOriginStyle = 7,
    kDeviceStyle = 8,
};

// How many items a style's list holds; 0 for the text style and unknown styles.
int StyleItemCount(int style);

// Draws item index of a picture style (2 to 8); false for other styles and indexes.
bool DrawStylePicture(GlyphCanvas& canvas, int style, int index);

}  // namespace vadeva
