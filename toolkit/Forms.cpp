/*
 * Builds form behaviour on top of TWinControl: window styles from border style and icons, creation
 * and destruction events, focus bookkeeping and a modal loop. A form starts loading and hidden.
 * AfterConstruction finishes loading and fires OnCreate, and showing goes through
 * CM_VISIBLECHANGED, which creates the window, positions it once and restores focus.
 * activeControl_ is the control to focus when the form is active; enteredControl_ is the one that
 * last got CM_ENTER, moved by SetFocusedControl and cleared by ControlRemoved. Closing runs
 * CloseQuery, then OnClose, whose action decides between hiding, minimizing, releasing or ending
 * the application.
 */
#include "toolkit/Forms.h"

#include <algorithm>
#include <vector>

#include "toolkit/Actions.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

namespace {

// Returning TRUE lets the enumeration visit every top-level window of the thread; only visible,
// enabled ones are collected, so ShowModal re-enables exactly the windows it disabled.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // Marked loading so AfterConstruction can run Loaded after the descendants' constructors, and
    // hidden so nothing appears before OnCreate.
    SetLoading(true);
    SetVisible(false);
    SetColor(clBtnFace);
    SetControlStyle(
        {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    StoreBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
    // Calling it here too covers destruction without a prior BeforeDestruction; destroyed_ keeps
    // OnDestroy to a single call.
    TCustomForm::BeforeDestruction();
}

void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    // Loaded runs for the form first, then for each owned component still loading; DoCreate
    // follows in any case, so OnCreate sees loaded components.
    if (ComponentState().Contains(csLoading)) {
        Loaded();
        for (int i = 0; i < ComponentCount(); ++i)
            if (Components(i)->ComponentState().Contains(csLoading))
                Components(i)->Loaded();
    }
    DoCreate();
}

void TCustomForm::BeforeDestruction() {
    if (!destroyed_) {
        destroyed_ = true;
        DoDestroy();
    }
    TWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy)
        OnDestroy(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose)
        OnClose(this, action);
}

void TCustomForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.WinClassName = L"ToolkitForm";
    params.Style &= ~(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle = 0;
    // Minimize and maximize boxes are added only for bsSingle and bsSizeable; dialog and
    // tool-window styles get at most the system menu and help button.
    bool frame = borderStyle_ == bsSingle || borderStyle_ == bsSizeable;
    switch (borderStyle_) {
        case bsNone:
            params.Style |= WS_POPUP;
            break;
        case bsSingle:
            params.Style |= WS_CAPTION | WS_BORDER;
            break;
        case bsSizeable:
            params.Style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            params.Style |= WS_POPUP | WS_CAPTION;
            params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            break;
        case bsToolWindow:
            params.Style |= WS_CAPTION;
            params.ExStyle |= WS_EX_TOOLWINDOW;
            break;
        case bsSizeToolWin:
            params.Style |= WS_CAPTION | WS_THICKFRAME;
            params.ExStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (frame && borderIcons_.Contains(biMinimize))
            params.Style |= WS_MINIMIZEBOX;
        if (frame && borderIcons_.Contains(biMaximize))
            params.Style |= WS_MAXIMIZEBOX;
        if (borderIcons_.Contains(biHelp))
            params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    // For a top-level form, the main form (or any form before a main form exists) gets its own
    // taskbar button and no owner when MainFormOnTaskBar is on; other forms are owned by the main
    // form's window if it exists, else by the application window.
    if (!Parent()) {
        TCustomForm* mainForm = Application->MainForm();
        bool isMain = mainForm == this || !mainForm;
        if (isMain && Application->MainFormOnTaskBar()) {
            params.WndParent = nullptr;
            params.ExStyle |= WS_EX_APPWINDOW;
        } else {
            params.WndParent = mainForm && !isMain && mainForm->HandleAllocated()
                                   ? mainForm->Handle()
                                   : Application->Handle();
        }
    }
}

void TCustomForm::ApplyWindowStyle() {
    if (!HandleAllocated())
        return;
    TCreateParams params;
    CreateParams(params);
    HWND window = Handle();
    // Visibility, minimized, maximized and disabled state belong to the running window and are
    // kept from its current style, as is WS_EX_APPWINDOW; everything else comes fresh from
    // CreateParams.
    const LONG_PTR kept = WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE | WS_DISABLED;
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & kept) | (params.Style & ~kept));
    LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, (exStyle & WS_EX_APPWINDOW) | params.ExStyle);
    Perform(CM_BORDERCHANGED, 0, 0);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    ApplyWindowStyle();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_)
        return;
    borderIcons_ = icons;
    ApplyWindowStyle();
}

