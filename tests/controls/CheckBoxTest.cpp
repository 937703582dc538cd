// The check box with real windows and input: its size follows caption and font, clicks and the
// keyboard toggle it, and without visual themes it shows the parent's background and the
// library's box.
#include <windows.h>

#include <uxtheme.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeCheckBox.h"
#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"
#include "tests/controls/RealInput.h"
#include "toolkit/Actions.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

using namespace testinput;

namespace {

constexpr TColor kFormColor = 0x00D8E8C8;

SIZE Measured(TControl& control, const std::wstring& caption) {
    SIZE size{};
    MeasureCheckBox(&size, control.Font().Handle(), caption.c_str());
    return size;
}

class CheckBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        ParkMouse();
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        form_->SetColor(kFormColor);
        edit_ = Create<TCustomEdit>(form_);
        edit_->SetBounds(10, 150, 120, 24);
        edit_->SetParent(form_);
        box_ = Create<TORVUnicodeCheckBox>(form_);
        box_->SetParent(form_);
        box_->SetCaption(L"Mirror");
        box_->PlaceAt(20, 30);
        box_->OnClick = [this](TComponent*) { clicks_.push_back(box_->Checked()); };
        form_->SetActiveControl(edit_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        PumpUntil([&] { return edit_->Focused(); });
    }
    void TearDown() override { delete form_; }

    TForm* form_ = nullptr;
    TCustomEdit* edit_ = nullptr;
    TORVUnicodeCheckBox* box_ = nullptr;
    std::vector<bool> clicks_;
};

TEST_F(CheckBoxTest, TheSizeFollowsCaptionAndFontAndThePlaceStays) {
    SIZE size = Measured(*box_, L"Mirror");
    EXPECT_EQ(box_->BoundsRect(), TRect(20, 30, 20 + size.cx, 30 + size.cy));
    box_->SetCaption(L"Return to the origin when done");
    SIZE longer = Measured(*box_, L"Return to the origin when done");
    EXPECT_GT(longer.cx, size.cx);
    EXPECT_EQ(box_->BoundsRect(), TRect(20, 30, 20 + longer.cx, 30 + longer.cy));
    box_->Font().SetSize(16);
    SIZE bigger = Measured(*box_, L"Return to the origin when done");
    EXPECT_GT(bigger.cy, longer.cy);
    EXPECT_EQ(box_->BoundsRect(), TRect(20, 30, 20 + bigger.cx, 30 + bigger.cy));
    RECT window;
    GetWindowRect(box_->Handle(), &window);
    EXPECT_EQ(window.right - window.left, bigger.cx);

    // An action's caption sizes it too.
    auto* action = Create<TAction>(form_);
    action->SetCaption(L"Keep proportions");
    box_->SetAction(action);
    EXPECT_EQ(box_->Width(), Measured(*box_, L"Keep proportions").cx);
}

TEST_F(CheckBoxTest, PlaceAtMovesAndShowsWithoutResizing) {
    box_->Hide();
    int width = box_->Width();
    int height = box_->Height();
    box_->PlaceAt(50, 60);
    EXPECT_TRUE(box_->Visible());
    EXPECT_TRUE(IsWindowVisible(box_->Handle()));
    EXPECT_EQ(box_->BoundsRect(), TRect(50, 60, 50 + width, 60 + height));
}

TEST_F(CheckBoxTest, ClicksAndTheSpaceKeyToggleItAndFireOnClick) {
    ClickAt(*box_, 5, box_->Height() / 2);
    EXPECT_TRUE(box_->Checked());
    EXPECT_TRUE(box_->Focused());
    PressKey(VK_SPACE);
    EXPECT_FALSE(box_->Checked());
    box_->SetEnabled(false);
    ClickAt(*box_, 30, box_->Height() / 2);
    EXPECT_FALSE(box_->Checked());
    EXPECT_EQ(clicks_, (std::vector<bool>{true, false}));
}

// Visual themes off for this process only: the window made again without a theme. Wine ignores
// this, so there the test runs in the prefix without themes (SmallControlsTest_classic).
class UnthemedCheckBoxTest : public CheckBoxTest {
  protected:
    void SetUp() override {
        properties_ = GetThemeAppProperties();
        SetThemeAppProperties(0);
        CheckBoxTest::SetUp();
        box_->RecreateWnd();
    }
    void TearDown() override {
        CheckBoxTest::TearDown();
        SetThemeAppProperties(properties_);
    }
    DWORD properties_ = 0;
};

TEST_F(UnthemedCheckBoxTest, ShowsTheParentsBackgroundAndTheLibrarysBox) {
    if (VisualThemesEnabled())
        GTEST_SKIP() << "the system still paints themed check boxes";
    EXPECT_EQ(box_->Color(), kFormColor);
    int height = box_->Height();
    int right = box_->Width() - 2;  // beyond the caption's text
    // The control's own colour never shows: the form's does.
    EXPECT_EQ(ScreenColorAt(*box_, right, 1), ColorToRGB(kFormColor));
    EXPECT_EQ(ScreenColorAt(*box_, right, height - 2), ColorToRGB(kFormColor));

    // The library's box: white while unchecked, the accent when checked, pale when disabled.
    int theme[4] = {};
    ASSERT_TRUE(ReadThemeValues(theme));
    int boxSize = MulDiv(14, GetDeviceCaps(GetDC(nullptr), LOGPIXELSY), 96);
    int x = 1 + boxSize / 2;
    int y = (height - boxSize) / 2 + 2;  // inside the box, above the check mark
    EXPECT_EQ(ScreenColorAt(*box_, x, y), RGB(255, 255, 255));
    box_->SetChecked(true);
    EXPECT_EQ(ScreenColorAt(*box_, x, y), static_cast<COLORREF>(theme[1]));
    box_->SetEnabled(false);
    COLORREF disabled = ScreenColorAt(*box_, x, y);
    EXPECT_NE(disabled, static_cast<COLORREF>(theme[1]));
    EXPECT_NE(disabled, RGB(255, 255, 255));
    // A disabled checked box keeps its check mark.
    box_->SetEnabled(true);
    box_->SetEnabled(false);
    EXPECT_EQ(ScreenColorAt(*box_, x, y), disabled);
}

}  // namespace
