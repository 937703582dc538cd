// The machine side of the engine: a transport to a controller, with the built-in virtual
// machine as its first implementation. Only the engine (Gravora.dll) talks to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumacarve {

// One layer as the machine burns it: the dot image exactly as the program handed it over
// (rows padded to 32 bits, lowest row first, bit 0 = a dot).
struct MachineLayer {
    int32_t mode = 0;       // 0 engrave line by line, 1 cut along the outlines
    double speed = 0;       // mm/s
    double power = 0;       // percent
    int32_t width = 0;      // dots
    int32_t height = 0;     // dots
    double pitchXmm = 0;    // distance between two dots
    double pitchYmm = 0;
    std::vector<uint8_t> dots;
};

struct MachineJob {
    std::vector<MachineLayer> layers;
    double originMm[2] = {0, 0};    // job origin sent with command 19
    double positionMm[2] = {0, 0};  // job position (item 3)
    double bedMm[2] = {300, 200};
    int32_t repeat = 1;
    bool returnToOrigin = false;
    int32_t scanMode = 0;  // item 20
    double joinGapMm = 0;
    int32_t orientation = 0;  // item 17
    bool mirror = false;      // item 8
    std::wstring outputFolder;  // ends with a backslash
};

// What the machine reports. Called on the machine's own thread: implementations must
// return quickly and never call back into the transport.
class MachineObserver {
public:
    virtual void OnConnectionState(int state) noexcept = 0;  // a connection state number
    virtual void OnMachineReady(int descriptionCode) noexcept = 0;
    // The job's data goes to the machine before it runs: percent of it received.
    virtual void OnTransfer(int percent) noexcept = 0;
    virtual void OnJobStarted() noexcept = 0;
    virtual void OnProgress(int percent) noexcept = 0;
    virtual void OnPaused(bool paused) noexcept = 0;
    virtual void OnJobEnded(int result) noexcept = 0;  // below 0 failed, 0 stopped, above 0 done
    virtual void OnHeadPosition(bool known) noexcept = 0;

protected:
    ~MachineObserver() = default;
};

// A connection to one machine. Every call returns at once; the work happens on the
// machine's thread and is reported to the observer.
class MachineTransport {
public:
    virtual ~MachineTransport() = default;
    // Simulated seconds per real second, for everything from the next command on.
    virtual void Configure(double speedUp) noexcept = 0;
    virtual void Connect() noexcept = 0;
    virtual void Disconnect() noexcept = 0;
    // Queues the job behind those already queued; false when no machine is connected.
    virtual bool Submit(MachineJob&& job) noexcept = 0;
    virtual void TogglePause() noexcept = 0;
    // Stops the running job and drops the queued ones; returns how many were dropped.
    virtual int Stop() noexcept = 0;
    virtual void Home() noexcept = 0;
    virtual void ReleaseMotors() noexcept = 0;
    virtual void Park() noexcept = 0;
    virtual void RunOutline(double widthMm, double heightMm) noexcept = 0;
};

}  // namespace lumacarve

extern "C" {

// A new virtual machine reporting to observer (which must outlive it). Owned by the caller,
// ended with KalvexDestroyTransport.
lumacarve::MachineTransport* __stdcall KalvexCreateVirtualMachine(
    lumacarve::MachineObserver* observer);
void __stdcall KalvexDestroyTransport(lumacarve::MachineTransport* transport);
}
