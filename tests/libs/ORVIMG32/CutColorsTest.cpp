// Cutting colours: strokes and fills in a cutting colour come out as outlines one dot wide.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"
#include "libs/shared/Win32Handles.h"
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

namespace {

using namespace imaging_test;
using lumacarve::UniqueBitmap;
using lumacarve::UniqueEnhMetafile;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kWidth = 400;  // 4 dots per millimetre for the 100 x 50 mm drawing
constexpr int kHeight = 200;

// 100 x 50 mm: a red filled square (no outline) at 10..40 mm, a blue ring of 2 mm stroke
// around (70, 25) mm, and a green square with a 1 mm black outline at 43..52 mm.
UniqueEnhMetafile MakeDrawing() {
    // The frame is in hundredths of a millimetre: 10000 x 5000 is 100 x 50 mm.
    const RECT frame{0, 0, 10000, 5000};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    // In MM_HIMETRIC the y axis points up, so every shape below is drawn at negative y.
    SetMapMode(dc, MM_HIMETRIC);
    {
        lumacarve::UniqueBrush red(CreateSolidBrush(kRed));
        lumacarve::SelectedObject brush(dc, red.Get());
        lumacarve::SelectedObject pen(dc, GetStockObject(NULL_PEN));
        // 10..40 mm at 4 dots per millimetre is columns 40..160, a fill 120 dots wide.
        Rectangle(dc, 1000, -1000, 4000, -4000);
    }
    {
        // A pen 200 hundredths wide is 2 mm, about 8 dots once rendered.
        lumacarve::UniquePen blue(CreatePen(PS_SOLID, 200, kBlue));
        lumacarve::SelectedObject pen(dc, blue.Get());
        lumacarve::SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, 5500, -1000, 8500, -4000);
    }
    {
        lumacarve::UniqueBrush green(CreateSolidBrush(kGreen));
        lumacarve::UniquePen black(CreatePen(PS_SOLID, 100, RGB(0, 0, 0)));
        lumacarve::SelectedObject brush(dc, green.Get());
        lumacarve::SelectedObject pen(dc, black.Get());
        // The green square covers columns 172..208 and rows 80..120 of the rendered picture.
        Rectangle(dc, 4300, -2000, 5200, -3000);
    }
    return UniqueEnhMetafile(CloseEnhMetaFile(dc));
}

UniqueBitmap Render(HENHMETAFILE metafile) {
    // The bitmap starts white, so everything the metafile leaves undrawn reads as white.
    UniqueBitmap bitmap(NewRgbBitmap(kWidth, kHeight));
    lumacarve::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    lumacarve::SelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, kWidth, kHeight};
    // The destination rectangle is the whole bitmap, so 100 x 50 mm is stretched to 400 x 200
    // dots.
    PlayEnhMetaFile(dc.Get(), metafile, &all);
    // GDI may batch drawing calls, so they are flushed before the DIB bits are read directly.
    GdiFlush();
    return bitmap;
}

