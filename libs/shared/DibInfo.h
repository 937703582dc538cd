// The header of the 32-bit top-down DIBs the libraries read and write pixel by pixel.
#pragma once

#include <windows.h>

namespace lumacarve {

// One 32-bit pixel per value, first row on top.
inline BITMAPINFO TopDownPixelsInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace lumacarve
