/*
 * Reads a whole file into a string through Win32 calls, refusing it when it is larger than the
 * caller's limit or cannot be read completely.
 */
#include "libs/Gravora/FileBytes.h"

#include <windows.h>

#include <algorithm>

#include "libs/shared/Win32Handles.h"

namespace lumacarve {

std::optional<std::string> ReadFileBytes(const std::wstring& path, size_t maxBytes) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size) ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return std::nullopt;
    std::string bytes;
    try {
        // A size the allocator cannot meet counts as unreadable instead of throwing.
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // ReadFile takes a DWORD count, so reads go in pieces of at most 64 MiB.
        const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 26));
        // A read of zero bytes before the expected size means the file ended early; the result is
        // then nothing, not a short string.
        if (!ReadFile(file.Get(), bytes.data() + done, part, &read, nullptr) || read == 0)
            return std::nullopt;
        done += read;
    }
    return bytes;
}

}  // namespace lumacarve
