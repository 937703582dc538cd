// The one engine of the process: settings, status, the machine link and the job intake.
#pragma once

#include "libs/Gravora/EngineStatus.h"
#include "libs/Gravora/EngineTexts.h"
#include "libs/Gravora/JobIntake.h"
#include "libs/Gravora/MachineLink.h"
#include "libs/Gravora/SettingsStore.h"

namespace lumacarve {

struct Engine {
    Engine();

    SettingsStore settings;
    EngineStatus status;
    EngineTexts texts;
    MachineLink machine;
    JobIntake intake;
};

// Made on first use and never destroyed: at process end the machine's thread is gone and
// only the settings are saved (from DllMain).
Engine& TheEngine();
// The engine if it was made, else null.
Engine* EngineIfMade();

}  // namespace lumacarve
