// The push button with real windows and input: default and cancel keys reaching a form, the
// accelerator letter, mouse states and clicks, enabling, focus, and the library's height.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/CaptionAccelerator.h"
#include "controls/ORVUnicodeButton.h"
#include "engine/VADEVA32.h"
#include "tests/controls/RealInput.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

using namespace testinput;

namespace {

using Log = std::vector<std::wstring>;

// Fixture: a 400×200 form whose edit holds the focus, and two buttons, ok_ ("&Apply") and cancel_
// ("Close"). Both log their clicks by caption and their mouse-down and mouse-up events into log_.
class ButtonTest : public testing::Test {
  protected:
    void SetUp() override {
        ParkMouse();
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        edit_ = Create<TCustomEdit>(form_);
        edit_->SetBounds(10, 10, 120, 24);
        edit_->SetParent(form_);
        ok_ = MakeButton(L"&Apply", 10, 60);
        cancel_ = MakeButton(L"Close", 120, 60);
        form_->SetActiveControl(edit_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        // Real key input goes to the foreground window, so SetUp waits until the edit actually has
        // the focus.
        PumpUntil([&] { return edit_->Focused(); });
    }
    void TearDown() override {
        // Releases the left button in case a test ended with it held, so the next test starts with
        // the real mouse up.
        LeftButtonUp();
        delete form_;
    }

    TORVUnicodeButton* MakeButton(const std::wstring& caption, int left, int top) {
        auto* button = Create<TORVUnicodeButton>(form_);
        button->SetCaption(caption);
        button->SetBounds(left, top, 100, 40);
        button->SetParent(form_);
        // The caption is logged with its ampersand, so entries read "&Apply" and "Close".
        button->OnClick = [this, button](TComponent*) { log_.push_back(button->Caption()); };
        button->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) {
            log_.push_back(L"mouse down");
        };
        button->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) {
            log_.push_back(L"mouse up");
        };
        return button;
    }

    TForm* form_ = nullptr;
    TCustomEdit* edit_ = nullptr;
    TORVUnicodeButton* ok_ = nullptr;
    TORVUnicodeButton* cancel_ = nullptr;
    Log log_;
};

// Cancel gives mrCancel. Default gives mrOk and clears Cancel. Cancel set later keeps Default and
// decides the result. Clearing Cancel gives mrNone even while Default is still set.
TEST_F(ButtonTest, DefaultAndCancelSetTheModalResultAndDefaultExcludesCancel) {
    EXPECT_EQ(ok_->ModalResult(), mrNone);
    ok_->SetCancel(true);
    EXPECT_EQ(ok_->ModalResult(), mrCancel);
    ok_->SetDefault(true);
    EXPECT_FALSE(ok_->Cancel());
    EXPECT_EQ(ok_->ModalResult(), mrOk);
    ok_->SetCancel(true);  // a cancel button afterwards stays the default one too
    EXPECT_TRUE(ok_->Default());
    EXPECT_EQ(ok_->ModalResult(), mrCancel);
    // With Cancel cleared the result is mrNone although Default stays set.
    ok_->SetCancel(false);
    EXPECT_EQ(ok_->ModalResult(), mrNone);
    ok_->SetDefault(false);
    EXPECT_EQ(ok_->ModalResult(), mrNone);
}

// SetDefault makes the button the form's active control. A button without a window gets that only
// once SetParent makes its window.
TEST_F(ButtonTest, ADefaultButtonBecomesTheActiveControlAlsoWhenItsWindowIsMadeLater) {
    cancel_->SetDefault(true);
    EXPECT_EQ(form_->ActiveControl(), cancel_);

    auto* later = Create<TORVUnicodeButton>(form_);
    later->SetDefault(true);  // no window yet: nothing happens to the form
    EXPECT_EQ(form_->ActiveControl(), cancel_);
    later->SetParent(form_);  // its window is made now
    EXPECT_EQ(form_->ActiveControl(), later);
}

