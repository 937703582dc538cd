// The packed graphic file: a metafile with its size, job options and layer records.
// Plain C++ without Windows headers, so it can be tested and fuzzed natively.
// Layout (little-endian; see README.md): magic "LMCP", version, eight int32 fields, the layer
// records, the metafile's bytes, then a CRC-32 of everything before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumacarve::imaging {

inline constexpr std::size_t kLayerRecordBytes = 40;
inline constexpr std::uint32_t kPackedGraphicVersion = 1;
// Far above any real drawing; a count beyond it marks a damaged or hostile file.
inline constexpr std::uint32_t kMaxPackedLayers = 65536;

struct PackedGraphic {
    std::int32_t width = 0;   // ten-thousandths of a millimetre
    std::int32_t height = 0;  // ten-thousandths of a millimetre
    std::int32_t optionFlags = 0;
    std::int32_t orientation = 0;
    std::int32_t pixelStep = 0;
    std::int32_t joinGap = 0;            // ten-thousandths of a millimetre
    std::vector<std::uint8_t> layers;    // layerCount() records of kLayerRecordBytes
    std::vector<std::uint8_t> metafile;  // the enhanced metafile's bytes

    std::size_t LayerCount() const { return layers.size() / kLayerRecordBytes; }
};

// True when the bytes start with the packed graphic's magic.
bool HasPackedGraphicMagic(std::span<const std::uint8_t> head);

// True when bytes hold a whole enhanced metafile: a header record that says so and a total
// size that matches.
bool IsWholeMetafile(std::span<const std::uint8_t> bytes);

// The file's bytes for graphic.
std::string EncodePackedGraphic(const PackedGraphic& graphic);

// The graphic held by bytes, or nothing when they are truncated, damaged (checksum, sizes),
// of another version, or hold no whole metafile.
std::optional<PackedGraphic> DecodePackedGraphic(std::span<const std::uint8_t> bytes);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace lumacarve::imaging
