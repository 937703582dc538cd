// Transparent controls show their parent's background, painted by the control library.
#pragma once

#include <windows.h>

class TControl;

// Paints the parent's background under the control into `dc` (the control's origin at 0, 0);
// nothing while the parent has no window.
void PaintParentBackground(TControl& control, HDC dc);
