// The engine's side of the machine connection: owns the transport (the virtual machine),
// turns what the machine reports into status values and notices.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/Kalvex.h"
#include "libs/Gravora/EngineStatus.h"
#include "libs/Gravora/SettingsStore.h"

namespace lumacarve {

class MachineLink final : public MachineObserver {
public:
    MachineLink(EngineStatus& status, SettingsStore& settings, std::function<void()> jobsChanged);
    MachineLink(const MachineLink&) = delete;
    MachineLink& operator=(const MachineLink&) = delete;

    // The window was registered: looks for the machine the first time, announces it again
    // to a new window when it is connected.
    void WindowRegistered();
    void Reconnect();
    // Stops the running job and drops those queued in the machine.
    void Stop();
    // The program closes: stops and disconnects, so that status 0 becomes zero.
    void StopForClose();
    void TogglePause();
    bool Submit(MachineJob&& job);
    void Home();
    void ReleaseMotors();
    void Park();
    void RunOutline(double widthMm, double heightMm);
    int JobsInMachine() const { return jobsInMachine_.load(); }

    void OnConnectionState(int state) noexcept override;
    void OnMachineReady(int descriptionCode) noexcept override;
    void OnTransfer(int percent) noexcept override;
    void OnJobStarted() noexcept override;
    void OnProgress(int percent) noexcept override;
    void OnPaused(bool paused) noexcept override;
    void OnJobEnded(int result) noexcept override;
    void OnHeadPosition(bool known) noexcept override;

private:
    struct TransportDeleter {
        void operator()(MachineTransport* transport) const;
    };
    MachineTransport* Transport();  // made on first use; null when it cannot be made

    EngineStatus& status_;
    SettingsStore& settings_;
    std::function<void()> jobsChanged_;
    std::mutex mutex_;
    std::unique_ptr<MachineTransport, TransportDeleter> transport_;
    std::atomic<int> jobsInMachine_{0};
    std::atomic<int> state_{0};
    std::atomic<int> descriptionCode_{0};
};

}  // namespace lumacarve
