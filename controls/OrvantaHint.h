// The program's own hint window, for places the standard per-control hint does not fit (the
// frame's caption buttons, the menu button): shown after the hint pause where the control
// library says, or at once beside a rectangle; hidden by timer or on request.
#pragma once

#include <string>

#include "toolkit/HintWindow.h"
#include "toolkit/Timers.h"

class TOrvantaHint : public THintWindow {
  public:
    explicit TOrvantaHint(TComponent* owner);
    ~TOrvantaHint() override;

    // A different text (exact compare) is shown after the hint pause, or at once when a hint is
    // shown already; an empty text hides the hint.
    void SetTextIfChanged(const std::wstring& text);
    // Shows the text at once with its right edge 4 pixels left of `rect` and its top at the
    // rectangle's top; with autoHide it hides after one and a half hint hide pauses.
    void ShowAt(const TRect& rect, const std::wstring& text, bool autoHide);
    void HideNow();

    // The text shown or about to be shown; empty while hidden.
    const std::wstring& HintText() const { return hintText_; }
    const TTimer* ShowTimer() const { return showTimer_; }
    const TTimer* HideTimer() const { return hideTimer_; }

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    void ShowNow();

    std::wstring hintText_;
    TTimer* showTimer_ = nullptr;
    TTimer* hideTimer_ = nullptr;
};
