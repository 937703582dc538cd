// The bitmaps the library hands out: DIB sections whose bits can be read and written.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace lumacarve::imaging {

// Bytes of one row of a 24-bit DIB, padded to 32 bits.
inline std::size_t RgbRowBytes(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

// A bottom-up 24-bit DIB section filled white; bits receives its pixels. Null for a size
// below 1 or when the system has no room for it.
HBITMAP CreateWhiteRgbSection(int width, int height, std::uint8_t** bits);

}  // namespace lumacarve::imaging
