// Windows, folders and message pumping for the dialog library's tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs_test {

std::wstring SamplePath(std::wstring_view relative);

// A fresh folder for one test, removed with everything in it when it goes.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::wstring_view name = L"");
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    std::wstring Path(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
};

void RemoveTree(const std::wstring& path);
bool FileExists(const std::wstring& path);

// A hidden top-level window that records every file handed over by the service request.
class ReceivingWindow {
  public:
    ReceivingWindow();
    ReceivingWindow(const ReceivingWindow&) = delete;
    ReceivingWindow& operator=(const ReceivingWindow&) = delete;
    ~ReceivingWindow();
    HWND Handle() const { return window_; }
    const std::vector<std::wstring>& Received() const { return received_; }

  private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
    std::vector<std::wstring> received_;
};

// Runs this thread's messages until done() or the time is up; true when done() said so.
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs);

}  // namespace dialogs_test
