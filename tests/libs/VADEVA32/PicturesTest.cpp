// What the pictures show: glyphs that the program uses are there, empty numbers stay empty,
// the locate-mode pictures mark the anchor the engine means by each entry, and the check box
// keeps the state that the system drew.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/VADEVA32.h"
#include "libs/Gravora/Geometry.h"

namespace {

// Scales a 96-dpi measure to the screen setting; at 120 dpi Px(29) = MulDiv(29, 120, 96) = 36.
int Px(int at96) {
    return MulDiv(at96, ScreenPixelsPerInch(0), 96);
}

// A white screen-compatible memory bitmap to draw on and read back; copying is deleted because the
// destructor frees the GDI objects.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        FillRectColor(dc_, 0, 0, width, height, RGB(255, 255, 255));
    }
    ~Canvas() {
        // The original object is selected back first, so the bitmap is no longer in the DC when it
        // is deleted.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    // Row by row from the top, so two pictures compare pixel for pixel.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels.push_back(GetPixel(dc_, x, y));
        return pixels;
    }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

int Differing(const std::vector<COLORREF>& pixels, COLORREF background) {
    int count = 0;
    for (COLORREF pixel : pixels)
        count += pixel != background;
    return count;
}

TEST(Glyphs, EveryGlyphTheProgramUsesHasAPictureAndOtherNumbersDrawNothing) {
    const COLORREF caption = RGB(0, 90, 160);
    const int used[] = {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1011, 1012, 1013, 1014,
                        1016, 1017, 1018, 1019, 1025, 1029, 1031, 1032, 1036, 1074, 1088, 1090};
    for (int image : used) {
        Canvas canvas(Px(29), Px(25));
        // Pixels are counted against the caption colour, not the white canvas, so the call must
        // paint the whole cell's background in that colour.
        PaintGlyph(canvas.dc(), 0, 0, Px(29), Px(25), -1, static_cast<int>(caption), 0, image);
        EXPECT_GE(Differing(canvas.Pixels(), caption), Px(8)) << image;
    }
    // Numbers just outside the used ones must leave the whole cell in the caption colour.
    for (int image : {-1, 999, 1035, 1089, 1091}) {
        Canvas canvas(Px(29), Px(25));
        PaintGlyph(canvas.dc(), 0, 0, Px(29), Px(25), -1, static_cast<int>(caption), 0, image);
        EXPECT_EQ(Differing(canvas.Pixels(), caption), 0) << image;
    }
}

// The anchor of a locate mode as a fraction of the picture's width and height.
POINT AnchorInHalves(int mode) {
    // Indexed by locate mode: 0 is the top-left corner, 1 the centre, and the rest go
    // anticlockwise round the edge from the top middle.
    static constexpr POINT kHalves[9] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 2},
                                         {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    return kHalves[mode];
}

