// Raster loading, metafile size and thumbnails, and the job's bitmaps.
#include <windows.h>

#include <set>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"
#include "libs/shared/Win32Handles.h"
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

namespace {

using namespace imaging_test;
using lumacarve::UniqueBitmap;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

DIBSECTION Describe(HBITMAP bitmap) {
    DIBSECTION section{};
    // EXPECT rather than ASSERT, so on failure the zeroed section is returned and the caller's own
    // checks report the rest.
    EXPECT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    return section;
}

// Each sample is 6 x 4 with columns 0..2 red and 3..5 blue; the corners of both halves are
// checked.
TEST(RasterLoading, EveryFormatGivesABottomUpRgbSectionWithTheFilesColours) {
    for (const wchar_t* sample : {L"raster/red-blue.png", L"raster/red-blue.bmp",
                                  L"raster/red-blue.gif", L"raster/red-blue.tif"}) {
        UniqueBitmap picture(LoadRasterImage(SamplePath(sample).c_str()));
        ASSERT_TRUE(picture) << static_cast<const void*>(sample);
        const DIBSECTION section = Describe(picture.Get());
        EXPECT_EQ(section.dsBm.bmWidth, 6);
        EXPECT_EQ(section.dsBm.bmHeight, 4);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
        // A positive biHeight means the section is bottom-up.
        EXPECT_GT(section.dsBmih.biHeight, 0);
        EXPECT_EQ(PixelAt(picture.Get(), 0, 0), kRed);
        EXPECT_EQ(PixelAt(picture.Get(), 2, 3), kRed);
        EXPECT_EQ(PixelAt(picture.Get(), 3, 0), kBlue);
        EXPECT_EQ(PixelAt(picture.Get(), 5, 3), kBlue);
    }
}

TEST(RasterLoading, JpegAndIconLoadWithTheirSize) {
    UniqueBitmap jpeg(LoadRasterImage(SamplePath(L"raster/red.jpg").c_str()));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(Describe(jpeg.Get()).dsBm.bmWidth, 60);
    // JPEG is lossy, so the centre is checked only to be near pure red.
    const COLORREF centre = PixelAt(jpeg.Get(), 30, 20);
    EXPECT_GT(GetRValue(centre), 240);
    EXPECT_LT(GetGValue(centre), 16);
    UniqueBitmap icon(LoadRasterImage(SamplePath(L"raster/green.ico").c_str()));
    ASSERT_TRUE(icon);
    EXPECT_EQ(PixelAt(icon.Get(), 8, 8), RGB(0, 255, 0));
}

TEST(RasterLoading, TransparentPartsBecomeWhite) {
    UniqueBitmap picture(LoadRasterImage(SamplePath(L"raster/transparent-black.png").c_str()));
    ASSERT_TRUE(picture);
    // Pixel (0, 0) is transparent in the sample and must come out white, while the opaque pixel
    // (3, 1) keeps its black.
    EXPECT_EQ(PixelAt(picture.Get(), 0, 0), kWhite);
    EXPECT_EQ(PixelAt(picture.Get(), 3, 1), RGB(0, 0, 0));
}

TEST(RasterLoading, UnreadableFilesGiveNoBitmap) {
    ScratchFolder folder;
    const std::string png = ReadBytes(SamplePath(L"raster/red-blue.png"));
    const std::string jpeg = ReadBytes(SamplePath(L"raster/red.jpg"));
    WriteBytes(folder.Path(L"empty.png"), "");
    WriteBytes(folder.Path(L"text.png"), "this is no picture");
    WriteBytes(folder.Path(L"header-only.png"), png.substr(0, 20));
    WriteBytes(folder.Path(L"cut.png"), png.substr(0, png.size() / 2));
    WriteBytes(folder.Path(L"cut.jpg"), jpeg.substr(0, jpeg.size() / 2));
    // Empty, non-picture, header-only and missing files give a null bitmap.
    for (const wchar_t* name : {L"empty.png", L"text.png", L"header-only.png", L"missing.png"})
        EXPECT_EQ(LoadRasterImage(folder.Path(name).c_str()), nullptr)
            << static_cast<const void*>(name);
    // A picture cut short may decode in part; it must not crash nor hand out a broken bitmap.
    for (const wchar_t* name : {L"cut.png", L"cut.jpg"}) {
        UniqueBitmap partial(LoadRasterImage(folder.Path(name).c_str()));
        if (partial) {
            EXPECT_EQ(Describe(partial.Get()).dsBm.bmBitsPixel, 24);
        }
    }
    // A null path gives a null bitmap too.
    EXPECT_EQ(LoadRasterImage(nullptr), nullptr);
}

TEST(Metafiles, SizeComesFromTheFrameInHundredthsOfAMillimetre) {
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"a.emf");
    WriteTwoColourMetafile(path, 10000, 5000, kRed, kBlue);
    SIZE size{};
    ASSERT_TRUE(MetafileSizeMm(&size, path.c_str()));
    // The size equals the frame written by the fixture, in hundredths of a millimetre.
    EXPECT_EQ(size.cx, 10000);
    EXPECT_EQ(size.cy, 5000);
    HENHMETAFILE metafile = OpenMetafile(path.c_str());
    EXPECT_NE(metafile, nullptr);
    DeleteEnhMetaFile(metafile);
}

