// Where a control ends, for the layout code that places the next one after it.
#pragma once

#include "toolkit/Controls.h"

// The bottom edge (vertical) or the right edge, in the parent's coordinates.
inline int FarEdgeOf(const TControl& control, bool vertical) {
    return vertical ? control.Top() + control.Height() : control.Left() + control.Width();
}
