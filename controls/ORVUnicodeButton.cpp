/*
 * A custom-drawn push button. Mouse and enabled messages move visualState_ between normal, hot and
 * pressed. Paint hands that state, together with enabled and focused flags, to the library's face
 * painter over the parent's background. Default and cancel set modalResult_, which Click passes to
 * the parent form, and Enter or Escape reach Click through CM_DIALOGKEY. The caller never picks
 * the height: size, font and text changes all run FitHeight, which takes the library's height for
 * the small or normal look.
 */
#include "controls/ORVUnicodeButton.h"

#include "controls/CaptionAccelerator.h"
#include "controls/ParentBackground.h"
#include "engine/VADEVA32.h"

namespace {

constexpr int kEnabledFlag = 0x100;
constexpr int kFocusedFlag = 0x200;

// Shift, Ctrl or Alt held with a dialog key (Alt also from the key data, which may be ahead of
// the key state).
bool ShiftHeld(LPARAM keyData) {
    // This is true for any Shift, Ctrl or Alt in the keyboard state. It is also true for Alt in
    // bit 29 of the key data, which is KF_ALTDOWN moved into the high word; with any of these
    // held, Enter or Escape does not click.
    return !KeyboardShiftState().Empty() || (keyData & (KF_ALTDOWN << 16)) != 0;
}

}  // namespace

TORVUnicodeButton::TORVUnicodeButton(TComponent* owner) : TCustomWinControl(owner) {
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    SetTabStop(true);
    SetDoubleBuffered(true);
}

void TORVUnicodeButton::SetDefault(bool on) {
    default_ = on;
    if (on)
        cancel_ = false;
    // Turning default off resets the modal result to mrNone, even one set by SetCancel.
    modalResult_ = on ? mrOk : mrNone;
    // This also runs when default is turned off, so the form re-evaluates its focus either way.
    MakeDefaultActive();
}

void TORVUnicodeButton::SetCancel(bool on) {
    cancel_ = on;
    // This leaves default_ as it is, and turning cancel off resets the modal result to mrNone.
    modalResult_ = on ? mrCancel : mrNone;
}

void TORVUnicodeButton::SetSmall(bool on) {
    if (on == small_)
        return;
    small_ = on;
    FitHeight();
}

void TORVUnicodeButton::PlaceAt(int left, int top, int width) {
    SetBounds(left, top, width, Height());
    Show();
}

void TORVUnicodeButton::MakeDefaultActive() {
    // Nothing happens before the window exists; CreateWnd calls this again for a default button.
    if (!HandleAllocated())
        return;
    TCustomForm* form = ParentForm();
    if (!form)
        return;
    if (default_)
        form->SetActiveControl(this);
    // The message is sent whether or not this button took the focus, carrying the form's current
    // active control.
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TORVUnicodeButton::CreateWnd() {
    TCustomWinControl::CreateWnd();
    if (default_)
        MakeDefaultActive();
}

void TORVUnicodeButton::FitHeight() {
    TRect bounds = BoundsRect();
    int height = ButtonHeightFor(small_);
    SetBounds(bounds.left, bounds.top, bounds.Width(), height);
    // If the height is unchanged, SetBounds is not relied on to repaint, so the face is
    // invalidated to show a new look. If the height changed, the resulting WM_SIZE runs FitHeight
    // again, which then finds the height equal.
    if (bounds.Height() == height)
        Invalidate();
}

void TORVUnicodeButton::SetVisualState(uint8_t state) {
    // An unchanged state causes no repaint.
    if (state == visualState_)
        return;
    visualState_ = state;
    Invalidate();
}

void TORVUnicodeButton::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CM_ENABLEDCHANGED:
            // The state is reset to normal so that a disabled button keeps no hot or pressed look.
            SetVisualState(kNormal);
            TCustomWinControl::WndProc(message);
            Invalidate();
            break;
        case CM_MOUSEENTER:
            if (Enabled())
                SetVisualState(leftButtonDown_ ? kPressed : kHot);
            TCustomWinControl::WndProc(message);
            break;
        case CM_MOUSELEAVE:
            if (Enabled())
                SetVisualState(kNormal);
            TCustomWinControl::WndProc(message);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            TCustomWinControl::WndProc(message);
            // The repaint lets Paint pick up the changed focused flag.
            Invalidate();
            break;
        case WM_SIZE:
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
            TCustomWinControl::WndProc(message);
            FitHeight();
            break;
        case CM_DIALOGKEY:
            HandleDialogKey(message);
            break;
        case CM_DIALOGCHAR:
            HandleDialogChar(message);
            break;
        default:
            TCustomWinControl::WndProc(message);
            break;
    }
}

void TORVUnicodeButton::HandleDialogKey(TMessage& message) {
    bool wanted =
        (message.WParam == VK_RETURN && default_) || (message.WParam == VK_ESCAPE && cancel_);
    // A Result of 1 tells the sender the key was used; otherwise the inherited handler gets the
    // key.
    if (wanted && !ShiftHeld(message.LParam) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TCustomWinControl::WndProc(message);
}

void TORVUnicodeButton::HandleDialogChar(TMessage& message) {
    // WParam holds the typed character; a match with the caption's accelerator clicks just as
    // Enter would.
    if (IsCaptionAccelerator(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TCustomWinControl::WndProc(message);
}

void TORVUnicodeButton::MouseDown(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft)
        return;
    leftButtonDown_ = true;
    SetVisualState(kPressed);
    if (CanFocus())
        SetFocus();
}

void TORVUnicodeButton::MouseUp(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft)
        return;
    leftButtonDown_ = false;
    // The state steps one down: pressed (2) becomes hot (1), hot (1) becomes normal (0), and
    // normal stays.
    if (visualState_ > kNormal)
        SetVisualState(visualState_ - 1);
}

void TORVUnicodeButton::Click() {
    // The modal result goes to the form before the inherited click runs, even when it is mrNone.
    if (TCustomForm* form = ParentForm())
        form->SetModalResult(modalResult_);
    TCustomWinControl::Click();
}

void TORVUnicodeButton::Paint() {
    // Nothing is drawn until the parent has a window.
    if (!Parent() || !Parent()->HandleAllocated())
        return;
    HDC dc = CanvasHandle();
    PaintParentBackground(*this, dc);
    // For example, hot, enabled and focused give 1 + 0x100 + 0x200 = 0x301.
    int flags = visualState_ + (Enabled() ? kEnabledFlag : 0) + (Focused() ? kFocusedFlag : 0);
    TRect client = ClientRect();
    PaintButtonFace(dc, ColorToRGB(Font().Color()), flags, client.left, client.top, client.right,
                    client.bottom, Caption().c_str());
}
