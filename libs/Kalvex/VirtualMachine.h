// The built-in virtual machine: a machine without hardware that runs jobs in its own thread
// with a time model, and writes what it burned into an output folder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Kalvex.h"
#include "libs/Kalvex/TimeModel.h"

namespace lumacarve {

class VirtualMachine final : public MachineTransport {
public:
    explicit VirtualMachine(MachineObserver* observer);
    ~VirtualMachine() override;

    void Configure(double speedUp) noexcept override;
    void Connect() noexcept override;
    void Disconnect() noexcept override;
    bool Submit(MachineJob&& job) noexcept override;
    void TogglePause() noexcept override;
    int Stop() noexcept override;
    void Home() noexcept override;
    void ReleaseMotors() noexcept override;
    void Park() noexcept override;
    void RunOutline(double widthMm, double heightMm) noexcept override;

private:
    enum class Task { Connect, Disconnect, Home, ReleaseMotors, Park, Outline };
    struct Request {
        Task task;
        double widthMm = 0;
        double heightMm = 0;
    };

    void Push(Request request);
    void Run();
    void Perform(const Request& request);
    // Lets simulated seconds pass at the speed-up, honouring pause and stop; the progress,
    // reported through report, runs from doneBefore to doneBefore + seconds out of total.
    // False when stopped.
    using Report = void (MachineObserver::*)(int percent) noexcept;
    bool Simulate(double seconds, double doneBefore, double total, int& lastPercent,
                  Report report);
    // The job's data sent to the machine; false when stopped meanwhile.
    bool Transfer(const MachineJob& job);
    // Lets simulated seconds pass outside a job; false when ended early.
    bool Idle(double seconds);
    void RunJob(MachineJob& job);

    MachineObserver* observer_;
    MotionLimits limits_;
    std::atomic<double> speedUp_{20};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    std::deque<MachineJob> jobs_;
    bool connected_ = false;
    bool busy_ = false;  // a job runs
    bool paused_ = false;
    bool stop_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace lumacarve
