// A windowed control that paints its whole area itself: the window is never erased first, so
// nothing flickers between erase and paint.
#pragma once

#include "toolkit/CustomControl.h"

class TCustomWinControl : public TCustomControl {
  public:
    explicit TCustomWinControl(TComponent* owner) : TCustomControl(owner) {}

    // The device context of the canvas (the paint DC inside Paint).
    HDC CanvasHandle() { return Canvas().Handle(); }

    void WndProc(TMessage& message) override;
};
