// The combo boxes' pure logic: the flags the library paints an item with, and how many
// pictures each glyph style lists.
#include <gtest/gtest.h>

#include "controls/ComboItemFlags.h"
#include "controls/SelectBoxStyle.h"

namespace {

TEST(ItemDrawFlags, PacksTheStateTheComboAndTheStyle) {
    // Each row holds the inputs and the expected packed integer. The stream text names the style
    // and flags of any row that fails.
    struct Case {
        TOwnerDrawState state;
        bool enabled, defaultColor;
        int style;
        int flags;
    } cases[] = {
        {{}, false, false, 0, 0},
        {{odFocused}, false, false, 0, 0x1},
        {{}, true, true, 0, 0x6},
        {{odSelected}, true, false, 0, 0xA},
        {{odSelected, odComboBoxEdit}, true, true, 6, 0x6001E},
        {{odGrayed, odDisabled, odChecked}, false, false, 8, 0x80000},
    };
    // Every row is compared in full, so one row that differs does not hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(ItemDrawFlags(c.state, c.enabled, c.defaultColor, c.style), c.flags)
            << "style " << c.style << " flags " << c.flags;
}

TEST(SelectBoxItemCount, GivesEachStyleItsNumberOfPictures) {
    // The counts are indexed by each style's numeric value, so they must follow the enum's order
    // from bsNormal to bsDeviceType.
    const int counts[] = {0, 5, 7, 4, 3, 8, 9, 4, 2};
    for (int style = bsNormal; style <= bsDeviceType; ++style)
        EXPECT_EQ(SelectBoxItemCount(static_cast<TSelectBoxStyle>(style)), counts[style]);
    // Values just outside both ends of the enum list no pictures.
    EXPECT_EQ(SelectBoxItemCount(static_cast<TSelectBoxStyle>(9)), 0);
    EXPECT_EQ(SelectBoxItemCount(static_cast<TSelectBoxStyle>(-1)), 0);
}

}  // namespace
