// Running Lumacarve.exe as a user would, and finding its windows.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The program folder of this build.
std::wstring ProgramFolder();

// A started program; ended (killed) when it goes, unless it ended by itself.
class ProgramRun {
  public:
    explicit ProgramRun(const std::wstring& exePath, const std::wstring& parameters = L"");
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun();

    bool Started() const { return process_.hProcess != nullptr; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    // Waits for the process to end; false when it is still running after the time.
    bool WaitForExit(DWORD milliseconds);
    DWORD ExitCode() const;
    // A visible top-level window of this process with the class (and caption, when given).
    HWND WaitForWindow(const wchar_t* className, const wchar_t* caption, DWORD milliseconds) const;

  private:
    PROCESS_INFORMATION process_{};
};

// The text of a message box's message.
std::wstring MessageBoxText(HWND box);

}  // namespace e2e
