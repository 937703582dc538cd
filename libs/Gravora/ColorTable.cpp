/*
 * Keeps the layer records in one list guarded by one mutex, so each method can be called from any
 * thread. A colour matches by its low 24 bits, and Lookup and Store each act on the first record
 * that matches.
 */
#include "libs/Gravora/ColorTable.h"

#include <algorithm>

namespace lumacarve {

namespace {

uint32_t ColorKey(uint32_t color) {
    // The top byte is ignored, so 0x01FF0000 and 0x00FF0000 count as the same colour.
    return color & 0x00FFFFFF;
}

}  // namespace

void ColorTable::Assign(std::vector<LayerEntry> entries) {
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
}

std::optional<LayerEntry> ColorTable::Lookup(uint32_t color) const {
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const LayerEntry& e) {
        return ColorKey(e.color) == ColorKey(color);
    });
    if (found == entries_.end())
        return std::nullopt;
    return *found;
}

void ColorTable::Store(const LayerEntry& entry) {
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const LayerEntry& e) {
        return ColorKey(e.color) == ColorKey(entry.color);
    });
    if (found != entries_.end())
        *found = entry;
    else
        entries_.push_back(entry);
}

std::vector<LayerEntry> ColorTable::Snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::optional<std::vector<LayerEntry>> ColorTable::TrySnapshot() const {
    // Returns nothing at once instead of waiting while another thread holds the mutex.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock)
        return std::nullopt;
    return entries_;
}

}  // namespace lumacarve
