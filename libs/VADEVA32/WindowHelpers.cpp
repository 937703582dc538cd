// Process and window helpers: the single-instance mark, calling the running instance
// forward, device notices, pixels per inch and folder tests.
#include <windows.h>

#include <dbt.h>

#include "engine/VADEVA32.h"

namespace {

// The mutex lives as long as the process: its existence is the mark.
HANDLE instanceMark = nullptr;

}  // namespace

BOOL __stdcall FindRunningInstance(UINT* focusMessage, const wchar_t* instanceName) {
    if (!instanceName || !*instanceName)
        return FALSE;
    if (focusMessage)
        *focusMessage = RegisterWindowMessageW(instanceName);
    if (instanceMark)
        return FALSE;
    HANDLE mark = CreateMutexW(nullptr, TRUE, instanceName);
    const DWORD error = GetLastError();
    if (!mark)
        return error == ERROR_ACCESS_DENIED;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mark);
        return TRUE;
    }
    instanceMark = mark;
    return FALSE;
}

void __stdcall CallInstanceForward(UINT focusMessage) {
    if (!focusMessage)
        return;
    // The running instance may not own the foreground yet; let it take it.
    AllowSetForegroundWindow(ASFW_ANY);
    DWORD recipients = BSM_APPLICATIONS;
    BroadcastSystemMessageW(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &recipients, focusMessage, 0,
                            0);
}

void __stdcall BringWindowForward(HWND window) {
    if (!window || !IsWindow(window))
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    HWND foreground = GetForegroundWindow();
    const DWORD ownThread = GetCurrentThreadId();
    const DWORD foregroundThread =
        foreground ? GetWindowThreadProcessId(foreground, nullptr) : ownThread;
    // Another program's foreground window: borrow its input state so the system lets us take
    // the foreground instead of only flashing the task-bar button.
    const bool attached =
        foregroundThread != ownThread && AttachThreadInput(ownThread, foregroundThread, TRUE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    if (attached)
        AttachThreadInput(ownThread, foregroundThread, FALSE);
}

BOOL __stdcall WindowClassExists(const wchar_t* className) {
    return className && *className && FindWindowW(className, nullptr) != nullptr;
}

BOOL __stdcall RegisterDeviceNotices(HWND window) {
    if (!window)
        return FALSE;
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    return RegisterDeviceNotificationW(window, &filter,
                                       DEVICE_NOTIFY_WINDOW_HANDLE |
                                           DEVICE_NOTIFY_ALL_INTERFACE_CLASSES) != nullptr;
}

int __stdcall ScreenPixelsPerInch(int which) {
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 96;
    const int value = GetDeviceCaps(screen, which == 1 ? LOGPIXELSX : LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
}

BOOL __stdcall FolderExists(const wchar_t* path) {
    if (!path || !*path)
        return FALSE;
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
