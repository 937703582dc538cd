/*
 * Runs the process-wide application object: a hidden tool window whose procedure takes timer and
 * close messages, and a message pump that lets toolkit controls take key messages before
 * translation. The pump frees released forms once no toolkit window procedure is running and runs
 * the idle event when the queue is empty. The standard hints use the same window: HintMouseMessage
 * starts a show timer for the control under the mouse, HintTimer shows the hint window near the
 * cursor and starts a hide timer, and CancelHint kills both timers and hides the window.
 * ControlDestroyed drops every pointer the object holds to a control that is going.
 */
#include "toolkit/Application.h"

#include <algorithm>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/HintWindow.h"
#include "toolkit/Screen.h"
#include "toolkit/WinControl.h"

namespace {

// Timer IDs on the application window; WindowProcedure passes a WM_TIMER's wParam to HintTimer,
// which uses the ID to tell showing from hiding.
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

// The single instance lives for the whole process; its destructor frees the forms it owns, then
// its window.
TApplication theApplication;

// The part of a hint before "|" is the short hint shown beside the control.
std::wstring ShortHint(const std::wstring& hint) {
    // find gives npos when there is no bar, and substr then takes the whole hint; e.g. "Open|Opens
    // a file" gives "Open".
    return hint.substr(0, hint.find(L'|'));
}

}  // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // Owned forms are freed first, while the application window still exists.
    DestroyComponents();
    if (handle_)
        DestroyWindow(handle_);
}

// A counter kept per thread by the callers of toolkit window procedures; FreeReleasedForms does
// nothing while it is above zero.
int& TApplication::MessageDepth() {
    thread_local int depth = 0;
    return depth;
}

// Made lazily: registers the class and creates a zero-size popup tool window with the current
// title; later calls return the same handle.
HWND TApplication::Handle() {
    if (handle_)
        return handle_;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ToolkitApplication";
    RegisterClassW(&windowClass);
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU, 0, 0, 0, 0,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
    return handle_;
}

