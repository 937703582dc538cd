// Previews for the work area and HPGL jobs. No exception leaves these.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"
#include "libs/Gravora/HpglFile.h"
#include "libs/Gravora/PlotRender.h"
#include "libs/Kalvex/DotImage.h"
#include "libs/shared/DibInfo.h"

using namespace lumacarve;

namespace {

// A preview larger than this on either side is refused.
constexpr int32_t MaxPreviewSide = 20000;

// Both sides must be from 1 to MaxPreviewSide, which keeps zero or negative sizes out of GDI calls
// and caps the pixel buffers at 20000 x 20000 entries.
bool PreviewSizeSound(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= MaxPreviewSide && height <= MaxPreviewSide;
}

// 32-bit pixels of a bitmap, top row first.
bool ReadPixels(HBITMAP bitmap, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
    BITMAP description;
    if (GetObjectW(bitmap, sizeof description, &description) != sizeof description)
        return false;
    width = description.bmWidth;
    // bmHeight is negative for a top-down section, so its magnitude is taken before the size is
    // checked.
    height = std::abs(description.bmHeight);
    if (!PreviewSizeSound(width, height))
        return false;
    BITMAPINFO info = lumacarve::TopDownPixelsInfo(width, height);
    pixels.resize(static_cast<size_t>(width) * height);
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    // GetDIBits returns the number of rows copied, so anything short of every row counts as
    // failure.
    return dc && GetDIBits(dc.Get(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) ==
                     height;
}

HBITMAP SectionFromPixels(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    BITMAPINFO info = lumacarve::TopDownPixelsInfo(width, height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The copy fills the section only because pixels.size() equals width x height; turning swaps
    // the sides but keeps their product.
    if (section)
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    return section;
}

}  // namespace

BOOL __stdcall HpglPixelSize(int32_t* sizePixels, const wchar_t* path) {
    try {
        if (!sizePixels)
            return FALSE;
        // Both outputs are zeroed first, so a caller sees 0 x 0 whenever a later step fails.
        sizePixels[0] = sizePixels[1] = 0;
        const auto plot = LoadHpglFile(path);
        if (!plot)
            return FALSE;
        PlotSizeInUnits(*plot, sizePixels);
        // A plot whose extent is empty in either direction reports failure, even though the size
        // was written.
        return sizePixels[0] > 0 && sizePixels[1] > 0;
    } catch (...) {
        return FALSE;
    }
}

// The second parameter is accepted but never read.
HBITMAP __stdcall RenderHpglPreview(const wchar_t* path, const int32_t*, int32_t width,
                                    int32_t height) {
    try {
        if (!PreviewSizeSound(width, height))
            return nullptr;
        const auto plot = LoadHpglFile(path);
        if (!plot)
            return nullptr;
        void* bits = nullptr;
        // The caller takes ownership of the 24-bit section through Release; the pixel pointer is
        // not needed here.
        return DrawPlot(*plot, width, height, 24, &bits).Release();
    } catch (...) {
        return nullptr;
    }
}

HBITMAP __stdcall RenderPreviewBitmap(const wchar_t* path, int32_t width, int32_t height) {
    try {
        if (!path || !PreviewSizeSound(width, height))
            return nullptr;
        // Both handles sit in owning wrappers, so each early return frees whatever was made.
        UniqueEnhMetafile metafile(GetEnhMetaFileW(path));
        UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
        if (!metafile || !dc)
            return nullptr;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A positive height makes the section bottom-up, as GDI draws into it.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        UniqueBitmap bitmap(
            CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap)
            return nullptr;
        {
            SelectedObject selected(dc.Get(), bitmap.Get());
            // The section is painted white first because PlayEnhMetaFile draws only what the
            // metafile records, stretched to frame.
            PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
            const RECT frame{0, 0, width, height};
            PlayEnhMetaFile(dc.Get(), metafile.Get(), &frame);
            // GdiFlush makes pending drawing reach the bits before the block ends and the bitmap
            // is deselected for handing out.
            GdiFlush();
        }
        return bitmap.Release();
    } catch (...) {
        return nullptr;
    }
}

HBITMAP __stdcall OrientPreviewBitmap(HBITMAP bitmap) {
    try {
        if (!bitmap)
            return nullptr;
        const SettingsBlock& block = TheEngine().settings.Block();
        // Orientation is clamped to the four turns TurnPoint knows, whatever value the settings
        // block holds.
        const int orientation = std::clamp(block.orientation, 0, 3);
        const bool mirror = block.mirror != 0;
        // With nothing to turn, the same handle comes back; otherwise a new section is returned
        // and the input handle is not freed here.
        if (orientation == 0 && !mirror)
            return bitmap;
        int32_t width = 0, height = 0;
        std::vector<uint32_t> pixels;
        if (!ReadPixels(bitmap, width, height, pixels))
            return nullptr;
        const bool quarter = TurnsQuarter(orientation);
        // A quarter turn swaps the sides, so a 300 x 200 preview becomes 200 x 300 and each row of
        // turned is turnedWidth long.
        const int32_t turnedWidth = quarter ? height : width;
        std::vector<uint32_t> turned(pixels.size());
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Each source pixel is scattered to its turned place; TurnPoint maps the grid
                // one-to-one, so every entry of turned is written exactly once.
                const Turned to = TurnPoint(x, y, width, height, orientation, mirror);
                turned[static_cast<size_t>(to.y) * turnedWidth + to.x] =
                    pixels[static_cast<size_t>(y) * width + x];
            }
        return SectionFromPixels(turnedWidth, quarter ? width : height, turned);
    } catch (...) {
        return nullptr;
    }
}
