/*
 * Reads a file's bytes for the image library: either the start of the file up to a count, or the
 * whole file when its size is within a limit. Both readers open the file through OpenForReading,
 * which shares it with writers and deleters. They then fill the vector through ReadExactly, which
 * calls ReadFile in chunks until it has the count or reaches end of file, and trims the vector to
 * what arrived.
 */
#include "libs/ORVIMG32/FileBytes.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "libs/shared/Win32Handles.h"

namespace lumacarve::imaging {
namespace {

UniqueFile OpenForReading(const wchar_t* path) {
    if (!path || !*path)
        return UniqueFile();
    // Writers may still hold the file open; reading alongside them is harmless.
    return UniqueFile(CreateFileW(path, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool ReadExactly(HANDLE file, std::vector<std::uint8_t>& bytes, std::size_t count) {
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        DWORD got = 0;
        // Chunks of at most 1 << 24 bytes (16 MiB) keep each request well within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1 << 24));
        if (!ReadFile(file, bytes.data() + done, chunk, &got, nullptr))
            return false;
        // A zero-byte read means end of file, so a short file gives fewer bytes rather than a
        // failure.
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return true;
}

}  // namespace

bool ReadFileHead(const wchar_t* path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    UniqueFile file = OpenForReading(path);
    return file && ReadExactly(file.Get(), bytes, maxBytes);
}

bool ReadWholeFile(const wchar_t* path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    UniqueFile file = OpenForReading(path);
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > limit)
        return false;
    try {
        // The file may shrink after its size was taken, so getting fewer bytes than that size
        // counts as failure.
        return ReadExactly(file.Get(), bytes, static_cast<std::size_t>(size.QuadPart)) &&
               bytes.size() == static_cast<std::size_t>(size.QuadPart);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace lumacarve::imaging
