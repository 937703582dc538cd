// The spin edit and its arrow button with real windows and messages: values written by the
// program, typing, paste, arrow keys, the wheel, button presses, focus changes and the dialog
// keys, and the controls unit's start-up.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeSpinEdit.h"
#include "controls/TesselGUI.h"
#include "controls/VisualThemes.h"
#include "tests/controls/DialogKeyButtons.h"
#include "engine/VADEVA32.h"
#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/Screen.h"

namespace {

using Log = DialogKeyLog;

// Pumps messages up to 300 times with 10 ms pauses, about three seconds, stopping as soon as the
// condition holds; the last check is returned so a caller may test it.
template <typename Condition>
bool PumpUntil(Condition done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

// Two spin edits share one form and focus starts on other_, so Focus(edit_) and Focus(other_) are
// real focus changes that trigger the field's entering and leaving behaviour.
class SpinEditTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 200);
        edit_ = Create<TORVUnicodeSpinEdit>(form_);
        edit_->SetBounds(10, 10, 120, 40);
        edit_->SetParent(form_);
        other_ = Create<TORVUnicodeSpinEdit>(form_);
        other_->SetBounds(10, 60, 120, 40);
        other_->SetParent(form_);
        // Each change notice is logged with the text at that moment, so tests can compare the
        // exact order and content of notices.
        edit_->OnChange = [this](TComponent*) { log_.push_back(L"change " + edit_->Text()); };
        form_->SetActiveControl(other_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        // Activation arrives through messages, so setup waits until other_ really holds the focus;
        // the result is not checked.
        PumpUntil([&] { return other_->Focused(); });
    }
    void TearDown() override { delete form_; }

    void Focus(TWinControl* control) {
        control->SetFocus();
        Application->ProcessMessages();
    }
    // WM_CHAR is posted, not sent, so each character passes through the message loop and the
    // field's key filter as typed input does, with a repeat count of 1.
    void Type(const std::wstring& characters) {
        for (wchar_t c : characters)
            PostMessageW(edit_->Handle(), WM_CHAR, c, 1);
        Application->ProcessMessages();
    }
    // Through the message loop, so that the dialog-key checks and WM_CHAR come as for a user.
    void PressKey(WORD key) {
        PostMessageW(edit_->Handle(), WM_KEYDOWN, key, 1);
        // 0xC0000001 is a key-up lParam: repeat count 1 with the previous-state and transition
        // bits set.
        PostMessageW(edit_->Handle(), WM_KEYUP, key, 0xC0000001);
        Application->ProcessMessages();
    }
    void Paste(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(form_->Handle()));
        EmptyClipboard();
        // The buffer includes the terminating zero, as CF_UNICODETEXT requires; after
        // SetClipboardData the system owns the memory.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        // Sent, not posted, so the paste is handled before Paste returns.
        SendMessageW(edit_->Handle(), WM_PASTE, 0, 0);
    }

    TForm* form_ = nullptr;
    TORVUnicodeSpinEdit* edit_ = nullptr;
    TORVUnicodeSpinEdit* other_ = nullptr;
    Log log_;
};

// The default value is 0 shown with three decimals; SetDecimal(0) reformats without a notice,
// which is why the log has just three entries, and -2.5 as an integer rounds half to even to -2.
TEST_F(SpinEditTest, ProgramWritesAreClampedFormattedAndReportedWhenTheValueIsNew) {
    EXPECT_EQ(edit_->Text(), L"0");
    edit_->SetValue(12.5);
    EXPECT_EQ(edit_->Text(), L"12.500");
    edit_->SetValue(12.5);  // the same value again: no notice
    edit_->SetDecimal(0);
    EXPECT_EQ(edit_->Text(), L"12.50");
    edit_->SetValue(3);
    EXPECT_EQ(edit_->Text(), L"3.0");
    edit_->SetRange(-10, 10);
    edit_->SetValue(25);
    EXPECT_EQ(edit_->Text(), L"10.0");
    EXPECT_EQ(edit_->Value(), 10);
    EXPECT_EQ(log_, (Log{L"change 12.500", L"change 3.0", L"change 10.0"}));

    edit_->SetValueType(vtInteger);
    edit_->SetValue(-2.5);
    EXPECT_EQ(edit_->Text(), L"-2");
    EXPECT_EQ(edit_->AsInteger(), -2);
    edit_->SetValue(13.5);  // clamped to 10 first
    EXPECT_EQ(edit_->Text(), L"10");
}

