/*
 * Serialises the settings block and colour table into one byte string, and checks such a string
 * before trusting it. The layout is four magic bytes, a version, the block size, the raw block,
 * the colour count, the raw colour entries and a CRC-32 over everything before it. Each number is
 * four little-endian bytes. DecodeSettings refuses any string whose size, header or checksum does
 * not match, then clamps the block it copies out.
 */
#include "libs/Gravora/SettingsFile.h"

#include <zlib.h>

#include <cstring>

namespace lumacarve {

namespace {

constexpr char Magic[4] = {'L', 'C', 'E', 'S'};
constexpr uint32_t Version = 1;
constexpr uint32_t MaxColors = 100000;

// Lowest byte first, so the file reads the same whatever the host's byte order.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

uint32_t Checksum(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::string EncodeSettings(const SettingsBlock& block, const std::vector<LayerEntry>& colors) {
    std::string out(Magic, 4);
    PutU32(out, Version);
    PutU32(out, sizeof(SettingsBlock));
    out.append(reinterpret_cast<const char*>(&block), sizeof block);
    PutU32(out, static_cast<uint32_t>(colors.size()));
    out.append(reinterpret_cast<const char*>(colors.data()), colors.size() * sizeof(LayerEntry));
    PutU32(out, Checksum(out));
    return out;
}

std::optional<StoredSettings> DecodeSettings(std::string_view bytes) {
    // fixed spans magic, version, size word, block and count, that is 12 + block + 4 bytes; the
    // check below also needs room for the trailing checksum.
    constexpr size_t fixed = 12 + sizeof(SettingsBlock) + 4;
    if (bytes.size() < fixed + 4 || std::memcmp(bytes.data(), Magic, 4) != 0 ||
        GetU32(bytes, 4) != Version || GetU32(bytes, 8) != sizeof(SettingsBlock))
        return std::nullopt;
    const uint32_t count = GetU32(bytes, fixed - 4);
    // count is capped first so count * sizeof(LayerEntry) stays small; the total must then match
    // exactly, so a truncated or padded file is refused.
    if (count > MaxColors || bytes.size() != fixed + count * sizeof(LayerEntry) + 4)
        return std::nullopt;
    // The checksum covers every byte before the last four, just as EncodeSettings computed it.
    if (GetU32(bytes, bytes.size() - 4) != Checksum(bytes.substr(0, bytes.size() - 4)))
        return std::nullopt;
    StoredSettings stored;
    std::memcpy(&stored.block, bytes.data() + 12, sizeof(SettingsBlock));
    // A file whose checksum matches can still hold out-of-range values, so the block is clamped
    // before use.
    ClampSettings(stored.block);
    stored.colors.resize(count);
    if (count)  // an empty vector's data may be null, which memcpy must not get
        std::memcpy(stored.colors.data(), bytes.data() + fixed, count * sizeof(LayerEntry));
    return stored;
}

}  // namespace lumacarve
