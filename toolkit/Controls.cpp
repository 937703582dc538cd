/*
 * Implements the base of every control: TControl turns mouse messages sent through Perform into
 * click, double-click and mouse events, keeps bounds, text, font, color and visibility, and
 * repaints by invalidating its area in its windowed parent. State shared by the whole file records
 * the control holding mouse capture and the control under the mouse, which SetMouseControl
 * switches with leave and enter messages. An action reaches a control through a TControlActionLink
 * that copies a property only while the control still shows the action's value. Font and color
 * follow the parent until they are set directly.
 */
#include "toolkit/Controls.h"

#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/WinControl.h"

namespace {

// One of each for the process; BeforeDestruction clears them for a control that is going.
TControl* captureControl = nullptr;
TControl* mouseControl = nullptr;

TPoint MessagePoint(const TMessage& message) {
    // Mouse coordinates are signed 16-bit halves of LParam; the short casts keep positions left of
    // or above the client area negative, e.g. 0xFFFB gives -5.
    return TPoint(static_cast<short>(LOWORD(message.LParam)),
                  static_cast<short>(HIWORD(message.LParam)));
}

}  // namespace

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState shift;
    shift.Set(ssShift, (keys & MK_SHIFT) != 0);
    shift.Set(ssCtrl, (keys & MK_CONTROL) != 0);
    shift.Set(ssLeft, (keys & MK_LBUTTON) != 0);
    shift.Set(ssRight, (keys & MK_RBUTTON) != 0);
    shift.Set(ssMiddle, (keys & MK_MBUTTON) != 0);
    // The mouse message's flags have no Alt bit, so Alt is read from key state, whose sign bit
    // means down.
    shift.Set(ssAlt, GetKeyState(VK_MENU) < 0);
    return shift;
}

TShiftState KeyboardShiftState() {
    TShiftState shift;
    shift.Set(ssShift, GetKeyState(VK_SHIFT) < 0);
    shift.Set(ssCtrl, GetKeyState(VK_CONTROL) < 0);
    shift.Set(ssAlt, GetKeyState(VK_MENU) < 0);
    return shift;
}

TControl* CaptureControl() {
    return captureControl;
}

TControl* MouseControl() {
    return mouseControl;
}

void ForgetCaptureControl() {
    captureControl = nullptr;
}

void SetMouseControl(TControl* control) {
    if (control == mouseControl)
        return;
    TControl* old = mouseControl;
    // Stored before either message is sent; the enter message goes only if the leave handler did
    // not switch the mouse control again.
    mouseControl = control;
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, 0);
    if (control && control == mouseControl)
        control->Perform(CM_MOUSEENTER, 0, 0);
}

bool TControlActionLink::IsCaptionLinked() const {
    // The base test checks the action is a TCustomAction; the comparison holds only while the
    // control still shows the action's caption, so a caption set on the control by hand is kept.
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && client_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}

void TControlActionLink::SetCaption(const std::wstring& value) {
    // Called before the action stores the new caption, so the test compares with the old one: a
    // button showing "Save" follows a change from "Save" to "Save As", a button changed to "Store"
    // does not.
    if (IsCaptionLinked())
        client_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked())
        client_->SetEnabled(value);
}

void TControlActionLink::SetHint(const std::wstring& value) {
    if (IsHintLinked())
        client_->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked())
        client_->SetVisible(value);
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    // Every font change, direct or taken from the parent, goes through FontChanged.
    font_->OnChange = [this](TGraphicsObject*) { FontChanged(); };
}

TControl::~TControl() {
    TControl::BeforeDestruction();
}

// Mouse tracking, capture and the action link go before owned components are freed; the control
// then leaves its parent and the application forgets it. The destructor calls it again when Free
// did not.
void TControl::BeforeDestruction() {
    if (mouseControl == this)
        mouseControl = nullptr;
    if (captureControl == this)
        SetMouseCapture(false);
    actionLink_.reset();
    TComponent::BeforeDestruction();
    SetParent(nullptr);
    Application->ControlDestroyed(this);
}

// Runs the message at once through WndProc with no window involved and returns the Result the
// handlers set, 0 when none did.
LRESULT TControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    TMessage record{message, wParam, lParam, 0};
    WndProc(record);
    return record.Result;
}

