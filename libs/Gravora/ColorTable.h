// The colours the engine knows with their layer parameters, kept with the settings.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "engine/EngineTypes.h"

namespace lumacarve {

class ColorTable {
public:
    void Assign(std::vector<LayerEntry> entries);
    // The stored record of the colour, or nothing.
    std::optional<LayerEntry> Lookup(uint32_t color) const;
    // Adds the colour, or replaces its record when it is known.
    void Store(const LayerEntry& entry);
    std::vector<LayerEntry> Snapshot() const;
    // As Snapshot, but nothing when another thread holds the table (used at process end,
    // when that thread may no longer exist).
    std::optional<std::vector<LayerEntry>> TrySnapshot() const;

private:
    mutable std::mutex mutex_;
    std::vector<LayerEntry> entries_;
};

}  // namespace lumacarve
