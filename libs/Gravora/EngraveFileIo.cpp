/*
 * Writes a job's layers as an engrave file in one atomic write, and reads one back whole before
 * decoding it.
 */
#include "libs/Gravora/EngraveFileIo.h"

#include "libs/Gravora/FileBytes.h"
#include "libs/shared/AtomicFile.h"

namespace lumacarve {

bool WriteEngraveFile(const std::wstring& path, const std::vector<MachineLayer>& layers) {
    const std::string bytes = EncodeEngraveFile(layers);
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

DecodedEngraveFile ReadEngraveFile(const std::wstring& path) {
    // Files over 1 GiB, like unreadable ones, come back as NotEngraveFile.
    const auto bytes = ReadFileBytes(path, size_t{1} << 30);
    if (!bytes) {
        DecodedEngraveFile unreadable;
        unreadable.error = EngraveFileError::NotEngraveFile;
        return unreadable;
    }
    return DecodeEngraveFile(*bytes);
}

}  // namespace lumacarve