// Enter clicks the default button and sets the form's result to mrOk, and Escape clicks the cancel
// button for mrCancel. With Shift or Control held, neither key does anything.
TEST_F(ButtonTest, EnterAndEscapeClickTheDefaultAndCancelButtonsWithoutShiftKeys) {
    ok_->SetDefault(true);
    cancel_->SetCancel(true);
    edit_->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(edit_->Focused());

    PressKey(VK_RETURN);
    EXPECT_EQ(log_, (Log{L"&Apply"}));
    EXPECT_EQ(form_->ModalResult(), mrOk);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(log_, (Log{L"&Apply", L"Close"}));
    EXPECT_EQ(form_->ModalResult(), mrCancel);

    log_.clear();
    PressKey(VK_RETURN, {VK_SHIFT});
    PressKey(VK_RETURN, {VK_CONTROL});
    PressKey(VK_ESCAPE, {VK_SHIFT});
    EXPECT_EQ(log_, Log{});

    // A button that cannot take the focus does not act.
    ok_->SetEnabled(false);
    // ok_ is disabled and cancel_ hidden, so neither can take the focus.
    cancel_->SetVisible(false);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(log_, Log{});
}

// Key-downs posted before ShowModal wait in the queue for the modal loop: Escape ends it with
// mrCancel and Enter with mrOk. The same dialog is shown twice.
TEST_F(ButtonTest, EnterEndsAModalFormWithTheDefaultButtonsResult) {
    auto* dialog = Create<TForm>(nullptr);
    dialog->SetBounds(150, 150, 300, 150);
    auto* field = Create<TCustomEdit>(dialog);
    field->SetParent(dialog);
    auto* apply = Create<TORVUnicodeButton>(dialog);
    apply->SetParent(dialog);
    apply->SetBounds(10, 50, 80, 30);
    apply->SetDefault(true);
    auto* close = Create<TORVUnicodeButton>(dialog);
    close->SetParent(dialog);
    close->SetBounds(100, 50, 80, 30);
    close->SetCancel(true);
    dialog->SetActiveControl(field);
    // Makes the windows now, so field->Handle() exists to post to before ShowModal.
    dialog->HandleNeeded();

    PostMessageW(field->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    PostMessageW(field->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    delete dialog;
}

TEST_F(ButtonTest, TheCaptionsAcceleratorLetterClicksTheButton) {
    cancel_->SetFocus();
    Application->ProcessMessages();
    // Both letters go to cancel_. Lower-case 'a' still clicks ok_ through its "&A", while 'c'
    // clicks nothing.
    PostMessageW(cancel_->Handle(), WM_CHAR, L'a', 1);
    PostMessageW(cancel_->Handle(), WM_CHAR, L'c', 1);  // "Close" has no accelerator
    Application->ProcessMessages();
    EXPECT_EQ(log_, (Log{L"&Apply"}));
}

// 'p' fails because it is not right after the ampersand. A doubled ampersand is literal, so "A&&B"
// has no accelerator, while "A&&B &c" has 'c'. A trailing ampersand, an empty caption and key 0
// give none. A character outside ASCII counts too.
TEST(CaptionAccelerator, IsTheCharacterAfterASingleAmpersandInAnyCase) {
    struct Case {
        wchar_t key;
        const wchar_t* caption;
        bool expected;
    } cases[] = {
        {L'a', L"&Apply", true},    {L'A', L"&apply", true},   {L'p', L"&Apply", false},
        {L's', L"Save &as", false}, {L'a', L"Save &as", true}, {L'&', L"A&&B", false},
        {L'b', L"A&&B", false},     {L'c', L"A&&B &c", true},  {L'x', L"x&", false},
        {L'x', L"", false},         {0, L"&", false},          {0x4FDD, L"&\u4fdd", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCaptionAccelerator(c.key, c.caption), c.expected) << static_cast<int>(c.key);
}

// Hovering makes the button hot, and holding the left button makes it pressed and gives it the
// focus. Releasing inside clicks and returns it to hot; moving away returns it to normal.
TEST_F(ButtonTest, TheMouseMakesItHotThenPressedAndClicksOnReleaseInside) {
    MoveMouseTo(*ok_, 50, 15);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kHot);
    LeftButtonDown();
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kPressed);
    EXPECT_TRUE(ok_->Focused());
    LeftButtonUp();
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kHot);
    EXPECT_EQ(log_, (Log{L"&Apply"}));  // no mouse-down or mouse-up events
    MoveMouseTo(*form_, 300, 150);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);

    // The right button does nothing.
    MoveMouseTo(*ok_, 50, 15);
    // The right button leaves the hot look as it is and adds nothing to the log.
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kHot);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ButtonTest, DraggingOutAndBackShowsNormalThenPressedAndReleasingOutsideDoesNotClick) {
    // With the left button held, the pressed look follows the pointer. At y 100 (below the 40-high
    // button) or x -20 it shows normal, and back inside it shows pressed. Releasing outside clicks
    // nothing.
    MoveMouseTo(*ok_, 50, 15);
    LeftButtonDown();
    MoveMouseTo(*ok_, 50, 100);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);
    MoveMouseTo(*ok_, 60, 15);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kPressed);
    MoveMouseTo(*ok_, -20, 15);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);
    LeftButtonUp();
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);
    EXPECT_EQ(log_, Log{});

    // The next press and release inside clicks again.
    ClickAt(*ok_, 90, 25);  // away from the last press: no double click
    EXPECT_EQ(log_, (Log{L"&Apply"}));
}

