// The flags with which the control library paints a combo item.
#pragma once

#include "toolkit/Menus.h"

// 1 focused, 2 the combo is enabled, 4 the library picks the font colour, 8 selected, 0x10 the
// closed combo's selection field; the high 16 bits carry `extra` (the glyph style).
int ItemDrawFlags(TOwnerDrawState state, bool enabled, bool defaultFontColor, int extra);
