// A one-bit greyscale PNG of a picture: black where the machine burned. Plain C++.
#pragma once

#include <string>

#include "libs/Kalvex/DotImage.h"

namespace lumacarve {

// The complete file; empty when the picture cannot be compressed.
std::string EncodePng(const PackedRows& picture);

}  // namespace lumacarve
