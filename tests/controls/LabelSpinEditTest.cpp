// The labelled spin edit with real windows: where its caption goes, how the layout measures
// it, and what the caption shares with its field.
#include <windows.h>

#include <versionhelpers.h>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeLabelSpinEdit.h"
#include "controls/TesselGUI.h"
#include "controls/VisualThemes.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"

namespace {

// Each test gets a 400 by 200 form at (100, 100) holding one labelled spin edit. caption_ is read
// through SpinEditLabel before the form is shown, so a test can check the caption's name and
// parent before giving it any text.
class LabelSpinEditTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        field_ = Create<TORVUnicodeLabelSpinEdit>(form_);
        field_->SetParent(form_);
        caption_ = field_->SpinEditLabel();
        form_->Show();
    }
    // The field is created with the form as its owner, and only the form is deleted here.
    void TearDown() override { delete form_; }

    TForm* form_ = nullptr;
    TORVUnicodeLabelSpinEdit* field_ = nullptr;
    TORVUnicodeBoundLabel* caption_ = nullptr;
};

// The caption is a sibling of the field on the form, not its child. LabelExtent(0) is the
// caption's width, LabelExtent(1) adds a 3 pixel gap, and LabelExtent(2) is the caption's left
// edge once it is placed.
TEST_F(LabelSpinEditTest, TheCaptionSitsLeftOfTheFieldCentredOnIt) {
    ASSERT_NE(caption_, nullptr);
    EXPECT_EQ(caption_->Name(), L"SubLabel");
    EXPECT_EQ(caption_->Parent(), form_);
    field_->SetLabelCaption(L"Speed");
    int width = caption_->Width();
    ASSERT_GT(width, 10);
    EXPECT_EQ(field_->LabelExtent(0), width);
    EXPECT_EQ(field_->LabelExtent(1), width + 3);

    // Take a caption of width w. SetBoundsWithLabel(10, 20, 200) puts the caption at x = 10 and
    // the field at 10 + w + 3 with width 200 - w - 3, so caption, gap and field together span
    // exactly 200 pixels.
    field_->SetBoundsWithLabel(10, 20, 200);
    EXPECT_EQ(field_->Left(), 10 + width + 3);
    EXPECT_EQ(field_->Width(), 200 - width - 3);
    EXPECT_EQ(field_->Top(), 20);
    EXPECT_EQ(field_->Height(), FixedEditHeight());
    EXPECT_EQ(caption_->Left(), 10);
    EXPECT_EQ(field_->LabelExtent(2), 10);
    // The centring rounds half up. For a field 21 high and a caption 13 high, (21 - 13 + 1) / 2 =
    // 4, so the caption's top would be 24.
    EXPECT_EQ(caption_->Top(), 20 + (field_->Height() - caption_->Height() + 1) / 2);

    // The caption follows every move of the field.
    field_->SetBounds(150, 100, 80, 0);
    // A plain SetBounds, not SetBoundsWithLabel, also moves the caption: it lands w + 3 left of
    // the field's new left edge, and is centred again on the field's height.
    EXPECT_EQ(caption_->Left(), 150 - width - 3);
    EXPECT_EQ(caption_->Top(), 100 + (field_->Height() - caption_->Height() + 1) / 2);
    // And a longer caption re-places itself.
    field_->SetLabelCaption(L"Speed in mm/s");
    // The caption's right edge stays 3 pixels left of the field at x = 150, so a wider caption
    // grows leftwards instead of covering the field.
    EXPECT_EQ(caption_->BoundsRect().right, 150 - 3);
}

TEST_F(LabelSpinEditTest, ACommonCaptionWidthLinesFieldsUpAndAnEmptyCaptionTakesNoRoom) {
    field_->SetLabelCaption(L"Power");
    field_->SetLabelWidth(80);
    field_->SetBoundsWithLabel(10, 10, 200);
    // SetLabelWidth(80) reserves 80 plus the 3 pixel gap whatever the caption measures, so the
    // field starts at 93 while the caption stays at 10.
    EXPECT_EQ(field_->Left(), 10 + 83);
    EXPECT_EQ(caption_->Left(), 10);  // the caption keeps its own width
    // Narrower than the caption: only that much is reserved, the caption reaches over.
    field_->SetLabelWidth(5);
    field_->SetBoundsWithLabel(10, 10, 200);
    // 18 is 10 + 5 + 3. The caption still starts at 10, so it is wider than the room reserved for
    // it.
    EXPECT_EQ(field_->Left(), 18);
    EXPECT_EQ(caption_->Left(), 10);
    field_->SetLabelWidth(-4);  // 0 or less: the caption's own width
    EXPECT_EQ(field_->LabelExtent(1), caption_->Width() + 3);

    field_->SetLabelCaption(L"");
    // An empty caption reports 0 for all three extents, the gap included, so the layout reserves
    // nothing for it.
    EXPECT_EQ(field_->LabelExtent(0), 0);
    EXPECT_EQ(field_->LabelExtent(1), 0);
    EXPECT_EQ(field_->LabelExtent(2), 0);
    field_->SetBoundsWithLabel(10, 10, 200);
    EXPECT_EQ(field_->Left(), 10);
    EXPECT_EQ(field_->Width(), 200);
}

