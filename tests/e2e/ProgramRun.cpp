/*
 * Starts a program as a child process and lets end-to-end tests wait for it to end, read its exit
 * code and find its visible top-level windows. ProgramRun keeps the PROCESS_INFORMATION filled in
 * by CreateProcessW. A failed start leaves that record zeroed, which Started, WaitForExit and the
 * destructor detect through a null hProcess. WaitForWindow polls EnumWindows every 100 ms with a
 * WindowSearch that MatchWindow fills in, so windows that appear late during start-up are still
 * found. The destructor kills a process that is still running before closing both handles.
 */
#include "tests/e2e/ProgramRun.h"

#include <vector>

namespace e2e {

namespace {

// Carries state through EnumWindows' LPARAM: the filter (process, class and optional caption) goes
// in, and the first matching window comes out in found, which starts null.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

// Returning TRUE keeps the enumeration going; FALSE stops it at the first visible window of the
// process whose class and caption match.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    // One buffer serves first the class name and then the caption; both reads stop at 255
    // characters plus the terminator.
    wchar_t text[256] = {};
    GetClassNameW(window, text, 256);
    if (wcscmp(text, search->className) != 0)
        return TRUE;
    GetWindowTextW(window, text, 256);
    // A null caption matches any window text.
    if (search->caption && wcscmp(text, search->caption) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

// Walks three folders up from the running test executable and appends the program's subfolder, for
// example build\tests\bin\x.exe gives build\Lumacarve\; the trailing backslash lets callers append
// file names directly.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.resize(folder.find_last_of(L'\\'));  // tests\bin
    folder.resize(folder.find_last_of(L'\\'));  // tests
    folder.resize(folder.find_last_of(L'\\'));  // the build folder
    return folder + L"\\Lumacarve\\";
}

ProgramRun::ProgramRun(const std::wstring& exePath, const std::wstring& parameters) {
    // The exe path is quoted so a path with spaces stays one argument; the parameters follow
    // unquoted.
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!parameters.empty())
        commandLine += L" " + parameters;
    // CreateProcessW may write into its command line, so it gets a writable, null-terminated copy
    // rather than the string's own buffer.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // The child runs in its exe's own folder, so relative file lookups in the program resolve next
    // to it.
    const std::wstring folder = exePath.substr(0, exePath.find_last_of(L'\\'));
    // On failure the record is reset to zero so the rest of the class sees a run that never
    // started.
    if (!CreateProcessW(exePath.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_))
        process_ = {};
}

ProgramRun::~ProgramRun() {
    if (!process_.hProcess)
        return;
    // A zero-millisecond wait tells whether the process is still running; only then is it killed
    // with exit code 99 and given up to 5 s to go.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// False both when no process was started and when the time runs out.
bool ProgramRun::WaitForExit(DWORD milliseconds) {
    return process_.hProcess &&
           WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

DWORD ProgramRun::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

HWND ProgramRun::WaitForWindow(const wchar_t* className, const wchar_t* caption,
                               DWORD milliseconds) const {
    // Unsigned tick differences stay correct across a wrap, and the do-while searches once even
    // for 0 ms, which callers use as an instant check.
    const DWORD start = GetTickCount();
    do {
        // A fresh search record on every pass, so a previous miss leaves nothing behind.
        WindowSearch search{process_.dwProcessId, className, caption, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
}

std::wstring MessageBoxText(HWND box) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

}  // namespace e2e
