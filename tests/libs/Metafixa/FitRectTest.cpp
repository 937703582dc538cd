// Playing a metafile into its fit rectangle covers the bitmap exactly, edge pixels included.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/Metafixa.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueEnhMetafile;

constexpr int kMargin = 4;

// A metafile with the given frame (hundredths of a millimetre) whose drawing, a black filled
// rectangle in hundredths of a millimetre, covers the frame exactly.
UniqueEnhMetafile FrameFilledMetafile(const RECT& frame) {
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    SetMapMode(dc, MM_HIMETRIC);
    lumacarve::SelectedObject pen(dc, GetStockObject(NULL_PEN));
    lumacarve::SelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
    // Rectangle leaves out the right and bottom edges: one unit more covers the frame.
    Rectangle(dc, frame.left, -frame.top, frame.right + 1, -frame.bottom - 1);
    return UniqueEnhMetafile(CloseEnhMetaFile(dc));
}

// The black pixels' bounding box after playing into the fit rectangle, offset by kMargin so
// that spill beyond the target shows.
RECT PaintedArea(HENHMETAFILE metafile, int width, int height) {
    RECT fit{};
    EXPECT_TRUE(MetafileFitRect(&fit, metafile, width, height));
    const int fullWidth = width + 2 * kMargin;
    const int fullHeight = height + 2 * kMargin;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = fullWidth;
    info.bmiHeader.biHeight = -fullHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    lumacarve::UniqueBitmap bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    lumacarve::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    lumacarve::SelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, fullWidth, fullHeight};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetViewportOrgEx(dc.Get(), kMargin, kMargin, nullptr);
    PlayEnhMetaFile(dc.Get(), metafile, &fit);
    GdiFlush();
    RECT painted{fullWidth, fullHeight, -1, -1};
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < fullHeight; ++y)
        for (int x = 0; x < fullWidth; ++x)
            if ((pixels[y * fullWidth + x] & 0xFFFFFF) == 0) {
                painted.left = std::min<LONG>(painted.left, x - kMargin);
                painted.top = std::min<LONG>(painted.top, y - kMargin);
                painted.right = std::max<LONG>(painted.right, x - kMargin + 1);
                painted.bottom = std::max<LONG>(painted.bottom, y - kMargin + 1);
            }
    return painted;
}

TEST(MetafileFitRect, TheFramesDrawingCoversTheBitmapExactly) {
    const struct {
        RECT frame;
        int width;
        int height;
    } cases[] = {
        {{0, 0, 10000, 5000}, 400, 200},       {{0, 0, 10000, 5000}, 397, 203},
        {{1500, 2500, 11500, 7500}, 400, 200},  // a frame that does not start at the origin
        {{0, 0, 2970, 2100}, 1169, 827},       {{0, 0, 21000, 29700}, 827, 1169},
    };
    for (const auto& c : cases) {
        UniqueEnhMetafile metafile = FrameFilledMetafile(c.frame);
        const RECT painted = PaintedArea(metafile.Get(), c.width, c.height);
        EXPECT_EQ(painted.left, 0) << c.width << "x" << c.height;
        EXPECT_EQ(painted.top, 0) << c.width << "x" << c.height;
        EXPECT_EQ(painted.right, c.width) << c.width << "x" << c.height;
        EXPECT_EQ(painted.bottom, c.height) << c.width << "x" << c.height;
    }
}

TEST(MetafileFitRect, NoMetafileOrNoSizeGivesThePlainRectangleAndFalse) {
    RECT fit{9, 9, 9, 9};
    EXPECT_FALSE(MetafileFitRect(&fit, nullptr, 40, 20));
    EXPECT_EQ(fit.right, 40);
    EXPECT_EQ(fit.bottom, 20);
    UniqueEnhMetafile metafile = FrameFilledMetafile({0, 0, 1000, 1000});
    EXPECT_FALSE(MetafileFitRect(&fit, metafile.Get(), 0, 20));
    EXPECT_FALSE(MetafileFitRect(nullptr, metafile.Get(), 10, 20));
}

}  // namespace
