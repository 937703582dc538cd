// The engine's persistent settings: one block in memory whose items the program reads and
// writes in place through GetEngineSetting. Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineTypes.h"

namespace lumacarve {

struct SettingsBlock {
    double bedMm[2];
    double valueMaximum[2];
    double jogStepsMm[2];
    double jobPositionMm[2];
    double machineStep;  // millionths of a mm
    double joinGapMm;
    double speedUp;
    double rotaryDiametersMm[2];
    int32_t boardCode;
    int32_t repeat;
    int32_t orientation;
    int32_t locateMode;
    int32_t scanMode;
    int32_t connectionCode;
    int32_t pixelSteps[2];
    ModeParams modeDefaults;
    uint8_t homeSwitches;
    uint8_t mirror;
    uint8_t keepProportions;
    uint8_t rotary;
    uint8_t holdJobs;
    uint8_t returnToOrigin;
    uint8_t writeEngraveFile;
    uint8_t originCorner;
    uint8_t settingsAccepted;
    uint8_t padding[7];
    wchar_t outputFolder[260];  // empty: the data folder's "VirtualMachine\"
};

SettingsBlock DefaultSettings();

// The address of an item inside the block; null for an item the engine does not have.
void* SettingsItem(SettingsBlock& block, int item);

// Brings values the program or a file may have left out of range back into range.
void ClampSettings(SettingsBlock& block);

}  // namespace lumacarve
