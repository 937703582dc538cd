// The labelled spin edit and combo box with real windows: where the caption goes, how the
// layout measures it, and what the caption shares with its field.
#include <windows.h>

#include <versionhelpers.h>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeCustomLabelComboBox.h"
#include "controls/ORVUnicodeLabelSpinEdit.h"
#include "controls/TesselGUI.h"
#include "controls/VisualThemes.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"

namespace {

// These overloads let the typed fixture reach the caption through each field type's own accessor.
TORVUnicodeBoundLabel* CaptionOf(TORVUnicodeLabelSpinEdit& field) {
    return field.SpinEditLabel();
}
TORVUnicodeBoundLabel* CaptionOf(TORVUnicodeCustomLabelComboBox& field) {
    return field.ComboBoxLabel();
}

// Same setup for either field type: a shown 400 by 200 form with the field on it, and the caption
// read before any text is given.
template <typename Field>
class LabelledFieldTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        field_ = Create<Field>(form_);
        field_->SetParent(form_);
        caption_ = CaptionOf(*field_);
        form_->Show();
    }
    void TearDown() override { delete form_; }

    TForm* form_ = nullptr;
    Field* field_ = nullptr;
    TORVUnicodeBoundLabel* caption_ = nullptr;
};

using LabelledFields = testing::Types<TORVUnicodeLabelSpinEdit, TORVUnicodeCustomLabelComboBox>;
// Each TYPED_TEST below runs once for the spin edit and once for the combo box.
TYPED_TEST_SUITE(LabelledFieldTest, LabelledFields);

TYPED_TEST(LabelledFieldTest, TheCaptionSitsLeftOfTheFieldCentredOnIt) {
    // Members of a dependent base class must be reached through this->, so each test first copies
    // them into locals.
    TForm* form = this->form_;
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Name(), L"SubLabel");
    EXPECT_EQ(caption->Parent(), form);
    field.SetLabelCaption(L"Speed");
    int width = caption->Width();
    ASSERT_GT(width, 10);
    // For both types, LabelExtent(0) is the caption's width and LabelExtent(1) adds the 3 pixel
    // gap.
    EXPECT_EQ(field.LabelExtent(0), width);
    EXPECT_EQ(field.LabelExtent(1), width + 3);

    field.SetBoundsWithLabel(10, 20, 200);
    // With caption width w, the field starts at 10 + w + 3 and is 200 - w - 3 wide.
    EXPECT_EQ(field.Left(), 10 + width + 3);
    EXPECT_EQ(field.Width(), 200 - width - 3);
    EXPECT_EQ(field.Top(), 20);
    // The combo box is expected to have the same fixed height as the spin edit.
    EXPECT_EQ(field.Height(), FixedEditHeight());
    EXPECT_EQ(caption->Left(), 10);
    EXPECT_EQ(field.LabelExtent(2), 10);
    // The caption is centred on the field, rounding half up: a gap of 8 in height gives (8 + 1) /
    // 2 = 4.
    EXPECT_EQ(caption->Top(), 20 + (field.Height() - caption->Height() + 1) / 2);

    // The caption follows every move of the field.
    field.SetBounds(150, 100, 80, 0);
    // A plain SetBounds on the field moves the caption too, keeping the w + 3 offset.
    EXPECT_EQ(caption->Left(), 150 - width - 3);
    EXPECT_EQ(caption->Top(), 100 + (field.Height() - caption->Height() + 1) / 2);
    // And a longer caption re-places itself.
    field.SetLabelCaption(L"Speed in mm/s");
    // A wider caption grows leftwards, so its right edge stays at 147, 3 pixels short of the
    // field.
    EXPECT_EQ(caption->BoundsRect().right, 150 - 3);
}

TYPED_TEST(LabelledFieldTest, ACommonCaptionWidthLinesFieldsUpAndAnEmptyCaptionTakesNoRoom) {
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    field.SetLabelCaption(L"Power");
    field.SetLabelWidth(80);
    field.SetBoundsWithLabel(10, 10, 200);
    // A common width of 80 plus the 3 pixel gap puts the field at 93, whatever the caption's own
    // width.
    EXPECT_EQ(field.Left(), 10 + 83);
    EXPECT_EQ(caption->Left(), 10);  // the caption keeps its own width
    // Narrower than the caption: only that much is reserved, the caption reaches over.
    field.SetLabelWidth(5);
    field.SetBoundsWithLabel(10, 10, 200);
    // 10 + 5 + 3 = 18. The caption keeps its own width, so it reaches past the 5 pixels reserved
    // for it.
    EXPECT_EQ(field.Left(), 18);
    EXPECT_EQ(caption->Left(), 10);
    field.SetLabelWidth(-4);  // 0 or less: the caption's own width
    // A width below zero falls back to the caption's own width.
    EXPECT_EQ(field.LabelExtent(1), caption->Width() + 3);

    field.SetLabelCaption(L"");
    // An empty caption takes no room, not even the gap.
    EXPECT_EQ(field.LabelExtent(0), 0);
    EXPECT_EQ(field.LabelExtent(1), 0);
    EXPECT_EQ(field.LabelExtent(2), 0);
    field.SetBoundsWithLabel(10, 10, 200);
    EXPECT_EQ(field.Left(), 10);
    EXPECT_EQ(field.Width(), 200);
}

