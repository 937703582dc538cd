// Vector pictures on a 16-unit grid, drawn four times oversized into a coverage mask and
// blended down, so glyphs stay smooth and sharp at any pixels per inch.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "libs/shared/Win32Handles.h"

namespace vadeva {

struct Pt {
    float x;
    float y;
};

// Which colour a shape takes: the glyph's main tone, its second tone, or a cut-out.
enum class Tone { Main, Second, Clear };

// How much of each pixel of a size x size picture each tone covers, 0 to 255.
struct GlyphCoverage {
    int size = 0;
    std::vector<BYTE> main;
    std::vector<BYTE> second;
};

// Blends a picture's coverage onto dc in the two colours, its top-left corner at (x, y).
void BlendCoverage(HDC dc,
                   int x,
                   int y,
                   const GlyphCoverage& coverage,
                   COLORREF main,
                   COLORREF second,
                   int opacity = 255);

class GlyphCanvas {
  public:
    // A square of size pixels on the screen.
    explicit GlyphCanvas(int size);
    ~GlyphCanvas();
    GlyphCanvas(const GlyphCanvas&) = delete;
    GlyphCanvas& operator=(const GlyphCanvas&) = delete;

    bool Ready() const { return bits_ != nullptr; }

    void Line(Tone tone, std::initializer_list<Pt> points, float width = 1.25f);
    void Closed(Tone tone, std::initializer_list<Pt> points, float width = 1.25f);
    void Fill(Tone tone, std::initializer_list<Pt> points);
    void Fill(Tone tone, const std::vector<Pt>& points);
    void Box(Tone tone, float left, float top, float right, float bottom, float width = 1.25f);
    void FillBox(Tone tone, float left, float top, float right, float bottom, float radius = 0);
    void Circle(Tone tone, float cx, float cy, float r, float width = 1.25f);
    void Disc(Tone tone, float cx, float cy, float r);
    void Oval(Tone tone, float cx, float cy, float rx, float ry, float width = 1.25f);
    // An arc from startDegrees turning anticlockwise by sweepDegrees (0 = right, 90 = up).
    void Arc(Tone tone,
             float cx,
             float cy,
             float r,
             float startDegrees,
             float sweepDegrees,
             float width = 1.25f);

    // The picture drawn so far, reduced to screen pixels.
    GlyphCoverage Coverage() const;

  private:
    int Map(float units) const;
    POINT MapPoint(Pt point) const;
    template <typename Points>
    std::vector<POINT> MapPoints(const Points& points) const {
        std::vector<POINT> mapped;
        for (const Pt& point : points)
            mapped.push_back(MapPoint(point));
        return mapped;
    }
    void UsePen(Tone tone, float width);
    void UseBrush(Tone tone);

    int size_;
    int maskSize_;
    lumacarve::UniqueMemoryDC dc_;
    lumacarve::UniqueBitmap bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    lumacarve::UniquePen pen_;
    lumacarve::UniqueBrush brush_;
    void* bits_ = nullptr;
};

}  // namespace vadeva
