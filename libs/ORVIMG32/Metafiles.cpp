// Metafile size, opening and thumbnails.
#include "engine/ORVIMG32.h"
#include "libs/ORVIMG32/DibSections.h"

#include <algorithm>
#include <cmath>

#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueBitmap;
using lumacarve::UniqueEnhMetafile;
using lumacarve::UniqueMemoryDC;

// The header of a usable metafile: one that GDI accepts and whose frame has an area.
bool ReadUsableHeader(HENHMETAFILE metafile, ENHMETAHEADER& header) {
    // Rejects a null handle, a short or failed header read, a wrong signature and an empty or
    // inverted frame; the positive frame keeps FitFrameInto from dividing by zero.
    return metafile && GetEnhMetaFileHeader(metafile, sizeof header, &header) >= sizeof header &&
           header.dSignature == ENHMETA_SIGNATURE && header.rclFrame.right > header.rclFrame.left &&
           header.rclFrame.bottom > header.rclFrame.top;
}

// Null or empty paths never reach GDI; a handle that fails the checks is released here, so callers
// get either a usable metafile or an empty one.
UniqueEnhMetafile OpenUsableMetafile(const wchar_t* path, ENHMETAHEADER& header) {
    if (!path || !*path)
        return UniqueEnhMetafile();
    UniqueEnhMetafile metafile(GetEnhMetaFileW(path));
    if (!ReadUsableHeader(metafile.Get(), header))
        metafile.Reset();
    return metafile;
}

// The largest rectangle of the frame's proportions inside width x height, centred.
RECT FitFrameInto(const RECTL& frame, int width, int height) {
    const double frameWidth = frame.right - frame.left;
    const double frameHeight = frame.bottom - frame.top;
    // Example: a frame of 2000 x 1000 fitted into 100 x 100 gives scale min(0.05, 0.1) = 0.05, a
    // 100 x 50 fit and top 25, so the result is {0, 25, 100, 75}.
    const double scale = std::min(width / frameWidth, height / frameHeight);
    // At least one pixel, so a very thin frame still draws.
    const int fittedWidth = std::max(1, static_cast<int>(std::lround(frameWidth * scale)));
    const int fittedHeight = std::max(1, static_cast<int>(std::lround(frameHeight * scale)));
    const int left = (width - fittedWidth) / 2;
    const int top = (height - fittedHeight) / 2;
    return RECT{left, top, left + fittedWidth, top + fittedHeight};
}

HBITMAP RenderThumb(const wchar_t* path, int width, int height) {
    ENHMETAHEADER header{};
    UniqueEnhMetafile metafile = OpenUsableMetafile(path, header);
    if (!metafile)
        return nullptr;
    std::uint8_t* bits = nullptr;
    // A white background: whatever the metafile leaves undrawn stays white.
    UniqueBitmap bitmap(lumacarve::imaging::CreateWhiteRgbSection(width, height, &bits));
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        return nullptr;
    {
        // The block ends the selection before Release hands the bitmap to the caller.
        lumacarve::SelectedObject selected(dc.Get(), bitmap.Get());
        const RECT target = FitFrameInto(header.rclFrame, width, height);
        PlayEnhMetaFile(dc.Get(), metafile.Get(), &target);
        // Completes batched GDI drawing before the bitmap leaves this function.
        GdiFlush();
    }
    return bitmap.Release();
}

}  // namespace

// Reports the frame's size, which GDI keeps in hundredths of a millimetre; the size is zeroed
// first, so it reads 0 x 0 on any failure.
BOOL __stdcall MetafileSizeMm(SIZE* size, const wchar_t* path) {
    if (!size)
        return FALSE;
    *size = SIZE{0, 0};
    ENHMETAHEADER header{};
    if (!OpenUsableMetafile(path, header))
        return FALSE;
    *size = SIZE{header.rclFrame.right - header.rclFrame.left,
                 header.rclFrame.bottom - header.rclFrame.top};
    return TRUE;
}

HENHMETAFILE __stdcall OpenMetafile(const wchar_t* path) {
    ENHMETAHEADER header{};
    // The header is needed only for the checks; ownership of the handle passes to the caller.
    return OpenUsableMetafile(path, header).Release();
}

HBITMAP __stdcall RenderMetafileThumb(const wchar_t* path, int width, int height, int) {
    try {
        return RenderThumb(path, width, height);
    } catch (...) {
        return nullptr;
    }
}
