/*
 * Turns a PackedGraphic into bytes and back. EncodePackedGraphic writes a 40-byte little-endian
 * header (magic, version, six fields, layer count, metafile length), then the layer records, the
 * metafile and a CRC-32 of all preceding bytes. DecodePackedGraphic checks the magic, the version
 * and the layer limit, then checks that the header's sizes add up to the exact length. It then
 * checks the CRC and finally that the embedded bytes form a whole enhanced metafile, and copies
 * fields only after all of that passes. The writer shares IsWholeMetafile, so both directions
 * accept the same metafiles.
 */
#include "libs/ORVIMG32/PackedGraphicFormat.h"

#include <array>
#include <cstring>

namespace lumacarve::imaging {
namespace {

constexpr char kMagic[4] = {'L', 'M', 'C', 'P'};
// Offsets: magic at 0, version at 4, the six fields from 8 to 28, layer count at 32 and metafile
// length at 36.
constexpr std::size_t kHeaderBytes = 40;  // magic, version, 6 fields, 2 counts
constexpr std::size_t kChecksumBytes = 4;

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The top byte is widened before its shift of 24, since the promoted int could not hold 0x80
    // or more in that position.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void AppendLe32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // The standard reflected CRC-32 table (polynomial 0xEDB88320), built once on first use.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool HasPackedGraphicMagic(std::span<const std::uint8_t> head) {
    return head.size() >= sizeof kMagic && std::memcmp(head.data(), kMagic, sizeof kMagic) == 0;
}

bool IsWholeMetafile(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kHeaderRecord = 1;
    constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
    constexpr std::size_t kMinimumHeader = 88;
    // Reads the record type at 0, the signature at 40 and the total byte count at 48 of
    // ENHMETAHEADER; the count must equal the span's length, so a missing or extra byte fails.
    return bytes.size() >= kMinimumHeader && ReadLe32(bytes, 0) == kHeaderRecord &&
           ReadLe32(bytes, 40) == kSignature && ReadLe32(bytes, 48) == bytes.size();
}

std::string EncodePackedGraphic(const PackedGraphic& graphic) {
    std::string out(kMagic, sizeof kMagic);
    AppendLe32(out, kPackedGraphicVersion);
    for (std::int32_t field : {graphic.width, graphic.height, graphic.optionFlags,
                               graphic.orientation, graphic.pixelStep, graphic.joinGap})
        AppendLe32(out, static_cast<std::uint32_t>(field));
    AppendLe32(out, static_cast<std::uint32_t>(graphic.LayerCount()));
    AppendLe32(out, static_cast<std::uint32_t>(graphic.metafile.size()));
    // LayerCount rounds down, so only whole records are written, and the bytes agree with the
    // count written above.
    out.append(graphic.layers.begin(),
               graphic.layers.begin() + graphic.LayerCount() * kLayerRecordBytes);
    out.append(graphic.metafile.begin(), graphic.metafile.end());
    AppendLe32(out, Crc32({reinterpret_cast<const std::uint8_t*>(out.data()), out.size()}));
    return out;
}

std::optional<PackedGraphic> DecodePackedGraphic(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes + kChecksumBytes || !HasPackedGraphicMagic(bytes) ||
        ReadLe32(bytes, 4) != kPackedGraphicVersion)
        return std::nullopt;
    const std::uint32_t layerCount = ReadLe32(bytes, 32);
    const std::uint32_t metafileBytes = ReadLe32(bytes, 36);
    // Checked before the sum, which bounds the layer bytes.
    if (layerCount > kMaxPackedLayers)
        return std::nullopt;
    // Sizes in 64 bits: a lying count must not wrap around into a plausible total.
    const std::uint64_t expected = std::uint64_t{kHeaderBytes} +
                                   std::uint64_t{layerCount} * kLayerRecordBytes + metafileBytes +
                                   kChecksumBytes;
    // An exact match is required: trailing bytes fail just as missing ones do.
    if (expected != bytes.size())
        return std::nullopt;
    const std::size_t checked = bytes.size() - kChecksumBytes;
    if (Crc32(bytes.first(checked)) != ReadLe32(bytes, checked))
        return std::nullopt;
    // In range, because the size check above proved the spans fit.
    const auto layers = bytes.subspan(kHeaderBytes, layerCount * kLayerRecordBytes);
    const auto metafile = bytes.subspan(kHeaderBytes + layers.size(), metafileBytes);
    if (!IsWholeMetafile(metafile))
        return std::nullopt;
    PackedGraphic graphic;
    graphic.width = static_cast<std::int32_t>(ReadLe32(bytes, 8));
    graphic.height = static_cast<std::int32_t>(ReadLe32(bytes, 12));
    graphic.optionFlags = static_cast<std::int32_t>(ReadLe32(bytes, 16));
    graphic.orientation = static_cast<std::int32_t>(ReadLe32(bytes, 20));
    graphic.pixelStep = static_cast<std::int32_t>(ReadLe32(bytes, 24));
    graphic.joinGap = static_cast<std::int32_t>(ReadLe32(bytes, 28));
    graphic.layers.assign(layers.begin(), layers.end());
    graphic.metafile.assign(metafile.begin(), metafile.end());
    return graphic;
}

}  // namespace lumacarve::imaging
