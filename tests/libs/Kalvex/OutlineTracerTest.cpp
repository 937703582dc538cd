// Tracing the outlines of dotted areas and planning the cut along them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/Kalvex/OutlineTracer.h"
#include "libs/Kalvex/TimeModel.h"

using namespace lumacarve;

namespace {

// A dot image from rows of text, '#' a dot, the first row the top.
struct TextDots {
    // Each stored row is padded to whole 4-byte groups of 32 dots: width 4 gives (4 + 31) / 32 * 4
    // = 4 bytes, width 33 gives 8.
    std::vector<uint8_t> bytes;
    int32_t width = 0;
    int32_t height = 0;
    explicit TextDots(const std::vector<std::string>& rows) {
        height = static_cast<int32_t>(rows.size());
        width = static_cast<int32_t>(rows[0].size());
        const int32_t rowBytes = ((width + 31) / 32) * 4;
        // Every bit starts set, which means no dot; each '#' then clears its own bit.
        bytes.assign(static_cast<size_t>(rowBytes) * height, 0xFF);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (rows[y][x] == '#')
                    bytes[static_cast<size_t>(height - 1 - y) * rowBytes + x / 8] &=
                        static_cast<uint8_t>(~(0x80 >> (x % 8)));
    }
    DotView View() const { return DotView(bytes.data(), width, height); }
};

// Adds |dx| + |dy| between neighbouring points, which is the true length only while every segment
// is horizontal or vertical; a one-dot square traced corner to corner and back gives 4.
double Perimeter(const OutlinePath& path) {
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i)
        length += std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y);
    return length;
}

TEST(OutlineTracer, ShapesGiveClosedPathsWithTheirCornersOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t paths;
        double perimeter;  // of all paths together, in dots
        size_t corners;    // of the first path, the closing point included
    };
    // Worked numbers: the 3 by 2 rectangle gives 2 * (3 + 2) = 10; the ring's outer 4 by 3 edge
    // gives 14 and its 2 by 1 hole 6; dots touching only at a corner make two squares of 4; the L
    // has six corners plus the repeated start, 7.
    const Case cases[] = {
        {"one dot", {"#"}, 1, 4, 5},
        {"rectangle", {"....", ".###", ".###", "...."}, 1, 10, 5},
        {"ring", {"####", "#..#", "####"}, 2, 14 + 6, 5},
        {"diagonal dots stay apart", {"#.", ".#"}, 2, 8, 5},
        {"L shape", {"#..", "#..", "###"}, 1, 12, 7},
        {"blank", {"...", "..."}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TextDots dots(c.rows);
        const auto paths = TraceOutlines(dots.View());
        ASSERT_EQ(paths.size(), c.paths) << c.name;
        double perimeter = 0;
        for (const OutlinePath& path : paths) {
            EXPECT_EQ(path.front(), path.back()) << c.name << ": closed";
            perimeter += Perimeter(path);
        }
        EXPECT_EQ(perimeter, c.perimeter) << c.name;
        // A blank image gives no path, so there is no first path whose corners could be checked.
        if (!paths.empty()) {
            EXPECT_EQ(paths[0].size(), c.corners) << c.name;
        }
    }
}

TEST(OutlineTracer, PathsEndingWithinTheJoinGapAreJoined) {
    // Two one-dot squares 2 dots apart: with 1 mm dots the gap from the end of the first
    // (its start corner) to the start of the second is 3 mm.
    const TextDots dots({"#..#"});
    const auto paths = TraceOutlines(dots.View());
    ASSERT_EQ(paths.size(), 2u);
    // A 2 mm gap is shorter than the 3 mm move, so it stays travel: two 4 mm squares cut, 3 mm
    // travelled; at 3.5 mm the move is cut as well, 8 + 3 mm, and nothing is travelled.
    const CutPlan apart = PlanCut(paths, 1.0, 1.0, 2.0);
    EXPECT_EQ(apart.joined, 0);
    EXPECT_DOUBLE_EQ(apart.cutMm, 8);
    EXPECT_DOUBLE_EQ(apart.travelMm, 3);
    const CutPlan joined = PlanCut(paths, 1.0, 1.0, 3.5);
    EXPECT_EQ(joined.joined, 1);
    EXPECT_DOUBLE_EQ(joined.cutMm, 8 + 3);
    EXPECT_DOUBLE_EQ(joined.travelMm, 0);
}

TEST(TimeModel, MovesAccelerateAndScanModesCountTheirLines) {
    // The numbers fit distance, speed and acceleration, zero acceleration meaning full speed at
    // once. At 100, reaching 10 takes 0.1 s over 0.5 mm, so each ramp end costs 0.05 s more than
    // cruising: 10.1 s. For 1 mm the peak is only 10, giving 2 * sqrt(1 / 100) = 0.2 s.
    EXPECT_DOUBLE_EQ(MoveSeconds(100, 10, 0), 10);
    EXPECT_DOUBLE_EQ(MoveSeconds(100, 10, 100), 10 + 0.1);  // full speed reached
    EXPECT_DOUBLE_EQ(MoveSeconds(1, 100, 100), 0.2);        // a triangle: never at speed
    EXPECT_DOUBLE_EQ(MoveSeconds(0, 100, 100), 0);

    // Only the first and third rows hold dots, so a mode that skips empty lines scans 2 lines
    // instead of 4.
    const TextDots dots({"#...", "....", "..#.", "...."});
    const MotionLimits limits;
    struct Case {
        int scanMode;
        int32_t lines;
        double burnMm;
        bool travelsBack;
    } const cases[] = {{0, 4, 16, false}, {1, 4, 16, true}, {2, 2, 8, false},
                       {3, 2, 8, true},   {4, 4, 16, false}, {5, 4, 16, true}};
    double bothWays = 0;
    for (const Case& c : cases) {
        const LayerTiming t = RasterTiming(dots.View(), 1.0, 1.0, 50, c.scanMode, limits);
        EXPECT_EQ(t.lines, c.lines) << "scan " << c.scanMode;
        EXPECT_DOUBLE_EQ(t.burnMm, c.burnMm) << "scan " << c.scanMode;
        EXPECT_EQ(t.travelMm > 4, c.travelsBack) << "scan " << c.scanMode;
        if (c.scanMode == 0)
            bothWays = t.seconds;
        if (c.scanMode == 1) {
            // Mode 0 comes before mode 1 in the cases, so bothWays already holds its time here.
            EXPECT_GT(t.seconds, bothWays) << "one way takes longer";
        }
    }
}

}  // namespace
