// Smooth scaling: the averages it computes, any source bitmap, and abort from another thread.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"
#include "libs/shared/Win32Handles.h"
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

namespace {

using namespace imaging_test;
using lumacarve::UniqueBitmap;

// A 24-bit picture whose pixel (x, y) from the top has colour(x, y).
template <typename Colour>
UniqueBitmap MakePicture(int width, int height, Colour colour) {
    // NewRgbBitmap gives a bottom-up 24-bit section, so row y from the top is written at height -
    // 1 - y, in blue, green, red order.
    UniqueBitmap bitmap(NewRgbBitmap(width, height));
    DIBSECTION section{};
    GetObjectW(bitmap.Get(), sizeof section, &section);
    auto* bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = bits + (height - 1 - y) * section.dsBm.bmWidthBytes + x * 3;
            const COLORREF c = colour(x, y);
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    return bitmap;
}

TEST(SmoothScale, ShrinkingAveragesTheAreaEachPixelCovers) {
    // Columns alternate black and white: every 2 x 2 block averages to mid grey.
    auto stripes = MakePicture(8, 4, [](int x, int) { return x % 2 ? RGB(255, 255, 255) : 0; });
    UniqueBitmap half(SmoothScaleBitmap(stripes.Get(), 4, 2));
    ASSERT_TRUE(half);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(half.Get(), x, 1), RGB(128, 128, 128));

    // Left half red, right half blue, shrunk by three: halves stay pure, orientation kept.
    auto halves = MakePicture(60, 30, [](int x, int y) {
        return y < 3 ? RGB(0, 255, 0) : x < 30 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    });
    UniqueBitmap third(SmoothScaleBitmap(halves.Get(), 20, 10));
    ASSERT_TRUE(third);
    EXPECT_EQ(PixelAt(third.Get(), 0, 0), RGB(0, 255, 0)) << "top stays on top";
    EXPECT_EQ(PixelAt(third.Get(), 0, 9), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(third.Get(), 19, 9), RGB(0, 0, 255));
}

TEST(SmoothScale, EnlargingInterpolatesBetweenNeighbours) {
    // Two pixels, black and grey 200, widened to 8 x 2: the end pixels keep the source colours and
    // the ones between must not decrease.
    auto pair = MakePicture(2, 1, [](int x, int) { return x ? RGB(200, 200, 200) : 0; });
    UniqueBitmap wide(SmoothScaleBitmap(pair.Get(), 8, 2));
    ASSERT_TRUE(wide);
    EXPECT_EQ(PixelAt(wide.Get(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(wide.Get(), 7, 1), RGB(200, 200, 200));
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
        const int grey = GetRValue(PixelAt(wide.Get(), x, 0));
        EXPECT_GE(grey, previous) << "a smooth ramp, no steps backwards";
        previous = grey;
    }
    // The middle of the ramp must land well between the ends, roughly half of 200.
    EXPECT_GT(GetRValue(PixelAt(wide.Get(), 4, 0)), 50);
    EXPECT_LT(GetRValue(PixelAt(wide.Get(), 4, 0)), 150);
}

// Both a device-dependent bitmap and a 1-bit section are accepted. PixelAt reads only 24-bit
// sections, so the results must be 24-bit.
TEST(SmoothScale, ScalesDeviceBitmapsAndMonoBitmapsToo) {
    lumacarve::WindowDC screen(nullptr);
    UniqueBitmap device(CreateCompatibleBitmap(screen.Get(), 10, 10));
    {
        lumacarve::UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
        lumacarve::SelectedObject selected(dc.Get(), device.Get());
        const RECT all{0, 0, 10, 10};
        FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    UniqueBitmap fromDevice(SmoothScaleBitmap(device.Get(), 3, 3));
    ASSERT_TRUE(fromDevice);
    EXPECT_EQ(PixelAt(fromDevice.Get(), 1, 1), RGB(0, 0, 0));

    UniqueBitmap mono(NewMonoBitmap(16, 16));
    UniqueBitmap fromMono(SmoothScaleBitmap(mono.Get(), 4, 4));
    ASSERT_TRUE(fromMono);
    // A new mono bitmap is white, so the scaled copy is white as well.
    EXPECT_EQ(PixelAt(fromMono.Get(), 2, 2), RGB(255, 255, 255));
}

TEST(SmoothScale, NoBitmapOrNoSizeGivesNothing) {
    auto picture = MakePicture(4, 4, [](int, int) { return RGB(1, 2, 3); });
    EXPECT_EQ(SmoothScaleBitmap(nullptr, 4, 4), nullptr);
    EXPECT_EQ(SmoothScaleBitmap(picture.Get(), 0, 4), nullptr);
    EXPECT_EQ(SmoothScaleBitmap(picture.Get(), 4, -2), nullptr);
    // A brush handle in place of a bitmap gives nothing.
    EXPECT_EQ(SmoothScaleBitmap(reinterpret_cast<HBITMAP>(GetStockObject(BLACK_BRUSH)), 4, 4),
              nullptr);
}

TEST(SmoothScale, AbortFromAnotherThreadEndsARunningScaleWithNothing) {
    // RGB keeps only the low byte of each argument, so the values wrap; the picture only has to be
    // large enough for the scale to take a while.
    auto big = MakePicture(3000, 2000, [](int x, int y) { return RGB(x, y, x + y); });
    UniqueBitmap unaborted(SmoothScaleBitmap(big.Get(), 2500, 1500));
    ASSERT_TRUE(unaborted) << "the same scale succeeds when nobody aborts it";

    std::atomic<bool> finished{false};
    // A non-null starting value, so a thread that never stores its result cannot pass the null
    // check.
    HBITMAP result = reinterpret_cast<HBITMAP>(1);
    std::thread scaling([&] {
        result = SmoothScaleBitmap(big.Get(), 2500, 1500);
        // finished is set only after result has been stored, so the loop below stops once the
        // scale has returned.
        finished = true;
    });
    // Abort until the scale has ended; any abort after it started must end it.
    while (!finished) {
        AbortSmoothScale();
        Sleep(1);
    }
    scaling.join();
    EXPECT_EQ(result, nullptr);

    UniqueBitmap afterwards(SmoothScaleBitmap(big.Get(), 30, 20));
    EXPECT_TRUE(afterwards) << "an abort ends only the scales running at that moment";
}

}  // namespace
