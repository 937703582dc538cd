// Smooth scaling of a bitmap into a new DIB section, abortable from any thread.
#include "engine/ORVIMG32.h"
#include "libs/ORVIMG32/DibSections.h"
#include "libs/ORVIMG32/SmoothScaler.h"

#include <atomic>
#include <new>
#include <vector>

#include "libs/shared/Win32Handles.h"
#include "libs/shared/DibInfo.h"

namespace {

using lumacarve::imaging::SourcePixels;

// Every abort moves the generation on; a scale started under an older one stops.
std::atomic<unsigned> abortGeneration{0};

// The bitmap's pixels: read in place for a 24- or 32-bit DIB section, otherwise copied into
// a 32-bit buffer.
bool ReadSource(HBITMAP bitmap, std::vector<std::uint8_t>& copy, SourcePixels& source) {
    // GetObjectW fills the whole DIBSECTION only for a DIB section, so a device-dependent bitmap
    // returns a smaller count and takes the copying path below. The fast path also needs mapped
    // bits, 24 or 32 bits per pixel and no compression.
    DIBSECTION section{};
    const int described = GetObjectW(bitmap, sizeof section, &section);
    if (described == sizeof section && section.dsBm.bmBits &&
        (section.dsBm.bmBitsPixel == 24 || section.dsBm.bmBitsPixel == 32) &&
        section.dsBmih.biCompression == BI_RGB) {
        const int height = section.dsBm.bmHeight;
        const std::ptrdiff_t rowBytes = section.dsBm.bmWidthBytes;
        auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        // A positive biHeight means the rows are stored bottom-up. The source then starts at the
        // last stored row and steps backwards, so its row 0 is the top. For example, height 100
        // and 300 bytes per row give a start at bits + 29700 and a stride of -300.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        source = SourcePixels{bottomUp ? bits + (height - 1) * rowBytes : bits,
                              bottomUp ? -rowBytes : rowBytes, section.dsBm.bmWidth, height,
                              section.dsBm.bmBitsPixel / 8};
        return true;
    }
    BITMAP plain{};
    // A zero from the first GetObjectW means the handle did not describe any object, so the second
    // query is not tried.
    if (!described || !GetObjectW(bitmap, sizeof plain, &plain) || plain.bmWidth < 1 ||
        plain.bmHeight < 1)
        return false;
    BITMAPINFO info = lumacarve::TopDownPixelsInfo(plain.bmWidth, plain.bmHeight);
    // The copy is 32 bits per pixel with no row padding, so a 10 by 5 bitmap takes 200 bytes.
    copy.resize(static_cast<std::size_t>(plain.bmWidth) * plain.bmHeight * 4);
    lumacarve::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    // GetDIBits returns the number of scan lines it copied. Anything short of every row counts as
    // failure.
    if (!dc || GetDIBits(dc.Get(), bitmap, 0, plain.bmHeight, copy.data(), &info, DIB_RGB_COLORS) !=
                   plain.bmHeight)
        return false;
    source = SourcePixels{copy.data(), plain.bmWidth * std::ptrdiff_t{4}, plain.bmWidth,
                          plain.bmHeight, 4};
    return true;
}

HBITMAP Scale(HBITMAP bitmap, int width, int height) {
    // The generation is taken before the source is read. An abort that arrives while the source is
    // still being read therefore also stops this scale.
    const unsigned generation = abortGeneration.load();
    std::vector<std::uint8_t> copy;
    SourcePixels source{};
    if (!bitmap || !ReadSource(bitmap, copy, source))
        return nullptr;
    std::uint8_t* bits = nullptr;
    lumacarve::UniqueBitmap scaled(lumacarve::imaging::CreateWhiteRgbSection(width, height, &bits));
    if (!scaled)
        return nullptr;
    const std::ptrdiff_t rowBytes =
        static_cast<std::ptrdiff_t>(lumacarve::imaging::RgbRowBytes(width));
    // The target starts at the last stored row and uses a negative stride, so its row 0 is the top
    // of the bottom-up section.
    const lumacarve::imaging::TargetPixels target{bits + (height - 1) * rowBytes, -rowBytes, width,
                                                  height};
    const bool done = lumacarve::imaging::SmoothScale(
        source, target, [generation] { return abortGeneration.load() != generation; });
    // Only a completed scale passes the bitmap to the caller through Release. An aborted scale
    // returns null.
    return done ? scaled.Release() : nullptr;
}

}  // namespace

HBITMAP __stdcall SmoothScaleBitmap(HBITMAP bitmap, int width, int height) {
    try {
        // Any exception, such as std::bad_alloc when the copy is resized, becomes a null result at
        // this exported boundary.
        return Scale(bitmap, width, height);
    } catch (...) {
        return nullptr;
    }
}

void __stdcall AbortSmoothScale() {
    // Moving the generation on stops every scale that is already running. Scales started after
    // this call are not affected.
    abortGeneration.fetch_add(1);
}
