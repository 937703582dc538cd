// Engine speed: a bed-sized layer taken, traced and written to an engrave file; a large
// HPGL plot read and previewed; engine calls while the virtual machine works.
#include <windows.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Gravora.h"
#include "libs/Gravora/EngraveFile.h"
#include "libs/Kalvex/OutlineTracer.h"

using namespace lumacarve;
using Clock = std::chrono::steady_clock;

namespace {

// Milliseconds elapsed since the given point, as a fraction.
double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A 300 x 200 mm layer at 1000 steps per inch: rings, bars and a grid of small squares.
std::vector<uint8_t> BedLayer(int32_t width, int32_t height) {
    // Dots are packed eight to a byte, the first dot in the high bit: dot x sits in byte x/8 under
    // mask 0x80 >> (x % 8). Rows are stored bottom-up, so y = 0 is the last row in memory. The
    // buffer starts as 0xFF, and a cleared bit marks a dot.
    const int32_t rowBytes = DotRowBytes(width);
    std::vector<uint8_t> dots(static_cast<size_t>(rowBytes) * height, 0xFF);
    auto set = [&](int32_t x, int32_t y) {
        dots[static_cast<size_t>(height - 1 - y) * rowBytes + x / 8] &=
            static_cast<uint8_t>(~(0x80 >> (x % 8)));
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Rings centre on a third of the width and half the height: r mod 400 below 60, out to
            // r 3000, gives eight bands 60 dots wide (0–60, 400–460, … 2800–2860).
            const double dx = x - width / 3.0, dy = y - height / 2.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            const bool ring = std::fmod(r, 400) < 60 && r < 3000;
            // The right third is split into 200-row bands that repeat every 600 rows: a solid bar,
            // then squares 150 dots wide and 120 rows high on every other 150 columns, then an
            // empty band.
            const bool bar = x > width * 2 / 3 && (y / 200) % 3 == 0;
            const bool square = x > width * 2 / 3 && (y / 200) % 3 == 1 && (x / 150) % 2 == 0 &&
                                (y % 200) < 120;
            if (ring || bar || square)
                set(x, y);
        }
    return dots;
}

void BedSizedLayer() {
    // 300 mm / 25.4 × 1000 = 11811 dots and 200 mm gives 7874; each row needs at least 1477 bytes,
    // so the layer is at least about 11.6 MB.
    const int32_t width = 11811, height = 7874;
    const std::vector<uint8_t> dots = BedLayer(width, height);
    std::printf("bed-sized layer: %d x %d dots, %.1f MB\n", width, height, dots.size() / 1e6);

    // Through the engine as the job thread hands it over, with an engrave file: command 16
    // writes the file (no machine is connected here, so the job is then held and dropped).
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"lumacarve-bench.egv";
    BandHeader header{width, height, 1, 0};
    auto start = Clock::now();
    SetEngineParam(36, 1);
    SetEngineParam(6, 1);
    // The engine gets a pointer into path, so path must stay alive until the job has ended.
    SetEngineParam(29, reinterpret_cast<intptr_t>(path.c_str()));
    // The pointer returned for command 30 is where the layer's bytes are copied; when it is null
    // the bench stops here.
    auto* buffer = reinterpret_cast<uint8_t*>(SetEngineParam(30, reinterpret_cast<intptr_t>(&header)));
    if (!buffer)
        return;
    std::memcpy(buffer, dots.data(), dots.size());
    SetEngineParam(25, reinterpret_cast<intptr_t>(&header));
    // This figure covers commands 36, 6, 29 and 30, the copy in, and command 25.
    const double taken = Ms(start);
    SetEngineParam(16, 0);
    // Measured from the same start, so it includes the time already taken.
    const double takenAndWritten = Ms(start);
    SetEngineParam(38, 0);
    WIN32_FILE_ATTRIBUTE_DATA written{};
    // The size is read before the file is deleted; if the file was never written, written stays
    // zeroed and 0.00 MB is shown.
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &written);
    DeleteFileW(path.c_str());
    std::printf("  taken by the engine (commands 30, 25, with the copy in): %.1f ms\n", taken);
    std::printf("  and written to an engrave file (command 16): %.1f ms in all (%.2f MB)\n",
                takenAndWritten, written.nFileSizeLow / 1e6);

    // What the machine's thread does with it in mode 1.
    start = Clock::now();
    const auto paths = TraceOutlines(DotView(dots.data(), width, height));
    // The pitch of 0.0254 mm is a thousandth of an inch, matching the layer's 1000 dots per inch;
    // the trace time covers both tracing and planning.
    const CutPlan plan = PlanCut(paths, 0.0254, 0.0254, 0.1);
    const double traced = Ms(start);
    std::printf("  traced as mode 1: %.1f ms (%zu paths, %.0f mm cut)\n", traced, paths.size(),
                plan.cutMm);
    std::printf("  taken, traced and written: %.1f ms\n", takenAndWritten + traced);