TEST(GlyphCombos, LocateModePicturesMarkTheAnchorOfTheEnginesModeForEachEntry) {
    const int colors[3] = {0x00C57400, -1, -1};
    // The pixel classes below depend on this accent and on colour glyphs, so both are set before
    // drawing.
    WriteThemeColors(nullptr, colors);
    SetMonoGlyphs(nullptr, 0);
    const int width = Px(60);
    const int height = Px(28);
    for (int index = 0; index < 9; ++index) {
        Canvas canvas(width, height);
        PaintGlyphComboItem(canvas.dc(), nullptr, L"", index, 0, 0, width, height,
                            static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), (6 << 16) | 0x2);
        // The frame is drawn in the text colour, the anchor in the accent.
        RECT frame{width, height, 0, 0};
        double sumX = 0, sumY = 0;
        int marked = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF pixel = GetPixel(canvas.dc(), x, y);
                const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
                // Strongly blue pixels count as the anchor and very dark ones as the frame; all
                // others are ignored.
                if (b > r + 80 && b > 120) {
                    sumX += x;
                    sumY += y;
                    ++marked;
                } else if (r < 90 && g < 90 && b < 90) {
                    frame.left = std::min<LONG>(frame.left, x);
                    frame.top = std::min<LONG>(frame.top, y);
                    frame.right = std::max<LONG>(frame.right, x);
                    frame.bottom = std::max<LONG>(frame.bottom, y);
                }
            }
        }
        ASSERT_GT(marked, 0) << index;
        const POINT expected = AnchorInHalves(lumacarve::LocateModeForIndex(index));
        // The centroid's offset from the frame is divided by half the frame size, giving 0, 1 or 2
        // per axis; a centroid at left + halfWidth gives 1, within the 0.3 allowed.
        const double halfWidth = (frame.right - frame.left) / 2.0;
        const double halfHeight = (frame.bottom - frame.top) / 2.0;
        EXPECT_NEAR((sumX / marked - frame.left) / halfWidth, expected.x, 0.3) << "entry " << index;
        EXPECT_NEAR((sumY / marked - frame.top) / halfHeight, expected.y, 0.3) << "entry " << index;
    }
}

TEST(GlyphCombos, EveryItemOfEveryPictureStyleHasAPicture) {
    // Entries per style; index 0 is unused since styles start at 1.
    const int counts[] = {0, 5, 7, 4, 3, 8, 9, 4, 2};
    const int width = Px(60);
    const int height = Px(28);
    for (int style = 1; style <= 8; ++style) {
        std::vector<std::vector<COLORREF>> pictures;
        for (int index = 0; index < counts[style]; ++index) {
            Canvas canvas(width, height);
            PaintGlyphComboItem(canvas.dc(), nullptr, L"", index, 0, 0, width, height,
                                static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                                (style << 16) | 0x2);
            pictures.push_back(canvas.Pixels());
            EXPECT_GT(Differing(pictures.back(), RGB(255, 255, 255)), Px(6))
                << "style " << style << " item " << index;
        }
        // Every picture of a style must differ from every other, so no two entries share a
        // picture.
        for (size_t a = 0; a < pictures.size(); ++a)
            for (size_t b = a + 1; b < pictures.size(); ++b)
                EXPECT_NE(pictures[a], pictures[b]) << "style " << style << ": " << a << " = " << b;
    }
}

// The library's box over a real system check box, as the check box control paints itself.
std::vector<COLORREF> CheckBoxPicture(bool checked, bool enabled) {
    const int width = Px(80);
    const int height = Px(20);
    HWND box = CreateWindowExW(0, L"BUTTON", L"Mirror", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, width,
                               height, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(box, enabled);
    Canvas canvas(width, height);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    FillRectColor(canvas.dc(), 0, 0, width, height, face);
    // WM_PRINTCLIENT has the system control paint itself into the canvas without the window being
    // shown.
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    // The library's box is drawn over it with no check state passed, so a difference between
    // checked and unchecked must come from what the system drew.
    PaintCheckMarkBox(canvas.dc(), face, width, height, enabled, FALSE, FALSE);
    DestroyWindow(box);
    // Only the library's box: the part left of the caption.
    std::vector<COLORREF> pixels;
    // Only the leftmost Px(16) columns are kept, so the caption text cannot make the two states
    // differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < Px(16); ++x)
            pixels.push_back(GetPixel(canvas.dc(), x, y));
    return pixels;
}

TEST(CheckBox, TheLibrarysBoxShowsTheSystemsCheckStateEnabledOrNot) {
    for (bool enabled : {true, false}) {
        EXPECT_NE(CheckBoxPicture(true, enabled), CheckBoxPicture(false, enabled))
            << (enabled ? "enabled" : "disabled");
        // The same state twice gives the same pixels, so the difference above is not noise.
        EXPECT_EQ(CheckBoxPicture(true, enabled), CheckBoxPicture(true, enabled));
    }
}

}  // namespace
