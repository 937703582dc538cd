/*
 * Gives each TTimer its own message-only window of a class registered once, with the object's
 * address in GWLP_USERDATA. The window carries at most one system timer, kTimerId. Update kills it
 * and arms it again when enabled with a nonzero interval, so every change restarts the count.
 * WM_TIMER runs OnTimer on the thread that created the timer object.
 */
#include "toolkit/Timers.h"

#include "toolkit/Application.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    static const ATOM windowClass = [] {
        WNDCLASSW description{};
        description.lpfnWndProc = WindowProcedure;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = L"ToolkitTimer";
        return RegisterClassW(&description);
    }();
    // A message-only window of its own: a timer message never outlives its timer object.
    window_ = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Update();
}

// The timer is killed before its window is destroyed.
TTimer::~TTimer() {
    KillTimer(window_, kTimerId);
    DestroyWindow(window_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(UINT milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

void TTimer::Update() {
    KillTimer(window_, kTimerId);
    // An Interval of 0 leaves the timer stopped even while enabled.
    if (enabled_ && interval_ > 0)
        SetTimer(window_, kTimerId, interval_, nullptr);
}

LRESULT CALLBACK TTimer::WindowProcedure(HWND window,
                                         UINT message,
                                         WPARAM wParam,
                                         LPARAM lParam) noexcept {
    if (message != WM_TIMER)
        return DefWindowProcW(window, message, wParam, lParam);
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // enabled_ is checked again when the message is delivered. Exceptions go to HandleException
    // with the timer as the sender.
    if (timer && timer->enabled_ && timer->OnTimer) {
        try {
            timer->OnTimer(timer);
        } catch (...) {
            Application->HandleException(timer);
        }
    }
    return 0;
}
