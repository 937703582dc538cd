/*
 * Simulates a machine in a worker thread. Public calls only queue requests or jobs under one mutex
 * and wake the thread through a condition variable. Run takes jobs before requests. RunJob plans
 * each layer's time, waits through it scaled by the speed-up while reporting progress, and then
 * writes the burned layers' pictures and a JobRecord. Pause, stop and destruction reach the
 * waiting thread through flags guarded by that mutex.
 */
#include "libs/Kalvex/VirtualMachine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/EngineTypes.h"
#include "libs/Kalvex/JobOutput.h"
#include "libs/Kalvex/OutlineTracer.h"

namespace lumacarve {

namespace {

// Real time the machine takes to answer when it is looked for, whatever the speed-up.
constexpr auto ConnectDelay = std::chrono::milliseconds(300);
// Simulated durations of the machine's own moves.
constexpr double HomingSeconds = 4.0;
constexpr double ParkSeconds = 2.0;
// Simulated speed of the link the job's dot images go through.
constexpr double TransferBytesPerSecond = 1e6;
// Progress and stop are checked at least this often.
constexpr auto Slice = std::chrono::milliseconds(40);

struct PlannedLayer {
    LayerTiming timing;
    LayerRecord record;
};

// Mode 0 is raster scanning, and any other mode is a cut along traced outlines. Sizes are dots
// times pitch, so 500 dots at 0.1 mm give 50 mm.
PlannedLayer PlanLayer(const MachineLayer& layer, const MachineJob& job,
                       const MotionLimits& limits) {
    PlannedLayer planned;
    const DotView dots(layer.dots.data(), layer.width, layer.height);
    if (layer.mode == 0) {
        planned.timing =
            RasterTiming(dots, layer.pitchXmm, layer.pitchYmm, layer.speed, job.scanMode, limits);
    } else {
        const CutPlan cut =
            PlanCut(TraceOutlines(dots), layer.pitchXmm, layer.pitchYmm, job.joinGapMm);
        planned.timing = CutTiming(cut, layer.speed, limits);
    }
    LayerRecord& r = planned.record;
    r.mode = layer.mode;
    r.speed = layer.speed;
    r.power = layer.power;
    r.widthDots = layer.width;
    r.heightDots = layer.height;
    r.widthMm = layer.width * layer.pitchXmm;
    r.heightMm = layer.height * layer.pitchYmm;
    r.burnMm = planned.timing.burnMm;
    r.travelMm = planned.timing.travelMm;
    r.lines = planned.timing.lines;
    r.estimatedSeconds = planned.timing.seconds;
    return planned;
}

}  // namespace

// thread_ is the last member, so everything else is initialised before Run starts.
VirtualMachine::VirtualMachine(MachineObserver* observer)
    : observer_(observer), thread_([this] { Run(); }) {}

VirtualMachine::~VirtualMachine() {
    {
        std::lock_guard lock(mutex_);
        // quit_ ends the waits in Run, Idle and the connect delay. stop_ is needed as well,
        // because a job's Simulate wakes only on stop or pause.
        quit_ = true;
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the current job or request to finish; queued jobs are not started, because Run
    // checks quit_ after each one.
    if (thread_.joinable())
        thread_.join();
}

void VirtualMachine::Configure(double speedUp) noexcept {
    // NaN and infinities become 1 and other values are clamped; at a speed-up of 20, one simulated
    // second takes 50 ms.
    speedUp_ = std::clamp(std::isfinite(speedUp) ? speedUp : 1.0, 0.01, 1e9);
}

void VirtualMachine::Push(Request request) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    wake_.notify_all();
}

void VirtualMachine::Connect() noexcept {
    Push({Task::Connect});
}

void VirtualMachine::Disconnect() noexcept {
    // Stop first ends the running job and drops the queued ones, so the disconnect does not wait
    // behind them.
    Stop();
    Push({Task::Disconnect});
}

void VirtualMachine::Home() noexcept {
    Push({Task::Home});
}

void VirtualMachine::ReleaseMotors() noexcept {
    Push({Task::ReleaseMotors});
}

void VirtualMachine::Park() noexcept {
    Push({Task::Park});
}

void VirtualMachine::RunOutline(double widthMm, double heightMm) noexcept {
    Push({Task::Outline, widthMm, heightMm});
}

bool VirtualMachine::Submit(MachineJob&& job) noexcept {
    {
        std::lock_guard lock(mutex_);
        // connected_ turns true only after the worker finishes a Connect request, so jobs
        // submitted before then are refused.
        if (!connected_)
            return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
    return true;
}

void VirtualMachine::TogglePause() noexcept {
    bool paused;
    {
        std::lock_guard lock(mutex_);
        // Pause applies only while a job runs; Run clears paused_ at the start and end of each
        // job.
        if (!busy_)
            return;
        paused = paused_ = !paused_;
    }
    wake_.notify_all();
    observer_->OnPaused(paused);
}

int VirtualMachine::Stop() noexcept {
    int dropped;
    {
        std::lock_guard lock(mutex_);
        // Returns the number of queued jobs dropped, not counting the running one. stop_ is set
        // only while busy, and clearing paused_ releases a paused Simulate.
        dropped = static_cast<int>(jobs_.size());
        jobs_.clear();
        if (busy_) {
            stop_ = true;
            paused_ = false;
        }
    }
    wake_.notify_all();
    return dropped;
}

void VirtualMachine::Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        wake_.wait(lock, [this] { return quit_ || !requests_.empty() || !jobs_.empty(); });
        if (quit_)
            break;
        // Jobs go before requests, so a request waits until the job queue is empty.
        if (!jobs_.empty()) {
            MachineJob job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            paused_ = false;
            stop_ = false;
            // The lock is released during the job so public calls can queue, pause or stop in the
            // meantime.
            lock.unlock();
            RunJob(job);
            lock.lock();
            busy_ = false;
            paused_ = false;
            stop_ = false;
            continue;
        }
        const Request request = requests_.front();
        requests_.pop_front();
        lock.unlock();
        Perform(request);
        lock.lock();
    }
}