TEST(Metafiles, BogusOrMissingMetafilesHaveNoSizeAndDoNotOpen) {
    ScratchFolder folder;
    std::string bogus(120, '\0');
    bogus[0] = 1;
    // Only the first byte and the four bytes at offset 40 are set; all sizes and bounds stay zero.
    bogus.replace(40, 4, " EMF");  // a header record that lies about everything else
    WriteBytes(folder.Path(L"bogus.emf"), bogus);
    WriteBytes(folder.Path(L"empty.emf"), "");
    for (const wchar_t* name : {L"bogus.emf", L"empty.emf", L"missing.emf"}) {
        // The 7s show that a failed call must reset the size to zero.
        SIZE size{7, 7};
        EXPECT_FALSE(MetafileSizeMm(&size, folder.Path(name).c_str()));
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 0);
        EXPECT_EQ(OpenMetafile(folder.Path(name).c_str()), nullptr);
        // The thumbnail renderer rejects the same files.
        EXPECT_EQ(RenderMetafileThumb(folder.Path(name).c_str(), 40, 20, 1), nullptr);
    }
}

TEST(Metafiles, ThumbnailKeepsTheMetafilesExactColoursOnWhite) {
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"a.emf");
    WriteTwoColourMetafile(path, 10000, 5000, RGB(200, 10, 30), RGB(1, 2, 254));
    UniqueBitmap thumb(RenderMetafileThumb(path.c_str(), 40, 40, 1));
    ASSERT_TRUE(thumb);
    const DIBSECTION section = Describe(thumb.Get());
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(section.dsBm.bmWidth, 40);
    // 100 x 50 mm fitted into 40 x 40: 40 x 20, centred, white above and below.
    EXPECT_EQ(PixelAt(thumb.Get(), 20, 2), kWhite);
    EXPECT_EQ(PixelAt(thumb.Get(), 20, 37), kWhite);
    // Column 5 lies in the left half and column 35 in the right.
    EXPECT_EQ(PixelAt(thumb.Get(), 5, 20), RGB(200, 10, 30));
    EXPECT_EQ(PixelAt(thumb.Get(), 35, 20), RGB(1, 2, 254));
    std::set<COLORREF> colours;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            colours.insert(PixelAt(thumb.Get(), x, y));
    // Exactly three colours in the whole thumbnail: no pixel blends the two fills with each other
    // or with the white.
    EXPECT_EQ(colours, (std::set<COLORREF>{kWhite, RGB(200, 10, 30), RGB(1, 2, 254)}))
        << "no smoothed in-between colours";
}

TEST(Bitmaps, MonoAndRgbBitmapsAreWritableWhiteSections) {
    UniqueBitmap mono(NewMonoBitmap(33, 5));
    ASSERT_TRUE(mono);
    DIBSECTION section = Describe(mono.Get());
    EXPECT_EQ(section.dsBm.bmBitsPixel, 1);
    // 33 one-bit pixels need 5 bytes, and DIB rows are padded to a multiple of 4 bytes, giving 8.
    EXPECT_EQ(section.dsBm.bmWidthBytes, 8);
    // All eight bits of the first byte are set in the new mono bitmap.
    EXPECT_EQ(static_cast<const std::uint8_t*>(section.dsBm.bmBits)[0], 0xFF);

    UniqueBitmap rgb(NewRgbBitmap(7, 3));
    ASSERT_TRUE(rgb);
    section = Describe(rgb.Get());
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(section.dsBmih.biHeight, 3) << "bottom-up";
    EXPECT_EQ(PixelAt(rgb.Get(), 6, 2), kWhite);
    // The section is bottom-up, so byte 0 is the blue byte of the pixel at x 0 in row 2 from the
    // top; with blue 0 white becomes yellow.
    static_cast<std::uint8_t*>(section.dsBm.bmBits)[0] = 0;  // blue of the lowest row's first
    EXPECT_EQ(PixelAt(rgb.Get(), 0, 2), RGB(255, 255, 0));

    // A zero or negative size gives no bitmap.
    EXPECT_EQ(NewMonoBitmap(0, 5), nullptr);
    EXPECT_EQ(NewRgbBitmap(5, -1), nullptr);
}

TEST(System, MajorVersionIsThatOfTheRunningSystem) {
    const int major = SystemMajorVersion();
    // Only a plausible range is checked, since the running system decides the value.
    EXPECT_GE(major, 5);
    EXPECT_LE(major, 20);
    NotifyStarted();
}

}  // namespace
