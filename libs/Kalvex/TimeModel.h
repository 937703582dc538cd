// How long the machine takes for a layer: speed per layer, acceleration at every start and
// stop, travel with the laser off. Plain C++, no Windows headers.
#pragma once

#include <cstdint>

#include "libs/Kalvex/DotImage.h"
#include "libs/Kalvex/OutlineTracer.h"

namespace lumacarve {

struct MotionLimits {
    double accelerationMmS2 = 2000;
    double travelSpeedMmS = 300;
};

// Seconds for one straight move of distance mm that starts and ends at rest.
double MoveSeconds(double distanceMm, double speedMmS, double accelerationMmS2);

struct LayerTiming {
    double burnMm = 0;    // length moved with the laser on (scan lines or cut paths)
    double travelMm = 0;  // length moved with the laser off
    double seconds = 0;
    int32_t lines = 0;  // scan lines or cut paths
};

// Engraving: rows or columns as the raster-scan item says (0 rows both ways, 1 rows one way,
// 2 and 3 the same skipping blank rows, 4 columns both ways, 5 columns one way). Each scan
// line runs over the whole picture at speed; one-way scans travel back.
LayerTiming RasterTiming(const DotView& dots, double pitchXmm, double pitchYmm,
                         double speedMmS, int scanMode, const MotionLimits& limits);

// Cutting: the traced paths at speed, the travel between them at travel speed.
LayerTiming CutTiming(const CutPlan& plan, double speedMmS, const MotionLimits& limits);

}  // namespace lumacarve
