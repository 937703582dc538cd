/*
 * Fills a control's device context with its parent's background, offset by the control's position.
 */
#include "controls/ParentBackground.h"

#include "engine/VADEVA32.h"
#include "toolkit/WinControl.h"

void PaintParentBackground(TControl& control, HDC dc) {
    TWinControl* parent = control.Parent();
    if (parent && parent->HandleAllocated())
        PaintUnderlay(dc, control.Left(), control.Top(), parent->Handle());
}