void TCustomForm::SetClientSize(int width, int height) {
    // The handle makes ClientRect reflect the real frame. Example: a 320-wide window with a
    // 304-wide client area asked for 400 becomes 320 − 304 + 400 = 416 wide.
    HandleNeeded();
    TRect client = ClientRect();
    SetBounds(Left(), Top(), Width() - client.Width() + width, Height() - client.Height() + height);
}

void TCustomForm::SetIcon(HICON icon) {
    Perform(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Perform(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    // A control outside the form, or the form itself, is ignored; nullptr clears the choice. Focus
    // moves at once only when the form's window is shown, active and the control can take it.
    if (control && (!ContainsControl(control) || control == this))
        return;
    activeControl_ = control;
    if (control && HandleAllocated() && Visible() && GetActiveWindow() == Handle() &&
        control->CanFocus())
        control->SetFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (!control || !ContainsControl(control))
        return;
    // A control that cannot take focus now is remembered and focused on the next activation or
    // show.
    if (HandleAllocated() && Visible() && control->CanFocus())
        ::SetFocus(control->Handle());
    else
        activeControl_ = control;
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == enteredControl_)
        return true;
    // Exit from the inside out, up to the first control that also holds the new one.
    TWinControl* common = enteredControl_;
    // Walks outward from the entered control, sending CM_EXIT to each until one contains the new
    // control; that one is the common ancestor.
    while (common && common != this && !common->ContainsControl(control)) {
        common->Perform(CM_EXIT, 0, 0);
        common = common->Parent();
    }
    // The entering chain is collected inner to outer and sent CM_ENTER outermost first. Example:
    // moving from A to B, both inside panel P, sends CM_EXIT to A only and CM_ENTER to B only.
    std::vector<TWinControl*> entering;
    for (TWinControl* inner = control; inner && inner != common && inner != this;
         inner = inner->Parent())
        entering.push_back(inner);
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        (*it)->Perform(CM_ENTER, 0, 0);
    enteredControl_ = control;
    // The form itself is never kept as its own active control.
    if (control != this)
        activeControl_ = control;
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::ControlRemoved(TWinControl* control) {
    // A removed container clears either pointer when it holds that control, so neither points into
    // the removed subtree.
    if (activeControl_ && control->ContainsControl(activeControl_))
        activeControl_ = nullptr;
    if (enteredControl_ && control->ContainsControl(enteredControl_))
        enteredControl_ = nullptr;
}

TModalResult TCustomForm::ShowModal() {
    // An already visible or already modal form returns mrNone at once without showing.
    if (Visible() || modal_)
        return mrNone;
    HWND previous = GetActiveWindow();
    HandleNeeded();
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow,
                      reinterpret_cast<LPARAM>(&disabled));
    // The modal form's own window is left out so it stays enabled.
    disabled.erase(std::remove(disabled.begin(), disabled.end(), Handle()), disabled.end());
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    modal_ = true;
    modalResult_ = mrNone;
    try {
        Show();
        SetActiveWindow(Handle());
        // Each HandleMessage dispatches one message; a ModalResult set meanwhile (Close sets
        // mrCancel) then goes through CloseQuery and OnClose, and a refusal or caNone resets it so
        // the loop continues. Application termination ends the loop with mrCancel without asking.
        while (modalResult_ == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated()) {
                modalResult_ = mrCancel;
            } else if (modalResult_ != mrNone) {
                TCloseAction action = caNone;
                if (CloseQuery()) {
                    action = caHide;
                    DoClose(action);
                }
                if (action == caNone)
                    modalResult_ = mrNone;
                else if (action == caFree)
                    Release();
            }
        }
    } catch (...) {
        // On an exception the other windows are re-enabled and the modal flag cleared before
        // rethrowing; the form itself is not hidden.
        modal_ = false;
        for (HWND window : disabled)
            EnableWindow(window, TRUE);
        throw;
    }
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    Hide();
    modal_ = false;
    // The window active before ShowModal is reactivated only if it still exists.
    if (previous && IsWindow(previous))
        SetActiveWindow(previous);
    return modalResult_;
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // While modal, Close only sets mrCancel; the modal loop runs CloseQuery and OnClose itself.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // The main form defaults to caFree, others to caHide; for the main form any action but caNone
    // terminates the application.
    TCloseAction action = Application->MainForm() == this ? caFree : caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        ShowWindow(Handle(), SW_MINIMIZE);
    else
        Release();
}

