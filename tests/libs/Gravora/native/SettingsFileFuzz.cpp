// Any bytes as the settings file, as they are and with a sound checksum: refused, or a block
// whose values are all within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "libs/Gravora/SettingsFile.h"

using fuzzing::Require;
using namespace lumacarve;

namespace {

// A refused file (no value) passes. A decoded block must have every value inside its range,
// whether the bytes were taken raw or given a matching checksum.
void CheckDecoded(const std::optional<StoredSettings>& stored) {
    if (!stored)
        return;
    const SettingsBlock& b = stored->block;
    // Each bed dimension must be finite and above zero, so NaN, infinity and 0 all fail.
    Require(std::isfinite(b.bedMm[0]) && b.bedMm[0] > 0 && std::isfinite(b.bedMm[1]) &&
                b.bedMm[1] > 0,
            "the bed has a size");
    Require(std::isfinite(b.machineStep) && b.machineStep > 0, "the machine step is sound");
    Require(b.repeat >= 1 && b.repeat <= 65535, "repeat 1 to 65535");
    Require(b.orientation >= 0 && b.orientation <= 3, "orientation 0 to 3");
    Require(b.scanMode >= 0 && b.scanMode <= 5, "raster scan 0 to 5");
    Require(b.locateMode >= 0 && b.locateMode <= 8, "locate mode 0 to 8");
    Require(b.originCorner <= 3, "origin corner 0 to 3");
    for (int32_t step : b.pixelSteps)
        Require(step >= 1 && step <= 15, "pixel steps 1 to 15");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckDecoded(DecodeSettings(bytes));
    // The second decode repairs the checksum, so mutated contents get past it and reach the range
    // checks.
    CheckDecoded(DecodeSettings(fuzzing::WithSoundChecksum(bytes)));
    return 0;
}
