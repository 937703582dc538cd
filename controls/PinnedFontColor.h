// The font colour a field keeps when its text colour is left to the control library: a
// marker, not a colour to draw in.
#pragma once

#include "toolkit/Graphics.h"

constexpr TColor kPinnedFieldFontColor = 0x008000FF;
