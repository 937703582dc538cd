/*
 * Makes the process's one engine on first request, at most once across threads, and reports it
 * without making it.
 */
#include "libs/Gravora/Engine.h"

#include <atomic>
#include <mutex>

namespace lumacarve {

namespace {

std::atomic<Engine*> made{nullptr};

}  // namespace

// Members are built in declaration order, so settings, status and machine exist before intake
// receives them.
Engine::Engine()
    : machine(status, settings, [this] { intake.RefreshStatus(); }),
      intake(status, settings, machine) {}

Engine& TheEngine() {
    static std::once_flag once;
    std::call_once(once, [] { made = new Engine; });
    return *made.load();
}

Engine* EngineIfMade() {
    return made.load();
}

}  // namespace lumacarve
