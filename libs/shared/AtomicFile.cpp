/*
 * Writes the bytes to a temporary file beside the target, flushes it to disk, then renames it over
 * the target with replace and write-through. Any failed step removes the temporary file and
 * returns false, which leaves the target as it was.
 */
#include "libs/shared/AtomicFile.h"

#include <windows.h>

#include "libs/shared/Win32Handles.h"

namespace lumacarve {

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes) {
    // The process and thread ids keep writers running at the same time from sharing one temporary
    // file.
    const std::wstring temporary = path + L".tmp" + std::to_wstring(GetCurrentProcessId()) +
                                   L"-" + std::to_wstring(GetCurrentThreadId());
    {
        UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return false;
        DWORD written = 0;
        const bool complete = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr) &&
                              written == bytes.size() && FlushFileBuffers(file.Get());
        if (!complete) {
            // The handle is closed before deleting, since the file was opened without sharing and
            // could not be deleted while open.
            file.Reset();
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    // The handle was closed when the block above ended, so the renamed file is complete and no
    // longer held open.
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace lumacarve
