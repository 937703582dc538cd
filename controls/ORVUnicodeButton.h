// The push button of the main window, painted entirely by the control library: hot and
// pressed looks, default (Enter) and cancel (Escape) behaviour, and the library's height.
#pragma once

#include <cstdint>

#include "controls/CustomWinControl.h"
#include "toolkit/Forms.h"

class TORVUnicodeButton : public TCustomWinControl {
  public:
    enum : uint8_t { kNormal = 0, kHot = 1, kPressed = 2 };

    explicit TORVUnicodeButton(TComponent* owner);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Default() const { return default_; }
    // A default button is no cancel button; it becomes the form's active control.
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    bool Small() const { return small_; }
    void SetSmall(bool on);
    uint8_t VisualState() const { return visualState_; }

    // Bounds (left, top, width, the current height), then shown.
    void PlaceAt(int left, int top, int width);

    void WndProc(TMessage& message) override;

  protected:
    void CreateWnd() override;
    void Paint() override;
    void Click() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  private:
    void SetVisualState(uint8_t state);
    void FitHeight();
    void MakeDefaultActive();
    void HandleDialogKey(TMessage& message);
    void HandleDialogChar(TMessage& message);

    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
    bool small_ = false;
    uint8_t visualState_ = kNormal;
    // The left button went down here and has not come up yet.
    bool leftButtonDown_ = false;
};
