/*
 * Estimates machine time from distances. MoveSeconds times one move that speeds up and slows down
 * at constant acceleration, and the layer functions add such moves together for scanned or cut
 * layers.
 */
#include "libs/Kalvex/TimeModel.h"

#include <algorithm>
#include <cmath>

namespace lumacarve {

double MoveSeconds(double distanceMm, double speedMmS, double accelerationMmS2) {
    if (distanceMm <= 0 || speedMmS <= 0)
        return 0;
    if (accelerationMmS2 <= 0)
        return distanceMm / speedMmS;
    // Both ramps together cover v²/a, so 100 mm/s at 2000 mm/s² needs 5 mm. A 50 mm move then
    // takes 0.5 + 0.05 = 0.55 s, while a 2 mm move never reaches speed and takes 2·sqrt(0.001) ≈
    // 0.063 s.
    const double rampMm = speedMmS * speedMmS / accelerationMmS2;  // up and down together
    if (distanceMm >= rampMm)
        return distanceMm / speedMmS + speedMmS / accelerationMmS2;
    return 2 * std::sqrt(distanceMm / accelerationMmS2);
}

LayerTiming RasterTiming(const DotView& dots, double pitchXmm, double pitchYmm,
                         double speedMmS, int scanMode, const MotionLimits& limits) {
    LayerTiming timing;
    const bool columns = scanMode == 4 || scanMode == 5;
    const bool oneWay = scanMode == 1 || scanMode == 3 || scanMode == 5;
    const bool skipBlank = scanMode == 2 || scanMode == 3;
    const int32_t lines = columns ? dots.Width() : dots.Height();
    const double lineMm = columns ? dots.Height() * pitchYmm : dots.Width() * pitchXmm;
    const double stepMm = columns ? pitchXmm : pitchYmm;
    // The speed is floored so a zero layer speed still costs time, instead of MoveSeconds
    // returning zero.
    const double speed = std::max(speedMmS, 0.01);
    // Steps over skipped blank lines add up, so the next burned line pays one longer step move.
    double pendingStepMm = 0;
    for (int32_t line = 0; line < lines; ++line) {
        pendingStepMm += stepMm;
        if (skipBlank && dots.RowIsBlank(line))
            continue;
        timing.travelMm += pendingStepMm;
        timing.seconds += MoveSeconds(pendingStepMm, limits.travelSpeedMmS,
                                      limits.accelerationMmS2);
        pendingStepMm = 0;
        timing.burnMm += lineMm;
        timing.seconds += MoveSeconds(lineMm, speed, limits.accelerationMmS2);
        ++timing.lines;
        // One-way scans travel back over the whole line with the laser off.
        if (oneWay) {
            timing.travelMm += lineMm;
            timing.seconds += MoveSeconds(lineMm, limits.travelSpeedMmS, limits.accelerationMmS2);
        }
    }
    return timing;
}

LayerTiming CutTiming(const CutPlan& plan, double speedMmS, const MotionLimits& limits) {
    LayerTiming timing;
    const double speed = std::max(speedMmS, 0.01);
    timing.burnMm = plan.cutMm;
    timing.travelMm = plan.travelMm;
    // Below, each path costs its share of cruise time plus v/a, the same ramp cost MoveSeconds
    // adds to a long move.
    timing.lines = plan.paths;
    // Every path starts and stops once; each travel move likewise.
    timing.seconds = plan.cutMm / speed + plan.paths * speed / limits.accelerationMmS2;
    // All travel moves are costed as if they had the average length.
    if (plan.moves > 0) {
        const double average = plan.travelMm / plan.moves;
        timing.seconds +=
            plan.moves * MoveSeconds(average, limits.travelSpeedMmS, limits.accelerationMmS2);
    }
    return timing;
}

}  // namespace lumacarve
