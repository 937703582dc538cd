// The pictures of the glyphs. Strokes of 1.25 units; straight strokes sit on half units so
// that they fall on whole pixels at 96 pixels per inch.
#include "GlyphShapes.h"

#include <cmath>
#include <vector>

namespace vadeva {
namespace {

// One-letter aliases keep the tone argument short in the long list of pictures.
constexpr Tone M = Tone::Main;
constexpr Tone S = Tone::Second;
constexpr Tone C = Tone::Clear;

// Builds 32 points around (8, 8), four per tooth: the first two of each four lie on radius 7 (the
// tip) and the next two on 5.3 (the root). The step is 11.25 degrees, and the half-step offset
// centres the first tip on the rightward axis, from -5.625 to +5.625 degrees.
std::vector<Pt> GearOutline() {
    const double pi = 3.14159265358979323846;
    std::vector<Pt> points;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * 2 * pi / (teeth * 4);
        const float radius = (i % 4 == 0 || i % 4 == 1) ? 7.0f : 5.3f;
        points.push_back({8 + radius * static_cast<float>(std::cos(angle)),
                          8 - radius * static_cast<float>(std::sin(angle))});
    }
    return points;
}

// Builds 17 points from 90 degrees (top) through 180 to 270 (bottom) in steps of pi / 16. When
// filled, the polygon closes with the straight edge from the bottom point back to the top through
// the centre.
std::vector<Pt> LeftHalfDisc(float cx, float cy, float r) {
    const double pi = 3.14159265358979323846;
    std::vector<Pt> points;
    for (int step = 0; step <= 16; ++step) {
        const double angle = pi / 2 + step * pi / 16;
        points.push_back({cx + r * static_cast<float>(std::cos(angle)),
                          cy - r * static_cast<float>(std::sin(angle))});
    }
    return points;
}

// Draws the shaft, then two barbs at the point minus the unit direction times head, plus or minus
// its perpendicular. This sets them back at 45 degrees. Example: from (8, 8) to (8, 1.5) with head
// 2.8 gives barbs at (10.8, 4.3) and (5.2, 4.3).
void Arrow(GlyphCanvas& c, Pt from, Pt to, float head = 4.5f) {
    c.Line(M, {from, to});
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / length * head;
    const float uy = dy / length * head;
    c.Line(M, {{to.x - ux - uy, to.y - uy + ux}, to, {to.x - ux + uy, to.y - uy - ux}});
}

// A single stroke: top edge, left side, bottom and right side up to the fold, the diagonal to the
// top-right corner, then down and across to close the folded corner.
void Document(GlyphCanvas& c) {
    c.Line(M, {{9.5f, 1.5f},
               {3.5f, 1.5f},
               {3.5f, 14.5f},
               {12.5f, 14.5f},
               {12.5f, 4.5f},
               {9.5f, 1.5f},
               {9.5f, 4.5f},
               {12.5f, 4.5f}});
}

// Drawn in an 11-unit local frame scaled by size / 11. Save uses size 11 at 2.5, filling 2.5 to
// 13.5; save as uses size 10 at 1.5 to leave room for the pencil. It has an outline with a clipped
// corner, a filled shutter in the second tone and a thinner label box.
void Floppy(GlyphCanvas& c, float left, float top, float size) {
    const float k = size / 11;
    const auto at = [&](float x, float y) { return Pt{left + x * k, top + y * k}; };
    c.Closed(M, {at(0, 0), at(8.5f, 0), at(11, 2.5f), at(11, 11), at(0, 11)});
    c.FillBox(S, left + 2.5f * k, top, left + 7.5f * k, top + 3.5f * k);
    c.Box(M, left + 2.5f * k, top + 6.5f * k, left + 8.5f * k, top + 11 * k, 1.0f);
}

// The back and tab of a folder. The top edge stops at 6.5, where the front flap of the open
// picture takes over.
void FolderBack(GlyphCanvas& c) {
    c.Line(M, {{1.5f, 13.5f}, {1.5f, 2.5f}, {6, 2.5f}, {7.5f, 4}, {13.5f, 4}, {13.5f, 6.5f}});
}

}  // namespace

