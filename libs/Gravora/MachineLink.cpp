/*
 * Connects the engine to the machine transport and turns the transport's reports into status
 * values and posted notices. Transport() creates the virtual machine on first use under the mutex
 * and passes the current speed-up to it on every call, so each operation sees the latest setting.
 * Commands go to the transport when one exists. The observer callbacks set status values and post
 * notices for the window. jobsInMachine_ counts submitted jobs that have not yet ended, and
 * jobsChanged_ runs after stops and job ends so the intake can refresh its status.
 */
#include "libs/Gravora/MachineLink.h"

#include "engine/EngineTypes.h"

namespace lumacarve {

void MachineLink::TransportDeleter::operator()(MachineTransport* transport) const {
    KalvexDestroyTransport(transport);
}

MachineLink::MachineLink(EngineStatus& status, SettingsStore& settings,
                         std::function<void()> jobsChanged)
    : status_(status), settings_(settings), jobsChanged_(std::move(jobsChanged)) {}

MachineTransport* MachineLink::Transport() {
    std::lock_guard lock(mutex_);
    if (!transport_)
        transport_.reset(KalvexCreateVirtualMachine(this));
    if (transport_)
        transport_->Configure(settings_.Block().speedUp);
    return transport_.get();
}

// first is read before Transport() creates the transport, so it tells whether this is the first
// registration.
void MachineLink::WindowRegistered() {
    bool first;
    {
        std::lock_guard lock(mutex_);
        first = !transport_;
    }
    MachineTransport* transport = Transport();
    if (!transport)
        return;
    // A machine that is already found is not connected again. Instead, a newly registered window
    // gets the connection, device and description notices it missed.
    if (first || state_.load() == StateNoMachine) {
        transport->Connect();
    } else if (status_.Get(StatusReady)) {
        status_.Post(NoticeConnection, state_.load());
        status_.Post(NoticeDevice, 0);
        status_.Post(NoticeDescription, descriptionCode_.load());
    }
}

void MachineLink::Reconnect() {
    if (MachineTransport* transport = Transport()) {
        // The value the transport's Stop returns is subtracted from the count of jobs in the
        // machine.
        jobsInMachine_ -= transport->Stop();
        transport->Disconnect();
        transport->Connect();
    }
}

void MachineLink::Stop() {
    if (MachineTransport* transport = Transport())
        jobsInMachine_ -= transport->Stop();
    jobsChanged_();
}

void MachineLink::StopForClose() {
    if (MachineTransport* transport = Transport()) {
        jobsInMachine_ -= transport->Stop();
        transport->Disconnect();
    }
    jobsChanged_();
}

void MachineLink::TogglePause() {
    if (MachineTransport* transport = Transport())
        transport->TogglePause();
}

bool MachineLink::Submit(MachineJob&& job) {
    MachineTransport* transport = Transport();
    if (!transport)
        return false;
    // The job is counted before the hand-over, so a job end reported during Submit finds it
    // already counted. The count is undone if the transport refuses the job.
    ++jobsInMachine_;
    if (transport->Submit(std::move(job)))
        return true;
    --jobsInMachine_;
    return false;
}

void MachineLink::Home() {
    if (MachineTransport* transport = Transport())
        transport->Home();
}

void MachineLink::ReleaseMotors() {
    if (MachineTransport* transport = Transport())
        transport->ReleaseMotors();
}

void MachineLink::Park() {
    if (MachineTransport* transport = Transport())
        transport->Park();
}

void MachineLink::RunOutline(double widthMm, double heightMm) {
    if (MachineTransport* transport = Transport())
        transport->RunOutline(widthMm, heightMm);
}

void MachineLink::OnConnectionState(int state) noexcept {
    // Until the machine settings were accepted once, the idle machine asks for them.
    if (state == StateVirtualMachine && !settings_.Block().settingsAccepted)
        state = StateSettingsNeeded;
    state_ = state;
    if (state == StateNoMachine) {
        status_.Set(StatusReady, 0);
        settings_.Block().connectionCode = 0;
    }
    status_.Post(NoticeConnection, state);
}

void MachineLink::OnMachineReady(int descriptionCode) noexcept {
    descriptionCode_ = descriptionCode;
    settings_.Block().connectionCode = 1;
    status_.Set(StatusReady, 1);
    status_.Post(NoticeDevice, 0);
    status_.Post(NoticeDescription, descriptionCode);
}

void MachineLink::OnTransfer(int percent) noexcept {
    // The machine is busy with the job from its first byte on: pause and stop apply, and
    // the caption shows how much it has received.
    status_.Set(StatusExecuting, 1);
    status_.Set(StatusProgressStays, 1);
    // The percent sits in the low 16 bits with 0x10000 set, so 45 % gives 0x1002D.
    status_.Set(StatusCaptionProgress, 0x10000 | (percent & 0xFFFF));
    status_.Post(NoticeTransfer, percent);
}

void MachineLink::OnJobStarted() noexcept {
    status_.Set(StatusExecuting, 1);
    status_.Set(StatusPaused, 0);
    status_.Set(StatusProgressStays, 1);
    // 0x10000 alone is 0 % with the flag set.
    status_.Set(StatusCaptionProgress, 0x10000);
    status_.Post(NoticeProgress, 0);
}

void MachineLink::OnProgress(int percent) noexcept {
    status_.Set(StatusCaptionProgress, 0x10000 | (percent & 0xFFFF));
    status_.Post(NoticeProgress, percent);
}

void MachineLink::OnPaused(bool paused) noexcept {
    status_.Set(StatusPaused, paused ? 1 : 0);
    status_.Post(NoticeConnection, paused ? StatePaused : StateRunning);
    status_.Post(NoticeRefresh, 0);
}

// Clears every job status value and lets the intake refresh before the end notices are posted.
void MachineLink::OnJobEnded(int result) noexcept {
    --jobsInMachine_;
    status_.Set(StatusExecuting, 0);
    status_.Set(StatusPaused, 0);
    status_.Set(StatusProgressStays, 0);
    status_.Set(StatusCaptionProgress, 0);
    jobsChanged_();
    status_.Post(NoticeJobEnded, 0);
    status_.Post(NoticeJobResult, result);
}

void MachineLink::OnHeadPosition(bool known) noexcept {
    status_.Set(StatusHeadKnown, known ? 1 : 0);
}

}  // namespace lumacarve