TEST_F(SpinEditTest, SetRangeWritesTheMaximumFirst) {
    edit_->SetValue(150);
    edit_->SetRange(-100, 100);  // the minimum first would have clamped to 0 against (-100, 0)
    EXPECT_EQ(edit_->Value(), 100);
    EXPECT_EQ(edit_->MinValue(), -100);
    EXPECT_EQ(edit_->MaxValue(), 100);
}

// Switching type rounds the increment half to even, 2.5 to 2, but the value is read again from its
// text, so "7.750" truncates to 7 instead of rounding to 8; the 0.4 kept through float becomes 1
// for hex.
TEST_F(SpinEditTest, SwitchingToAnIntegralTypeRoundsTheIncrementAndReformats) {
    edit_->SetValue(7.75);
    edit_->SetIncrement(2.5);
    edit_->SetValueType(vtInteger);
    EXPECT_EQ(edit_->Increment(), 2);
    EXPECT_EQ(edit_->Text(), L"7");  // "7.750" read as an integer is truncated
    edit_->SetIncrement(0.4);
    edit_->SetValueType(vtFloat);
    edit_->SetValueType(vtHex);
    EXPECT_EQ(edit_->Increment(), 1);
}

// The field is cleared first, so each typed digit forms a new value: "4" and "42" are reported,
// while "427" exceeds 50 and only Value clamps, silently; leaving rewrites the text as "50.000"
// and reports it.
TEST_F(SpinEditTest, TypingReportsOnlyValidNewValuesAndLeavingRewritesTheText) {
    edit_->SetRange(0, 50);
    Focus(edit_);
    edit_->SelectAll();
    SendMessageW(edit_->Handle(), WM_CLEAR, 0, 0);
    log_.clear();
    Type(L"4");
    Type(L"2");
    EXPECT_EQ(log_, (Log{L"change 4", L"change 42"}));
    Type(L"7");  // 427 is out of range: silent while typing
    EXPECT_EQ(edit_->Text(), L"427");
    EXPECT_EQ(edit_->Value(), 50);
    EXPECT_EQ(log_.size(), 2u);
    Focus(other_);
    EXPECT_EQ(edit_->Text(), L"50.000");
    EXPECT_EQ(log_.back(), L"change 50.000");

    // Text that does not parse reads as the last value and is put back on leaving.
    Focus(edit_);
    edit_->SelectAll();
    SendMessageW(edit_->Handle(), WM_CLEAR, 0, 0);
    Type(L"-");
    EXPECT_EQ(edit_->Value(), 50);
    Focus(other_);
    EXPECT_EQ(edit_->Text(), L"50.000");
    // No new notice: the restored text holds the same value, 50.
    EXPECT_EQ(log_.size(), 3u);
}

// Caret 0 sits left of the minus sign, so "1" and "x" are both dropped; at caret 6, the end of
// "-5.000", only the digit of "1.a-" goes in; in hex, 10 shows as "A", the caret after it takes
// "f" but not "G", and "Af" reads as 175.
TEST_F(SpinEditTest, RefusedCharactersNeverReachTheText) {
    edit_->SetValue(-5);
    Focus(edit_);
    edit_->SetSelection(0, 0);
    Type(L"1x");
    EXPECT_EQ(edit_->Text(), L"-5.000");
    edit_->SetSelection(6, 0);
    Type(L"1.a-");  // a second separator, a letter and a sign after the start are dropped
    EXPECT_EQ(edit_->Text(), L"-5.0001");
    Type(std::wstring(
        1, wchar_t(0x3002)));  // the ideographic full stop is a separator, here a second one
    EXPECT_EQ(edit_->Text(), L"-5.0001");

    edit_->SetValueType(vtHex);
    edit_->SetValue(10);
    edit_->SetSelection(1, 0);
    Type(L"fG");
    EXPECT_EQ(edit_->Text(), L"Af");
    EXPECT_EQ(edit_->Value(), 175);
}

