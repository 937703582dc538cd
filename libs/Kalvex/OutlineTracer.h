// Cutting mode: the outlines of the dotted areas as closed vector paths, and the order in
// which the head follows them. Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <vector>

#include "libs/Kalvex/DotImage.h"

namespace lumacarve {

// A corner of the dot grid: x from the left edge, y from the top edge, in dots.
struct GridPoint {
    int32_t x;
    int32_t y;
    bool operator==(const GridPoint&) const = default;
};

// A closed path: the first point is repeated at the end; only corners are kept.
using OutlinePath = std::vector<GridPoint>;

// Every outline of the dotted areas, clockwise around the dots, in the order in which the
// scan from the top meets them. Diagonal neighbours stay separate areas.
std::vector<OutlinePath> TraceOutlines(const DotView& dots);

struct CutPlan {
    double cutMm = 0;     // length burned along the paths
    double travelMm = 0;  // length moved with the laser off between paths
    int32_t paths = 0;
    int32_t joined = 0;  // paths entered without a travel move, their ends within the join gap
    int32_t moves = 0;   // travel moves, each with its own acceleration
};

// Follows the paths in the given order from the machine origin; a path whose start lies
// within joinGapMm of the previous end is joined to it.
CutPlan PlanCut(const std::vector<OutlinePath>& paths, double pitchXmm, double pitchYmm,
                double joinGapMm);

}  // namespace lumacarve