    MachineLayer layer;
    layer.mode = 1;
    layer.width = width;
    layer.height = height;
    layer.pitchXmm = layer.pitchYmm = 0.0254;
    // The dots are copied into the layer before the clock starts, so the encode time below
    // excludes the copy.
    layer.dots = dots;
    start = Clock::now();
    const std::string file = EncodeEngraveFile({layer});
    std::printf("  engrave file encoded alone: %.1f ms (%.2f MB)\n", Ms(start), file.size() / 1e6);

    start = Clock::now();
    // compressBound gives the worst-case size; compress2 then shrinks packedSize to the real one.
    // At Z_BEST_SPEED this is a baseline for the encoder's own time.
    uLongf packedSize = compressBound(static_cast<uLong>(dots.size()));
    std::vector<Bytef> packed(packedSize);
    compress2(packed.data(), &packedSize, dots.data(), static_cast<uLong>(dots.size()),
              Z_BEST_SPEED);
    std::printf("  the same bytes only compressed: %.1f ms (%.2f MB)\n", Ms(start),
                packedSize / 1e6);
}

// 100,000 segments as one long polyline, or as separate strokes each with its own pen-up
// move.
std::string PlotText(bool separate) {
    // IN initialises and SP1 selects pen 1; the polyline form lifts the pen to the origin and then
    // puts it down for every point that follows.
    std::string text = separate ? "IN;SP1;" : "IN;SP1;PU0,0;PD";
    for (int i = 0; i < 100000; ++i) {
        // Example: i = 1000 gives x = 37000 % 12000 = 1000 and y = 91000 % 8400 = 7000; as a
        // separate stroke it runs to (1350, 7170).
        const int x = (i * 37) % 12000, y = (i * 91) % 8400;
        if (separate)
            text += "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD" +
                    std::to_string((x + 350) % 12000) + "," + std::to_string((y + 170) % 8400) +
                    ";";
        else
            text += std::to_string(x) + "," + std::to_string(y) + (i + 1 < 100000 ? "," : ";");
    }
    return text;
}

void LargePlot(bool separate) {
    const std::string text = PlotText(separate);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"lumacarve-bench.plt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);

    // The clock starts after the file is written, so only size reading and preview rendering are
    // timed.
    const auto start = Clock::now();
    int32_t size[2] = {};
    HpglPixelSize(size, path.c_str());
    HBITMAP preview = RenderHpglPreview(path.c_str(), size, 1000, 700);
    std::printf("HPGL of 100,000 segments %s (%.1f MB): size and 1000 x 700 preview in %.1f ms\n",
                separate ? "as separate strokes" : "in one polyline", text.size() / 1e6,
                Ms(start));
    DeleteObject(preview);
    DeleteFileW(path.c_str());
}

void CallsWhileTheMachineWorks() {
    *static_cast<double*>(GetEngineSetting(ItemSpeedUp)) = 5;
    SetEngineParam(1, reinterpret_cast<intptr_t>(GetDesktopWindow()));
    // Waits at most 200 × 10 ms = 2 s for a non-zero param 0, and goes on either way.
    for (int i = 0; i < 200 && !GetEngineParam(0); ++i)
        Sleep(10);
    const int32_t width = 2000, height = 2000;
    // Filling with 0x55 clears every second bit of each byte, so every second dot in each row is
    // set.
    std::vector<uint8_t> dots(static_cast<size_t>(DotRowBytes(width)) * height, 0x55);
    BandHeader header{width, height, 1, 0};
    SetEngineParam(37, 1);
    SetEngineParam(6, 1);
    auto* buffer = reinterpret_cast<uint8_t*>(SetEngineParam(30, reinterpret_cast<intptr_t>(&header)));
    std::memcpy(buffer, dots.data(), dots.size());
    SetEngineParam(25, reinterpret_cast<intptr_t>(&header));
    SetEngineParam(16, 0);  // the machine now traces a layer full of separate dots
    std::vector<double> times;
    // Each sample times two reads; every 1000th sample, 20 in all, also includes command 17.
    for (int i = 0; i < 20000; ++i) {
        const auto start = Clock::now();
        GetEngineParam(2);
        GetEngineParam(20);
        if (i % 1000 == 0)
            SetEngineParam(17, 0);
        times.push_back(Ms(start));
    }
    SetEngineParam(18, 0);
    std::sort(times.begin(), times.end());
    // After sorting the 20,000 samples, the median is index 10,000, the 99.9th percentile index
    // 19,980, and the slowest the last.
    std::printf("engine calls while the machine works (20,000): median %.4f ms, 99.9th %.3f ms, "
                "slowest %.3f ms\n",
                times[times.size() / 2], times[times.size() * 999 / 1000], times.back());
}

}  // namespace

int main() {
    BedSizedLayer();
    LargePlot(false);
    LargePlot(true);
    // Runs last, after the timings that need no machine.
    CallsWhileTheMachineWorks();
    return 0;
}
