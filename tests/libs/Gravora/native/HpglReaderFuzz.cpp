// Any bytes as an HPGL file: the reader ends, keeps within its point limit, and hands back
// only drawable paths with finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "libs/Gravora/HpglReader.h"

using fuzzing::Require;

namespace {

// The point limit handed to the reader, and the bound its reported count must keep.
constexpr size_t MaxPoints = 100000;

bool Finite(lumacarve::PlotPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumacarve::HpglPlot plot = lumacarve::ReadHpgl(text, MaxPoints);
    Require(plot.pointCount <= MaxPoints, "at most the points asked for");
    size_t points = 0;
    for (const lumacarve::PlotPath& path : plot.paths) {
        Require(path.points.size() >= 2, "a path has two points at least");
        size_t inRings = 0;
        // Ring lengths must sum to the path's point count, and only filled paths may carry rings.
        for (const uint32_t ring : path.rings)
            inRings += ring;
        Require(path.rings.empty() || (path.filled && inRings == path.points.size()),
                "the rings of a filled area hold exactly its points");
        for (const lumacarve::PlotPoint& p : path.points)
            Require(Finite(p), "path points are finite");
        points += path.points.size();
    }
    // Points are summed over all paths: two paths of 3 and 4 points need a count of at least 7.
    Require(points <= plot.pointCount, "paths hold only counted points");
    for (const lumacarve::PlotLabel& label : plot.labels)
        Require(Finite(label.at) && std::isfinite(label.angleRadians) && !label.text.empty(),
                "labels are placed and not empty");
    if (!plot.bounds.empty)
        Require(plot.bounds.minX <= plot.bounds.maxX && plot.bounds.minY <= plot.bounds.maxY,
                "bounds are ordered");
    int32_t units[2];
    lumacarve::PlotSizeInUnits(plot, units);
    // Size and bounds must agree: a width of 0 exactly when nothing has extent, and a width above
    // 0 for any drawn extent.
    Require(units[0] >= 0 && units[1] >= 0 && (units[0] > 0) == !plot.bounds.empty,
            "size is positive exactly when the plot has extent");
    return 0;
}
