// The engine's status values and the window its notices go to; safe from any thread.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace lumacarve {

enum EngineStatusIndex : int {
    StatusReady = 0,
    StatusTakingLayer = 1,
    StatusJobInEngine = 2,
    StatusExecuting = 3,
    StatusPaused = 4,
    StatusSettingsAccepted = 5,
    StatusHeldJobs = 6,
    StatusHeadKnown = 8,
    StatusKeepsOrigin = 13,
    StatusHomeSwitches = 16,
    StatusCaptionProgress = 20,
    StatusProgressStays = 21,
    StatusCount = 22,
};

class EngineStatus {
public:
    int32_t Get(int index) const {
        return index >= 0 && index < StatusCount ? values_[index].load() : 0;
    }
    void Set(int index, int32_t value) { values_[index].store(value); }

    void RegisterWindow(HWND window) { window_.store(window); }
    HWND Window() const { return window_.load(); }
    // Posts notice code with its parameter to the registered window, if it still exists.
    void Post(int code, int32_t parameter) const;

private:
    std::array<std::atomic<int32_t>, StatusCount> values_{};
    std::atomic<HWND> window_{nullptr};
};

}  // namespace lumacarve