TEST_F(SpinEditTest, AWholeTextTypedOverIsReportedAtTheLatestWhenLeaving) {
    edit_->SetValueType(vtInteger);
    edit_->SetValue(12);
    log_.clear();
    Focus(edit_);
    edit_->SelectAll();
    Type(L"5");  // over a selection: this notice is swallowed
    EXPECT_EQ(edit_->Text(), L"5");
    EXPECT_EQ(log_, Log{});
    Focus(other_);  // "5" is already canonical: the rewrite alone would report nothing
    // Leaving still reports, because the swallowed notice left the new value unreported even
    // though the rewrite changes no text.
    EXPECT_EQ(log_, (Log{L"change 5"}));
    EXPECT_EQ(edit_->Value(), 5);
}

// Pasted text stays as pasted, "12.7", while the integer value truncates to 12; with the editor
// disabled, paste, cut, typing and backspace leave both the text and the Modified flag alone.
TEST_F(SpinEditTest, PasteIsCheckedLikeTypingAndMarksTheEditModified) {
    edit_->SetValueType(vtInteger);
    Focus(edit_);
    edit_->SetModified(false);
    edit_->SelectAll();
    Paste(L"12.7");
    EXPECT_EQ(edit_->Text(), L"12.7");
    EXPECT_EQ(edit_->Value(), 12);
    EXPECT_TRUE(edit_->Modified());

    edit_->SetEditorEnabled(false);
    edit_->SetModified(false);
    edit_->SelectAll();
    Paste(L"99");
    SendMessageW(edit_->Handle(), WM_CUT, 0, 0);
    Type(L"3\b");
    EXPECT_EQ(edit_->Text(), L"12.7");
    EXPECT_FALSE(edit_->Modified());
}

// Range 0 to 3 with step 1.5: up gives 1.5 then 3, a third up stays at 3 yet still fires OnStepUp,
// so ups reaches 3, and down returns to 1.5; arrow keys off, a disabled editor and read-only each
// block both the step and its event.
TEST_F(SpinEditTest, ArrowKeysStepTheValueUnlessTheEditorIsDisabled) {
    edit_->SetRange(0, 3);
    edit_->SetIncrement(1.5);
    int ups = 0;
    int downs = 0;
    edit_->OnStepUp = [&](TComponent*) { ++ups; };
    edit_->OnStepDown = [&](TComponent*) { ++downs; };
    Focus(edit_);
    edit_->SetModified(false);
    PressKey(VK_UP);
    EXPECT_EQ(edit_->Text(), L"1.500");
    EXPECT_TRUE(edit_->Modified());
    PressKey(VK_UP);
    PressKey(VK_UP);  // clamped at the maximum
    EXPECT_EQ(edit_->Value(), 3);
    PressKey(VK_DOWN);
    EXPECT_EQ(edit_->Value(), 1.5);
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(downs, 1);

    edit_->SetArrowKeys(false);
    PressKey(VK_UP);
    EXPECT_EQ(edit_->Value(), 1.5);
    edit_->SetArrowKeys(true);
    edit_->SetEditorEnabled(false);
    PressKey(VK_UP);
    edit_->SetEditorEnabled(true);
    edit_->SetReadOnly(true);
    PressKey(VK_DOWN);
    EXPECT_EQ(edit_->Value(), 1.5);
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(downs, 1);
}

TEST_F(SpinEditTest, EachArrowButtonPressStepsOnceAndFocusesTheField) {
    TORVUpDown* button = edit_->UpDown();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Width(), ArrowColumnWidth());
    HWND window = button->Handle();
    int height = button->Height();
    // Clicks at y 3 hit the upper half, an up step of the default increment 1, so three give 3,
    // and the button's position is back at 0 afterwards.
    for (int i = 0; i < 3; ++i) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    }
    EXPECT_EQ(edit_->Value(), 3);
    EXPECT_EQ(button->Position(), 0);
    EXPECT_TRUE(edit_->Focused());
    // A click three pixels above the bottom edge is a down step.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, height - 3));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, height - 3));
    EXPECT_EQ(edit_->Value(), 2);

    // With the editor disabled a press neither steps the value nor leaves the position moved.
    edit_->SetEditorEnabled(false);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    EXPECT_EQ(edit_->Value(), 2);
    EXPECT_EQ(button->Position(), 0);
}

