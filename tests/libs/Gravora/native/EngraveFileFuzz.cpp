// Any bytes as an engrave file, as it is and with a sound checksum: the reader either refuses
// it with nothing read, or hands back layers whose dot images have exactly their size. The
// same bytes also make layers that are written and must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "engine/EngineTypes.h"
#include "libs/Gravora/EngraveFile.h"

using fuzzing::Require;
using namespace lumacarve;

namespace {

void CheckDecoded(const DecodedEngraveFile& file) {
    if (file.error != EngraveFileError::None) {
        Require(file.layers.empty(), "a refused file yields no layers");
        return;
    }
    for (const MachineLayer& layer : file.layers) {
        Require(layer.mode >= 0 && layer.mode <= 2, "modes 0 to 2");
        Require(layer.width > 0 && layer.height > 0, "layers have dots");
        Require(layer.dots.size() == static_cast<size_t>(DotRowBytes(layer.width)) *
                                         static_cast<size_t>(layer.height),
                "a dot image has exactly its size");
    }
}

// Up to three small layers whose sizes, modes and dots come from the bytes.
std::vector<MachineLayer> LayersFrom(std::string_view bytes) {
    std::vector<MachineLayer> layers;
    while (bytes.size() >= 3 && layers.size() < 3) {
        MachineLayer layer;
        layer.mode = static_cast<uint8_t>(bytes[0]) % 3;
        layer.width = 1 + static_cast<uint8_t>(bytes[1]) % 70;
        layer.height = 1 + static_cast<uint8_t>(bytes[2]) % 40;
        layer.speed = static_cast<uint8_t>(bytes[1]);
        layer.power = static_cast<uint8_t>(bytes[2]) / 2.5;
        layer.pitchXmm = layer.pitchYmm = 0.0254;
        bytes.remove_prefix(3);
        layer.dots.assign(static_cast<size_t>(DotRowBytes(layer.width)) * layer.height, 0xFF);
        const size_t taken = std::min(bytes.size(), layer.dots.size());
        std::memcpy(layer.dots.data(), bytes.data(), taken);
        bytes.remove_prefix(taken);
        layers.push_back(std::move(layer));
    }
    return layers;
}

void RoundTrip(std::string_view bytes) {
    const std::vector<MachineLayer> layers = LayersFrom(bytes);
    const DecodedEngraveFile read = DecodeEngraveFile(EncodeEngraveFile(layers));
    Require(read.error == EngraveFileError::None, "a written file reads back");
    Require(read.layers.size() == layers.size(), "every layer comes back");
    for (size_t i = 0; i < layers.size(); ++i)
        Require(read.layers[i].mode == layers[i].mode &&
                    read.layers[i].width == layers[i].width &&
                    read.layers[i].height == layers[i].height &&
                    read.layers[i].speed == layers[i].speed &&
                    read.layers[i].power == layers[i].power &&
                    read.layers[i].dots == layers[i].dots,
                "layers come back exactly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckDecoded(DecodeEngraveFile(bytes));
    CheckDecoded(DecodeEngraveFile(fuzzing::WithSoundChecksum(bytes)));
    RoundTrip(bytes);
    return 0;
}
