// Job intake: the layers the program hands over (dot images with their mode and
// parameters, a raster bitmap, an HPGL file), put together into jobs that are held or
// handed to the machine.
#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Kalvex.h"
#include "libs/Gravora/EngineStatus.h"
#include "libs/Gravora/MachineLink.h"
#include "libs/Gravora/SettingsStore.h"

namespace lumacarve {

// A job that is complete on the engine's side.
struct PreparedJob {
    std::vector<MachineLayer> layers;
};

class JobIntake {
public:
    JobIntake(EngineStatus& status, SettingsStore& settings, MachineLink& machine);

    void BeginLayer();      // command 36
    void BeginSingleJob();  // command 37
    void SetMode(int32_t mode);
    void SetModeParams(const ModeParams* params);
    void SetEngraveFile(const wchar_t* path);
    void SetOrigin(const double* origin);
    // The buffer the program fills with the layer's dot image; null for a size it cannot
    // have. It stays valid until the layer is complete or abandoned.
    uint8_t* LayerBuffer(const BandHeader* header);
    // The layer's dot image is complete; null abandons the job's data.
    void LayerComplete(const BandHeader* header);
    // Command 16: ends the job being handed over, or starts the held jobs.
    void Run();
    bool TakeBitmap(HBITMAP bitmap);
    bool TakeDots(std::vector<uint8_t> dots, int32_t width, int32_t height);
    // Command 18: the job being handed over is abandoned and the machine stops.
    void Stop(bool programCloses);
    void DiscardHeld();
    // A job read from an engrave file: held or run like one handed over.
    void TakeLoadedJob(PreparedJob job);

    // Status values 2 and 6 again, after the machine's queue changed.
    void RefreshStatus();
    bool Receiving() const;
    int32_t HeldJobs() const;

private:
    MachineLayer LayerFromDots(std::vector<uint8_t> dots, int32_t width, int32_t height) const;
    void CloseJob(std::unique_lock<std::mutex>& lock);
    void Dispatch(PreparedJob job, std::unique_lock<std::mutex>& lock);
    void StartHeld(std::unique_lock<std::mutex>& lock);
    MachineJob ForMachine(PreparedJob job) const;
    void UpdateStatus();  // with mutex_ held

    EngineStatus& status_;
    SettingsStore& settings_;
    MachineLink& machine_;

    mutable std::mutex mutex_;
    bool receiving_ = false;
    int32_t mode_ = 0;
    ModeParams params_{};
    std::wstring engraveFile_;
    double origin_[2] = {0, 0};
    PreparedJob current_;
    BandHeader bufferHeader_{};
    std::vector<uint8_t> buffer_;
    std::deque<PreparedJob> held_;
};

}  // namespace lumacarve