// Disabling while hot drops to normal at once. A disabled button ignores hover and clicks. Once
// enabled again, the next move makes it hot.
TEST_F(ButtonTest, DisablingDropsTheHotLookAndADisabledButtonStaysNormal) {
    MoveMouseTo(*ok_, 50, 15);
    ASSERT_EQ(ok_->VisualState(), TORVUnicodeButton::kHot);
    ok_->SetEnabled(false);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);
    MoveMouseTo(*form_, 300, 150);
    MoveMouseTo(*ok_, 50, 15);
    LeftButtonDown();
    LeftButtonUp();
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kNormal);
    EXPECT_EQ(log_, Log{});
    ok_->SetEnabled(true);
    MoveMouseTo(*ok_, 60, 15);
    EXPECT_EQ(ok_->VisualState(), TORVUnicodeButton::kHot);
}

// The height is always ButtonHeightFor(small), whatever SetBounds, PlaceAt, the caption or the
// font ask. Only the position and width are taken.
TEST_F(ButtonTest, TheHeightIsTheLibrarysWhateverTheLayoutAsks) {
    EXPECT_EQ(ok_->Height(), ButtonHeightFor(FALSE));
    ok_->Hide();
    ok_->SetBounds(0, 0, 10, 70);
    // Shows the hidden button and gives left 30, top 40 and width 150, so the right edge is 180.
    ok_->PlaceAt(30, 40, 150);
    EXPECT_TRUE(ok_->Visible());
    EXPECT_EQ(ok_->BoundsRect(), TRect(30, 40, 180, 40 + ButtonHeightFor(FALSE)));
    RECT window;
    GetWindowRect(ok_->Handle(), &window);
    EXPECT_EQ(window.bottom - window.top, ButtonHeightFor(FALSE));

    // Switching to small keeps the position and width and changes only the height.
    ok_->SetSmall(true);
    EXPECT_EQ(ok_->BoundsRect(), TRect(30, 40, 180, 40 + ButtonHeightFor(TRUE)));
    ok_->SetBounds(5, 6, 70, 100);
    EXPECT_EQ(ok_->BoundsRect(), TRect(5, 6, 75, 6 + ButtonHeightFor(TRUE)));
    ok_->SetCaption(L"A longer caption");
    ok_->Font().SetSize(20);
    EXPECT_EQ(ok_->BoundsRect(), TRect(5, 6, 75, 6 + ButtonHeightFor(TRUE)));
}

// An empty caption makes the pixel at x 8, mid-height, the face and not text. The pressed face
// must equal theme[1] from ReadThemeValues.
TEST_F(ButtonTest, EachStateLooksDifferentAndThePressedFaceIsTheAccent) {
    ok_->SetCaption(L"");
    auto face = [&] { return ScreenColorAt(*ok_, 8, ok_->Height() / 2); };
    COLORREF normal = face();
    MoveMouseTo(*ok_, 50, 15);
    COLORREF hot = face();
    LeftButtonDown();
    COLORREF pressed = face();
    LeftButtonUp();
    // The pointer leaves before disabling, so the disabled sample has no hover.
    MoveMouseTo(*form_, 300, 150);
    ok_->SetEnabled(false);
    COLORREF disabled = face();
    EXPECT_NE(normal, hot);
    EXPECT_NE(hot, pressed);
    EXPECT_NE(normal, disabled);
    int theme[4] = {};
    ASSERT_TRUE(ReadThemeValues(theme));
    EXPECT_EQ(pressed, static_cast<COLORREF>(theme[1]));
    // Outside its rounded corner the parent's background shows.
    EXPECT_EQ(ScreenColorAt(*ok_, 0, 0), ColorToRGB(form_->Color()));
}

}  // namespace
