// The rectangle in which a metafile's frame fills a bitmap exactly.
#include "engine/Metafixa.h"

#include <mutex>

#include "libs/shared/Win32Handles.h"
#include "libs/shared/DibInfo.h"

namespace {

constexpr int kProbePixels = 64;
constexpr int kProbeSpace = kProbePixels + 8;

// How many pixels past the right and bottom edges of the rectangle the system's playback
// paints a drawing that fills its frame: Windows includes the edge pixels of the rectangle,
// Wine does not. Measured once, on a small metafile of our own.
int MeasurePlaybackSpill() {
    const RECT frame{0, 0, 1000, 1000};
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!recorder)
        return 0;
    SetMapMode(recorder, MM_HIMETRIC);
    SelectObject(recorder, GetStockObject(NULL_PEN));
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    Rectangle(recorder, 0, 0, frame.right + 1, -frame.bottom - 1);
    lumacarve::UniqueEnhMetafile probe(CloseEnhMetaFile(recorder));

    BITMAPINFO info = lumacarve::TopDownPixelsInfo(kProbeSpace, kProbeSpace);
    void* bits = nullptr;
    lumacarve::UniqueBitmap bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    lumacarve::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!probe || !bitmap || !bits || !dc)
        return 0;
    lumacarve::SelectedObject selected(dc.Get(), bitmap.Get());
    const RECT space{0, 0, kProbeSpace, kProbeSpace};
    FillRect(dc.Get(), &space, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const RECT target{0, 0, kProbePixels, kProbePixels};
    PlayEnhMetaFile(dc.Get(), probe.Get(), &target);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    const int row = kProbePixels / 2;
    int spill = 0;
    while (spill < kProbeSpace - kProbePixels &&
           (pixels[row * kProbeSpace + kProbePixels + spill] & 0xFFFFFF) == 0)
        ++spill;
    return spill;
}

int PlaybackSpill() {
    static std::once_flag measured;
    static int spill = 0;
    std::call_once(measured, [] { spill = MeasurePlaybackSpill(); });
    return spill;
}

}  // namespace

BOOL __stdcall MetafileFitRect(RECT* rect, HENHMETAFILE metafile, int width, int height) {
    if (!rect)
        return FALSE;
    *rect = RECT{0, 0, width, height};
    ENHMETAHEADER header{};
    if (!metafile || width < 1 || height < 1 ||
        GetEnhMetaFileHeader(metafile, sizeof header, &header) < sizeof header ||
        header.rclFrame.right <= header.rclFrame.left ||
        header.rclFrame.bottom <= header.rclFrame.top)
        return FALSE;
    try {
        // Playback maps the frame, not the bounds, onto the rectangle: a drawing that starts
        // inside its frame keeps its place. Only the edge the system adds is taken back.
        const int spill = PlaybackSpill();
        rect->right -= spill;
        rect->bottom -= spill;
    } catch (...) {
    }
    return TRUE;
}
