/*
 * Gathers the dot images of an engraving job, either layer by layer or as one whole bitmap, and
 * turns each image into a machine layer that carries the speed, power and pitch of the current
 * mode. When a job closes it is submitted to the machine or, if the machine refuses it or holding
 * is switched on, queued as a held job. LayerBuffer hands out a buffer, the sender fills it and
 * returns it through LayerComplete, and Run then closes the job or, when nothing is being
 * received, starts the held jobs. A single mutex guards all the state, and it is released before
 * notices are posted and while the engrave file is written.
 */
#include "libs/Gravora/JobIntake.h"

#include <algorithm>
#include <cstring>

#include "libs/Gravora/EngraveFileIo.h"
#include "libs/Gravora/Geometry.h"
#include "libs/shared/Win32Handles.h"

namespace lumacarve {

namespace {

// Larger dot images are refused rather than half allocated: 1 GiB per layer.
constexpr uint64_t MaxLayerBytes = 1ull << 30;

}  // namespace

JobIntake::JobIntake(EngineStatus& status, SettingsStore& settings, MachineLink& machine)
    : status_(status), settings_(settings), machine_(machine) {
    // Starts from the mode defaults in settings until SetModeParams replaces them.
    params_ = settings.Block().modeDefaults;
}

void JobIntake::BeginLayer() {
    std::lock_guard lock(mutex_);
    // Only the first BeginLayer of a job clears the collected layers; later calls keep them.
    if (!receiving_) {
        receiving_ = true;
        current_ = {};
    }
    UpdateStatus();
}

void JobIntake::BeginSingleJob() {
    std::lock_guard lock(mutex_);
    // Unlike BeginLayer, this always starts afresh and drops any collected layers and any engrave
    // file path.
    receiving_ = true;
    current_ = {};
    engraveFile_.clear();
    UpdateStatus();
}

void JobIntake::SetMode(int32_t mode) {
    std::lock_guard lock(mutex_);
    // The mode indexes params_.entry and picks the pixel step in LayerFromDots, so it is held to 0
    // to 2.
    mode_ = std::clamp(mode, 0, 2);
}

void JobIntake::SetModeParams(const ModeParams* params) {
    if (!params)
        return;
    std::lock_guard lock(mutex_);
    // Copied byte for byte, so the caller's struct must have the layout of ModeParams.
    std::memcpy(&params_, params, sizeof params_);
}

void JobIntake::SetEngraveFile(const wchar_t* path) {
    std::lock_guard lock(mutex_);
    // The length is capped at 32767 characters; a null path gives an empty string, which means no
    // engrave file is written at close.
    engraveFile_ = path ? std::wstring(path, wcsnlen(path, 32767)) : std::wstring();
}

void JobIntake::SetOrigin(const double* origin) {
    if (!origin)
        return;
    std::lock_guard lock(mutex_);
    origin_[0] = origin[0];
    origin_[1] = origin[1];
}

uint8_t* JobIntake::LayerBuffer(const BandHeader* header) {
    if (!header || header->width <= 0 || header->height <= 0 || header->width > (1 << 24))
        return nullptr;
    // Computed in 64 bits so that rows times height cannot wrap before it is compared with the 1
    // GiB limit.
    const uint64_t size =
        static_cast<uint64_t>(DotRowBytes(header->width)) * static_cast<uint64_t>(header->height);
    if (size > MaxLayerBytes)
        return nullptr;
    std::lock_guard lock(mutex_);
    try {
        // If allocation fails, the buffer and its header are reset, so a later LayerComplete finds
        // no buffer and drops the layer.
        buffer_.assign(static_cast<size_t>(size), 0xFF);
    } catch (const std::bad_alloc&) {
        buffer_ = {};
        bufferHeader_ = {};
        return nullptr;
    }
    bufferHeader_ = *header;
    receiving_ = true;
    UpdateStatus();
    return buffer_.data();
}

void JobIntake::LayerComplete(const BandHeader* header) {
    std::unique_lock lock(mutex_);
    // A null header abandons the job in progress: its layers and buffer are dropped and receiving
    // ends, and NoticeLayerTaken is still posted.
    if (!header) {
        receiving_ = false;
        current_ = {};
        buffer_ = {};
        UpdateStatus();
        lock.unlock();
        status_.Post(NoticeLayerTaken, 0);
        return;
    }
    // A missing buffer, or one whose size differs from the buffer handed out, is not used, but the
    // notice is posted all the same.
    if (buffer_.empty() || header->width != bufferHeader_.width ||
        header->height != bufferHeader_.height) {
        lock.unlock();
        status_.Post(NoticeLayerTaken, 0);
        return;
    }
    status_.Set(StatusTakingLayer, 1);
    current_.layers.push_back(
        LayerFromDots(std::move(buffer_), bufferHeader_.width, bufferHeader_.height));
    // Resetting the moved-from buffer guarantees it is empty, so a second LayerComplete without a
    // new LayerBuffer is refused above.
    buffer_ = {};
    status_.Set(StatusTakingLayer, 0);
    lock.unlock();
    status_.Post(NoticeLayerTaken, 0);
}

MachineLayer JobIntake::LayerFromDots(std::vector<uint8_t> dots, int32_t width,
                                      int32_t height) const {
    const SettingsBlock& block = settings_.Block();
    MachineLayer layer;
    layer.mode = mode_;
    layer.speed = params_.entry[mode_].value;
    layer.power = params_.entry[mode_].percent;
    layer.width = width;
    layer.height = height;
    // Mode 0 takes the first pixel-step setting and the other modes the second, clamped to 1 to
    // 15; a step of 3 with an X step of 0.0254 mm gives a 0.0762 mm pitch.
    const int32_t step = std::clamp(block.pixelSteps[mode_ == 0 ? 0 : 1], 1, 15);
    layer.pitchXmm = XStepMm(block) * step;
    layer.pitchYmm = YStepMm(block) * step;
    layer.dots = std::move(dots);
    return layer;
}

void JobIntake::Run() {
    std::unique_lock lock(mutex_);
    if (receiving_)
        CloseJob(lock);
    else
        StartHeld(lock);
}

bool JobIntake::TakeBitmap(HBITMAP bitmap) {
    BITMAP description;
    if (!bitmap || GetObjectW(bitmap, sizeof description, &description) != sizeof description ||
        description.bmWidth <= 0 || description.bmHeight <= 0)
        return false;
    const int32_t width = description.bmWidth, height = description.bmHeight;
    const uint64_t size = static_cast<uint64_t>(DotRowBytes(width)) * height;
    if (size > MaxLayerBytes)
        return false;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;  // bottom-up: the lowest row first, as the dot image
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    std::vector<uint8_t> dots(static_cast<size_t>(size));
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    // Copying fewer rows than the height counts as failure.
    if (!dc || GetDIBits(dc.Get(), bitmap, 0, height, dots.data(),
                         reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != height)
        return false;
    // A dot is the darker of the two colours; bit 0 must be the dot.
    auto brightness = [](RGBQUAD c) { return c.rgbRed + c.rgbGreen + c.rgbBlue; };
    // After GetDIBits, info.colors holds the two palette colours; if colour 0 is the brighter one,
    // every bit is inverted so that a dot reads as the darker colour.
    if (brightness(info.colors[0]) > brightness(info.colors[1]))
        for (uint8_t& byte : dots)
            byte = static_cast<uint8_t>(~byte);
    return TakeDots(std::move(dots), width, height);
}

bool JobIntake::TakeDots(std::vector<uint8_t> dots, int32_t width, int32_t height) {
    std::unique_lock lock(mutex_);
    // The bitmap becomes one more layer after any already collected, and the job is closed at
    // once.
    receiving_ = true;
    current_.layers.push_back(LayerFromDots(std::move(dots), width, height));
    CloseJob(lock);
    return true;
}

void JobIntake::CloseJob(std::unique_lock<std::mutex>& lock) {
    PreparedJob job = std::move(current_);
    current_ = {};
    receiving_ = false;
    // Each close consumes the engrave file path, so the next job writes a file only if a path is
    // set again.
    const std::wstring engraveFile = std::exchange(engraveFile_, std::wstring());
    UpdateStatus();
    // An empty job only resets the state and is neither written nor dispatched.
    if (job.layers.empty())
        return;
    if (!engraveFile.empty()) {
        // The lock is released during the file write; a failed write posts NoticeMessageBox, but
        // the job is still dispatched.
        lock.unlock();
        if (!WriteEngraveFile(engraveFile, job.layers))
            status_.Post(NoticeMessageBox, 0);
        lock.lock();
    }
    Dispatch(std::move(job), lock);
}

void JobIntake::TakeLoadedJob(PreparedJob job) {
    std::unique_lock lock(mutex_);
    Dispatch(std::move(job), lock);
}

void JobIntake::Dispatch(PreparedJob job, std::unique_lock<std::mutex>& lock) {
    // With holdJobs set, every job goes straight to the held queue.
    if (!settings_.Block().holdJobs) {
        MachineJob machine = ForMachine(std::move(job));
        if (machine_.Submit(std::move(machine))) {
            UpdateStatus();
            lock.unlock();
            status_.Post(NoticeRefresh, 0);
            return;
        }
        job.layers = std::move(machine.layers);  // not taken: no machine is connected
    }
    held_.push_back(std::move(job));
    UpdateStatus();
    lock.unlock();
    status_.Post(NoticeConnection, StateHeld);
    status_.Post(NoticeRefresh, 0);
}

void JobIntake::StartHeld(std::unique_lock<std::mutex>& lock) {
    // Held jobs are submitted oldest first, and submission stops at the first one refused; its
    // layers are put back so it stays at the front for the next Run.
    while (!held_.empty()) {
        MachineJob next = ForMachine(std::move(held_.front()));
        if (!machine_.Submit(std::move(next))) {
            held_.front().layers = std::move(next.layers);
            break;
        }
        held_.pop_front();
    }
    UpdateStatus();
    lock.unlock();
    status_.Post(NoticeRefresh, 0);
}

MachineJob JobIntake::ForMachine(PreparedJob job) const {
    const SettingsBlock& block = settings_.Block();
    MachineJob machine;
    machine.layers = std::move(job.layers);
    machine.originMm[0] = origin_[0];
    machine.originMm[1] = origin_[1];
    machine.positionMm[0] = block.jobPositionMm[0];
    machine.positionMm[1] = block.jobPositionMm[1];
    machine.bedMm[0] = block.bedMm[0];
    machine.bedMm[1] = block.bedMm[1];
    // These are the same ranges ClampForCode applies when the settings are written.
    machine.repeat = std::clamp(block.repeat, 1, 65535);
    machine.returnToOrigin = block.returnToOrigin != 0;
    machine.scanMode = std::clamp(block.scanMode, 0, 5);
    machine.joinGapMm = block.joinGapMm;
    machine.orientation = std::clamp(block.orientation, 0, 3);
    machine.mirror = block.mirror != 0;
    machine.outputFolder = settings_.OutputFolder();
    return machine;
}

void JobIntake::Stop(bool programCloses) {
    {
        std::lock_guard lock(mutex_);
        // The buffer stays until the layer is completed or abandoned: the job thread may
        // still be writing into it.
        receiving_ = false;
        current_ = {};
        engraveFile_.clear();
        UpdateStatus();
    }
    if (programCloses)
        machine_.StopForClose();
    else
        machine_.Stop();
}

void JobIntake::DiscardHeld() {
    {
        std::lock_guard lock(mutex_);
        held_.clear();
        UpdateStatus();
    }
    status_.Post(NoticeRefresh, 0);
}

bool JobIntake::Receiving() const {
    std::lock_guard lock(mutex_);
    return receiving_;
}

int32_t JobIntake::HeldJobs() const {
    std::lock_guard lock(mutex_);
    return static_cast<int32_t>(held_.size());
}

void JobIntake::RefreshStatus() {
    std::lock_guard lock(mutex_);
    UpdateStatus();
}

void JobIntake::UpdateStatus() {
    status_.Set(StatusHeldJobs, static_cast<int32_t>(held_.size()));
    // A job counts as in the engine while one is being received or while the machine reports any
    // jobs.
    status_.Set(StatusJobInEngine, receiving_ || machine_.JobsInMachine() > 0 ? 1 : 0);
}

}  // namespace lumacarve
