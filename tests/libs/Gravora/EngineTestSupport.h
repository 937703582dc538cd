// What the engine tests share: a fresh data folder for the process, a window that records
// the engine's notices, dot images and reading back what the virtual machine wrote.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTypes.h"
#include "tests/support/EngineJobs.h"

namespace enginetest {

// The data folder this test process gave the engine (set before the engine loads it).
const std::wstring& DataFolder();
std::wstring OutputFolder();

// A top-level window registered with command 1 that records every notice in order.
class NoticeWindow {
public:
    NoticeWindow();
    ~NoticeWindow();
    HWND Handle() const { return window_; }
    const std::vector<std::pair<int, int>>& Notices() const { return notices_; }
    void Clear() { notices_.clear(); }
    // The path the window answers to the engine's request for an engrave file to open.
    void AnswerOpenRequest(std::wstring path) { openAnswer_ = std::move(path); }
    // Pumps messages until done() holds; false when it did not within the bound.
    bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 20000);
    bool WaitForNotice(int code, int parameter, DWORD boundMs = 20000);
    // Codes of the recorded notices, with their parameter for the codes listed.
    std::vector<std::pair<int, int>> Only(std::initializer_list<int> codes) const;

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
    std::vector<std::pair<int, int>> notices_;
    std::wstring openAnswer_;
};

// The pixels of a PNG as dots (black), read with GDI+; empty size when it cannot be read.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<bool> dark;  // row by row from the top
    bool IsDot(int32_t x, int32_t y) const { return dark[static_cast<size_t>(y) * width + x]; }
};
Picture ReadPng(const std::wstring& path);

std::string ReadText(const std::wstring& path);
// The highest numbered job folder of the output folder ("" when none).
std::wstring LatestJobFolder();

}  // namespace enginetest
