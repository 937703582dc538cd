// The exports of the machine side; no exception leaves them.
#include "engine/Kalvex.h"
#include "libs/Kalvex/VirtualMachine.h"

lumacarve::MachineTransport* __stdcall KalvexCreateVirtualMachine(
    lumacarve::MachineObserver* observer) {
    if (!observer)
        return nullptr;
    try {
        return new lumacarve::VirtualMachine(observer);
    } catch (...) {
        return nullptr;
    }
}

void __stdcall KalvexDestroyTransport(lumacarve::MachineTransport* transport) {
    delete transport;
}
