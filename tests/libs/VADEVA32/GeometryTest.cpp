// Side-panel areas and layer-item areas: hit tests and rectangles agree, at several sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/VADEVA32.h"

namespace {

struct PanelSize {
    int width;
    int height;
    int captionHeight;
};

// Three panels scaled by 1.25 and 1.5 with their caption heights, plus a small 200 x 150 one; each
// side-panel test runs over all four.
const PanelSize kSizes[] = {{288, 260, 24}, {360, 330, 30}, {432, 390, 36}, {200, 150, 24}};

int AreaAt(int kind, const PanelSize& size, int x, int y) {
    // The panel kind goes into the flags argument shifted left by 21 bits, and both scale factors
    // stay at 1.0 so sizes are raw pixels.
    return SidePanelAreaAt(size.width, size.height, size.captionHeight, 1.0, 1.0, kind << 21, x, y);
}

bool AreaRect(int kind, int area, const PanelSize& size, RECT* rect) {
    return SidePanelAreaRect(rect, area, size.width, size.height, size.captionHeight, 1.0, 1.0,
                             kind << 21);
}

TEST(SidePanelGeometry, EachKindHasItsAreasAndNoOthers) {
    const std::set<int> expected[3] = {
        {1},
        {1, 2},
        {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15},
    };
    for (const PanelSize& size : kSizes) {
        for (int kind = 0; kind < 3; ++kind) {
            std::set<int> present;
            // Areas up to 20 are probed, past the highest expected one, so an unexpected extra
            // area would show up in the set.
            for (int area = 0; area <= 20; ++area) {
                RECT rect{};
                if (AreaRect(kind, area, size, &rect))
                    present.insert(area);
                else
                    EXPECT_TRUE(IsRectEmpty(&rect)) << kind << "/" << area;
            }
            EXPECT_EQ(present, expected[kind]) << "kind " << kind << " width " << size.width;
        }
    }
}

TEST(SidePanelGeometry, HitTestsAndRectanglesAgreeAndAreasDoNotOverlap) {
    for (const PanelSize& size : kSizes) {
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<RECT> rects;
            for (int area = 1; area <= 15; ++area) {
                RECT rect{};
                if (!AreaRect(kind, area, size, &rect))
                    continue;
                EXPECT_GE(rect.left, 0);
                EXPECT_GE(rect.top, 0);
                EXPECT_LE(rect.right, size.width);
                EXPECT_LE(rect.bottom, size.height);
                // The top-left corner, the last pixel inside and the centre must all hit the same
                // area.
                const POINT inside[] = {{rect.left, rect.top},
                                        {rect.right - 1, rect.bottom - 1},
                                        {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}};
                for (POINT p : inside)
                    EXPECT_EQ(AreaAt(kind, size, p.x, p.y), area) << kind << "/" << area;
                // Rectangles are exclusive at right and bottom, so the point just outside must
                // answer something else.
                EXPECT_NE(AreaAt(kind, size, rect.right, rect.bottom), area);
                for (const RECT& other : rects) {
                    RECT overlap{};
                    // Each rectangle is checked against every earlier one of the same kind, so any
                    // overlapping pair fails.
                    EXPECT_FALSE(IntersectRect(&overlap, &rect, &other)) << kind << "/" << area;
                }
                rects.push_back(rect);
            }
        }
    }
}

TEST(SidePanelGeometry, EmptyPlacesAnswerNoArea) {
    const PanelSize size = kSizes[0];
    EXPECT_EQ(AreaAt(2, size, size.width / 2, 2), 0) << "the command panel's caption";
    EXPECT_EQ(AreaAt(2, size, 1, size.height - 1), 0) << "the margin";
    EXPECT_EQ(AreaAt(0, size, size.width / 2, size.height / 2), 0) << "the settings body";
    EXPECT_EQ(AreaAt(1, size, 5, 5), 0) << "the layers caption title";
    EXPECT_EQ(AreaAt(2, size, -5, -5), 0);
    // A zero-size panel with zero scale factors answers no area at the origin.
    EXPECT_EQ(SidePanelAreaAt(0, 0, 24, 0, 0, 2 << 21, 0, 0), 0);
    // A null output rectangle is refused.
    EXPECT_FALSE(SidePanelAreaRect(nullptr, 1, 288, 260, 24, 0, 0, 2 << 21));
}

TEST(SidePanelGeometry, CaptionButtonsLieInTheCaption) {
    const PanelSize size = kSizes[0];
    RECT rect{};
    for (int kind : {0, 1}) {
        ASSERT_TRUE(AreaRect(kind, 1, size, &rect));
        EXPECT_LE(rect.bottom, size.captionHeight);
        EXPECT_GT(rect.left, size.width / 2) << "at the right end";
    }
}

TEST(SidePanelGeometry, ColumnWidthGrowsWithThePanel) {
    // At 288 wide with a 24-pixel caption a column is 79 pixels, the width the layer tests use.
    EXPECT_EQ(SidePanelColumnWidth(288, 24), 79);
    EXPECT_LT(SidePanelColumnWidth(288, 24), SidePanelColumnWidth(360, 30));
    // A panel too narrow for any column gives 0, not a negative width.
    EXPECT_EQ(SidePanelColumnWidth(10, 24), 0);
}

TEST(LayerGeometry, AreasFollowTheColumns) {
    // Item 286 x 21 with columns of 79: swatch [0,79), mode [79,100), power [100,158),
    // output [158,179), speed [179,286).
    const RECT item{0, 40, 286, 61};
    // The cases sit on boundaries: the first and last pixel of each column, one past the right
    // edge, one row above and below the item, and one left of it.
    struct Case {
        int x;
        int y;
        int area;
    } cases[] = {
        {0, 40, 1},    {78, 50, 1},  {79, 50, 2},  {99, 50, 2},  {100, 50, 3}, {157, 60, 3},
        {158, 50, 4},  {178, 50, 4}, {179, 50, 5}, {285, 50, 5}, {286, 50, 0}, {50, 39, 0},
        {50, 61, 0},   {-1, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerItemAreaAt(item.left, item.top, item.right, item.bottom, 79, nullptr, c.x,
                                  c.y),
                  c.area)
            << c.x << "," << c.y;
}

TEST(LayerGeometry, TheListsEditorsStartInsideTheirAreas) {
    // The list puts the power editor at c + h + a and the speed editor at 2c + h + 2a.
    const int c = SidePanelColumnWidth(288, 24);
    const int h = 21;
    const int a = ScreenPixelsPerInch(0) / 8;
    // At 96 dpi c = 79 and a = 12, so the power editor starts at 79 + 21 + 12 = 112, inside power
    // [100,158), and the speed editor at 158 + 21 + 24 = 203, inside speed [179,286).
    EXPECT_EQ(LayerItemAreaAt(0, 0, 286, h, c, nullptr, c + h + a, 5), 3);
    EXPECT_EQ(LayerItemAreaAt(0, 0, 286, h, c, nullptr, 2 * c + h + 2 * a, 5), 5);
}

}  // namespace
