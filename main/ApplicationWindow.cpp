// The procedure the main window puts in front of the application window: theme changes reach
// the libraries, and another instance's call brings the main window forward.
#include "app/dllDeclare.h"
#include "engine/Gravora.h"
#include "engine/ORVDLG32.h"
#include "engine/VADEVA32.h"
#include "main/Main.h"
#include "toolkit/Application.h"

// Puts the static ApplicationWindowProc in place of the application window's procedure and keeps
// the procedure it replaced, so each message still reaches that one through CallWindowProcW.
void TfrmMain::InstallApplicationWindowProc() {
    const HWND window = Application->Handle();
    previousApplicationProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TfrmMain::ApplicationWindowProc)));
}

void TfrmMain::RestoreApplicationWindowProc() {
    // If nothing was installed or the procedure was already restored, there is nothing to put
    // back, so a second call does nothing.
    if (!previousApplicationProc_)
        return;
    SetWindowLongPtrW(Application->Handle(), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(previousApplicationProc_));
    previousApplicationProc_ = nullptr;
}

LRESULT CALLBACK TfrmMain::ApplicationWindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) noexcept {
    // The FocusMessage != 0 test keeps an unset message number from matching message 0.
    if (message == WM_THEMECHANGED) {
        ORVDLG32DLL_ThemesUpdate();
        GravoraDLL_ThemesUpdate();
    } else if (message == FocusMessage && FocusMessage != 0 && frmMain) {
        BringWindowForward(frmMain->Handle());
    }
    // While frmMain is null, before it is set or after its destructor clears it, messages go to
    // DefWindowProcW.
    const WNDPROC previous = frmMain ? frmMain->previousApplicationProc_ : nullptr;
    return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}
