/*
 * Binds each TWinControl to a native window and keeps its child lists, which drive z-order, tab
 * order, alignment, hit testing and focus. Window classes are registered on demand, superclassing
 * a standard class when CreateParams names one. A map remembers, per class, the procedure that
 * handles what controls leave to the default. Every message of these classes goes through
 * ToolkitWindowProcedure to the control's WndProc. A window property links window and control, and
 * the first message CreateWindowEx sends attaches the control through a thread-local pointer.
 * Handles are made lazily: HandleNeeded makes parents first, CreateHandle makes children after,
 * and DestroyHandle destroys children before the parent.
 */
#include "toolkit/WinControl.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Screen.h"

namespace {

const wchar_t kControlProperty[] = L"ToolkitControl";
// The control whose window CreateWindowEx is making: its first message attaches it.
thread_local TWinControl* attachingControl = nullptr;
// The innermost control inside CreateWindowEx (a combo box measures its items while it is
// being made, before its parent could know it by its identifier).
thread_local TWinControl* creatingControl = nullptr;

// Maps each class name to the procedure under our own. Function-local static, so it exists at
// first use.
std::map<std::wstring, WNDPROC>& ClassDefaultProcedures() {
    static std::map<std::wstring, WNDPROC> procedures;
    return procedures;
}

// Registers our class (superclassing a standard one when asked); returns the procedure that
// handles what our controls leave to the default.
WNDPROC RegisterWindowClass(const TCreateParams& params) {
    auto& procedures = ClassDefaultProcedures();
    // A class registered once is reused; its stored default procedure is returned without
    // registering again.
    auto found = procedures.find(params.WinClassName);
    if (found != procedures.end())
        return found->second;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    WNDPROC defaultProcedure = DefWindowProcW;
    if (!params.SubclassOf.empty()) {
        // GetClassInfoExW copies the standard class, so the new class keeps its styles and cursor
        // while its procedure is replaced.
        if (!GetClassInfoExW(nullptr, params.SubclassOf.c_str(), &windowClass))
            throw std::runtime_error("unknown window class");
        defaultProcedure = windowClass.lpfnWndProc;
        windowClass.cbSize = sizeof(windowClass);
    } else {
        windowClass.style = params.ClassStyle;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    windowClass.lpfnWndProc = ToolkitWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("cannot register window class");
    procedures[params.WinClassName] = defaultProcedure;
    return defaultProcedure;
}

// Serves messages that reach a window with no attached control; an unknown class falls back to
// DefWindowProcW.
WNDPROC DefaultProcedureOf(HWND window) {
    wchar_t name[256];
    if (GetClassNameW(window, name, 256)) {
        auto found = ClassDefaultProcedures().find(name);
        if (found != ClassDefaultProcedures().end())
            return found->second;
    }
    return DefWindowProcW;
}

UINT_PTR NextChildIdentifier() {
    static UINT_PTR next = 0;
    // Cycles through 1..0xFFF0 and never yields 0: after 0xFFF0 comes 1 again.
    next = next % 0xFFF0 + 1;
    return next;
}

}  // namespace

TWinControl* TWinControl::CreatingControl() {
    return creatingControl;
}

LRESULT CALLBACK ToolkitWindowProcedure(HWND window,
                                        UINT message,
                                        WPARAM wParam,
                                        LPARAM lParam) noexcept {
    // The first message of a new window arrives before any property is set. std::exchange clears
    // attachingControl, so only that one window attaches.
    TWinControl* control = TWinControl::FromHandle(window);
    if (!control && attachingControl) {
        control = std::exchange(attachingControl, nullptr);
        control->Attach(window);
    }
    if (!control)
        return CallWindowProcW(DefaultProcedureOf(window), window, message, wParam, lParam);
    TMessage record{message, wParam, lParam, 0};
    // While a control's message is on the stack, released forms wait (see ReleaseForm).
    ++TApplication::MessageDepth();
    TFinally leave([] { --TApplication::MessageDepth(); });
    try {
        control->WndProc(record);
    } catch (...) {
        Application->HandleException(control);
    }
    // Detached after WndProc, so the control still handles WM_NCDESTROY but no later message finds
    // it.
    if (message == WM_NCDESTROY)
        control->Detach();
    return record.Result;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
    TWinControl::BeforeDestruction();
}

void TWinControl::BeforeDestruction() {
    // The window goes first. Children are then taken from the back and freed; their windows are
    // already gone, so RemoveControl's DestroyHandle returns at once.
    DestroyHandle();
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        RemoveControl(child);
        child->Free();
    }
    TControl::BeforeDestruction();
}

