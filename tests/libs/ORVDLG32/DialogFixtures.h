// Windows, folders and message pumping for the dialog library's tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFiles.h"

namespace dialogs_test {

using test_files::FileExists;
using test_files::RemoveTree;
using test_files::SamplePath;
using test_files::ScratchFolder;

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
