// Smooth picture scaling: area averaging when shrinking, linear interpolation when enlarging,
// separable and in fixed point. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lumacarve::imaging {

// Rows in visual order, top first: row y starts at top + y * stride (stride may be negative,
// as for a bottom-up bitmap). Pixels are blue, green, red first; bytesPerPixel is 3 or 4.
struct SourcePixels {
    const std::uint8_t* top;
    std::ptrdiff_t stride;
    int width;
    int height;
    int bytesPerPixel;
};

// The target of a scale: 3 bytes per pixel (blue, green, red), rows as in SourcePixels.
struct TargetPixels {
    std::uint8_t* top;
    std::ptrdiff_t stride;
    int width;
    int height;
};

// Scales source into target. Asks aborted() between rows and returns false as soon as it
// says true; also false when memory runs out. The target is complete only on true.
bool SmoothScale(const SourcePixels& source,
                 const TargetPixels& target,
                 const std::function<bool()>& aborted);

}  // namespace lumacarve::imaging