TWinControl* TWinControl::FromHandle(HWND window) {
    return window ? static_cast<TWinControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void TWinControl::Attach(HWND window) {
    handle_ = window;
    SetPropW(window, kControlProperty, this);
}

void TWinControl::Detach() {
    if (handle_)
        RemovePropW(handle_, kControlProperty);
    handle_ = nullptr;
    // Leave tracking belonged to the old window.
    trackingLeave_ = false;
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (handle_)
        return;
    // The parent's window must exist first, because CreateParams uses it as WndParent.
    if (Parent())
        Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle() {
    if (handle_)
        return;
    CreateWnd();
    // The system may put a new child window under its older siblings; the window's place
    // follows its place among the parent's controls.
    if (Parent())
        SetWindowPos(handle_, Parent()->WindowAbove(this), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = StoredText();
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls))
        params.Style |= WS_CLIPCHILDREN;
    if (Visible())
        params.Style |= WS_VISIBLE;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (tabStop_)
        params.Style |= WS_TABSTOP;
    if (ctl3D_ && ControlStyle().Contains(csFramed))
        params.ExStyle |= WS_EX_CLIENTEDGE;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    if (Parent()) {
        params.WndParent = Parent()->Handle();
    } else {
        params.WndParent = parentWindow_;
        // A control with no parent and no parentWindow_ becomes a top-level popup.
        if (!parentWindow_)
            params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
    }
    params.WinClassName = L"ToolkitWindow";
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    defWndProc_ = RegisterWindowClass(params);
    HMENU identifier =
        (params.Style & WS_CHILD) ? reinterpret_cast<HMENU>(NextChildIdentifier()) : nullptr;
    // The outer creatingControl is restored afterwards, so nested creations unwind correctly.
    // attachingControl is cleared in case no message arrived.
    TWinControl* outer = std::exchange(creatingControl, this);
    attachingControl = this;
    HWND window =
        CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                        params.Style, params.X, params.Y, params.Width, params.Height,
                        params.WndParent, identifier, GetModuleHandleW(nullptr), nullptr);
    attachingControl = nullptr;
    creatingControl = outer;
    if (!window)
        throw std::runtime_error("cannot create window");
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
}

void TWinControl::DestroyHandle() {
    if (!handle_)
        return;
    // Children go first, so each saves its text in DestroyWnd before the system would destroy its
    // window along with the parent's.
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // The saved text becomes the caption when CreateParams builds a new window.
    StoreText(GetText());
    HWND window = handle_;
    DestroyWindow(window);
    // WM_NCDESTROY normally detaches already; this covers a window that still holds the handle.
    if (handle_ == window)
        Detach();
}

void TWinControl::RecreateWnd() {
    if (!handle_)
        return;
    // The window is rebuilt from fresh CreateParams, so style changes take effect.
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    // Windowed children join the end of the tab order and get a window only if this control
    // already has one.
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        tabList_.push_back(windowed);
        if (handle_)
            windowed->CreateHandle();
    } else {
        control->Invalidate();
    }
    if (control->Align() != alNone)
        AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
    // A control belonging to another parent is left alone. For a windowed control, the form is
    // told before its window is destroyed.
    if (control->parent_ != this)
        return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (TCustomForm* form = ParentForm())
            form->ControlRemoved(windowed);
        windowed->DestroyHandle();
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), windowed), tabList_.end());
    } else {
        control->Invalidate();
    }
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    control->parent_ = nullptr;
}

void TWinControl::BringChildToFront(TControl* control) {
    auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found == controls_.end())
        return;
    controls_.erase(found);
    // The end of controls_ is the front: WindowAbove and ControlAtPos both rely on this order.
    controls_.push_back(control);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (windowed->handle_)
            SetWindowPos(windowed->handle_, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        control->Invalidate();
    }
}

