// Where the engine keeps its settings from one run to the next: the settings file in the
// data folder, read once at load and replaced atomically when it is saved.
#pragma once

#include <mutex>
#include <string>

#include "libs/Gravora/ColorTable.h"
#include "libs/Gravora/SettingsBlock.h"

namespace lumacarve {

// The data folder, ending with a backslash: the environment variable LUMACARVE_ENGINE_DATA
// when it is set (tests and portable set-ups), else the machine-wide application-data folder
// + "Orvanta\" + the program's file name without extension + "\". Made when missing; empty
// when it cannot be made.
std::wstring EngineDataFolder();

class SettingsStore {
public:
    // Reads the settings file; a missing or damaged file gives the defaults and is replaced.
    SettingsStore();

    SettingsBlock& Block() { return block_; }
    ColorTable& Colors() { return colors_; }
    const std::wstring& DataFolder() const { return dataFolder_; }
    std::wstring SettingsPath() const { return dataFolder_ + L"EngineSettings.dat"; }
    // The virtual machine's output folder, ending with a backslash.
    std::wstring OutputFolder() const;

    bool Save();
    // At process end other threads are gone: saves without waiting for their locks.
    void SaveAtExit();

private:
    bool Write(const std::vector<LayerEntry>& colors);

    std::wstring dataFolder_;
    SettingsBlock block_;
    ColorTable colors_;
    std::mutex saveMutex_;
    std::vector<LayerEntry> lastSavedColors_;
};

}  // namespace lumacarve
