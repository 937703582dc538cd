// The glyph combo pictures. The part an item stands for (an anchor, a side, an amount of
// turn) is drawn in the second tone, the rest in the main tone.
#include "StyleShapes.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "GlyphShapes.h"

namespace vadeva {
namespace {

constexpr Tone M = Tone::Main;
constexpr Tone S = Tone::Second;

constexpr int kItemCounts[] = {0, 5, 7, 4, 3, 8, 9, 4, 2};

// The picture frame shared by the frame, locate and origin styles.
constexpr float kLeft = 2.5f;
constexpr float kTop = 3.5f;
constexpr float kRight = 13.5f;
constexpr float kBottom = 12.5f;

// A pie slice from startDegrees turning by sweepDegrees (anticlockwise when positive).
std::vector<Pt> Wedge(float cx, float cy, float r, float startDegrees, float sweepDegrees) {
    const double pi = 3.14159265358979323846;
    std::vector<Pt> points{{cx, cy}};
    const int steps = 24;
    for (int step = 0; step <= steps; ++step) {
        const double angle = (startDegrees + sweepDegrees * step / steps) * pi / 180;
        points.push_back({cx + r * static_cast<float>(std::cos(angle)),
                          cy - r * static_cast<float>(std::sin(angle))});
    }
    return points;
}

// An anchor at fractions (fx, fy) of the frame.
void Anchor(GlyphCanvas& c, float fx, float fy) {
    c.Box(M, kLeft, kTop, kRight, kBottom, 1.0f);
    c.Disc(S, kLeft + fx * (kRight - kLeft), kTop + fy * (kBottom - kTop), 2.1f);
}

// Turn in steps of 45 degrees, clockwise from the top: the turned part of the wheel filled.
void Turn(GlyphCanvas& c, int steps) {
    if (steps > 0)
        c.Fill(S, Wedge(8, 8, 6.2f, 90, -45.0f * steps));
    c.Circle(M, 8, 8, 6.2f, 1.0f);
    c.Line(M, {{8, 8}, {8, 1.8f}}, 1.2f);
}

void Triangle(GlyphCanvas& c, int direction) {
    switch (direction) {
        case 0:
            c.Fill(S, {{8, 3.5f}, {13.5f, 12}, {2.5f, 12}});
            break;
        case 1:
            c.Fill(S, {{12.5f, 8}, {4, 13.5f}, {4, 2.5f}});
            break;
        case 2:
            c.Fill(S, {{8, 12.5f}, {2.5f, 4}, {13.5f, 4}});
            break;
        default:
            c.Fill(S, {{3.5f, 8}, {12, 2.5f}, {12, 13.5f}});
            break;
    }
}

// A quarter, half or three-quarter arc, clockwise from the top where a dot marks its start.
void ArcAmount(GlyphCanvas& c, int index) {
    c.Arc(S, 8, 8, 5.5f, 90, -90.0f * (index + 1), 2.0f);
    c.Disc(M, 8, 2.5f, 1.6f);
}

// Sides top, right, bottom, left, then corners top-left, top-right, bottom-right,
// bottom-left.
void FramePart(GlyphCanvas& c, int index) {
    c.Box(M, kLeft, kTop, kRight, kBottom, 0.8f);
    const float w = 2.0f;
    const float arm = 4.0f;
    switch (index) {
        case 0:
            c.Line(S, {{kLeft, kTop}, {kRight, kTop}}, w);
            break;
        case 1:
            c.Line(S, {{kRight, kTop}, {kRight, kBottom}}, w);
            break;
        case 2:
            c.Line(S, {{kLeft, kBottom}, {kRight, kBottom}}, w);
            break;
        case 3:
            c.Line(S, {{kLeft, kTop}, {kLeft, kBottom}}, w);
            break;
        case 4:
            c.Line(S, {{kLeft, kTop + arm}, {kLeft, kTop}, {kLeft + arm, kTop}}, w);
            break;
        case 5:
            c.Line(S, {{kRight - arm, kTop}, {kRight, kTop}, {kRight, kTop + arm}}, w);
            break;
        case 6:
            c.Line(S, {{kRight, kBottom - arm}, {kRight, kBottom}, {kRight - arm, kBottom}}, w);
            break;
        default:
            c.Line(S, {{kLeft + arm, kBottom}, {kLeft, kBottom}, {kLeft, kBottom - arm}}, w);
            break;
    }
}

// A flat bed under a laser head, or a rotary: a cylinder on two rollers.
void Device(GlyphCanvas& c, int index) {
    if (index == 0) {
        DrawGlyphShape(c, 1074);
        return;
    }
    c.Line(M, {{4, 3.5f}, {12, 3.5f}});
    c.Line(M, {{4, 10.5f}, {12, 10.5f}});
    c.Oval(M, 4, 7, 1.8f, 3.5f, 1.0f);
    c.Arc(M, 12, 7, 1.8f, 90, -180, 1.0f);
    c.Disc(S, 5, 13, 1.7f);
    c.Disc(S, 11, 13, 1.7f);
}

}  // namespace

int StyleItemCount(int style) {
    return style >= 0 && style < static_cast<int>(std::size(kItemCounts)) ? kItemCounts[style] : 0;
}

bool DrawStylePicture(GlyphCanvas& c, int style, int index) {
    if (style < kTurnStyle || index < 0 || index >= StyleItemCount(style))
        return false;
    switch (style) {
        case kTurnStyle:
            Turn(c, index);
            return true;
        case kTriangleStyle:
            Triangle(c, index);
            return true;
        case kArcStyle:
            ArcAmount(c, index);
            return true;
        case kFrameStyle:
            FramePart(c, index);
            return true;
        case kLocateStyle:
            // Row by row from the top left, as the engine numbers the locate-mode entries.
            Anchor(c, (index % 3) / 2.0f, (index / 3) / 2.0f);
            return true;
        case kOriginStyle:
            // The origin corners: top-left, top-right, bottom-left, bottom-right.
            Anchor(c, static_cast<float>(index % 2), static_cast<float>(index / 2));
            return true;
        case kDeviceStyle:
            Device(c, index);
            return true;
        default:
            return false;
    }
}

}  // namespace vadeva
