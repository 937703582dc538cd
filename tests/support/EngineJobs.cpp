/*
 * Helpers for engine tests. DialogAnswer polls from its own thread for a visible dialog of this
 * process and runs the given action on it; its destructor waits for that thread. Dots holds a
 * bottom-up monochrome image in which a cleared bit is a dot. HandOverLayer copies such an image
 * into the engine's buffer through a fixed sequence of engine parameter calls.
 */
#include "tests/support/EngineJobs.h"

#include <cstring>

#include "engine/EngineTypes.h"
#include "engine/Gravora.h"

namespace enginetest {

DialogAnswer::DialogAnswer(std::function<void(HWND)> act) : act_(std::move(act)) {
    // The thread starts here and reads act_, which the initializer list has already set. The
    // object has to outlive the thread, which the destructor ensures by waiting for it.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

DialogAnswer::~DialogAnswer() {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}

DWORD WINAPI DialogAnswer::Run(void* self) {
    auto* answer = static_cast<DialogAnswer*>(self);
    // 1000 tries 10 ms apart bound the wait to about ten seconds. After that the thread ends with
    // answered_ still false.
    for (int i = 0; i < 1000; ++i) {
        // "#32770" is the window class Windows uses for dialog boxes and message boxes.
        HWND box = FindWindowW(L"#32770", nullptr);
        DWORD process = 0;
        if (box)
            GetWindowThreadProcessId(box, &process);
        // FindWindowW can return a dialog that belongs to another process, so the owning process
        // id is compared before acting.
        if (box && process == GetCurrentProcessId() && IsWindowVisible(box)) {
            answer->act_(box);
            answer->answered_ = true;
            return 0;
        }
        Sleep(10);
    }
    return 0;
}

Dots::Dots(int32_t w, int32_t h)
    : width(w), height(h), bytes(static_cast<size_t>(lumacarve::DotRowBytes(w)) * h, 0xFF) {}

void Dots::SetDot(int32_t x, int32_t y) {
    // Rows are stored lowest first, so y counted from the top maps to row height-1-y. Within a
    // byte the most significant bit comes first. For example, x=10 falls in byte 1 with mask
    // 0x80>>2 = 0x20.
    bytes[static_cast<size_t>(height - 1 - y) * lumacarve::DotRowBytes(width) + x / 8] &=
        static_cast<uint8_t>(~(0x80 >> (x % 8)));
}

bool Dots::IsDot(int32_t x, int32_t y) const {
    return !(bytes[static_cast<size_t>(height - 1 - y) * lumacarve::DotRowBytes(width) + x / 8] &
             (0x80 >> (x % 8)));
}

void HandOverLayer(const Dots& dots, int32_t mode, double speed, double percent) {
    lumacarve::ModeParams params =
        *static_cast<lumacarve::ModeParams*>(GetEngineSetting(lumacarve::ItemModeDefaults));
    params.entry[mode] = {speed, percent};
    lumacarve::BandHeader header{dots.width, dots.height, 1, 0};
    SetEngineParam(36, 1);
    SetEngineParam(6, mode);
    SetEngineParam(8, reinterpret_cast<intptr_t>(&params));
    // The dot bytes are copied into the buffer returned for this header. If no buffer comes back,
    // the copy is skipped but the last call is still made.
    auto* buffer = reinterpret_cast<uint8_t*>(SetEngineParam(30, reinterpret_cast<intptr_t>(&header)));
    if (buffer)
        std::memcpy(buffer, dots.bytes.data(), dots.bytes.size());
    SetEngineParam(25, reinterpret_cast<intptr_t>(&header));
}

}  // namespace enginetest
