/*
 * Loads HPGL files into parsed plots and draws a plot into the engine's dot image, refusing sizes
 * past fixed ceilings. Also derives an HPGL job's dot size from its record and the machine step.
 */
#include "libs/Gravora/HpglFile.h"

#include <cmath>
#include <cstring>

#include "libs/Gravora/FileBytes.h"
#include "libs/Gravora/PlotRender.h"

namespace lumacarve {

namespace {

constexpr size_t MaxHpglBytes = size_t{256} << 20;
constexpr uint64_t MaxDotBytes = uint64_t{1} << 30;

}  // namespace

std::optional<HpglPlot> LoadHpglFile(const wchar_t* path) {
    if (!path || !*path)
        return std::nullopt;
    // Files over 256 MiB are not read.
    const auto bytes = ReadFileBytes(path, MaxHpglBytes);
    if (!bytes)
        return std::nullopt;
    return ReadHpgl(*bytes);
}

std::vector<uint8_t> PlotDots(const HpglPlot& plot, int32_t width, int32_t height) {
    // Refused before drawing when the image would exceed 1 GiB.
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(DotRowBytes(width)) * static_cast<uint64_t>(height) > MaxDotBytes)
        return {};
    void* bits = nullptr;
    const UniqueBitmap section = DrawPlot(plot, width, height, 1, &bits);
    if (!section || !bits)
        return {};
    const auto* first = static_cast<const uint8_t*>(bits);
    return std::vector<uint8_t>(first, first + static_cast<size_t>(DotRowBytes(width)) * height);
}

bool HpglJobDots(const HpglJobRecord& record, double machineStepMm, int32_t size[2]) {
    // Example: 12.7 per step over a 0.0254 mm step gives 500 dots.
    const double w = record.widthPerStep / machineStepMm;
    const double h = record.heightPerStep / machineStepMm;
    // Sides under half a dot, over 2^24 dots or not finite, as with a zero step, are refused; the
    // rest round to the nearest dot.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0.5 || h < 0.5 || w > (1 << 24) ||
        h > (1 << 24))
        return false;
    size[0] = static_cast<int32_t>(std::lround(w));
    size[1] = static_cast<int32_t>(std::lround(h));
    return true;
}

}  // namespace lumacarve
