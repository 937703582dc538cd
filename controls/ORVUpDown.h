// The arrow button of a spin edit: one step per press and per auto-repeat, drawn flat by the
// control library when the system draws no themes.
#pragma once

#include "toolkit/StdCtrls.h"

class TORVUpDown : public TCustomUpDown {
  public:
    explicit TORVUpDown(TComponent* owner);
    ~TORVUpDown() override;

    void WndProc(TMessage& message) override;

  protected:
    void PaintWindow(HDC dc) override;

  private:
    void HandleScroll(TMessage& message);
    void HandlePaint(TMessage& message);
    void HandleSize(TMessage& message);

    // Set while a press is turned into a click and the position put back to 0.
    bool changing_ = false;
};