TYPED_TEST(LabelledFieldTest, TheCaptionCanGoAboveTheField) {
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    field.SetLabelCaption(L"Repeat");
    field.SetLabelAbove(true);
    field.SetLabelSpacing(4);
    field.SetBoundsWithLabel(10, 10, 120);
    EXPECT_EQ(field.Left(), 10);
    EXPECT_EQ(field.Width(), 120);
    // Above the field, the caption pushes the field down by its height plus the spacing, and the
    // field keeps the full width.
    EXPECT_EQ(field.Top(), 10 + caption->Height() + 4);
    EXPECT_EQ(caption->Left(), 10);
    EXPECT_EQ(caption->Top(), 10);
    // Themed systems set the gap to 0 once the caption sizes itself again.
    field.SetLabelCaption(L"Repeat count");
    bool themed = IsWindowsVistaOrGreater() && VisualThemesEnabled();
    // The gap is only changed on themed systems, and only after the caption sized itself again.
    EXPECT_EQ(field.LabelSpacing(), themed ? 0 : 4);
    // The caption stays directly above the field, whichever spacing applies.
    EXPECT_EQ(caption->Top(), field.Top() - caption->Height() - field.LabelSpacing());
}

TYPED_TEST(LabelledFieldTest, TheCaptionSharesVisibilityEnabledStateAndReadingOrder) {
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    field.SetLabelCaption(L"Speed");
    field.Hide();
    // Hiding the field hides the caption, and showing it through SetBoundsWithLabel shows it
    // again.
    EXPECT_FALSE(caption->Visible());
    field.SetBoundsWithLabel(10, 10, 200);  // shows the field
    EXPECT_TRUE(caption->Visible());
    field.SetEnabled(false);
    EXPECT_FALSE(caption->Enabled());
    field.SetEnabled(true);
    EXPECT_TRUE(caption->Enabled());
    field.SetBiDiMode(bdRightToLeft);
    // The caption follows the enabled state and the reading order set on the field.
    EXPECT_EQ(caption->BiDiMode(), bdRightToLeft);
}

TYPED_TEST(LabelledFieldTest, TheCaptionFollowsTheFieldToAnotherParentButIsNeverHit) {
    TForm* form = this->form_;
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    auto* panel = Create<TCustomControl>(form);
    panel->SetBounds(0, 50, 400, 100);
    panel->SetParent(form);
    field.SetLabelCaption(L"Offset");
    field.SetParent(panel);
    // Moving the field to the panel takes the caption along to the panel.
    EXPECT_EQ(caption->Parent(), panel);
    field.SetBoundsWithLabel(10, 10, 200);
    TPoint inside(caption->Left() + 2, caption->Top() + 2);
    // The caption lets a point inside it through to the panel, so ControlAtPos finds no control
    // there.
    EXPECT_EQ(panel->ControlAtPos(inside), nullptr);  // the mouse goes to the panel

    // A caption moved to another parent is left where it is.
    caption->SetParent(form);
    caption->SetBounds(1, 1, caption->Width(), caption->Height());
    field.SetBounds(100, 30, 100, 0);
    // Once moved to another parent by hand, the caption is no longer placed by the field's moves.
    EXPECT_EQ(caption->Left(), 1);
    EXPECT_EQ(caption->Top(), 1);
}

TYPED_TEST(LabelledFieldTest, AFreedCaptionLeavesAWorkingField) {
    TypeParam& field = *this->field_;
    TORVUnicodeBoundLabel* caption = this->caption_;
    caption->Free();
    // Freeing the caption clears the field's reference to it for either type.
    EXPECT_EQ(CaptionOf(field), nullptr);
    field.SetLabelCaption(L"x");
    field.SetBoundsWithLabel(10, 10, 200);
    // With no caption, no room is reserved, so the field starts at the given x.
    EXPECT_EQ(field.Left(), 10);
    field.SetEnabled(false);
    field.Hide();
    // Enabling and hiding still work without a caption.
    EXPECT_FALSE(field.Visible());
}

// This test is for the spin edit only, so it sits outside the typed suite. It uses its own form,
// never shows it, and deletes it at the end.
TEST(LabelSpinEditTest, TheCaptionTakesItsOwnFontColour) {
    TForm* form = Create<TForm>(nullptr);
    auto* field = Create<TORVUnicodeLabelSpinEdit>(form);
    field->SetParent(form);
    field->SetLabelFontColor(clRed);
    EXPECT_EQ(field->SpinEditLabel()->Font().Color(), clRed);
    EXPECT_NE(field->Font().Color(), clRed);
    delete form;
}

}  // namespace
