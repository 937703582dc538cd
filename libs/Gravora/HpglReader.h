// Reading HPGL plotter files into paths and labels. Plain C++, no Windows headers, so that
// it can be tested and fuzzed natively. Unknown instructions are skipped; nothing in the
// input is fatal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumacarve {

struct PlotPoint {
    double x;  // plotter units (40 per mm), y growing upwards as on the plotter
    double y;
};

struct PlotPath {
    std::vector<PlotPoint> points;
    int pen = 1;
    bool filled = false;  // a filled area (RA, RR, FP)
    // A filled area of several closed rings (FP): how many points each ring takes, in order.
    // Empty for one ring.
    std::vector<uint32_t> rings;
    bool windingFill = false;  // inside by the winding rule, else by even-odd crossings
};

struct PlotLabel {
    PlotPoint at;
    std::string text;
    double charWidth;   // plotter units
    double charHeight;
    double angleRadians;
};

struct PlotBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(PlotPoint point);
};

struct HpglPlot {
    std::vector<PlotPath> paths;
    std::vector<PlotLabel> labels;
    PlotBounds bounds;
    size_t pointCount = 0;
    bool truncated = false;  // the file held more points than we read
};

// Reads the plot; at most maxPoints points are kept.
HpglPlot ReadHpgl(std::string_view text, size_t maxPoints = 20'000'000);

// The plot's size in plotter units, rounded up; zero for a plot without extent.
void PlotSizeInUnits(const HpglPlot& plot, int32_t size[2]);

}  // namespace lumacarve
