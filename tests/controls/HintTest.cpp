// The program's hint window with real timers and windows: waiting for the hint pause, showing
// at once beside a rectangle, moving a shown hint to a new text, and hiding.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/OrvantaHint.h"
#include "engine/VADEVA32.h"
#include "tests/controls/RealInput.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

using namespace testinput;

namespace {

class HintTest : public testing::Test {
  protected:
    // Short pauses keep the timer tests quick: 50 ms before showing and 2500 ms before hiding. The
    // hint has no owner and is deleted in TearDown.
    void SetUp() override {
        Application->SetHintPause(50);
        Application->SetHintHidePause(2500);
        hint_ = Create<TOrvantaHint>(nullptr);
    }
    void TearDown() override { delete hint_; }

    // Reads the real window's screen rectangle, as placed by the library.
    TRect ShownRect() {
        RECT rect{};
        GetWindowRect(hint_->Handle(), &rect);
        return rect;
    }

    TOrvantaHint* hint_ = nullptr;
};

TEST_F(HintTest, StartsHiddenWithBothTimersStopped) {
    // No window exists before anything is shown, and neither timer runs.
    EXPECT_FALSE(hint_->HandleAllocated());
    EXPECT_FALSE(hint_->ShowTimer()->Enabled());
    EXPECT_FALSE(hint_->HideTimer()->Enabled());
    EXPECT_EQ(hint_->Color(), Application->HintColor());
}

TEST_F(HintTest, ANewTextWaitsForTheHintPauseAndShowsWhereTheLibrarySays) {
    // Starts the show timer with the 50 ms pause and the hide timer with the 2500 ms pause at the
    // same time.
    hint_->SetTextIfChanged(L"Open a file (Ctrl+O)");
    EXPECT_FALSE(hint_->Shown());
    EXPECT_TRUE(hint_->ShowTimer()->Enabled());
    EXPECT_EQ(hint_->ShowTimer()->Interval(), 50u);
    EXPECT_TRUE(hint_->HideTimer()->Enabled());
    EXPECT_EQ(hint_->HideTimer()->Interval(), 2500u);
    // Waits for the real timer. Once the hint is shown, the show timer has stopped.
    ASSERT_TRUE(PumpUntil([&] { return hint_->Shown(); }));
    EXPECT_FALSE(hint_->ShowTimer()->Enabled());
    EXPECT_EQ(hint_->Caption(), L"Open a file (Ctrl+O)");
    POINT anchor{};
    // The argument is ppi/48, for example 2 at 96 ppi.
    ASSERT_TRUE(HintAnchorPoint(&anchor, Screen->PixelsPerInch() / 48));
    TRect shown = ShownRect();
    // The expected placement is the hint's computed size for the screen width, moved to the anchor
    // point.
    TRect expected = hint_->CalcHintRect(Screen->Width(), L"Open a file (Ctrl+O)", nullptr)
                         .Moved(anchor.x, anchor.y);
    EXPECT_EQ(shown, expected);
}

TEST_F(HintTest, TheSameTextAgainRestartsNoTimer) {
    hint_->SetTextIfChanged(L"Save");
    // The pause changes between two identical texts. An unchanged interval then shows that the
    // timer was not set up again.
    Application->SetHintPause(900);
    hint_->SetTextIfChanged(L"Save");
    EXPECT_EQ(hint_->ShowTimer()->Interval(), 50u);
    hint_->SetTextIfChanged(L"save");  // exact compare: another text
    // The new text picks up the current pause, so the interval is read from the application each
    // time the timer restarts.
    EXPECT_EQ(hint_->ShowTimer()->Interval(), 900u);
}

TEST_F(HintTest, AShownHintMovesToANewTextAtOnce) {
    hint_->ShowAt(TRect(500, 300, 520, 320), L"Theme colours", false);
    ASSERT_TRUE(hint_->Shown());
    // With a hint already shown, the new text replaces it at once with no wait on the show timer,
    // and the hide timer still runs.
    hint_->SetTextIfChanged(L"Information");
    EXPECT_TRUE(hint_->Shown());
    EXPECT_EQ(hint_->Caption(), L"Information");
    EXPECT_EQ(hint_->HintText(), L"Information");
    EXPECT_FALSE(hint_->ShowTimer()->Enabled());
    EXPECT_TRUE(hint_->HideTimer()->Enabled());
}

TEST_F(HintTest, ShowAtPlacesTheHintLeftOfTheRectangleAndStaysWithoutAutoHide) {
    hint_->ShowAt(TRect(600, 200, 640, 230), L"Pick a colour of your own", false);
    EXPECT_TRUE(hint_->Shown());
    TRect shown = ShownRect();
    // The right edge sits 4 pixels left of the rectangle's left, at 596, and the tops line up at
    // 200.
    EXPECT_EQ(shown.right, 600 - 4);
    EXPECT_EQ(shown.top, 200);
    EXPECT_FALSE(hint_->ShowTimer()->Enabled());
    EXPECT_FALSE(hint_->HideTimer()->Enabled());
    // About 100 ms of pumping would let any running timer fire, yet the hint stays.
    for (int i = 0; i < 10; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    EXPECT_TRUE(hint_->Shown());

    hint_->ShowAt(TRect(600, 200, 640, 230), L"Again", true);
    EXPECT_TRUE(hint_->HideTimer()->Enabled());
    // With auto-hide, the interval is 3750 ms, one and a half times the 2500 ms set in SetUp.
    EXPECT_EQ(hint_->HideTimer()->Interval(), 3750u);
    // HideNow stops the hide timer and clears the text straight away.
    hint_->HideNow();
    EXPECT_FALSE(hint_->Shown());
    EXPECT_EQ(hint_->HintText(), L"");
    EXPECT_FALSE(hint_->HideTimer()->Enabled());
}

TEST_F(HintTest, AnEmptyTextHidesAShownHintRightAfterAndOnlyStopsTheTimersOtherwise) {
    hint_->SetTextIfChanged(L"Stop");
    // Before the show pause ends, an empty text just cancels both timers and never creates a
    // window.
    hint_->SetTextIfChanged(L"");  // none shown yet
    EXPECT_FALSE(hint_->ShowTimer()->Enabled());
    EXPECT_FALSE(hint_->HideTimer()->Enabled());
    EXPECT_FALSE(hint_->HandleAllocated());

    hint_->ShowAt(TRect(600, 200, 640, 230), L"Stop", false);
    hint_->SetTextIfChanged(L"");
    EXPECT_TRUE(hint_->HideTimer()->Enabled());
    // With a hint shown, an empty text hides it through the hide timer at 10 ms rather than at
    // once. After that the window handle is gone.
    EXPECT_EQ(hint_->HideTimer()->Interval(), 10u);
    EXPECT_TRUE(PumpUntil([&] { return !hint_->Shown(); }));
    EXPECT_FALSE(hint_->HandleAllocated());
}

}  // namespace