HWND TWinControl::WindowAbove(const TControl* control) const {
    auto found = std::find(controls_.begin(), controls_.end(), control);
    for (auto it = found == controls_.end() ? found : std::next(found); it != controls_.end(); ++it)
        if (auto* windowed = dynamic_cast<TWinControl*>(*it); windowed && windowed->handle_)
            return windowed->handle_;
    return HWND_TOP;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (; control; control = control->Parent())
        if (control == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        // Windowed children get their own mouse messages, so only visible, enabled, non-windowed
        // controls are tested, last-added first. A point (50,30) over a control at Left 40, Top 20
        // is sent as (10,10).
        if (dynamic_cast<TWinControl*>(control) || !control->Visible() || !control->Enabled() ||
            !control->BoundsRect().Contains(point))
            continue;
        LPARAM local = MAKELPARAM(point.x - control->Left(), point.y - control->Top());
        if (control->Perform(CM_HITTEST, 0, local) != 0)
            return control;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    // The size is read on every pass. The first control to set a nonzero Result ends the
    // broadcast.
    for (size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->WndProc(message);
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT message) {
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->Perform(message, 0, 0);
}

void TWinControl::SetTabStop(bool on) {
    if (on == tabStop_)
        return;
    tabStop_ = on;
    if (handle_) {
        LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
        SetWindowLongPtrW(handle_, GWL_STYLE, on ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    auto& list = Parent()->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent())
        return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // With three other controls, order 10 becomes 3 (last) and -2 becomes 0.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    // Needs a parent form, and this control and every ancestor must be visible and enabled.
    if (!ParentForm())
        return false;
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const {
    return handle_ && GetFocus() == handle_;
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    // Focus goes through the form so it can track its active control. A form itself, or a control
    // with no form, uses the API, creating the window if needed.
    if (form && form != this)
        form->FocusControl(this);
    else
        ::SetFocus(Handle());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Depth-first: each child is followed by its own descendants.
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    int count = static_cast<int>(list.size());
    if (count == 0)
        return;
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // If current is not in the list, going forward starts from the end so the first step lands on
    // index 0; going backward starts at 0 so the first step lands on the last control.
    if (start == count)
        start = forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        // C++ % can be negative, so count is added and the modulo taken again: start 0, count 4,
        // backward gives index 3.
        int index = ((forward ? start + step : start - step) % count + count) % count;
        TWinControl* candidate = list[index];
        if (candidate != current && candidate->CanFocus() &&
            (!checkTabStop || candidate->TabStop())) {
            candidate->SetFocus();
            return;
        }
    }
}

void TWinControl::SetCtl3D(bool on) {
    if (on == ctl3D_)
        return;
    ctl3D_ = on;
    Perform(CM_CTL3DCHANGED, 0, 0);
}

TRect TWinControl::ClientRect() const {
    if (!handle_)
        return TControl::ClientRect();
    RECT rect;
    GetClientRect(handle_, &rect);
    return rect;
}

TPoint TWinControl::ClientToScreen(TPoint point) const {
    if (!handle_)
        return TControl::ClientToScreen(point);
    ::ClientToScreen(handle_, &point);
    return point;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (!handle_) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::Invalidate() {
    if (handle_)
        InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::AlignControls() {
    // SetBounds can lead back here, so the flag stops nested alignment.
    if (aligning_)
        return;
    aligning_ = true;
    TRect area = ClientRect();
    // Each edge takes space from what remains, and alClient fills the rest. With a 200x100 client,
    // a top control 20 high gets (0,0,200,20); a left control 50 wide then gets (0,20,50,80); a
    // client control gets (50,20,150,80).
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* control : controls_) {
            if (control->Align() != align || !control->Visible())
                continue;
            int width = control->Width();
            int height = control->Height();
            switch (align) {
                case alTop:
                    control->SetBounds(area.left, area.top, area.Width(), height);
                    area.top += height;
                    break;
                case alBottom:
                    control->SetBounds(area.left, area.bottom - height, area.Width(), height);
                    area.bottom -= height;
                    break;
                case alLeft:
                    control->SetBounds(area.left, area.top, width, area.Height());
                    area.left += width;
                    break;
                case alRight:
                    control->SetBounds(area.right - width, area.top, width, area.Height());
                    area.right -= width;
                    break;
                default:
                    control->SetBounds(area.left, area.top, area.Width(), area.Height());
                    break;
            }
        }
    }
    aligning_ = false;
}

std::wstring TWinControl::GetText() const {
    if (!handle_)
        return StoredText();
    int length = GetWindowTextLengthW(handle_);
    // One more character holds the terminator; the string is then cut to the count actually
    // copied.
    std::wstring text(length + 1, L'\0');
    text.resize(GetWindowTextW(handle_, text.data(), length + 1));
    return text;
}

// The key is passed by reference, so OnKeyDown can replace it or set it to 0.
void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(wchar_t& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}
