// What the engine tests share: a fresh data folder for the process, a window that records
// the engine's notices, dot images and reading back what the virtual machine wrote.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTypes.h"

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

// Answers the next dialog or message box of this process from another thread: act gets
// its window once it is shown. Ends when it was answered or after a bound.
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(HWND)> act);
    ~DialogAnswer();
    bool Answered() const { return answered_; }

private:
    static DWORD WINAPI Run(void* self);
    std::function<void(HWND)> act_;
    HANDLE thread_ = nullptr;
    volatile bool answered_ = false;
};

// A dot image as the program hands it over: lowest row first, rows padded to 32 bits,
// bit 0 = a dot. SetDot counts y from the top.
struct Dots {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> bytes;
    Dots(int32_t w, int32_t h);
    void SetDot(int32_t x, int32_t y);
    bool IsDot(int32_t x, int32_t y) const;
};

// Hands a layer over the way the job thread does: commands 36, 6, 8, 30, then 25.
void HandOverLayer(const Dots& dots, int32_t mode, double speed, double percent);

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
