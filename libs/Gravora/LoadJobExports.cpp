// Loading an engrave file back into the engine: the program's open dialog chooses it
// (service request 1), the file is checked whole and shown in the load-job dialog before
// anything changes.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"
#include "libs/Gravora/EngraveFileIo.h"
#include "libs/Gravora/LoadJobDialog.h"

using namespace lumacarve;

namespace {

constexpr UINT ServiceRequestMessage = WM_USER + 9;

// The job read by ShowLoadJobSettings, waiting for LoadJobFile.
std::mutex pendingMutex;
std::optional<PreparedJob> pending;

int RefusalText(EngraveFileError error) {
    switch (error) {
        case EngraveFileError::NewerVersion: return TextEngraveFileNewer;
        case EngraveFileError::NotEngraveFile: return TextNotEngraveFile;
        default: return TextEngraveFileDamaged;
    }
}

}  // namespace

BOOL __stdcall ShowLoadJobSettings(HWND owner, int32_t, const wchar_t* languageFile) {
    try {
        if (!owner || !IsWindow(owner))
            return FALSE;
        const auto* chosen =
            reinterpret_cast<const wchar_t*>(SendMessageW(owner, ServiceRequestMessage, 1, 0));
        if (!chosen || !*chosen)
            return FALSE;
        // The answer stays valid only until the program's next request: keep a copy.
        const std::wstring path(chosen, wcsnlen(chosen, 32767));
        DecodedEngraveFile file = ReadEngraveFile(path);
        if (file.error != EngraveFileError::None) {
            wchar_t title[256] = L"";
            GetWindowTextW(owner, title, 256);
            MessageBoxW(owner, TheEngine().texts.Get(RefusalText(file.error)).c_str(), title,
                        MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        if (!ConfirmLoadJob(owner, path, file.layers, languageFile))
            return FALSE;
        std::lock_guard lock(pendingMutex);
        pending = PreparedJob{std::move(file.layers)};
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

int32_t __stdcall LoadJobFile(HWND, int32_t holdSelection, int32_t repeat) {
    try {
        std::optional<PreparedJob> job;
        {
            std::lock_guard lock(pendingMutex);
            job.swap(pending);
        }
        if (!job)
            return 0;
        Engine& e = TheEngine();
        e.settings.Block().holdJobs = holdSelection != 0 ? 1 : 0;
        e.settings.Block().repeat = std::clamp(repeat, 1, 65535);
        e.settings.Save();
        e.intake.TakeLoadedJob(std::move(*job));
        return 1;
    } catch (...) {
        return 0;
    }
}
