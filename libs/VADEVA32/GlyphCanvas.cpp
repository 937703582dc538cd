// Vector pictures drawn into an oversized coverage mask and blended down onto the target.
#include "GlyphCanvas.h"
#include "libs/shared/DibInfo.h"

#include <algorithm>
#include <cmath>

namespace vadeva {
namespace {

// Each screen pixel is backed by a 4 x 4 block of mask pixels, so a 16-pixel glyph is drawn into a
// 64 x 64 mask and Coverage averages 16 samples for every output pixel.
constexpr int kOversample = 4;
// Pictures are laid out on a 16-unit square. Map scales units by maskSize_ / 16, so at size 24 the
// mask is 96 wide and one unit is 6 mask pixels.
constexpr int kGrid = 16;

// The tones are kept apart by channel: main paints red, second paints green, and clear paints
// black, which wipes both. GDI writes a solid colour over whatever was there, so a later shape
// replaces earlier ones sample by sample, and drawing order decides what shows.
COLORREF MaskColor(Tone tone) {
    switch (tone) {
        case Tone::Main:
            return RGB(255, 0, 0);
        case Tone::Second:
            return RGB(0, 255, 0);
        default:
            return RGB(0, 0, 0);
    }
}

}  // namespace

// The size is raised to at least 1 so the mask is never empty. If either the DC or the DIB fails,
// bits_ stays null, Ready() is false and every drawing call returns at once.
GlyphCanvas::GlyphCanvas(int size) : size_(std::max(size, 1)), maskSize_(size_ * kOversample) {
    BITMAPINFO info = lumacarve::TopDownPixelsInfo(maskSize_, maskSize_);
    dc_.Reset(CreateCompatibleDC(nullptr));
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (!dc_ || !bitmap_) {
        bits_ = nullptr;
        return;
    }
    // The previous bitmap is kept so the destructor can put it back before bitmap_ is released.
    oldBitmap_ = SelectObject(dc_.Get(), bitmap_.Get());
    // GDI may batch calls, so it is flushed before the pixels are written directly. The mask is
    // treated as four bytes per pixel and starts at zero, meaning nothing is covered.
    GdiFlush();
    std::fill_n(static_cast<DWORD*>(bits_), maskSize_ * maskSize_, 0u);
    // Winding fill makes self-crossing or overlapping outlines fill solid instead of alternating
    // filled and empty regions.
    SetPolyFillMode(dc_.Get(), WINDING);
    // With no brush and no pen selected, nothing draws until UsePen or UseBrush chooses a tone.
    SelectObject(dc_.Get(), GetStockObject(NULL_BRUSH));
    SelectObject(dc_.Get(), GetStockObject(NULL_PEN));
}

// Stock objects are selected back in and the old bitmap restored, so the owned pen, brush and
// bitmap are no longer in the DC when their members release them.
GlyphCanvas::~GlyphCanvas() {
    if (dc_) {
        SelectObject(dc_.Get(), GetStockObject(NULL_PEN));
        SelectObject(dc_.Get(), GetStockObject(NULL_BRUSH));
        if (oldBitmap_)
            SelectObject(dc_.Get(), oldBitmap_);
    }
}

// Rounds to the nearest mask pixel. At size 16 (mask 64) a 1.25-unit stroke is 5 mask pixels and
// 3.5 units lands on pixel 14.
int GlyphCanvas::Map(float units) const {
    return static_cast<int>(std::lround(units * maskSize_ / kGrid));
}

POINT GlyphCanvas::MapPoint(Pt point) const {
    return POINT{Map(point.x), Map(point.y)};
}

// The stock pen goes in first so that Reset can free the pen that was selected. The width is at
// least one mask pixel, and ends and joins are round. A null brush makes Polygon and Ellipse draw
// the outline only. If the pen cannot be made, the null pen stays and the shape draws nothing.
void GlyphCanvas::UsePen(Tone tone, float width) {
    LOGBRUSH brush{BS_SOLID, MaskColor(tone), 0};
    const DWORD style = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND;
    SelectObject(dc_.Get(), GetStockObject(NULL_PEN));
    pen_.Reset(ExtCreatePen(style, std::max(1, Map(width)), &brush, 0, nullptr));
    SelectObject(dc_.Get(), pen_ ? static_cast<HGDIOBJ>(pen_.Get()) : GetStockObject(NULL_PEN));
    SelectObject(dc_.Get(), GetStockObject(NULL_BRUSH));
}

// Mirrors UsePen: the old brush is swapped out before it is replaced, and the null pen keeps a
// fill's edge exactly on its outline, without a stroke widening it.
void GlyphCanvas::UseBrush(Tone tone) {
    SelectObject(dc_.Get(), GetStockObject(NULL_BRUSH));
    brush_.Reset(CreateSolidBrush(MaskColor(tone)));
    SelectObject(dc_.Get(), brush_.Get());
    SelectObject(dc_.Get(), GetStockObject(NULL_PEN));
}

// An open path; fewer than two points make no segment and are ignored.
void GlyphCanvas::Line(Tone tone, std::initializer_list<Pt> points, float width) {
    if (!Ready() || points.size() < 2)
        return;
    const std::vector<POINT> mapped = MapPoints(points);
    UsePen(tone, width);
    Polyline(dc_.Get(), mapped.data(), static_cast<int>(mapped.size()));
}

// Polygon adds the closing edge back to the first point, and the null brush from UsePen keeps the
// inside empty.
void GlyphCanvas::Closed(Tone tone, std::initializer_list<Pt> points, float width) {
    if (!Ready() || points.size() < 2)
        return;
    const std::vector<POINT> mapped = MapPoints(points);
    UsePen(tone, width);
    Polygon(dc_.Get(), mapped.data(), static_cast<int>(mapped.size()));
}

// Copies the brace list into a vector so written point lists and generated outlines take the same
// path.
void GlyphCanvas::Fill(Tone tone, std::initializer_list<Pt> points) {
    Fill(tone, std::vector<Pt>(points));
}

void GlyphCanvas::Fill(Tone tone, const std::vector<Pt>& points) {
    // Fewer than three points enclose no area.
    if (!Ready() || points.size() < 3)
        return;
    const std::vector<POINT> mapped = MapPoints(points);
    UseBrush(tone);
    Polygon(dc_.Get(), mapped.data(), static_cast<int>(mapped.size()));
}

// A rectangle outline built as a closed path, so its corners get the same round joins as other
// strokes.
void GlyphCanvas::Box(Tone tone, float left, float top, float right, float bottom, float width) {
    Closed(tone, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, width);
}

void GlyphCanvas::FillBox(Tone tone,
                          float left,
                          float top,
                          float right,
                          float bottom,
                          float radius) {
    // Rectangle and RoundRect leave out the right and bottom edges, so one pixel is added to make
    // the mapped far corner part of the box. The corner ellipse is 2 * radius across.
    if (!Ready())
        return;
    UseBrush(tone);
    const POINT a = MapPoint({left, top});
    const POINT b = MapPoint({right, bottom});
    if (radius <= 0)
        Rectangle(dc_.Get(), a.x, a.y, b.x + 1, b.y + 1);
    else
        RoundRect(dc_.Get(), a.x, a.y, b.x + 1, b.y + 1, Map(radius * 2), Map(radius * 2));
}

void GlyphCanvas::Circle(Tone tone, float cx, float cy, float r, float width) {
    Oval(tone, cx, cy, r, r, width);
}

// The outline is centred on the exact mapped bounds; unlike Disc, no pixel is added.
void GlyphCanvas::Oval(Tone tone, float cx, float cy, float rx, float ry, float width) {
    if (!Ready())
        return;
    UsePen(tone, width);
    const POINT a = MapPoint({cx - rx, cy - ry});
    const POINT b = MapPoint({cx + rx, cy + ry});
    Ellipse(dc_.Get(), a.x, a.y, b.x, b.y);
}

// A filled circle; as in FillBox, the far bounds get one extra pixel because Ellipse leaves out
// the right and bottom edges.
void GlyphCanvas::Disc(Tone tone, float cx, float cy, float r) {
    if (!Ready())
        return;
    UseBrush(tone);
    const POINT a = MapPoint({cx - r, cy - r});
    const POINT b = MapPoint({cx + r, cy + r});
    Ellipse(dc_.Get(), a.x, a.y, b.x + 1, b.y + 1);
}

// Angles are in degrees with y flipped (cy - r * sin), because device y grows downwards, so 90
// points up. The two end points only fix rays from the centre, and GDI draws along the circle
// between them. The sign of the sweep sets the direction, and it is set again on every call
// because the DC keeps it.
void GlyphCanvas::Arc(Tone tone,
                      float cx,
                      float cy,
                      float r,
                      float startDegrees,
                      float sweepDegrees,
                      float width) {
    if (!Ready())
        return;
    UsePen(tone, width);
    const double pi = 3.14159265358979323846;
    const double start = startDegrees * pi / 180;
    const double end = (startDegrees + sweepDegrees) * pi / 180;
    const POINT a = MapPoint({cx - r, cy - r});
    const POINT b = MapPoint({cx + r, cy + r});
    const POINT from = MapPoint({cx + r * static_cast<float>(std::cos(start)),
                                 cy - r * static_cast<float>(std::sin(start))});
    const POINT to = MapPoint(
        {cx + r * static_cast<float>(std::cos(end)), cy - r * static_cast<float>(std::sin(end))});
    SetArcDirection(dc_.Get(), sweepDegrees >= 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
    ::Arc(dc_.Get(), a.x, a.y, b.x, b.y, from.x, from.y, to.x, to.y);
}

// Returns an empty coverage with size 0 when the canvas is not ready. Otherwise it flushes GDI so
// that all drawing has reached the bits before they are read.
GlyphCoverage GlyphCanvas::Coverage() const {
    GlyphCoverage coverage;
    if (!Ready())
        return coverage;
    GdiFlush();
    coverage.size = size_;
    coverage.main.resize(size_ * size_);
    coverage.second.resize(size_ * size_);
    const auto* mask = static_cast<const BYTE*>(bits_);
    const int samples = kOversample * kOversample;
    // Each output byte is the mean of a 4 x 4 block. Pixels are stored blue, green, red, so offset
    // 2 is red (main) and offset 1 is green (second). Example: 8 of 16 red samples at 255 give 8 *
    // 255 / 16 = 127.
    for (int row = 0; row < size_; ++row) {
        for (int column = 0; column < size_; ++column) {
            int first = 0;
            int other = 0;
            for (int sy = 0; sy < kOversample; ++sy) {
                const BYTE* sample =
                    mask + ((row * kOversample + sy) * maskSize_ + column * kOversample) * 4;
                for (int sx = 0; sx < kOversample; ++sx, sample += 4) {
                    first += sample[2];  // red channel: main tone
                    other += sample[1];  // green channel: second tone
                }
            }
            coverage.main[row * size_ + column] = static_cast<BYTE>(first / samples);
            coverage.second[row * size_ + column] = static_cast<BYTE>(other / samples);
        }
    }
    return coverage;
}

// Builds a size x size premultiplied bitmap and alpha-blends it onto dc. Opacity scales both
// coverages first: coverage 200 at opacity 128 becomes 200 * 128 / 255 = 100.
void BlendCoverage(HDC dc,
                   int x,
                   int y,
                   const GlyphCoverage& coverage,
                   COLORREF main,
                   COLORREF second,
                   int opacity) {
    const int size = coverage.size;
    if (size <= 0)
        return;
    BITMAPINFO info = lumacarve::TopDownPixelsInfo(size, size);
    void* outBits = nullptr;
    lumacarve::UniqueBitmap out(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &outBits, nullptr, 0));
    lumacarve::UniqueMemoryDC outDc(CreateCompatibleDC(nullptr));
    if (!out || !outDc)
        return;
    // Premultiplied colour, as the alpha blend expects.
    auto* pixels = static_cast<BYTE*>(outBits);
    for (int i = 0; i < size * size; ++i) {
        const int first = coverage.main[i] * opacity / 255;
        const int other = coverage.second[i] * opacity / 255;
        BYTE* pixel = pixels + i * 4;
        // Each channel mixes the two colours by their coverage, premultiplied. Example: a pure red
        // main colour at coverage 100 with no second tone gives red 100 and alpha 100. Alpha is
        // the sum of the two coverages, capped so it fits in a byte.
        pixel[0] = static_cast<BYTE>((GetBValue(main) * first + GetBValue(second) * other) / 255);
        pixel[1] = static_cast<BYTE>((GetGValue(main) * first + GetGValue(second) * other) / 255);
        pixel[2] = static_cast<BYTE>((GetRValue(main) * first + GetRValue(second) * other) / 255);
        pixel[3] = static_cast<BYTE>(std::min(255, first + other));
    }
    // Declared after out and outDc, so it goes out of scope before them.
    lumacarve::SelectedObject selected(outDc.Get(), out.Get());
    // A constant alpha of 255 with per-pixel alpha lets the pixels alone decide, since opacity is
    // already folded into them.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, size, size, outDc.Get(), 0, 0, size, size, blend);
}

}  // namespace vadeva