void TCustomForm::Release() {
    // Destruction goes through Application->ReleaseForm instead of deleting the form inside this
    // call.
    Application->ReleaseForm(this);
}

bool TCustomForm::IsShortCut(TShortCut shortCut) {
    // OnShortCut sees the shortcut first; owned action lists are tried in component order only
    // while nothing has handled it.
    bool handled = false;
    if (OnShortCut)
        OnShortCut(shortCut, handled);
    for (int i = 0; !handled && i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TActionList*>(Components(i)))
            handled = list->IsShortCut(shortCut);
    return handled;
}

void TCustomForm::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_CLOSE:
            Close();
            break;
        case WM_ACTIVATE:
            HandleActivate(message);
            break;
        case CM_VISIBLECHANGED:
            HandleVisibleChanged(message);
            break;
        case CM_DIALOGKEY:
            HandleDialogKey(message);
            break;
        default:
            TWinControl::WndProc(message);
            break;
    }
}

void TCustomForm::HandleActivate(TMessage& message) {
    // The default handling runs first, so the window is active before focus moves to the
    // remembered control and OnActivate or OnDeactivate fires.
    DefaultHandler(message);
    bool active = LOWORD(message.WParam) != WA_INACTIVE;
    if (active && activeControl_ && activeControl_->CanFocus())
        ::SetFocus(activeControl_->Handle());
    if (active && OnActivate)
        OnActivate(this);
    if (!active && OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::HandleVisibleChanged(TMessage&) {
    // OnHide fires before the window disappears; without a handle there is no window to hide.
    if (!Visible()) {
        if (OnHide)
            OnHide(this);
        if (HandleAllocated())
            ShowWindow(Handle(), SW_HIDE);
        return;
    }
    HandleNeeded();
    // positioned_ makes ApplyPosition run only on the first show, so a form shown again keeps
    // where it was moved.
    if (!positioned_) {
        positioned_ = true;
        ApplyPosition();
    }
    if (OnShow)
        OnShow(this);
    ShowWindow(Handle(), SW_SHOW);
    // With no remembered control, SelectNext picks the control to focus, starting from none.
    if (!activeControl_)
        SelectNext(nullptr, true, true);
    else if (activeControl_->CanFocus())
        ::SetFocus(activeControl_->Handle());
}

void TCustomForm::ApplyPosition() {
    TRect area;
    switch (position_) {
        case poScreenCenter:
            area = Screen->MonitorFromWindow(Handle()).WorkareaRect;
            break;
        case poDesktopCenter:
            area = TRect(0, 0, Screen->Width(), Screen->Height());
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            // poOwnerFormCenter uses the owner when it is a form, else the main form; nothing
            // moves when there is no such form or it is this form.
            TCustomForm* center = dynamic_cast<TCustomForm*>(Owner());
            if (position_ == poMainFormCenter || !center)
                center = Application->MainForm();
            if (!center || center == this)
                return;
            area = center->BoundsRect();
            break;
        }
        default:
            return;
    }
    // Example: an area 1920 wide starting at 0 and a form 320 wide give left 0 + (1920 − 320) / 2
    // = 800; the vertical position is found the same way.
    SetBounds(area.left + (area.Width() - Width()) / 2, area.top + (area.Height() - Height()) / 2,
              Width(), Height());
}

void TCustomForm::HandleDialogKey(TMessage& message) {
    // GetKeyState is negative while a key is down, so these keys are handled only without Alt; Tab
    // with Ctrl is passed on, and Shift+Tab moves backward.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (message.WParam) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
                    message.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                // Arrow keys move among the controls of the active control's parent, right and
                // down forward, left and up backward; Result 1 marks the key as used.
                if (activeControl_ && activeControl_->Parent()) {
                    activeControl_->Parent()->SelectNext(
                        activeControl_, message.WParam == VK_RIGHT || message.WParam == VK_DOWN,
                        false);
                    message.Result = 1;
                    return;
                }
                break;
            default:
                break;
        }
    }
    // Keys not handled here go to the inherited handler with Result untouched.
    TWinControl::WndProc(message);
}
