// The program's folders: where it lives, where its data and scratch files go.
#include "app/dllDeclare.h"

#include <shlobj.h>

#include "engine/ORVIMG32.h"
#include "engine/VADEVA32.h"

namespace {

// Filled by InitializeUtilities and read through Folders(); RemakeRunOptionsPath later replaces
// only its dataFolder and runOptionsPath.
WorkingFolders processFolders;

}  // namespace

// Stays 0 until wWinMain hands its address to FindRunningInstance.
UINT FocusMessage = 0;

namespace {

// Either slash counts and the separator is kept: "C:\a\b.exe" gives "C:\a\"; a path without a
// separator gives empty text.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Only the last dot of the name counts: "C:\a\b.v2.exe" gives "b.v2".
std::wstring NameWithoutExtension(const std::wstring& path) {
    std::wstring name = path.substr(FolderOf(path).size());
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

std::wstring CommonAppDataFolder() {
    wchar_t folder[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE has the shell create the folder when it is missing.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0,
                                folder)))
        return {};
    const std::wstring base = EndWithBackslash(folder);
    // Made again so the base is known to exist; an empty result makes DataFolderBelow return empty
    // as well.
    return MakeFolder(base) ? base : std::wstring();
}

std::wstring DataFolderBelow(const std::wstring& base, const std::wstring& programPath) {
    if (base.empty())
        return {};
    const std::wstring vendor = base + L"Orvanta\\";
    // Each level is made on its own because MakeFolder creates only the last one.
    if (!MakeFolder(vendor))
        return {};
    const std::wstring data = vendor + NameWithoutExtension(programPath) + L"\\";
    return MakeFolder(data) ? data : std::wstring();
}

WorkingFolders ComputeWorkingFolders(const std::wstring& programPath, const std::wstring& base) {
    WorkingFolders folders;
    folders.programFolder = FolderOf(programPath);
    folders.dataFolder = DataFolderBelow(base, programPath);
    // With an empty data folder this is the bare relative name "RunOptions.ini".
    folders.runOptionsPath = folders.dataFolder + L"RunOptions.ini";
    // Without a data folder the scratch files must not land in whatever the current folder is.
    const std::wstring cache = folders.dataFolder + L"SysCache\\";
    folders.cacheFolder =
        !folders.dataFolder.empty() && MakeFolder(cache) ? cache : L"C:\\SysCache\\";
    // Applied to whichever folder was chosen, the fixed fallback included; the result is not
    // checked.
    SetFileAttributesW(folders.cacheFolder.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return folders;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer size means the path was cut, so the buffer doubles, 260 to
        // 520 and so on, until it fits.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring RemakeRunOptionsPath() {
    // Recomputed from scratch and made again level by level; programFolder and cacheFolder keep
    // their startup values.
    processFolders.dataFolder = DataFolderBelow(CommonAppDataFolder(), ProgramPath());
    processFolders.runOptionsPath = processFolders.dataFolder + L"RunOptions.ini";
    return processFolders.runOptionsPath;
}

std::wstring ProgramName() {
    return NameWithoutExtension(ProgramPath());
}

const WorkingFolders& Folders() {
    return processFolders;
}

void InitializeUtilities() {
    // The folders are set before the imaging layer starts.
    processFolders = ComputeWorkingFolders(ProgramPath(), CommonAppDataFolder());
    processFolders.screenPixelsPerInch = ScreenPixelsPerInch(0);
    ImagingInitialize();
}

void FinalizeUtilities() {
    ImagingFinalize();
}
