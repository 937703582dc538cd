// Machine geometry from the settings: steps, scale factors, size conversions, locate modes.
// Plain C++, no Windows headers.
#pragma once

#include <cstdint>

#include "libs/Gravora/SettingsBlock.h"

namespace lumacarve {

// HPGL plotter units per millimetre.
constexpr double HpglUnitsPerMm = 40.0;

double XStepMm(const SettingsBlock& block);
// With the rotary attachment in use, a step of the Y axis moves the object's surface by
// the ratio of its diameter to the diameter the axis is calibrated for.
double YStepMm(const SettingsBlock& block);
// Factors that take a picture sized in plain machine steps to the steps of each axis.
void ScaleFactors(const SettingsBlock& block, double ratio[2]);

void PixelsToMm(const SettingsBlock& block, int32_t width, int32_t height, bool isHpgl,
                double sizeMm[2]);
void MmToPixels(const SettingsBlock& block, double widthMm, double heightMm, int32_t pixels[2]);

// The locate-mode combo lists the nine anchors row by row from the top left; the modes
// number them as the work area does.
int32_t LocateModeForIndex(int32_t index);
int32_t IndexForLocateMode(int32_t mode);

}  // namespace lumacarve