void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
            MouseButtonDown(message, mbLeft, false);
            break;
        case WM_RBUTTONDOWN:
            MouseButtonDown(message, mbRight, false);
            break;
        case WM_MBUTTONDOWN:
            MouseButtonDown(message, mbMiddle, false);
            break;
        case WM_LBUTTONDBLCLK:
            // Without csDoubleClicks a double-click message counts as a plain press, so its
            // release still gives a Click.
            MouseButtonDown(message, mbLeft, controlStyle_.Contains(csDoubleClicks));
            break;
        case WM_RBUTTONDBLCLK:
            MouseButtonDown(message, mbRight, controlStyle_.Contains(csDoubleClicks));
            break;
        case WM_MBUTTONDBLCLK:
            MouseButtonDown(message, mbMiddle, controlStyle_.Contains(csDoubleClicks));
            break;
        case WM_LBUTTONUP:
            MouseButtonUp(message, mbLeft);
            break;
        case WM_RBUTTONUP:
            MouseButtonUp(message, mbRight);
            break;
        case WM_MBUTTONUP:
            MouseButtonUp(message, mbMiddle);
            break;
        case WM_MOUSEMOVE:
            // DefaultHandler runs first; the MouseMove event is raised only without csNoStdEvents.
            DefaultHandler(message);
            if (!controlStyle_.Contains(csNoStdEvents))
                MouseMove(MouseShiftState(message.WParam), MessagePoint(message).x,
                          MessagePoint(message).y);
            break;
        case CM_HITTEST:
            message.Result = HTCLIENT;
            break;
        case CM_MOUSEENTER:
            if (OnMouseEnter)
                OnMouseEnter(this);
            break;
        case CM_MOUSELEAVE:
            if (OnMouseLeave)
                OnMouseLeave(this);
            break;
        case CM_VISIBLECHANGED:
            // On hiding visible_ is already false, so true is passed and the area the control left
            // is repainted.
            InvalidateControl(!visible_);
            break;
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
            Invalidate();
            break;
        case CM_PARENTFONTCHANGED:
            ParentFontChanged();
            break;
        case CM_PARENTCOLORCHANGED:
            ParentColorChanged();
            break;
        default:
            // Messages not listed go to DefaultHandler, which descendants may extend.
            DefaultHandler(message);
            break;
    }
}

void TControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_SETTEXT:
            // A null text pointer stores an empty string.
            text_ = message.LParam ? reinterpret_cast<const wchar_t*>(message.LParam) : L"";
            message.Result = TRUE;
            break;
        case WM_GETTEXTLENGTH:
            message.Result = static_cast<LRESULT>(text_.size());
            break;
        default:
            break;
    }
}

void TControl::MouseButtonDown(TMessage& message, TMouseButton button, bool doubleClick) {
    DefaultHandler(message);
    // For the left button: with csCaptureMouse the control takes capture so the release reaches
    // it; with csClickEvents a double-click fires DblClick at once, a single press only marks
    // csClicked for MouseButtonUp.
    if (button == mbLeft) {
        controlState_.Include(csLButtonDown);
        if (controlStyle_.Contains(csCaptureMouse))
            SetMouseCapture(true);
        if (controlStyle_.Contains(csClickEvents)) {
            if (doubleClick)
                DblClick();
            else
                controlState_.Include(csClicked);
        }
    }
    if (controlStyle_.Contains(csNoStdEvents))
        return;
    TShiftState shift = MouseShiftState(message.WParam);
    shift.Set(ssDouble, doubleClick);
    TPoint point = MessagePoint(message);
    MouseDown(button, shift, point.x, point.y);
}

void TControl::MouseButtonUp(TMessage& message, TMouseButton button) {
    DefaultHandler(message);
    TPoint point = MessagePoint(message);
    if (button == mbLeft) {
        controlState_.Exclude(csLButtonDown);
        if (controlStyle_.Contains(csCaptureMouse))
            SetMouseCapture(false);
        // A click needs the press on this control and the release inside its client rect; dragging
        // out before letting go only clears csClicked.
        if (controlState_.Contains(csClicked)) {
            controlState_.Exclude(csClicked);
            if (ClientRect().Contains(point))
                Click();
        }
    }
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseUp(button, MouseShiftState(message.WParam), point.x, point.y);
}

