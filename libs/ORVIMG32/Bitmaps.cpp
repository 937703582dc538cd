// New bitmaps for the job: the one-bit dot image and the 24-bit band.
#include "engine/ORVIMG32.h"
#include "libs/ORVIMG32/DibSections.h"

#include <cstring>

namespace lumacarve::imaging {

// On any failure, bits stays null and nothing is left allocated. A section created without pixels
// is deleted before null is returned.
HBITMAP CreateWhiteRgbSection(int width, int height, std::uint8_t** bits) {
    *bits = nullptr;
    if (width < 1 || height < 1)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    // Every byte, row padding included, is set to 0xFF, so all pixels start white. Rows are
    // RgbRowBytes(width) long: a width of 5 has 15 bytes of colour, rounded up to 16.
    std::memset(pixels, 0xFF, RgbRowBytes(width) * static_cast<std::size_t>(height));
    *bits = static_cast<std::uint8_t*>(pixels);
    return bitmap;
}

}  // namespace lumacarve::imaging

HBITMAP __stdcall NewRgbBitmap(int width, int height) {
    std::uint8_t* bits = nullptr;
    // Only the handle reaches the caller; the pixel pointer is dropped.
    return lumacarve::imaging::CreateWhiteRgbSection(width, height, &bits);
}

HBITMAP __stdcall NewMonoBitmap(int width, int height) {
    if (width < 1 || height < 1)
        return nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    // Colour 0 stays zero, which is black, and colour 1 is white, so a set bit is a white dot.
    info.colours[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    // Rows of a one-bit DIB are padded to 32 bits, so a width of 33 needs 8 bytes per row. Setting
    // every bit makes the whole image white.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    std::memset(pixels, 0xFF, rowBytes * static_cast<std::size_t>(height));
    return bitmap;
}
