// Engrave files ("EGV"): a compiled job, every layer's mode, parameters and dot image,
// compressed and checked. Plain C++, no Windows headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Kalvex.h"

namespace lumacarve {

std::string EncodeEngraveFile(const std::vector<MachineLayer>& layers);

enum class EngraveFileError { None, NotEngraveFile, NewerVersion, Truncated, Damaged };

struct DecodedEngraveFile {
    EngraveFileError error = EngraveFileError::None;
    std::vector<MachineLayer> layers;  // empty unless error is None
};

DecodedEngraveFile DecodeEngraveFile(std::string_view bytes);

}  // namespace lumacarve
