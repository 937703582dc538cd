/*
 * Converts between pixels, millimetres and machine steps from a settings block, stretching Y when
 * the rotary attachment is in use, and maps locate-combo indexes to locate modes and back.
 */
#include "libs/Gravora/Geometry.h"

#include <cmath>

namespace lumacarve {

namespace {

// Index to mode; IndexForLocateMode searches it, so mode 8 gives index 2 and an unlisted mode
// gives 0.
constexpr int32_t ModeOfIndex[9] = {0, 2, 8, 3, 1, 7, 4, 5, 6};

int32_t RoundedPixels(double value) {
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // Non-finite or non-positive values give 0; values from 2e9 up are held at 2,000,000,000.
    return value >= 2e9 ? 2000000000 : static_cast<int32_t>(std::nearbyint(value));
}

double YFactor(const SettingsBlock& block) {
    if (!block.rotary || block.rotaryDiametersMm[1] <= 0)
        return 1.0;
    // Example: diameters 60 and 30 mm give a factor of 2, so each Y step covers twice the X step.
    return block.rotaryDiametersMm[0] / block.rotaryDiametersMm[1];
}

}  // namespace

double XStepMm(const SettingsBlock& block) {
    return block.machineStep / 1e6;
}

double YStepMm(const SettingsBlock& block) {
    return block.machineStep / 1e6 * YFactor(block);
}

void ScaleFactors(const SettingsBlock& block, double ratio[2]) {
    ratio[0] = 1.0;
    ratio[1] = 1.0 / YFactor(block);
}

void PixelsToMm(const SettingsBlock& block, int32_t width, int32_t height, bool isHpgl,
                double sizeMm[2]) {
    const double pixelMm =
        isHpgl ? 1.0 / HpglUnitsPerMm : XStepMm(block) * block.pixelSteps[0];
    sizeMm[0] = width * pixelMm;
    sizeMm[1] = height * pixelMm;
}

void MmToPixels(const SettingsBlock& block, double widthMm, double heightMm, int32_t pixels[2]) {
    // Both sides are divided by the X step, so the result is in plain machine steps; ScaleFactors
    // then adapts Y.
    pixels[0] = RoundedPixels(widthMm / XStepMm(block));
    pixels[1] = RoundedPixels(heightMm / XStepMm(block));
}

int32_t LocateModeForIndex(int32_t index) {
    return index >= 0 && index < 9 ? ModeOfIndex[index] : 0;
}

int32_t IndexForLocateMode(int32_t mode) {
    for (int32_t index = 0; index < 9; ++index)
        if (ModeOfIndex[index] == mode)
            return index;
    return 0;
}

}  // namespace lumacarve
