// What the fuzz programs share: a broken promise of a reader ends the run at once, and a
// file whose checksum is made sound, so that mutations reach past it into the contents.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

// The bytes with their last four replaced by the CRC-32 of all before them, as the engine's
// files end.
inline std::string WithSoundChecksum(std::string_view bytes) {
    std::string file(bytes);
    if (file.size() < 8)
        return file;
    const uint32_t crc = static_cast<uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size() - 4)));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
    return file;
}

}  // namespace fuzzing