// The runs of colour along row y: their widths, left to right.
std::vector<int> RunsInRow(HBITMAP bitmap, int y, COLORREF colour) {
    std::vector<int> runs;
    int run = 0;
    // x runs one step past the last column so that a run touching the right edge is still
    // recorded.
    for (int x = 0; x <= kWidth; ++x) {
        if (x < kWidth && PixelAt(bitmap, x, y) == colour) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST(CutColors, CuttingStrokesAndFillsBecomeOutlinesOneDotWide) {
    UniqueEnhMetafile original = MakeDrawing();
    // The copy keeps the original for the reference render, because PrepareCutColors is given the
    // handle's address and may replace the handle.
    HENHMETAFILE prepared = CopyEnhMetaFileW(original.Get(), nullptr);
    // The first element is the number of cutting colours that follow: here two, blue and red.
    const LONG colours[] = {2, static_cast<LONG>(kBlue), static_cast<LONG>(kRed)};
    ASSERT_TRUE(PrepareCutColors(&prepared, colours));
    UniqueEnhMetafile owned(prepared);
    UniqueBitmap before = Render(original.Get());
    UniqueBitmap after = Render(prepared);

    // The row through the middle of the square and the ring.
    const int y = 100;
    const std::vector<int> filled = RunsInRow(before.Get(), y, kRed);
    ASSERT_EQ(filled.size(), 1u);
    // 30 mm is 120 dots; the check leaves two dots of slack for edge rounding.
    EXPECT_GE(filled[0], 118);
    const std::vector<int> square = RunsInRow(after.Get(), y, kRed);
    ASSERT_EQ(square.size(), 2u) << "left and right edge of the square only";
    EXPECT_EQ(square[0], 1);
    EXPECT_EQ(square[1], 1);
    // Column 100 is 25 mm, the middle of the red square.
    EXPECT_EQ(PixelAt(after.Get(), 100, y), kWhite) << "inside the square nothing is red";

    const std::vector<int> thick = RunsInRow(before.Get(), y, kBlue);
    ASSERT_EQ(thick.size(), 2u);
    // A 2 mm stroke is about 8 dots, checked with one dot of slack.
    EXPECT_GE(thick[0], 7);
    const std::vector<int> thin = RunsInRow(after.Get(), y, kBlue);
    ASSERT_EQ(thin.size(), 2u);
    EXPECT_EQ(thin[0], 1);
    EXPECT_EQ(thin[1], 1);

    // Colours that are not cut are drawn exactly as before.
    for (int py = 70; py < 130; ++py)
        for (int px = 165; px < 212; ++px)
            ASSERT_EQ(PixelAt(after.Get(), px, py), PixelAt(before.Get(), px, py))
                << px << "," << py;
}

TEST(CutColors, AFilledShapeKeepsItsOwnOutlineUnderTheCutOutline) {
    UniqueEnhMetafile original = MakeDrawing();
    HENHMETAFILE prepared = CopyEnhMetaFileW(original.Get(), nullptr);
    const LONG colours[] = {1, static_cast<LONG>(kGreen)};
    ASSERT_TRUE(PrepareCutColors(&prepared, colours));
    UniqueEnhMetafile owned(prepared);
    UniqueBitmap before = Render(original.Get());
    UniqueBitmap after = Render(prepared);
    // Column 190 and row 100 are 47.5 mm and 25 mm, inside the green square.
    EXPECT_EQ(PixelAt(before.Get(), 190, 100), kGreen);
    EXPECT_NE(PixelAt(after.Get(), 190, 100), kGreen) << "no green fill left";
    // The black outline stays; only the dot line of the cut outline is drawn over it.
    const std::vector<int> blackBefore = RunsInRow(before.Get(), 100, RGB(0, 0, 0));
    const std::vector<int> blackAfter = RunsInRow(after.Get(), 100, RGB(0, 0, 0));
    // On row 100 the black outline crosses the square twice, once at each side.
    ASSERT_EQ(blackBefore.size(), 2u);
    int lost = 0;
    for (int run : blackBefore)
        lost += run;
    for (int run : blackAfter)
        lost -= run;
    // The cut outline may cover at most one black dot on each side, so at most 2 are lost.
    EXPECT_LE(lost, 2);
    std::size_t green = 0;
    // Rows 70..129 span the square, so any green found there is the one-dot cut outline.
    for (int py = 70; py < 130; ++py)
        green += RunsInRow(after.Get(), py, kGreen).size();
    EXPECT_GT(green, 0u) << "the green fill leaves its outline";
}

TEST(CutColors, NoCuttingColourOrNoMetafileLeavesTheHandleAsItWas) {
    UniqueEnhMetafile original = MakeDrawing();
    HENHMETAFILE handle = original.Get();
    // A count of 0 names no cutting colour: the call succeeds and the handle is left untouched.
    const LONG none[] = {0};
    EXPECT_TRUE(PrepareCutColors(&handle, none));
    EXPECT_EQ(handle, original.Get());
    // A null colour list fails without touching the handle.
    EXPECT_FALSE(PrepareCutColors(&handle, nullptr));
    EXPECT_EQ(handle, original.Get());
    HENHMETAFILE missing = nullptr;
    const LONG red[] = {1, static_cast<LONG>(kRed)};
    // A null metafile and a null handle address both fail.
    EXPECT_FALSE(PrepareCutColors(&missing, red));
    EXPECT_FALSE(PrepareCutColors(nullptr, red));
}

}  // namespace