void VirtualMachine::Perform(const Request& request) {
    switch (request.task) {
        case Task::Connect: {
            observer_->OnConnectionState(StateLooking);
            std::unique_lock lock(mutex_);
            // The delay is real time and is not scaled by the speed-up; if quit_ cuts it short,
            // connected_ stays false.
            if (wake_.wait_for(lock, ConnectDelay, [this] { return quit_; }))
                return;
            connected_ = true;
            lock.unlock();
            observer_->OnConnectionState(StateVirtualMachine);
            observer_->OnMachineReady(1);
            break;
        }
        case Task::Disconnect: {
            std::unique_lock lock(mutex_);
            connected_ = false;
            lock.unlock();
            observer_->OnHeadPosition(false);
            observer_->OnConnectionState(StateNoMachine);
            break;
        }
        case Task::Home:
            observer_->OnConnectionState(StateHoming);
            // Idle returns false only on quit, so the head position is reported only after a full
            // homing.
            if (Idle(HomingSeconds))
                observer_->OnHeadPosition(true);
            observer_->OnConnectionState(StateVirtualMachine);
            break;
        case Task::ReleaseMotors:
            observer_->OnHeadPosition(false);
            observer_->OnConnectionState(StateMotorsReleased);
            break;
        case Task::Park:
            observer_->OnConnectionState(StateParking);
            Idle(ParkSeconds);
            observer_->OnConnectionState(StateVirtualMachine);
            break;
        case Task::Outline: {
            observer_->OnConnectionState(StateOutline);
            const double perimeter = 2 * (std::fabs(request.widthMm) + std::fabs(request.heightMm));
            // The outline is four moves of a quarter perimeter each, from rest to rest. A 40 × 20
            // mm outline gives four 30 mm moves, which are shorter than the 45 mm ramp at 300
            // mm/s, so it takes about 4 × 0.245 = 0.98 s.
            Idle(4 * MoveSeconds(perimeter / 4, limits_.travelSpeedMmS, limits_.accelerationMmS2));
            observer_->OnConnectionState(StateVirtualMachine);
            break;
        }
    }
}

bool VirtualMachine::Idle(double seconds) {
    using namespace std::chrono;
    // Simulated seconds divided by the speed-up give the real wait, so 4 s of homing at 20 takes
    // 200 ms. Only quit ends it early, not stop or pause.
    const auto end = steady_clock::now() + duration_cast<steady_clock::duration>(
                                               duration<double>(seconds / speedUp_.load()));
    std::unique_lock lock(mutex_);
    return !wake_.wait_until(lock, end, [this] { return quit_; });
}

bool VirtualMachine::Simulate(double seconds, double doneBefore, double total, int& lastPercent,
                              Report report) {
    using namespace std::chrono;
    double done = 0;
    while (done < seconds) {
        const double speedUp = speedUp_.load();
        // Each slice lasts at most Slice in real time, so at a speed-up of 20 it covers 0.8
        // simulated seconds. The speed-up is read on each slice, so Configure takes effect during
        // a job.
        const double step =
            std::min(seconds - done, duration<double>(Slice).count() * speedUp);
        {
            std::unique_lock lock(mutex_);
            const auto real =
                duration_cast<steady_clock::duration>(duration<double>(step / speedUp));
            // A pause or stop ends the wait early, and the time already spent in that slice is not
            // counted.
            if (wake_.wait_for(lock, real, [this] { return stop_ || paused_; })) {
                wake_.wait(lock, [this] { return stop_ || !paused_; });
                if (stop_)
                    return false;
                continue;  // the slice is run again after the pause
            }
        }
        done += step;
        // Progress is capped at 99 so that callers report 100 only when done, and it is reported
        // only when it changes: 30 s before plus 15 s done out of 60 s gives 75.
        const int percent =
            total > 0 ? static_cast<int>(std::min(99.0, (doneBefore + done) * 100 / total)) : 99;
        if (percent != lastPercent) {
            lastPercent = percent;
            (observer_->*report)(percent);
        }
    }
    return true;
}

