/*
 * Shows a message box that ends itself after the given time, through MessageBoxTimeoutW when
 * user32 exports it, else through MessageBoxW. A thread timer runs alongside. When it fires,
 * TimeIsUp searches this thread's windows for a dialog whose caption matches the open box and ends
 * it with kMessageBoxTimedOut. The caption is kept per thread and the previous one is put back
 * afterwards, so nested boxes on one thread end only their own.
 */
#include "libs/shared/TimedMessageBox.h"

#include <cwchar>
#include <utility>

namespace lumacarve {

namespace {

thread_local const std::wstring* openCaption = nullptr;

BOOL CALLBACK EndOpenBox(HWND window, LPARAM) {
    wchar_t text[256] = {};
    GetClassNameW(window, text, 256);
    // #32770 is the class of system dialogs, message boxes among them.
    if (wcscmp(text, L"#32770") != 0)
        return TRUE;
    GetWindowTextW(window, text, 256);
    if (openCaption && *openCaption == text) {
        EndDialog(window, kMessageBoxTimedOut);
        // Returning FALSE stops the search after the first matching box.
        return FALSE;
    }
    return TRUE;
}

void CALLBACK TimeIsUp(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), EndOpenBox, 0);
}

}  // namespace

int ShowTimedMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                        UINT style, DWORD milliseconds) {
    const std::wstring* outerCaption = std::exchange(openCaption, &caption);
    const UINT_PTR timer = SetTimer(nullptr, 0, milliseconds, TimeIsUp);
    // Exported by user32 without a declaration in the headers.
    using Timed = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, WORD, DWORD);
    const auto timed = reinterpret_cast<Timed>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "MessageBoxTimeoutW")));
    const int answer = timed ? timed(owner, text.c_str(), caption.c_str(), style, 0, milliseconds)
                             : MessageBoxW(owner, text.c_str(), caption.c_str(), style);
    KillTimer(nullptr, timer);
    openCaption = outerCaption;
    return answer;
}

}  // namespace lumacarve
