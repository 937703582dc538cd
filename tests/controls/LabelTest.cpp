// The transparent label and the title label on a real form: placement, edges, the title's
// height and pinned colour, mouse input passing through a title without a click handler, and
// the title painted by the control library.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeLabel.h"
#include "controls/ORVUnicodeTileLabel.h"
#include "engine/VADEVA32.h"
#include "tests/controls/RealInput.h"
#include "toolkit/Forms.h"

using namespace testinput;

namespace {

// The mouse is parked first so no hover from an earlier test carries over. The form logs "form" on
// a click, which lets a test see a click that passed through the title. ProcessMessages after Show
// lets the windows size and paint before any check.
class LabelTest : public testing::Test {
  protected:
    void SetUp() override {
        ParkMouse();
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        form_->OnClick = [this](TComponent*) { log_.push_back(L"form"); };
        label_ = Create<TORVUnicodeLabel>(form_);
        label_->SetParent(form_);
        label_->SetCaption(L"Speed");
        title_ = Create<TORVUnicodeTileLabel>(form_);
        title_->SetParent(form_);
        title_->SetCaption(L"Size and position");
        title_->PlaceAt(10, 100, 300);
        form_->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete form_; }

    // Measures the text with the title's current font handle, read at call time, so it follows a
    // later SetSize. The title's height is expected to equal this measurement.
    int TextHeight(const std::wstring& text) {
        SIZE size{};
        TextExtentOf(&size, title_->Font().Handle(), text.c_str());
        return size.cy;
    }

    TForm* form_ = nullptr;
    TORVUnicodeLabel* label_ = nullptr;
    TORVUnicodeTileLabel* title_ = nullptr;
    std::vector<std::wstring> log_;
};

TEST_F(LabelTest, TheLabelIsTransparentSizesToItsCaptionAndPlaceAtKeepsItHidden) {
    // Without csOpaque the label does not claim to paint its whole rectangle, so the parent shows
    // around the text.
    EXPECT_FALSE(label_->ControlStyle().Contains(csOpaque));
    int width = label_->Width();
    label_->SetCaption(L"Speed of the head");
    EXPECT_GT(label_->Width(), width);
    label_->Hide();
    // PlaceAt moves a hidden label without showing it.
    label_->PlaceAt(40, 50);
    EXPECT_FALSE(label_->Visible());
    EXPECT_EQ(label_->Left(), 40);
    EXPECT_EQ(label_->Top(), 50);
    // FarEdge(false) is the right edge and FarEdge(true) the bottom edge. A label 100 wide would
    // give 140.
    EXPECT_EQ(label_->FarEdge(false), 40 + label_->Width());
    EXPECT_EQ(label_->FarEdge(true), 50 + label_->Height());
    label_->SetFontColor(clRed);
    EXPECT_EQ(label_->Font().Color(), clRed);
}

TEST_F(LabelTest, TheTitlesHeightFollowsCaptionAndFontAndIs13WhenEmpty) {
    // PlaceAt(10, 100, 300) gave the width of 300, and the height is the measured height of the
    // caption text.
    EXPECT_EQ(title_->BoundsRect(), TRect(10, 100, 310, 100 + TextHeight(L"Size and position")));
    title_->SetCaption(L"");
    // An empty caption gives the fixed height of 13, not the height of measuring an empty string.
    EXPECT_EQ(title_->Height(), 13);
    title_->SetCaption(L"Processing");
    title_->Font().SetSize(18);  // the colour is already the title's: the height still follows
    EXPECT_EQ(title_->Height(), TextHeight(L"Processing"));
    EXPECT_GT(title_->Height(), 20);
    title_->SetBounds(10, 100, 300, 60);  // a height from the layout stays until the next fit
    title_->Hide();
    title_->PlaceAt(20, 110, 200);
    EXPECT_TRUE(title_->Visible());
    // PlaceAt takes the new left, top and width but keeps the height of 60 set by SetBounds: 20 +
    // 200 = 220 and 110 + 60 = 170. It also shows the hidden title.
    EXPECT_EQ(title_->BoundsRect(), TRect(20, 110, 220, 170));
}

TEST_F(LabelTest, AnyFontColourOfTheTitleEndsAsTheTitleColour) {
    // The parent's new size reaches the title and changes its height, while its colour stays the
    // pinned one.
    EXPECT_TRUE(title_->TitleFontColorPinned());
    EXPECT_EQ(title_->Font().Color(), kPinnedTitleFontColor);
    form_->Font().SetSize(16);  // a new title follows its parent's font
    EXPECT_EQ(title_->Font().Size(), 16);
    EXPECT_EQ(title_->Font().Color(), kPinnedTitleFontColor);
    EXPECT_EQ(title_->Height(), TextHeight(L"Size and position"));
    for (TColor color : {clRed, clWindowText, clBlack}) {
        // Each colour set directly is replaced by kPinnedTitleFontColor, clWindowText and clBlack
        // included.
        title_->Font().SetColor(color);
        EXPECT_EQ(title_->Font().Color(), kPinnedTitleFontColor);
    }
    title_->SetParentFont(true);
    form_->Font().SetColor(clGreen);  // through the parent's font
    EXPECT_EQ(title_->Font().Color(), kPinnedTitleFontColor);
}

// With bounds (10, 100, 300, 15), kind 0 gives the right edge 10 + 300, kind 1 the bottom 100 +
// 15, and kind 2 one less than the left edge. Kind 3 and the out-of-range kinds -1 and 7 all give
// 19.
TEST_F(LabelTest, TheTitleAnchorPoints) {
    title_->SetBounds(10, 100, 300, 15);
    struct Case {
        int kind;
        int expected;
    } cases[] = {{0, 310}, {1, 115}, {2, 9}, {3, 19}, {-1, 19}, {7, 19}};
    for (const Case& c : cases)
        EXPECT_EQ(title_->AnchorPoint(c.kind), c.expected) << c.kind;
}

TEST_F(LabelTest, ClicksGoThroughATitleWithoutClickHandlerToItsParent) {
    // With no OnClick the title lets the click through and only the form logs it. Once a handler
    // is set, the title takes the click and the form logs nothing.
    ClickAt(*title_, 50, title_->Height() / 2);
    EXPECT_EQ(log_, std::vector<std::wstring>{L"form"});
    title_->OnClick = [this](TComponent*) { log_.push_back(L"title"); };
    ClickAt(*title_, 90, title_->Height() / 2);
    EXPECT_EQ(log_, (std::vector<std::wstring>{L"form", L"title"}));
}

TEST_F(LabelTest, TheTitleIsPaintedByTheLibraryInTheAccent) {
    int theme[4] = {};
    // ReadThemeValues fills the four values. theme[1] is the colour the title's leading bar is
    // expected to be drawn in.
    ASSERT_TRUE(ReadThemeValues(theme));
    // The library's title starts with a short bar in the accent.
    EXPECT_EQ(ScreenColorAt(*title_, 1, title_->Height() / 2), static_cast<COLORREF>(theme[1]));
    // The top-right pixel shows the form's colour, so the title paints no background of its own
    // there.
    EXPECT_EQ(ScreenColorAt(*title_, title_->Width() - 1, 0), ColorToRGB(form_->Color()));
}

}  // namespace