TEST_F(LabelSpinEditTest, TheCaptionCanGoAboveTheField) {
    field_->SetLabelCaption(L"Repeat");
    field_->SetLabelAbove(true);
    field_->SetLabelSpacing(4);
    field_->SetBoundsWithLabel(10, 10, 120);
    EXPECT_EQ(field_->Left(), 10);
    EXPECT_EQ(field_->Width(), 120);
    // With the caption above, the field keeps the full width of 120 at x = 10 and moves down by
    // the caption's height plus the spacing of 4. The caption takes the origin itself.
    EXPECT_EQ(field_->Top(), 10 + caption_->Height() + 4);
    EXPECT_EQ(caption_->Left(), 10);
    EXPECT_EQ(caption_->Top(), 10);
    // Themed systems set the gap to 0 once the caption sizes itself again.
    field_->SetLabelCaption(L"Repeat count");
    bool themed = IsWindowsVistaOrGreater() && VisualThemesEnabled();
    EXPECT_EQ(field_->LabelSpacing(), themed ? 0 : 4);
    // Whatever the spacing becomes, the caption sits straight above the field, its bottom
    // LabelSpacing pixels above the field's top.
    EXPECT_EQ(caption_->Top(), field_->Top() - caption_->Height() - field_->LabelSpacing());
}

TEST_F(LabelSpinEditTest, TheCaptionSharesVisibilityEnabledStateAndReadingOrder) {
    field_->SetLabelCaption(L"Speed");
    field_->Hide();
    EXPECT_FALSE(caption_->Visible());
    field_->SetBoundsWithLabel(10, 10, 200);  // shows the field
    // The caption was hidden together with the field, and comes back when SetBoundsWithLabel shows
    // the field again.
    EXPECT_TRUE(caption_->Visible());
    field_->SetEnabled(false);
    EXPECT_FALSE(caption_->Enabled());
    field_->SetEnabled(true);
    EXPECT_TRUE(caption_->Enabled());
    field_->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(caption_->BiDiMode(), bdRightToLeft);
    field_->SetLabelFontColor(clRed);
    // SetLabelFontColor changes the caption's font only; the next line checks that the field's own
    // font colour stays different.
    EXPECT_EQ(caption_->Font().Color(), clRed);
    EXPECT_NE(field_->Font().Color(), clRed);
}

TEST_F(LabelSpinEditTest, TheCaptionFollowsTheFieldToAnotherParentButIsNeverHit) {
    auto* panel = Create<TCustomControl>(form_);
    panel->SetBounds(0, 50, 400, 100);
    panel->SetParent(form_);
    field_->SetLabelCaption(L"Offset");
    field_->SetParent(panel);
    // Moving the field to the panel takes the caption to the same parent.
    EXPECT_EQ(caption_->Parent(), panel);
    field_->SetBoundsWithLabel(10, 10, 200);
    TPoint inside(caption_->Left() + 2, caption_->Top() + 2);
    // The point is 2 pixels inside the caption's top-left corner, in the panel's coordinates,
    // since the caption now belongs to the panel.
    EXPECT_EQ(panel->ControlAtPos(inside), nullptr);  // the mouse goes to the panel

    // A caption moved to another parent is left where it is.
    caption_->SetParent(form_);
    caption_->SetBounds(1, 1, caption_->Width(), caption_->Height());
    field_->SetBounds(100, 30, 100, 0);
    // Once the caption has another parent than the field, moving the field no longer moves it, and
    // it stays at (1, 1).
    EXPECT_EQ(caption_->Left(), 1);
    EXPECT_EQ(caption_->Top(), 1);
}

TEST_F(LabelSpinEditTest, AFreedCaptionLeavesAWorkingField) {
    caption_->Free();
    // Freeing the caption clears the field's reference to it, so SpinEditLabel returns nullptr.
    EXPECT_EQ(field_->SpinEditLabel(), nullptr);
    field_->SetLabelCaption(L"x");
    field_->SetBoundsWithLabel(10, 10, 200);
    // Without a caption, a caption text reserves no room: the field starts at the given x of 10.
    EXPECT_EQ(field_->Left(), 10);
    field_->Hide();
    field_->SetValue(2);
    // The spin edit's own value still works while it is hidden and has no caption.
    EXPECT_EQ(field_->Value(), 2);
}

}  // namespace
