/*
 * Builds the default settings block, maps item numbers to the addresses of its fields, and pulls
 * stored values back into range. DefaultSettings zeroes the whole block, padding and output folder
 * included, before setting the non-zero defaults. ClampSettings reuses those defaults as fallbacks
 * for values that are not finite. SettingsItem hands out raw pointers into the caller's block, so
 * writes through them land in place and are checked only when ClampSettings next runs.
 */
#include "libs/Gravora/SettingsBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace lumacarve {

SettingsBlock DefaultSettings() {
    SettingsBlock b;
    // Clearing everything first leaves padding and outputFolder zero, so an encoded block carries
    // no stray bytes and the folder starts empty, which selects the data folder's VirtualMachine
    // folder.
    std::memset(&b, 0, sizeof b);
    b.bedMm[0] = 300;
    b.bedMm[1] = 200;
    b.valueMaximum[0] = 500;
    b.valueMaximum[1] = 100;
    // In millionths of a mm, 25400 is 0.0254 mm.
    b.machineStep = 25400;
    b.joinGapMm = 0.1;
    b.speedUp = 20;
    b.rotaryDiametersMm[0] = 50;
    b.rotaryDiametersMm[1] = 50;
    b.repeat = 1;
    b.pixelSteps[0] = 1;
    b.pixelSteps[1] = 1;
    b.modeDefaults.entry[0] = {300, 30};
    b.modeDefaults.entry[1] = {20, 60};
    b.modeDefaults.entry[2] = {20, 60};
    b.homeSwitches = 1;
    return b;
}

// Array items return the address of their first element, so the caller must know each item's type
// and length from the item number alone; an unknown number gives null.
void* SettingsItem(SettingsBlock& b, int item) {
    switch (item) {
        case ItemBedSize: return b.bedMm;
        case ItemValueMaximum: return b.valueMaximum;
        case ItemJogSteps: return b.jogStepsMm;
        case ItemJobPosition: return b.jobPositionMm;
        case ItemMachineStep: return &b.machineStep;
        case ItemJoinGap: return &b.joinGapMm;
        case ItemHomeSwitches: return &b.homeSwitches;
        case ItemMirror: return &b.mirror;
        case ItemKeepProportions: return &b.keepProportions;
        case ItemRotary: return &b.rotary;
        case ItemHoldJobs: return &b.holdJobs;
        case ItemReturnToOrigin: return &b.returnToOrigin;
        case ItemWriteEngraveFile: return &b.writeEngraveFile;
        case ItemBoardCode: return &b.boardCode;
        case ItemRepeat: return &b.repeat;
        case ItemOrientation: return &b.orientation;
        case ItemLocateMode: return &b.locateMode;
        case ItemOriginCorner: return &b.originCorner;
        case ItemScanMode: return &b.scanMode;
        case ItemConnectionCode: return &b.connectionCode;
        case ItemPixelSteps: return b.pixelSteps;
        case ItemModeDefaults: return &b.modeDefaults;
        case ItemSpeedUp: return &b.speedUp;
        case ItemOutputFolder: return b.outputFolder;
        case ItemSettingsAccepted: return &b.settingsAccepted;
        case ItemRotaryDiameters: return b.rotaryDiametersMm;
        default: return nullptr;
    }
}

namespace {

void ClampDouble(double& value, double low, double high, double fallback) {
    // Infinity and NaN take the fallback instead of being clamped, because std::clamp would pass
    // NaN through unchanged.
    value = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

void ClampSettings(SettingsBlock& b) {
    // The defaults are rebuilt here only to supply fallbacks for non-finite values.
    const SettingsBlock d = DefaultSettings();
    for (int i = 0; i < 2; ++i) {
        ClampDouble(b.bedMm[i], 1, 10000, d.bedMm[i]);
        ClampDouble(b.valueMaximum[i], 0, 100000, d.valueMaximum[i]);
        // Jog steps, job position and the mode entries fall back to 0, not to a default from the
        // block.
        ClampDouble(b.jogStepsMm[i], -100, 100, 0);
        ClampDouble(b.jobPositionMm[i], -10000, 10000, 0);
        ClampDouble(b.rotaryDiametersMm[i], 1, 1000, d.rotaryDiametersMm[i]);
        // Integers cannot be non-finite, so they are only clamped: a pixel step of 0 becomes 1 and
        // 20 becomes 15.
        b.pixelSteps[i] = std::clamp(b.pixelSteps[i], 1, 15);
    }
    ClampDouble(b.machineStep, 100, 1000000, d.machineStep);
    ClampDouble(b.joinGapMm, 0, 25.4, d.joinGapMm);
    ClampDouble(b.speedUp, 0.01, 1e9, d.speedUp);
    for (ModeEntry& entry : b.modeDefaults.entry) {
        ClampDouble(entry.value, 0, 100000, 0);
        ClampDouble(entry.percent, 0, 100, 0);
    }
    b.repeat = std::clamp(b.repeat, 1, 65535);
    b.orientation = std::clamp(b.orientation, 0, 3);
    b.locateMode = std::clamp(b.locateMode, 0, 8);
    b.scanMode = std::clamp(b.scanMode, 0, 5);
    // originCorner is unsigned, so only the upper bound is needed; 7 becomes 3.
    b.originCorner = std::min<uint8_t>(b.originCorner, 3);
    // The last of the 260 characters is forced to 0, so the folder string ends inside the array
    // even when a file held none.
    b.outputFolder[259] = 0;
}

}  // namespace lumacarve