LRESULT CALLBACK TApplication::WindowProcedure(HWND window,
                                               UINT message,
                                               WPARAM wParam,
                                               LPARAM lParam) noexcept {
    // Nothing may escape this noexcept callback: an exception is passed to HandleException, and
    // the message then falls through to DefWindowProcW.
    try {
        switch (message) {
            case WM_TIMER:
                Application->HintTimer(wParam);
                return 0;
            // Closing the application window closes the main form instead; DefWindowProcW is
            // skipped, so the window itself is not destroyed here.
            case WM_CLOSE:
                if (Application->mainForm_)
                    Application->mainForm_->Close();
                return 0;
            default:
                break;
        }
    } catch (...) {
        Application->HandleException(Application);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    // Before the window exists the title is only stored; Handle uses it when it creates the
    // window.
    if (handle_)
        SetWindowTextW(handle_, title_.c_str());
}

void TApplication::AdoptForm(TCustomForm* form) {
    // Only the first form adopted becomes the main form, and its handle is made at once; later
    // forms are ignored here.
    if (mainForm_)
        return;
    form->HandleNeeded();
    mainForm_ = form;
}

void TApplication::Run() {
    if (mainForm_)
        mainForm_->Show();
    // Ends only when ProcessMessage takes WM_QUIT; Terminate posts that message, so the messages
    // queued before it are handled first.
    while (!terminated_)
        HandleMessage();
}

void TApplication::HandleMessage() {
    // An empty queue runs Idle, which may block in WaitMessage.
    if (!ProcessMessage())
        Idle();
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
    // A form released inside a handler that pumped its message is freed at the next chance.
    FreeReleasedForms();
}

// True when a message was taken, WM_QUIT included; false on an empty queue. WM_QUIT only sets
// terminated_ and is never dispatched.
bool TApplication::ProcessMessage() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (message.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    // Key presses and left, right and non-client left button presses cancel a shown or pending
    // hint; key releases do not.
    if ((message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
        message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ||
        message.message == WM_NCLBUTTONDOWN)
        if (message.message != WM_KEYUP && message.message != WM_SYSKEYUP)
            CancelHint();
    // A key message a toolkit control took (IsKeyMessage true) is neither translated nor
    // dispatched.
    if (!IsKeyMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    FreeReleasedForms();
    return true;
}

// Only keyboard and character messages are offered. The window's ancestors are searched for the
// first with a toolkit control, so a key for a native child reaches its control as CN_BASE plus
// the message number; a nonzero result counts as handled, and so does a thrown exception after it
// is reported.
bool TApplication::IsKeyMessage(MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            break;
        default:
            return false;
    }
    // A key for a window inside a control (a combo box's edit) goes to that control.
    TWinControl* control = nullptr;
    for (HWND window = message.hwnd; window && !control; window = GetParent(window))
        control = TWinControl::FromHandle(window);
    if (!control)
        return false;
    try {
        return control->Perform(CN_BASE + message.message, message.wParam, message.lParam) != 0;
    } catch (...) {
        HandleException(control);
        return true;
    }
}

// Released forms are freed before the idle event. With no handler, or one that leaves `done` true,
// WaitMessage blocks until a message arrives; false returns at once so the next HandleMessage
// polls again.
void TApplication::Idle() {
    FreeReleasedForms();
    bool done = true;
    if (OnIdle) {
        try {
            OnIdle(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
    if (done)
        WaitMessage();
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

// Called from inside the caller's catch block, so the exception is still current for OnException;
// anything OnException throws is swallowed here.
void TApplication::HandleException(TComponent* sender) noexcept {
    try {
        if (OnException)
            OnException(sender);
    } catch (...) {
    }
}

// A form is queued only once however often it is released; the posted WM_NULL wakes a loop blocked
// in WaitMessage so the queue is drained soon.
void TApplication::ReleaseForm(TCustomForm* form) {
    if (std::find(released_.begin(), released_.end(), form) == released_.end())
        released_.push_back(form);
    PostMessageW(Handle(), WM_NULL, 0, 0);
}

// Frees the most recently released form first. While MessageDepth is above zero nothing is freed,
// so a form is not deleted under a window procedure still running; a later call at depth zero
// frees it.
void TApplication::FreeReleasedForms() {
    if (MessageDepth() > 0)
        return;
    while (!released_.empty()) {
        TCustomForm* form = released_.back();
        released_.pop_back();
        form->Free();
    }
}

// Clears the hint control (cancelling its hint), the hint window, the main form and any queued
// release of the control, so none of them is used or freed later.
void TApplication::ControlDestroyed(TControl* control) {
    if (hintControl_ == control) {
        CancelHint();
        hintControl_ = nullptr;
    }
    if (reinterpret_cast<TControl*>(hintWindow_) == control)
        hintWindow_ = nullptr;
    if (reinterpret_cast<TControl*>(mainForm_) == control)
        mainForm_ = nullptr;
    released_.erase(std::remove_if(released_.begin(), released_.end(),
                                   [control](TCustomForm* form) {
                                       return reinterpret_cast<TControl*>(form) == control;
                                   }),
                    released_.end());
}

// Turning hints off also hides a shown or pending hint; turning them on shows nothing until the
// mouse moves.
void TApplication::SetShowHint(bool on) {
    showHint_ = on;
    if (!on)
        CancelHint();
}

namespace {

// The control whose hint shows for `control`: the first, going out through the parents, whose
// ShowHint is on.
TControl* HintControlOf(TControl* control) {
    // Example: a button whose ShowHint is off inside a panel whose ShowHint is on gives the panel;
    // nullptr when no control out to the top has it on.
    while (control && !control->ShowHint())
        control = control->Parent();
    return control;
}

std::wstring HintTextOf(TControl* control) {
    // Walks out to the first non-empty hint and returns its short part; an empty result means no
    // hint is shown.
    for (; control; control = control->Parent())
        if (!control->Hint().empty())
            return ShortHint(control->Hint());
    return {};
}

// The control at a screen point: a toolkit window's window-less child there, or the window's
// control itself.
TControl* ControlAtScreenPoint(POINT point) {
    // WindowFromPoint may give a native child window, so its ancestors are searched for a toolkit
    // control; the point, turned into that control's client coordinates, then picks a window-less
    // child.
    HWND window = WindowFromPoint(point);
    TWinControl* windowed = nullptr;
    for (; window && !windowed; window = GetParent(window))
        windowed = TWinControl::FromHandle(window);
    if (!windowed)
        return nullptr;
    TControl* child = windowed->ControlAtPos(windowed->ScreenToClient(TPoint(point.x, point.y)));
    return child ? child : windowed;
}

}  // namespace

void TApplication::HintMouseMessage(TControl* control) {
    TControl* hintControl = showHint_ ? HintControlOf(control) : nullptr;
    // Nothing changes while the mouse stays within the same hint control.
    if (hintControl == hintControl_)
        return;
    // Read before CancelHint hides the window. When a hint was showing, the next one waits
    // hintShortPause_ (50 ms by default) instead of hintPause_ (500 ms), so moving across controls
    // switches hints quickly.
    bool wasShown = hintWindow_ && hintWindow_->Shown();
    CancelHint();
    hintControl_ = hintControl;
    if (hintControl)
        SetTimer(Handle(), kHintShowTimer, wasShown ? hintShortPause_ : hintPause_, nullptr);
}

void TApplication::HintTimer(UINT_PTR timer) {
    // Both timers fire once: each is killed as it fires. The show timer reads the cursor position
    // at that moment.
    KillTimer(Handle(), timer);
    if (timer == kHintShowTimer) {
        POINT cursor;
        if (hintControl_ && GetCursorPos(&cursor))
            ShowHintOf(hintControl_, cursor);
    } else if (timer == kHintHideTimer && hintWindow_) {
        hintWindow_->ReleaseHandle();
    }
}

// Unlike HintMouseMessage, shows at once with no timer, finding the control from the screen point.
void TApplication::ActivateHint(POINT cursor) {
    CancelHint();
    hintControl_ = showHint_ ? HintControlOf(ControlAtScreenPoint(cursor)) : nullptr;
    if (hintControl_)
        ShowHintOf(hintControl_, cursor);
}

void TApplication::ShowHintOf(TControl* control, POINT cursor) {
    std::wstring text = HintTextOf(control);
    if (text.empty())
        return;
    // Made on first need and owned by the application, which frees it with its other components.
    if (!hintWindow_)
        hintWindow_ = Create<THintWindow>(this);
    hintWindow_->SetColor(hintColor_);
    TRect rect = hintWindow_->CalcHintRect(Screen->Width(), text, nullptr);
    // Moves the measured rectangle by the cursor point plus three quarters of the cursor height,
    // e.g. 24 pixels lower for a 32-pixel cursor, so the hint sits below the pointer.
    rect = rect.Moved(cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) * 3 / 4);
    hintWindow_->ActivateHint(rect, text);
    SetTimer(Handle(), kHintHideTimer, hintHidePause_, nullptr);
}

void TApplication::CancelHint() {
    // Timers can exist only on a window that was made, so the window is not created just to kill
    // them.
    if (handle_) {
        KillTimer(handle_, kHintShowTimer);
        KillTimer(handle_, kHintHideTimer);
    }
    if (hintWindow_)
        hintWindow_->ReleaseHandle();
}
