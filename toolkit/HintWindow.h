// THintWindow: the small top-most window that shows a hint text.
#pragma once

#include "toolkit/CustomControl.h"

// Descendants may override CalcHintRect, ActivateHint and Paint; not ReleaseHandle.
class THintWindow : public TCustomControl {
  public:
    explicit THintWindow(TComponent* owner);

    // A rectangle at (0, 0) that fits the text, wrapped at maxWidth.
    virtual TRect CalcHintRect(int maxWidth, const std::wstring& hint, void* data);
    // Shows the text in `rect` (screen coordinates, kept on the monitor) without activating.
    virtual void ActivateHint(TRect rect, const std::wstring& hint);
    // Hides the hint by destroying its window.
    void ReleaseHandle();
    bool Shown();

    void WndProc(TMessage& message) override;

  protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
};
