// Raster pictures through GDI+'s flat interface, flattened onto white.
#include "engine/ORVIMG32.h"
#include "libs/ORVIMG32/DibSections.h"

#include <gdiplus.h>

namespace {

namespace gp = Gdiplus::DllExports;

// Owns one GDI+ bitmap loaded from a file, null when loading failed, and disposes it once; copying
// is deleted so that no two owners dispose it.
class GdiplusBitmap {
  public:
    explicit GdiplusBitmap(const wchar_t* path) {
        if (gp::GdipCreateBitmapFromFile(path, &bitmap_) != Gdiplus::Ok)
            bitmap_ = nullptr;
    }
    GdiplusBitmap(const GdiplusBitmap&) = delete;
    GdiplusBitmap& operator=(const GdiplusBitmap&) = delete;
    ~GdiplusBitmap() {
        if (bitmap_)
            gp::GdipDisposeImage(bitmap_);
    }
    Gdiplus::GpBitmap* Get() const { return bitmap_; }

  private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};

// Transparent pixels must come out white: white is what the laser leaves alone.
void CompositeOnWhite(const Gdiplus::BitmapData& argb, std::uint8_t* bits, std::size_t rowBytes) {
    const int height = static_cast<int>(argb.Height);
    for (int y = 0; y < height; ++y) {
        // Source rows run top-down in 4-byte BGRA, while target rows run bottom-up in 3-byte BGR.
        const auto* source = static_cast<const std::uint8_t*>(argb.Scan0) + y * argb.Stride;
        std::uint8_t* target = bits + (height - 1 - y) * rowBytes;  // bottom-up
        for (UINT x = 0; x < argb.Width; ++x, source += 4, target += 3) {
            const unsigned alpha = source[3];
            // Blends each channel over white with rounding: alpha 128 over black gives (0 + 255 x
            // 127 + 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
            for (int c = 0; c < 3; ++c)
                target[c] = static_cast<std::uint8_t>(
                    (source[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
}

HBITMAP LoadRaster(const wchar_t* path) {
    GdiplusBitmap picture(path);
    UINT width = 0;
    UINT height = 0;
    // The caps keep width x 4, the ARGB row bytes, within a positive int.
    if (!picture.Get() || gp::GdipGetImageWidth(picture.Get(), &width) != Gdiplus::Ok ||
        gp::GdipGetImageHeight(picture.Get(), &height) != Gdiplus::Ok || width < 1 || height < 1 ||
        width > 0x7FFF'FFFF / 4 || height > 0x7FFF'FFFF / 4)
        return nullptr;
    Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    // Locking in 32bpp ARGB converts any source format to the one layout CompositeOnWhite reads.
    if (gp::GdipBitmapLockBits(picture.Get(), &whole, Gdiplus::ImageLockModeRead,
                               PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return nullptr;
    std::uint8_t* bits = nullptr;
    HBITMAP bitmap = lumacarve::imaging::CreateWhiteRgbSection(static_cast<int>(width),
                                                               static_cast<int>(height), &bits);
    if (bitmap)
        CompositeOnWhite(data, bits, lumacarve::imaging::RgbRowBytes(static_cast<int>(width)));
    // Unlocks on both paths; if the section could not be made, null is returned.
    gp::GdipBitmapUnlockBits(picture.Get(), &data);
    return bitmap;
}

}  // namespace

HBITMAP __stdcall LoadRasterImage(const wchar_t* path) {
    // Null or empty paths never reach GDI+; exceptions become null.
    if (!path || !*path)
        return nullptr;
    try {
        return LoadRaster(path);
    } catch (...) {
        return nullptr;
    }
}