void TControl::Click() {
    // OnClick takes precedence: the linked action is executed only when no OnClick is set.
    if (OnClick)
        OnClick(this);
    else if (actionLink_)
        actionLink_->Execute(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    // A new parent's font and color are taken at once when they are inherited.
    if (parent) {
        parent->InsertControl(this);
        if (parentFont_)
            ParentFontChanged();
        if (parentColor_)
            ParentColorChanged();
    }
}

TCustomForm* TControl::ParentForm() const {
    const TControl* top = this;
    while (top->parent_)
        top = top->parent_;
    // The outermost parent, or this control itself without a parent; nullptr when that is not a
    // form.
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

void TControl::StoreBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // The old area is invalidated before the bounds are stored and the new area after, so both
    // repaint; Resize runs only on a size change, and an aligned control makes its parent realign.
    InvalidateControl(visible_);
    bool resized = width != width_ || height != height_;
    StoreBounds(left, top, width, height);
    InvalidateControl(visible_);
    if (resized)
        Resize();
    if (parent_ && align_ != alNone)
        parent_->AlignControls();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->AlignControls();
}

TPoint TControl::ClientToScreen(TPoint point) const {
    // Offsets by this control's position, then lets the parent turn the point into screen
    // coordinates.
    TPoint result(point.x + left_, point.y + top_);
    return parent_ ? parent_->ClientToScreen(result) : result;
}

TPoint TControl::ScreenToClient(TPoint point) const {
    // The inverse of ClientToScreen: with the client origin at (100,50) on screen, screen point
    // (130,60) gives (30,10).
    TPoint origin = ClientToScreen(TPoint());
    return TPoint(point.x - origin.x, point.y - origin.y);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible, 0);
    if (parent_ && align_ != alNone)
        parent_->AlignControls();
}

bool TControl::Showing() const {
    // Visible and a parent that shows: a control without a parent does not show.
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetText(const std::wstring& text) {
    if (text == GetText())
        return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::FontChanged() {
    // A direct font change ends following the parent's font.
    parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    if (on)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_ || font_->SameAs(parent_->Font()))
        return;
    font_->Assign(parent_->Font());  // raises CM_FONTCHANGED through FontChanged
    // Assign went through FontChanged, which cleared parentFont_, so it is set again.
    parentFont_ = true;
}

void TControl::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    parentColor_ = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    if (on)
        ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_ || parent_->Color() == color_)
        return;
    SetColor(parent_->Color());
    // SetColor cleared parentColor_, so it is set again to keep following the parent.
    parentColor_ = true;
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    if (mode == biDiMode_)
        return;
    biDiMode_ = mode;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetShowHint(bool on) {
    if (on == showHint_)
        return;
    showHint_ = on;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // The menu is watched with free notification so Notification can clear the pointer when the
    // menu goes; the old menu's subscription is dropped first.
    if (popupMenu_)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_)
        popupMenu_ = nullptr;
}

bool TControl::MouseCapture() const {
    return captureControl == this;
}

void TControl::SetMouseCapture(bool on) {
    if (on == MouseCapture())
        return;
    if (on) {
        // A window-less control captures through its windowed parent's handle; with neither it
        // cannot capture and nothing changes, while captureControl records which control gets the
        // mouse.
        TWinControl* window = dynamic_cast<TWinControl*>(this);
        if (!window)
            window = parent_;
        if (!window)
            return;
        captureControl = this;
        SetCapture(window->Handle());
    } else {
        captureControl = nullptr;
        ReleaseCapture();
    }
}

void TControl::SetAction(TBasicAction* action) {
    // nullptr drops the link. The OnChange callback ignores changes of any action but the current
    // one.
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = CreateActionLink();
    actionLink_->SetAction(action);
    actionLink_->OnChange = [this](TBasicAction* sender) {
        if (sender == Action())
            ActionChange(sender, false);
    };
    // checkDefaults is true while the action is loading, so only values the control still has at
    // their defaults are taken over.
    ActionChange(action, action->ComponentState().Contains(csLoading));
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() {
    return std::make_unique<TControlActionLink>(this);
}

void TControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    // With checkDefaults, only an empty caption or one equal to the name, an enabled state, an
    // empty hint and a visible state are replaced; e.g. a control already disabled stays disabled.
    if (!checkDefaults || Caption().empty() || Caption() == Name())
        SetCaption(action->Caption());
    if (!checkDefaults || enabled_)
        SetEnabled(action->Enabled());
    if (!checkDefaults || hint_.empty())
        SetHint(action->Hint());
    if (!checkDefaults || visible_)
        SetVisible(action->Visible());
}

void TControl::Invalidate() {
    InvalidateControl(visible_);
}

void TControl::InvalidateControl(bool wasVisible) {
    // Repaints through the parent window: the control's bounds are invalidated when it is or was
    // visible and the parent has a handle, and the background is erased unless csOpaque.
    if ((wasVisible || visible_) && parent_ && parent_->HandleAllocated()) {
        RECT bounds = BoundsRect();
        InvalidateRect(parent_->Handle(), &bounds, !controlStyle_.Contains(csOpaque));
    }
}

void TControl::Update() {
    // Paints the parent window's pending invalid area now.
    if (parent_ && parent_->HandleAllocated())
        UpdateWindow(parent_->Handle());
}

void TControl::BringToFront() {
    // Ordering among siblings is left to the parent; without one nothing happens.
    if (parent_)
        parent_->BringChildToFront(this);
}
