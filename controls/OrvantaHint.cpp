/*
 * Two timers, created disabled, drive the hint. The show timer calls ShowNow, which places the
 * text at the library's anchor point. The hide timer calls HideNow, which clears the text and
 * releases the window. SetTextIfChanged arms both timers with the application's pauses, while
 * ShowAt shows the hint beside a rectangle at once. Notification nulls a timer's pointer when that
 * timer is removed.
 */
#include "controls/OrvantaHint.h"

#include "engine/VADEVA32.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

namespace {

// An emptied hint goes right after the message that emptied it.
constexpr UINT kPromptHideInterval = 10;
constexpr int kGapLeftOfRect = 4;

TTimer* MakeTimer(TComponent* owner, TNotifyEvent onTimer) {
    auto* timer = Create<TTimer>(owner);
    timer->SetEnabled(false);
    timer->OnTimer = std::move(onTimer);
    return timer;
}

}  // namespace

TOrvantaHint::TOrvantaHint(TComponent* owner) : THintWindow(owner) {
    showTimer_ = MakeTimer(this, [this](TComponent*) { ShowNow(); });
    hideTimer_ = MakeTimer(this, [this](TComponent*) { HideNow(); });
    // Starting without a window lets HandleAllocated in SetTextIfChanged mean that a hint is
    // already shown.
    ReleaseHandle();
}

TOrvantaHint::~TOrvantaHint() {
    HideNow();
}

void TOrvantaHint::Notification(TComponent* component, TOperation operation) {
    THintWindow::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == showTimer_)
        showTimer_ = nullptr;
    if (component == hideTimer_)
        hideTimer_ = nullptr;
}

void TOrvantaHint::HideNow() {
    // The null check covers a hide timer already removed and nulled by Notification.
    if (hideTimer_)
        hideTimer_->SetEnabled(false);
    hintText_.clear();
    ReleaseHandle();
}

void TOrvantaHint::ShowNow() {
    showTimer_->SetEnabled(false);
    POINT anchor{};
    // At 96 pixels per inch the second argument is 2.
    HintAnchorPoint(&anchor, Screen->PixelsPerInch() / 48);
    // The rectangle is measured at the origin and then moved to the anchor.
    TRect rect = CalcHintRect(Screen->Width(), hintText_, nullptr).Moved(anchor.x, anchor.y);
    ActivateHint(rect, hintText_);
}

// A shown hint moves to the new text at once; a hidden one waits for the hint pause.
void TOrvantaHint::SetTextIfChanged(const std::wstring& text) {
    if (text == hintText_)
        return;
    hintText_ = text;
    showTimer_->SetEnabled(false);
    hideTimer_->SetEnabled(false);
    showTimer_->SetInterval(Application->HintPause());
    hideTimer_->SetInterval(Application->HintHidePause());
    // An empty text leaves both timers stopped.
    showTimer_->SetEnabled(!text.empty());
    hideTimer_->SetEnabled(!text.empty());
    if (!HandleAllocated())
        return;
    // A shown hint switches to the new text now. Emptied, it hides 10 ms later.
    if (showTimer_->Enabled()) {
        ShowNow();
    } else {
        hideTimer_->SetInterval(kPromptHideInterval);
        hideTimer_->SetEnabled(true);
    }
}

void TOrvantaHint::ShowAt(const TRect& rect, const std::wstring& text, bool autoHide) {
    hintText_ = text;
    showTimer_->SetEnabled(false);
    // With a hide pause of 2500 ms the hint lasts 3750 ms.
    hideTimer_->SetInterval(Application->HintHidePause() * 3 / 2);
    hideTimer_->SetEnabled(autoHide);
    TRect hint = CalcHintRect(Screen->Width(), text, nullptr);
    // With the hint measured as 0 to 100 and rect.left at 500, the hint moves by 396, so its right
    // edge lands at 496.
    ActivateHint(hint.Moved(rect.left - hint.right - kGapLeftOfRect, rect.top), text);
}
