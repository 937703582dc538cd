// Handing the engine work the way the program does, and answering the boxes it shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace enginetest {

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

}  // namespace enginetest