// Returns false for any number without a picture, and CachedCoverage then keeps a null result for
// it. Within a case, later shapes overwrite earlier ones, and clear cuts through both tones.
bool DrawGlyphShape(GlyphCanvas& c, int image) {
    switch (image) {
        case 1000:  // divider between button groups
            c.Line(S, {{8, 3}, {8, 13}}, 1.0f);
            return true;
        case 1001:  // menu
            for (float y : {4.5f, 8.5f, 12.5f})
                c.Line(M, {{2.5f, y}, {13.5f, y}});
            return true;
        case 1002:  // close
            c.Line(M, {{3.5f, 3.5f}, {12.5f, 12.5f}});
            c.Line(M, {{12.5f, 3.5f}, {3.5f, 12.5f}});
            return true;
        case 1003:  // maximise
            c.Box(M, 3.5f, 3.5f, 12.5f, 12.5f, 1.0f);
            // A thicker line over the box's top edge makes the title bar.
            c.Line(M, {{3.5f, 4}, {12.5f, 4}}, 1.5f);
            return true;
        case 1004:  // restore
            c.Box(M, 3.5f, 6.5f, 9.5f, 12.5f, 1.0f);
            c.Line(M, {{6.5f, 6.5f}, {6.5f, 3.5f}, {12.5f, 3.5f}, {12.5f, 9.5f}, {9.5f, 9.5f}},
                   1.0f);
            return true;
        case 1005:  // minimise
            c.Line(M, {{3.5f, 8.5f}, {12.5f, 8.5f}}, 1.0f);
            return true;
        case 1006:  // theme: a palette
            // The rim starts at -30 degrees, whose point is about (13.4, 11.1), and turns 300
            // degrees. The line below starts from that point to draw the thumb notch in the
            // 60-degree gap.
            c.Arc(M, 8, 8, 6.2f, -30, 300);
            c.Line(M, {{13.4f, 11.1f}, {10.5f, 10}, {9.5f, 12}, {10.5f, 13.5f}});
            c.Disc(S, 5, 7.5f, 1.3f);
            c.Disc(S, 7.8f, 4.7f, 1.3f);
            c.Disc(S, 11, 6, 1.3f);
            c.Disc(S, 5.8f, 11, 1.3f);
            return true;
        case 1007:  // information
            c.Circle(M, 8, 8, 6.5f);
            c.Disc(S, 8, 4.9f, 1.05f);
            c.Line(S, {{8, 7.5f}, {8, 11.5f}}, 1.6f);
            return true;
        case 1008:  // mono glyphs
            c.Circle(M, 8, 8, 6.2f);
            // The circle's left half is filled in the second tone.
            c.Fill(S, LeftHalfDisc(8, 8, 6.2f));
            return true;
        case 1009:  // help
            c.Circle(M, 8, 8, 6.5f);
            // A negative sweep turns clockwise from 160 degrees to -90, ending just below the
            // arc's centre at (8, 8.5), where the question mark's stem begins.
            c.Arc(S, 8, 6.3f, 2.2f, 160, -250, 1.4f);
            c.Line(S, {{8.3f, 8.3f}, {8, 9.3f}}, 1.4f);
            c.Disc(S, 8, 11.6f, 0.95f);
            return true;
        case 1010:  // settings sliders
            c.Line(M, {{2, 4.5f}, {14, 4.5f}}, 1.0f);
            c.Line(M, {{2, 8.5f}, {14, 8.5f}}, 1.0f);
            c.Line(M, {{2, 12.5f}, {14, 12.5f}}, 1.0f);
            c.Disc(S, 5, 4.5f, 1.9f);
            c.Disc(S, 10.5f, 8.5f, 1.9f);
            c.Disc(S, 7, 12.5f, 1.9f);
            return true;
        case 1011:  // machine settings: a gear
            c.Fill(M, GearOutline());
            // Clear punches the hole through the filled teeth before the hub goes in; in the other
            // order the hub would be erased.
            c.Disc(C, 8, 8, 2.9f);
            c.Disc(S, 8, 8, 1.5f);
            return true;
        case 1012:  // discard held jobs: a bin
            c.Line(M, {{2, 4.5f}, {14, 4.5f}});
            c.Line(M, {{6, 4.5f}, {6.5f, 2.5f}, {9.5f, 2.5f}, {10, 4.5f}}, 1.0f);
            c.Line(M, {{3.8f, 5}, {4.7f, 14}, {11.3f, 14}, {12.2f, 5}});
            c.Line(S, {{6.5f, 7.5f}, {6.5f, 11.5f}}, 1.0f);
            c.Line(S, {{9.5f, 7.5f}, {9.5f, 11.5f}}, 1.0f);
            return true;
        case 1013:  // stop
            c.FillBox(M, 3.5f, 3.5f, 12.5f, 12.5f, 1.5f);
            return true;
        case 1014:  // home
            c.Line(M, {{1.8f, 8.2f}, {8, 2.5f}, {14.2f, 8.2f}});
            c.Line(M, {{3.8f, 7}, {3.8f, 13.5f}, {12.2f, 13.5f}, {12.2f, 7}});
            c.FillBox(S, 6.6f, 9, 9.4f, 13.5f);
            return true;
        case 1015:  // move
            Arrow(c, {8, 8}, {8, 1.5f}, 2.8f);
            Arrow(c, {8, 8}, {8, 14.5f}, 2.8f);
            Arrow(c, {8, 8}, {1.5f, 8}, 2.8f);
            Arrow(c, {8, 8}, {14.5f, 8}, 2.8f);
            return true;
        case 1016:  // release motors: an open lock
            c.FillBox(M, 3, 7.5f, 13, 14.5f, 1.2f);
            c.Line(M, {{5.5f, 7.5f}, {5.5f, 5}});
            // A sweep of -180 from 180 degrees passes over the top to form the shackle. The right
            // post stops at 5.5, leaving the lock open, and the keyhole is cut with clear.
            c.Arc(M, 8, 5, 2.5f, 180, -180);
            c.Line(M, {{10.5f, 5}, {10.5f, 5.5f}});
            c.Disc(C, 8, 10.3f, 1.2f);
            c.Line(C, {{8, 10.5f}, {8, 12.5f}}, 1.0f);
            return true;
        case 1017:  // continue
            c.FillBox(M, 3, 3.5f, 5.2f, 12.5f, 0.5f);
            c.Fill(M, {{7, 3.2f}, {14, 8}, {7, 12.8f}});
            return true;
        case 1018:  // pause
            c.FillBox(M, 4, 3, 6.8f, 13, 0.6f);
            c.FillBox(M, 9.2f, 3, 12, 13, 0.6f);
            return true;
        case 1019:  // start
            c.Fill(M, {{4.5f, 2.5f}, {13.8f, 8}, {4.5f, 13.5f}});
            return true;
        case 1020:  // outline run: a dashed frame traced from its corner
            for (float x : {2.5f, 7.0f})
                c.Line(S, {{x + 0.6f, 2.5f}, {x + 3.2f, 2.5f}}, 1.0f);
            for (float y : {2.5f, 7.0f, 11.0f})
                c.Line(S, {{13.5f, y + 0.6f}, {13.5f, y + 2.4f}}, 1.0f);
            for (float x : {4.0f, 8.0f, 11.5f})
                c.Line(S, {{x, 13.5f}, {x + 2, 13.5f}}, 1.0f);
            for (float y : {6.0f, 10.0f})
                c.Line(S, {{2.5f, y}, {2.5f, y + 2}}, 1.0f);
            // The main-tone start disc is drawn after the dashes, so it covers the dashes that
            // meet at that corner.
            c.Disc(M, 2.5f, 2.5f, 2.0f);
            Arrow(c, {6, 6}, {10.5f, 6});
            return true;
        case 1021:  // reconnect: two chasing arrows
            // The two arcs cover 30 to 180 and 210 to 360 degrees. The triangles sit at their
            // ends, about (2.8, 8) and (13.2, 8), pointing down and up so both arrows chase
            // anticlockwise.
            c.Arc(M, 8, 8, 5.2f, 30, 150);
            c.Arc(M, 8, 8, 5.2f, 210, 150);
            c.Fill(M, {{0.6f, 7.3f}, {5, 7.3f}, {2.8f, 10.3f}});
            c.Fill(M, {{11, 8.7f}, {15.4f, 8.7f}, {13.2f, 5.7f}});
            return true;
        case 1022:  // park: the head over its origin
            c.Circle(M, 8, 8, 4.5f);
            c.Line(M, {{8, 1.5f}, {8, 4.5f}});
            c.Line(M, {{8, 11.5f}, {8, 14.5f}});
            c.Line(M, {{1.5f, 8}, {4.5f, 8}});
            c.Line(M, {{11.5f, 8}, {14.5f, 8}});
            c.Disc(S, 8, 8, 1.7f);
            return true;
        case 1023:
            // Up, with the default 4.5-unit head. Pictures 1024, 1026 and 1027 are the same arrow
            // pointing down, left and right.
            Arrow(c, {8, 13.5f}, {8, 2.5f});
            return true;
        case 1024:
            Arrow(c, {8, 2.5f}, {8, 13.5f});
            return true;
        case 1025:  // close program: power
            // The arc runs from 120 degrees to 420 (60), leaving a 60-degree gap at the top for
            // the stem.
            c.Arc(M, 8, 8.8f, 5.6f, 120, 300);
            c.Line(S, {{8, 1.8f}, {8, 8}}, 1.5f);
            return true;
        case 1026:
            Arrow(c, {13.5f, 8}, {2.5f, 8});
            return true;
        case 1027:
            Arrow(c, {2.5f, 8}, {13.5f, 8});
            return true;
        case 1028:  // layers
            // The second-tone filled top sheet, with two main-tone chevrons below it as the lower
            // layers.
            c.Fill(S, {{8, 2}, {14.5f, 5.8f}, {8, 9.6f}, {1.5f, 5.8f}});
            c.Line(M, {{1.5f, 9}, {8, 12.8f}, {14.5f, 9}});
            c.Line(M, {{1.5f, 11.8f}, {8, 15.2f}, {14.5f, 11.8f}}, 1.0f);
            return true;
        case 1029:  // load engrave file
            Document(c);
            c.Line(S, {{8, 6}, {8, 12}}, 1.4f);
            c.Line(S, {{5.5f, 9.5f}, {8, 12}, {10.5f, 9.5f}}, 1.4f);
            return true;
        case 1030:  // new file
            Document(c);
            c.Line(S, {{8, 7}, {8, 12}}, 1.4f);
            c.Line(S, {{5.5f, 9.5f}, {10.5f, 9.5f}}, 1.4f);
            return true;
        case 1031:  // open
            FolderBack(c);
            // The front flap is filled in the second tone first, then outlined in the main tone,
            // so the outline stays on top.
            c.Fill(S, {{1.5f, 13.5f}, {4.2f, 7.5f}, {15, 7.5f}, {12.3f, 13.5f}});
            c.Closed(M, {{1.5f, 13.5f}, {4.2f, 7.5f}, {15, 7.5f}, {12.3f, 13.5f}}, 1.0f);
            return true;
        case 1032:  // save
            Floppy(c, 2.5f, 2.5f, 11);
            return true;
        case 1033:  // check
            c.Line(M, {{3, 8.5f}, {6.5f, 12}, {13, 4.5f}}, 1.7f);
            return true;
        case 1034:  // warning
            c.Closed(M, {{8, 2}, {14.5f, 13.5f}, {1.5f, 13.5f}});
            c.Line(S, {{8, 6.2f}, {8, 9.5f}}, 1.5f);
            c.Disc(S, 8, 11.6f, 0.9f);
            return true;
        case 1036:  // watch folder
            c.Closed(
                M, {{1.5f, 2.5f}, {6, 2.5f}, {7.5f, 4}, {14.5f, 4}, {14.5f, 13.5f}, {1.5f, 13.5f}});
            // An eye drawn inside the folder: a second-tone diamond with a disc for the pupil.
            c.Closed(S, {{3.8f, 9}, {8, 6.3f}, {12.2f, 9}, {8, 11.7f}}, 1.0f);
            c.Disc(S, 8, 9, 1.3f);
            return true;
        case 1037:  // layer up
            c.Line(M, {{3.5f, 10.5f}, {8, 6}, {12.5f, 10.5f}}, 1.7f);
            return true;
        case 1038:  // layer down
            c.Line(M, {{3.5f, 6}, {8, 10.5f}, {12.5f, 6}}, 1.7f);
            return true;
        case 1039:  // engrave: raster rows
            for (float y : {3.5f, 6.5f, 9.5f, 12.5f})
                c.Line(M, {{2.5f, y}, {13.5f, y}}, 1.4f);
            // Drawn last, over the left part of the bottom row, marking the progress along it.
            c.Line(S, {{2.5f, 12.5f}, {9, 12.5f}}, 1.4f);
            return true;
        case 1040:  // cut: an outline with the beam on it
            // The outline leaves its top-right corner open where the beam disc at (13, 3) sits.
            c.Line(M, {{13.5f, 7}, {13.5f, 13.5f}, {2.5f, 13.5f}, {2.5f, 2.5f}, {9, 2.5f}}, 1.25f);
            c.Disc(S, 13, 3, 2.3f);
            return true;
        case 1074:  // the program: a laser head over the work
            // The filled head, then the second-tone beam and sparks, then a thick main-tone base
            // line as the work.
            c.Fill(
                M,
                {{4.5f, 1.5f}, {11.5f, 1.5f}, {11.5f, 5}, {9.5f, 7.5f}, {6.5f, 7.5f}, {4.5f, 5}});
            c.Line(S, {{8, 7.5f}, {8, 12.2f}}, 1.3f);
            c.Line(S, {{5.2f, 10.8f}, {6.5f, 12}}, 1.0f);
            c.Line(S, {{10.8f, 10.8f}, {9.5f, 12}}, 1.0f);
            c.Line(M, {{1.5f, 14}, {14.5f, 14}}, 1.5f);
            return true;
        case 1088:  // languages
            c.Circle(M, 8, 8, 6.3f);
            // The narrow oval is the meridian, and the three lines are the equator and two
            // parallels.
            c.Oval(S, 8, 8, 2.8f, 6.3f, 1.0f);
            c.Line(S, {{1.7f, 8}, {14.3f, 8}}, 1.0f);
            c.Line(S, {{2.8f, 4.8f}, {13.2f, 4.8f}}, 1.0f);
            c.Line(S, {{2.8f, 11.2f}, {13.2f, 11.2f}}, 1.0f);
            return true;
        case 1090:  // save as
            Floppy(c, 1.5f, 1.5f, 10);
            // A wide clear stroke first cuts a gap into the floppy. The narrower pencil drawn over
            // it then stands apart from the floppy, with its tip filled below.
            c.Line(C, {{9, 13}, {14.8f, 7.2f}}, 3.6f);
            c.Line(S, {{9.5f, 12.5f}, {14.5f, 7.5f}}, 1.9f);
            c.Fill(S, {{8, 14.5f}, {8.6f, 11.8f}, {10.5f, 13.5f}});
            return true;
        default:
            return false;
    }
}

}  // namespace vadeva
