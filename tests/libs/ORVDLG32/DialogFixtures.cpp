/*
 * ReceivingWindow registers its window class once per process and creates a window that carries
 * the object itself as its creation parameter, so the window procedure can find the object again
 * and copy each folder-watch file path from a service request into it. PumpUntil dispatches this
 * thread's messages while a test waits, which is the only way those requests reach the procedure.
 */
#include "tests/libs/ORVDLG32/DialogFixtures.h"

#include "engine/ORVDLG32.h"

namespace dialogs_test {

ReceivingWindow::ReceivingWindow() {
    // A function-local static, so the class is registered by the first instance only and later
    // ones reuse the atom.
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DialogsTestReceiver";
        return RegisterClassW(&windowClass);
    }();
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

ReceivingWindow::~ReceivingWindow() {
    DestroyWindow(window_);
}

LRESULT CALLBACK ReceivingWindow::Procedure(HWND window,
                                            UINT message,
                                            WPARAM wParam,
                                            LPARAM lParam) {
    // The pointer is stored at WM_NCCREATE; messages that come before it read null, which is why
    // self is checked below.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ReceivingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kServiceRequestMessage && (wParam & kFolderWatchFileFlag) && self) {
        self->received_.emplace_back(reinterpret_cast<const wchar_t*>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays correct when GetTickCount wraps around.
        if (GetTickCount() - start > limitMs)
            return false;
        // Waits at most 20 ms for input, so done() is checked again even when no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

}  // namespace dialogs_test
