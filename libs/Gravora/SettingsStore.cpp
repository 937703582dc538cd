/*
 * Locates the engine's data folder, loads the settings file from it once at construction, and
 * writes the block and colour table back with an atomic file replace. Save holds saveMutex_ and
 * takes a full colour snapshot. SaveAtExit only tries the lock and the snapshot, and falls back to
 * the colours last saved, so it never waits at process end. Each write clamps a copy of the block
 * and leaves block_ as the program left it.
 */
#include "libs/Gravora/SettingsStore.h"

#include <windows.h>
#include <shlobj.h>

#include "libs/Gravora/FileBytes.h"
#include "libs/Gravora/SettingsFile.h"
#include "libs/shared/AtomicFile.h"

namespace lumacarve {

namespace {

bool FolderExistsOrMade(const std::wstring& folder) {
    // CreateDirectoryW fails when the folder already exists, so success is also judged from the
    // attributes; an existing file of that name does not count.
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return true;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WithBackslash(std::wstring folder) {
    // Either slash counts as an ending, and an empty string stays empty instead of becoming a
    // root.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

std::wstring ProgramStem() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (!length || length >= MAX_PATH)
        return L"Lumacarve";
    std::wstring name(path, length);
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, keeping the whole name; the
    // extension is cut the same way, so a name without a dot is kept whole.
    name = name.substr(name.find_last_of(L"\\/") + 1);
    return name.substr(0, name.find_last_of(L'.'));
}

}  // namespace

std::wstring EngineDataFolder() {
    wchar_t text[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LUMACARVE_ENGINE_DATA", text, MAX_PATH);
    // A result of MAX_PATH or more is the buffer size the value would need, with nothing copied,
    // so the variable is then ignored.
    if (length && length < MAX_PATH) {
        const std::wstring folder = WithBackslash(text);
        return FolderExistsOrMade(folder) ? folder : std::wstring();
    }
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0,
                                text)))
        return {};
    const std::wstring vendor = WithBackslash(text) + L"Orvanta\\";
    const std::wstring folder = vendor + ProgramStem() + L"\\";
    // The vendor folder is made first because CreateDirectoryW creates only the last level of a
    // path.
    return FolderExistsOrMade(vendor) && FolderExistsOrMade(folder) ? folder : std::wstring();
}

SettingsStore::SettingsStore() : dataFolder_(EngineDataFolder()), block_(DefaultSettings()) {
    // A missing, unreadable or undecodable file leaves the defaults in block_ and writes them out
    // at once.
    const auto bytes = ReadFileBytes(SettingsPath(), 64 << 20);
    if (const auto stored = bytes ? DecodeSettings(*bytes) : std::nullopt) {
        block_ = stored->block;
        // Saved while connected, but no machine is connected at start.
        block_.connectionCode = 0;
        colors_.Assign(stored->colors);
        // lastSavedColors_ now matches the file, so SaveAtExit has colours to write even if it
        // cannot snapshot the table.
        lastSavedColors_ = stored->colors;
    } else {
        Save();
    }
}

std::wstring SettingsStore::OutputFolder() const {
    // wcsnlen stops at 260, so a block without a terminator is still read within the array.
    std::wstring chosen(block_.outputFolder, wcsnlen(block_.outputFolder, 260));
    return chosen.empty() ? dataFolder_ + L"VirtualMachine\\" : WithBackslash(chosen);
}

bool SettingsStore::Save() {
    std::lock_guard lock(saveMutex_);
    std::vector<LayerEntry> colors = colors_.Snapshot();
    if (!Write(colors))
        return false;
    // The record of saved colours changes only when the write succeeded.
    lastSavedColors_ = std::move(colors);
    return true;
}

void SettingsStore::SaveAtExit() {
    std::unique_lock lock(saveMutex_, std::try_to_lock);
    if (!lock)
        return;  // a save was under way when the process ended; its file stands
    const auto colors = colors_.TrySnapshot();
    Write(colors ? *colors : lastSavedColors_);
}

bool SettingsStore::Write(const std::vector<LayerEntry>& colors) {
    // A copy is clamped so the file never holds out-of-range values, while block_ itself stays
    // untouched.
    SettingsBlock copy = block_;
    ClampSettings(copy);
    return WriteFileAtomically(SettingsPath(), EncodeSettings(copy, colors));
}

}  // namespace lumacarve
