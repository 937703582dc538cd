// Deciding a graphic file's kind from its first bytes, the extension only as a fallback.
// Plain C++ without Windows headers, so it can be tested and fuzzed natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumacarve::imaging {

enum class FileKind : int { Unknown = -1, Raster = 0, Packed = 1, Hpgl = 2, Metafile = 3, Svg = 4 };

// How many leading bytes ClassifyFileHead needs to decide; more are never looked at.
inline constexpr std::size_t kClassifyHeadBytes = 4096;

// The kind of a file whose first bytes are head (at most kClassifyHeadBytes of them) and
// whose name ends in extension (with or without the dot, any case).
FileKind ClassifyFileHead(std::span<const std::uint8_t> head, std::wstring_view extension);

// The kind that the extension alone suggests.
FileKind KindOfExtension(std::wstring_view extension);

}  // namespace lumacarve::imaging
