// HPGL files on disk: read whole and parsed; an HPGL job's dot image.
#pragma once

#include <optional>
#include <vector>

#include "engine/EngineTypes.h"
#include "libs/Gravora/HpglReader.h"

namespace lumacarve {

// Nothing when the file cannot be read or is too large to be a plot.
std::optional<HpglPlot> LoadHpglFile(const wchar_t* path);

// The plot drawn into a dot image of width x height dots (lowest row first, rows padded to
// 32 bits, bit 0 = a dot); empty when it cannot be made.
std::vector<uint8_t> PlotDots(const HpglPlot& plot, int32_t width, int32_t height);

// The dot size of an HPGL job: the record's sizes per pixel step over the machine step.
bool HpglJobDots(const HpglJobRecord& record, double machineStepMm, int32_t size[2]);

}  // namespace lumacarve
