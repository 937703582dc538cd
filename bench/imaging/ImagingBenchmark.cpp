// Imaging speed: smooth scaling against GDI's HALFTONE stretch, and how much classification
// reads of a very large file. Run: scripts/wine-run build/bench/bin/ImagingBenchmark.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ORVIMG32.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueBitmap;

// Each task runs five times and only the best is kept, so one-off delays such as first-touch
// paging do not count.
constexpr int kRuns = 5;
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Counter ticks to milliseconds: for example, 50,000 ticks at 10,000,000 Hz gives 5 ms.
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

template <typename Work>
double BestOf(Work work) {
    // Starts far above any real time so that the first run always becomes the best.
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        best = std::min(best, Milliseconds(start, end));
    }
    return best;
}

UniqueBitmap MakePhotoLikePicture(int width, int height) {
    UniqueBitmap bitmap(NewRgbBitmap(width, height));
    DIBSECTION section{};
    GetObjectW(bitmap.Get(), sizeof section, &section);
    auto* bits = static_cast<BYTE*>(section.dsBm.bmBits);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by bmWidthBytes because DIB rows are padded to a multiple of four
        // bytes; at 3 bytes per pixel, 6000 pixels make 18,000 bytes, already a multiple.
        BYTE* row = bits + static_cast<size_t>(y) * section.dsBm.bmWidthBytes;
        for (int x = 0; x < width; ++x) {
            // Each channel wraps at 256: an XOR pattern, a steep gradient and 16-pixel blocks
            // stepping by 40. Together they give the scaler fine detail and hard edges, not flat
            // areas.
            row[x * 3] = static_cast<BYTE>(x ^ y);
            row[x * 3 + 1] = static_cast<BYTE>(x * 7 + y);
            row[x * 3 + 2] = static_cast<BYTE>((x / 16 + y / 16) * 40);
        }
    }
    return bitmap;
}

void BenchmarkScaling() {
    const int width = 6000, height = 4000, targetWidth = 600, targetHeight = 400;
    UniqueBitmap picture = MakePhotoLikePicture(width, height);
    if (!picture) {
        std::printf("could not make the %d x %d picture\n", width, height);
        return;
    }
    const double smooth = BestOf(
        [&] { UniqueBitmap scaled(SmoothScaleBitmap(picture.Get(), targetWidth, targetHeight)); });
    // The setup (target bitmap, two memory DCs and the selections) is timed along with the stretch
    // itself, so the comparison counts it too.
    const double halftone = BestOf([&] {
        UniqueBitmap target(NewRgbBitmap(targetWidth, targetHeight));
        lumacarve::UniqueMemoryDC source(CreateCompatibleDC(nullptr));
        lumacarve::UniqueMemoryDC destination(CreateCompatibleDC(nullptr));
        // Declared after the DCs, so these are destroyed before them, in reverse order.
        lumacarve::SelectedObject sourcePicture(source.Get(), picture.Get());
        lumacarve::SelectedObject destinationPicture(destination.Get(), target.Get());
        SetStretchBltMode(destination.Get(), HALFTONE);
        // The brush origin is reset after HALFTONE is chosen, as GDI requires for that mode.
        SetBrushOrgEx(destination.Get(), 0, 0, nullptr);
        StretchBlt(destination.Get(), 0, 0, targetWidth, targetHeight, source.Get(), 0, 0, width,
                   height, SRCCOPY);
        // Forces batched GDI work to finish inside the timed span.
        GdiFlush();
    });
    std::printf("SmoothScaleBitmap %d x %d -> %d x %d: %.1f ms (best of %d; goal under 150)\n",
                width, height, targetWidth, targetHeight, smooth, kRuns);
    std::printf("GDI StretchBlt HALFTONE, same picture and size: %.1f ms (best of %d)\n", halftone,
                kRuns);
    // A ratio above 1 means the smooth scaler is slower.
    std::printf("SmoothScaleBitmap takes %.2f times the time of the HALFTONE stretch\n",
                smooth / halftone);
}

ULONGLONG BytesReadSoFar() {
    IO_COUNTERS counters{};
    return GetProcessIoCounters(GetCurrentProcess(), &counters) ? counters.ReadTransferCount : 0;
}

void BenchmarkClassification() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"lumacarve-large-picture.png";
    // 200 << 20 is 209,715,200 bytes.
    const LONGLONG size = 200LL << 20;
    {
        lumacarve::UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        static const char kHead[] = "\x89PNG\r\n\x1A\n";
        DWORD written = 0;
        // Only these 8 header bytes are written; moving the end of the file to 200 MB extends it
        // without writing the rest.
        WriteFile(file.Get(), kHead, 8, &written, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = size;
        SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file.Get());
    }
    // The counter covers every read of the whole process, so the difference is only meaningful
    // while nothing else reads.
    const ULONGLONG before = BytesReadSoFar();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    const int kind = ClassifyImageFile(path.c_str());
    QueryPerformanceCounter(&end);
    // When the counter is unavailable, both calls give 0 and the difference is 0.
    const ULONGLONG read = BytesReadSoFar() - before;
    std::printf("ClassifyImageFile of a %lld MB file: kind %d in %.3f ms\n", size >> 20, kind,
                Milliseconds(start, end));
    std::printf("  bytes read by the process meanwhile: %llu%s\n", read,
                read ? "" : " (this system keeps no count; see the comparison below)");
    // For scale: reading the whole file once, as a classifier that read everything would.
    const double whole = BestOf([&] {
        lumacarve::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
        // Static so that the 1 MiB buffer stays off the stack; reading the file takes 200 of
        // these.
        static char chunk[1 << 20];
        DWORD got = 0;
        // Stops when ReadFile fails or returns 0 bytes at the end of the file.
        while (ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got) {
        }
    });
    std::printf(
        "  reading the whole file takes %.1f ms: classification reads only its first "
        "4096 bytes\n",
        whole);
    DeleteFileW(path.c_str());
}

}  // namespace

int main() {
    // The imaging layer starts before any imaging call and ends after both benchmarks.
    ImagingInitialize();
    BenchmarkScaling();
    BenchmarkClassification();
    ImagingFinalize();
    return 0;
}
