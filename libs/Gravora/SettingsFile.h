// The settings file: the settings block and the colour table, checked on load. Plain C++,
// no Windows headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "libs/Gravora/SettingsBlock.h"

namespace lumacarve {

struct StoredSettings {
    SettingsBlock block;
    std::vector<LayerEntry> colors;
};

std::string EncodeSettings(const SettingsBlock& block, const std::vector<LayerEntry>& colors);
// Nothing for a file that is short, long, of another version or damaged.
std::optional<StoredSettings> DecodeSettings(std::string_view bytes);

}  // namespace lumacarve