TEST_F(SpinEditTest, EveryScrollNoticeOfTheButtonIsOneStepAndItKeepsItsWidth) {
    TORVUpDown* button = edit_->UpDown();
    ASSERT_NE(button, nullptr);
    // Auto-repeat sends one notice per repeat, each with the position one off the middle.
    for (UINT notice : {CN_VSCROLL, CN_VSCROLL, CN_HSCROLL})
        button->Perform(notice, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    // An end-of-scroll notice and a thumb position of 0 are not steps, so after the three up
    // notices the value is 3.
    button->Perform(CN_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    button->Perform(CN_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(edit_->Value(), 3);
    // -1 passes through WORD as a negative position does in the high word, and counts as one down
    // step.
    button->Perform(CN_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(-1)), 0);
    EXPECT_EQ(edit_->Value(), 2);
    EXPECT_EQ(button->Position(), 0);

    // A requested width of 40 is overridden back to the arrow-column width.
    button->SetBounds(button->Left(), button->Top(), 40, button->Height());
    EXPECT_EQ(button->Width(), ArrowColumnWidth());
}

// DialogKeyButtons logs "default" and "cancel" when the form's buttons fire; with the caret at 5,
// the end of "4.000", Enter and Escape reach them and no character is added.
TEST_F(SpinEditTest, EnterAndEscapeReachTheFormsDefaultAndCancelButtons) {
    Create<DialogKeyButtons>(form_, log_)->SetParent(form_);
    edit_->SetValue(4);
    Focus(edit_);
    edit_->SetSelection(5, 0);
    log_.clear();
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(log_, (Log{L"default", L"cancel"}));
    EXPECT_EQ(edit_->Text(), L"4.000");  // no line break went in

    // A disabled editor still lets Enter through, so the default button fires once more, for three
    // entries in all.
    edit_->SetEditorEnabled(false);
    PressKey(VK_RETURN);
    EXPECT_EQ(log_.back(), L"default");
    EXPECT_EQ(log_.size(), 3u);

    // With a sign right of the caret nothing passes, Enter included.
    edit_->SetEditorEnabled(true);
    edit_->SetValue(-4);
    edit_->SetSelection(0, 0);
    log_.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(log_, Log{});
}

// While END is held a program write is not shown; after the key-up, writing the same value 2 again
// does update the text.
TEST_F(SpinEditTest, AHeldKeyHoldsBackProgramWritesUntilReleasedOrTheFocusGoes) {
    edit_->SetValue(1);
    Focus(edit_);
    PostMessageW(edit_->Handle(), WM_KEYDOWN, VK_END, 1);
    Application->ProcessMessages();
    edit_->SetValue(2);
    EXPECT_EQ(edit_->Text(), L"1.000");
    PostMessageW(edit_->Handle(), WM_KEYUP, VK_END, 0xC0000001);
    Application->ProcessMessages();
    edit_->SetValue(2);
    EXPECT_EQ(edit_->Text(), L"2.000");

    // The current value written while the field has the focus leaves the typed text alone.
    edit_->SetSelection(5, 0);
    Type(L"0");
    EXPECT_EQ(edit_->Text(), L"2.0000");
    edit_->SetValue(2);
    EXPECT_EQ(edit_->Text(), L"2.0000");

    // A key released elsewhere: the field still takes the program's values.
    PostMessageW(edit_->Handle(), WM_KEYDOWN, VK_HOME, 1);
    Application->ProcessMessages();
    // No key-up is posted for HOME: moving the focus away alone ends the hold.
    Focus(other_);
    edit_->SetValue(6);
    EXPECT_EQ(edit_->Text(), L"6.000");
}

// Gaining focus selects the whole text, five characters of "8.000"; the height ignores the 80
// requested while the width takes 150, and FarEdge(true) is 10 plus the height, FarEdge(false) is
// 10 plus 150.
TEST_F(SpinEditTest, FocusSelectsAllAndTheFieldKeepsItsFixedHeight) {
    edit_->SetValue(8);
    Focus(edit_);
    EXPECT_EQ(edit_->SelStart(), 0);
    EXPECT_EQ(edit_->SelLength(), 5);

    EXPECT_EQ(edit_->Height(), FixedEditHeight());
    edit_->SetBounds(10, 10, 150, 80);
    EXPECT_EQ(edit_->Height(), FixedEditHeight());
    EXPECT_EQ(edit_->Width(), 150);
    EXPECT_EQ(edit_->FarEdge(true), 10 + FixedEditHeight());
    EXPECT_EQ(edit_->FarEdge(false), 160);
    // The button follows the right edge.
    TORVUpDown* button = edit_->UpDown();
    // The button's left depends on the border: one pixel right of the arrow column's start with a
    // 3-D border, one pixel left of it otherwise.
    int k = edit_->Ctl3D() ? 1 : -1;
    EXPECT_EQ(button->Left(), edit_->ClientWidth() - ArrowColumnWidth() + k);
}

// Pixels in the strip left of the button that differ from the field's background.
int UnitPixels(TORVUnicodeSpinEdit* field) {
    // A synchronous repaint comes first so the count reflects the current look; the 30-pixel strip
    // ends one pixel before the button and skips two pixels at top and bottom.
    RedrawWindow(field->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    lumacarve::WindowDC dc(field->Handle());
    TRect client = field->ClientRect();
    int right = client.right - field->UpDown()->Width() - 1;
    COLORREF background = GetSysColor(COLOR_WINDOW);
    int count = 0;
    for (int x = right - 30; x < right; ++x)
        for (int y = client.top + 2; y < client.bottom - 2; ++y)
            count += GetPixel(dc.Get(), x, y) != background;
    return count;
}

// Setting "mm" adds painted pixels but leaves text and value untouched; the formatting rectangle,
// read with EM_GETRECT, ends more than 10 pixels before the button.
TEST_F(SpinEditTest, TheUnitIsPaintedInTheFieldAndNeverTyped) {
    edit_->SetValue(1);
    EXPECT_EQ(UnitPixels(edit_), 0);
    edit_->SetMetricUnit(L"mm");
    EXPECT_GT(UnitPixels(edit_), 5);
    EXPECT_EQ(edit_->Text(), L"1.000");
    EXPECT_EQ(edit_->Value(), 1);
    // The text stops short of the unit and the button.
    RECT area;
    SendMessageW(edit_->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    EXPECT_LT(area.right, edit_->ClientWidth() - ArrowColumnWidth() - 10);
}

// The button follows Enabled; a new orientation gives a button with UDS_HORZ; right alignment
// yields an edit style with ES_RIGHT and ES_MULTILINE while text and value survive and the button
// is parented to the edit's current window.
TEST_F(SpinEditTest, TheButtonFollowsEnabledOrientationAndWindowRecreation) {
    edit_->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(edit_->UpDown()->Handle()));
    edit_->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(edit_->UpDown()->Handle()));

    edit_->SetOrientation(udHorizontal);
    ASSERT_NE(edit_->UpDown(), nullptr);
    EXPECT_EQ(edit_->UpDown()->Orientation(), udHorizontal);
    EXPECT_TRUE(GetWindowLongPtrW(edit_->UpDown()->Handle(), GWL_STYLE) & UDS_HORZ);

    edit_->SetValue(5);
    edit_->SetAlignment(taRightJustify);
    LONG_PTR style = GetWindowLongPtrW(edit_->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_RIGHT);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_EQ(edit_->Text(), L"5.000");
    ASSERT_NE(edit_->UpDown(), nullptr);
    EXPECT_EQ(GetParent(edit_->UpDown()->Handle()), edit_->Handle());
    // One button only, after every rebuild.
    int buttons = 0;
    for (int i = 0; i < edit_->ControlCount(); ++i)
        buttons += dynamic_cast<TORVUpDown*>(edit_->Controls(i)) != nullptr;
    EXPECT_EQ(buttons, 1);
}

// A font colour set on a normal field is replaced by kPinnedFieldFontColor, while a field made by
// CreateEmbedded keeps red.
TEST_F(SpinEditTest, TheFontColourStaysPinnedOutsideTheEmbeddedVariant) {
    edit_->Font().SetColor(clRed);
    EXPECT_EQ(edit_->Font().Color(), kPinnedFieldFontColor);
    auto* embedded = TORVUnicodeSpinEdit::CreateEmbedded(form_, form_);
    embedded->Font().SetColor(clRed);
    EXPECT_EQ(embedded->Font().Color(), clRed);
}

// CreateEmbedded's second argument becomes the parent; the field starts hidden, without border,
// client edge or button, three pixels lower than the fixed height, and with an unpinned colour.
TEST_F(SpinEditTest, TheEmbeddedVariantHasNoBorderNorButtonAndTheWheelStepsItBackwards) {
    auto* host = Create<TCustomControl>(form_);
    host->SetBounds(200, 10, 150, 100);
    host->SetParent(form_);
    auto* embedded = TORVUnicodeSpinEdit::CreateEmbedded(form_, host);
    EXPECT_EQ(embedded->Parent(), host);
    EXPECT_FALSE(embedded->Visible());
    EXPECT_EQ(embedded->BorderStyle(), bsNone);
    EXPECT_FALSE(embedded->FontColorPinned());
    embedded->SetBounds(5, 5, 100, 40);
    embedded->Show();
    EXPECT_EQ(embedded->UpDown(), nullptr);
    EXPECT_EQ(embedded->Height(), FixedEditHeight() - 3);
    EXPECT_FALSE(GetWindowLongPtrW(embedded->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    // The wheel steps only while the cursor is over the host, at (50,50) inside its 150-wide
    // client but not at (200,50); one notch away from the user lowers 10 to 9, two toward the user
    // raise it to 11.
    embedded->SetValue(10);
    TPoint inside = host->ClientToScreen(TPoint(50, 50));
    SetCursorPos(inside.x, inside.y);
    SendMessageW(embedded->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                 MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(embedded->Value(), 9);  // away from the user: lower
    SendMessageW(embedded->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM(inside.x, inside.y));
    SendMessageW(embedded->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(embedded->Value(), 11);
    TPoint outside = host->ClientToScreen(TPoint(200, 50));
    SetCursorPos(outside.x, outside.y);
    SendMessageW(embedded->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                 MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(embedded->Value(), 11);

    // The framed field does not step on the wheel at all.
    edit_->SetValue(3);
    TPoint over = edit_->ClientToScreen(TPoint(5, 5));
    SetCursorPos(over.x, over.y);
    SendMessageW(edit_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                 MAKELPARAM(over.x, over.y));
    EXPECT_EQ(edit_->Value(), 3);
}

// A form whose fields are made while it loads, as the main window's are.
class LoadingForm : public TForm {
  public:
    // The fields are made in the constructor, one given a unit before it gets its parent.
    explicit LoadingForm(TComponent* owner) : TForm(owner) {
        field = Create<TORVUnicodeSpinEdit>(this);
        field->SetParent(this);
        labelled = Create<TORVUnicodeSpinEdit>(this);
        labelled->SetMetricUnit(L"X:mm");
        labelled->SetParent(this);
    }
    TORVUnicodeSpinEdit* field;
    TORVUnicodeSpinEdit* labelled;
};

// A field created without a unit reports "mm", one given "X:mm" keeps it, and Ctl3D equals whether
// visual themes are enabled.
TEST(SpinEditLoading, AFieldWithoutUnitShowsMillimetres) {
    auto* form = Create<LoadingForm>(nullptr);
    EXPECT_EQ(form->field->MetricUnit(), L"mm");
    EXPECT_EQ(form->labelled->MetricUnit(), L"X:mm");
    // The border follows the system's look.
    EXPECT_EQ(form->field->Ctl3D(), VisualThemesEnabled());
    delete form;
}

// After InitializeTesselGUI the measured field height is at least 10 and equals FixedEditHeight,
// and the move, wait and hand slots hold the system's SIZEALL, WAIT and HAND cursors.
TEST(ControlsUnitStartUp, MeasuresTheFieldHeightAndFillsTheCursorSlots) {
    InitializeTesselGUI();
    EXPECT_GE(ReadFieldHeight(), 10);
    EXPECT_EQ(FixedEditHeight(), ReadFieldHeight());
    EXPECT_EQ(Screen->Cursors(kMoveCursorSlot), LoadCursorW(nullptr, IDC_SIZEALL));
    EXPECT_EQ(Screen->Cursors(kWaitCursorSlot), LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(Screen->Cursors(kHandCursorSlot), LoadCursorW(nullptr, IDC_HAND));
}

}  // namespace
