/*
 * Scales a BGR or BGRA picture into a BGR target in two separable passes, driven by precomputed
 * tables for columns and for rows. MakeContributions gives each target index its source indices
 * and integer weights summing to kWeightOne. ScaleRow applies the column table to one source row,
 * yielding 8.8 fixed-point values. SmoothScale weights those rows with the row table and rounds
 * back to bytes. A source row is scaled horizontally at most once, then cached for every target
 * row that uses it. The fourth byte of a 4-byte pixel is never read.
 */
#include "libs/ORVIMG32/SmoothScaler.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace lumacarve::imaging {
namespace {

// 14-bit weights keep every sum inside 32 bits: a vertical sum tops out at 65280 x 16384, about
// 1.07e9.
constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kAbortCheckRows = 16;

// For every target index, the source indices that contribute and their weights (summing to
// kWeightOne).
struct Contributions {
    std::vector<int> first;  // index into sources/weights where target i starts
    std::vector<int> count;
    std::vector<int> sources;
    std::vector<int> weights;
};

void AddNormalised(Contributions& table, const std::vector<std::pair<int, double>>& taps) {
    double total = 0;
    for (const auto& tap : taps)
        total += tap.second;
    table.first.push_back(static_cast<int>(table.sources.size()));
    table.count.push_back(static_cast<int>(taps.size()));
    // Rounding the running total keeps every weight non-negative and the sum exact.
    double running = 0;
    int given = 0;
    for (const auto& tap : taps) {
        running += tap.second;
        // Example: three equal taps reach 5461, 10923 and 16384, giving weights 5461, 5462 and
        // 5461.
        const int reached = static_cast<int>(std::lround(running / total * kWeightOne));
        table.sources.push_back(tap.first);
        table.weights.push_back(reached - given);
        given = reached;
    }
}

Contributions MakeContributions(int sourceSize, int targetSize) {
    Contributions table;
    // Above 1 the picture shrinks; at or below 1 it enlarges or is copied.
    const double scale = static_cast<double>(sourceSize) / targetSize;
    std::vector<std::pair<int, double>> taps;
    for (int i = 0; i < targetSize; ++i) {
        taps.clear();
        if (scale > 1.0) {
            // Each target pixel averages the source area it covers.
            const double from = i * scale;
            // Example, 5 to 2: target 0 covers 0 to 2.5 with taps 0:1, 1:1 and 2:0.5; target 1
            // takes 2:0.5, 3:1 and 4:1.
            const double to = from + scale;
            for (int s = static_cast<int>(from); s < sourceSize && s < to; ++s) {
                const double overlap = std::min<double>(s + 1, to) - std::max<double>(s, from);
                // Drops slivers that floating-point error leaves at exact boundaries.
                if (overlap > 1e-9)
                    taps.emplace_back(s, overlap);
            }
        } else {
            // Pixel centres are aligned and clamped, so edges repeat: 2 to 4 gives centres -0.25
            // (clamped to 0), 0.25, 0.75 and 1.25 (clamped to 1); at scale 1 each target copies
            // one source.
            const double centre =
                std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
            const int left = static_cast<int>(centre);
            const double fraction = centre - left;
            taps.emplace_back(left, 1.0 - fraction);
            if (left + 1 < sourceSize && fraction > 1e-9)
                taps.emplace_back(left + 1, fraction);
        }
        AddNormalised(table, taps);
    }
    return table;
}

// One source row scaled horizontally into 8.8 fixed-point channel values.
void ScaleRow(const std::uint8_t* row,
              int bytesPerPixel,
              const Contributions& columns,
              std::uint16_t* out) {
    const int width = static_cast<int>(columns.first.size());
    for (int x = 0; x < width; ++x) {
        const int first = columns.first[x];
        const int end = first + columns.count[x];
        std::uint32_t blue = 0, green = 0, red = 0;
        for (int k = first; k < end; ++k) {
            const std::uint8_t* pixel = row + columns.sources[k] * bytesPerPixel;
            const std::uint32_t weight = static_cast<std::uint32_t>(columns.weights[k]);
            blue += pixel[0] * weight;
            green += pixel[1] * weight;
            red += pixel[2] * weight;
        }
        constexpr int kShift = kWeightBits - 8;
        constexpr std::uint32_t kHalf = 1u << (kShift - 1);
        // The weights total 2^14, so shifting by 6 with rounding leaves the channel times 256, the
        // 8.8 value.
        out[0] = static_cast<std::uint16_t>((blue + kHalf) >> kShift);
        out[1] = static_cast<std::uint16_t>((green + kHalf) >> kShift);
        out[2] = static_cast<std::uint16_t>((red + kHalf) >> kShift);
        out += 3;
    }
}

}  // namespace

bool SmoothScale(const SourcePixels& source,
                 const TargetPixels& target,
                 const std::function<bool()>& aborted) {
    // Empty sizes and pixel widths other than 3 or 4 are refused before any allocation.
    if (source.width < 1 || source.height < 1 || target.width < 1 || target.height < 1 ||
        (source.bytesPerPixel != 3 && source.bytesPerPixel != 4))
        return false;
    try {
        const Contributions columns = MakeContributions(source.width, target.width);
        const Contributions rows = MakeContributions(source.height, target.height);
        const std::size_t channels = static_cast<std::size_t>(target.width) * 3;
        // Only the source rows some target row uses are scaled horizontally, once each.
        std::vector<std::uint16_t> scaledRows(channels * source.height);
        // The cache has room for every source row, and done marks which rows are filled.
        std::vector<bool> done(source.height, false);
        std::vector<std::uint32_t> sum(channels);
        for (int y = 0; y < target.height; ++y) {
            // Polled every sixteenth target row, and below at every sixteenth newly scaled source
            // row, so a target row that pulls in many source rows can still abort.
            if (y % kAbortCheckRows == 0 && aborted())
                return false;
            std::fill(sum.begin(), sum.end(), 0);
            const int first = rows.first[y];
            for (int k = first; k < first + rows.count[y]; ++k) {
                const int sourceRow = rows.sources[k];
                std::uint16_t* scaled = scaledRows.data() + channels * sourceRow;
                if (!done[sourceRow]) {
                    if (sourceRow % kAbortCheckRows == 0 && aborted())
                        return false;
                    // A negative stride walks a bottom-up bitmap upwards.
                    ScaleRow(source.top + source.stride * sourceRow, source.bytesPerPixel, columns,
                             scaled);
                    done[sourceRow] = true;
                }
                const std::uint32_t weight = static_cast<std::uint32_t>(rows.weights[k]);
                for (std::size_t c = 0; c < channels; ++c)
                    sum[c] += scaled[c] * weight;
            }
            std::uint8_t* out = target.top + target.stride * y;
            // Shift 22 removes the 8-bit fraction and the 14-bit row weights; the cap at 255
            // guards against rounding overshoot.
            constexpr int kShift = kWeightBits + 8;
            constexpr std::uint32_t kHalf = 1u << (kShift - 1);
            for (std::size_t c = 0; c < channels; ++c)
                out[c] = static_cast<std::uint8_t>(
                    std::min<std::uint32_t>((sum[c] + kHalf) >> kShift, 255));
        }
        return true;
    } catch (const std::bad_alloc&) {
        // The target may already be partly written when this fails.
        return false;
    }
}

}  // namespace lumacarve::imaging