bool VirtualMachine::Transfer(const MachineJob& job) {
    double bytes = 0;
    for (const MachineLayer& layer : job.layers)
        bytes += static_cast<double>(layer.dots.size());
    observer_->OnConnectionState(StateReceiving);
    observer_->OnTransfer(0);
    int lastPercent = 0;
    // 2 MB of dots takes 2 simulated seconds; lastPercent starts at 0 because 0 was just reported.
    const double seconds = bytes / TransferBytesPerSecond;
    if (!Simulate(seconds, 0, seconds, lastPercent, &MachineObserver::OnTransfer))
        return false;
    observer_->OnTransfer(100);
    return true;
}

void VirtualMachine::RunJob(MachineJob& job) {
    const bool received = Transfer(job);
    if (received) {
        observer_->OnConnectionState(StateRunning);
        observer_->OnJobStarted();
    }

    JobRecord record;
    record.repeat = std::max(1, job.repeat);
    record.orientation = job.orientation;
    record.mirror = job.mirror;
    record.scanMode = job.scanMode;
    record.joinGapMm = job.joinGapMm;
    std::copy(job.originMm, job.originMm + 2, record.originMm);
    std::copy(job.positionMm, job.positionMm + 2, record.positionMm);
    record.speedUp = speedUp_.load();

    std::vector<PlannedLayer> plan;
    double onePass = 0;
    for (const MachineLayer& layer : job.layers) {
        plan.push_back(PlanLayer(layer, job, limits_));
        onePass += plan.back().timing.seconds;
        record.sizeMm[0] = std::max(record.sizeMm[0], plan.back().record.widthMm);
        record.sizeMm[1] = std::max(record.sizeMm[1], plan.back().record.heightMm);
    }
    // The return to origin is one diagonal move across the largest layer size, so 30 × 40 mm gives
    // 50 mm.
    const double home = job.returnToOrigin ? MoveSeconds(std::hypot(record.sizeMm[0],
                                                                     record.sizeMm[1]),
                                                          limits_.travelSpeedMmS,
                                                          limits_.accelerationMmS2)
                                           : 0;
    record.estimatedSeconds = onePass * record.repeat + home;

    // Starts at -1 so the first value, even 0, is reported.
    int lastPercent = -1;
    double done = 0;
    // A stopped transfer runs no pass at all.
    bool finished = received;
    for (int pass = 0; pass < record.repeat && finished; ++pass) {
        for (PlannedLayer& layer : plan) {
            if (!Simulate(layer.timing.seconds, done, record.estimatedSeconds, lastPercent,
                          &MachineObserver::OnProgress)) {
                finished = false;
                break;
            }
            done += layer.timing.seconds;
            // Set once a layer completes in any pass, so a stop in a later pass still leaves its
            // picture written.
            layer.record.burned = true;
        }
    }
    if (finished && home > 0)
        finished = Simulate(home, done, record.estimatedSeconds, lastPercent,
                            &MachineObserver::OnProgress);
    // done never received the return move's time, so it is replaced by the full estimate.
    if (finished)
        done = record.estimatedSeconds;
    record.simulatedSeconds = done;
    record.result = finished ? "finished" : "stopped";
    if (finished)
        observer_->OnProgress(100);

    // The record and pictures are written for stopped jobs too; cut layers are reduced to their
    // outlines after orienting and mirroring.
    const JobOutput output(job.outputFolder);
    record.number = output.Number();
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].record.burned) {
            const MachineLayer& layer = job.layers[i];
            PackedRows burned = OrientDots(DotView(layer.dots.data(), layer.width, layer.height),
                                           job.orientation, job.mirror);
            if (layer.mode != 0)
                burned = OutlineDots(burned);
            plan[i].record.picture = output.WriteLayer(static_cast<int>(i), burned);
        }
        record.layers.push_back(plan[i].record);
    }
    output.WriteRecord(record);

    // A stopped job returns to the plain machine state, and OnJobEnded gets 0.
    observer_->OnConnectionState(finished ? StateFinished : StateVirtualMachine);
    observer_->OnJobEnded(finished ? 1 : 0);
}

}  // namespace lumacarve
