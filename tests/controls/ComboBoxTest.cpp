// The owner-drawn combo boxes with real windows and real input: their height, the wheel, the
// open list the library sizes, the glyph styles and the item states the library is given.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeLabelComboBoxEx.h"
#include "controls/PinnedFontColor.h"
#include "controls/TesselGUI.h"
#include "tests/controls/DialogKeyButtons.h"
#include "tests/controls/RealInput.h"
#include "toolkit/Forms.h"

namespace {

using namespace testinput;

// Each test gets a new form with one combo holding three text items, shown and brought to the
// front. Real key and mouse input only reaches a window that has the foreground.
class ComboBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 420, 300);
        combo_ = Create<TORVUnicodeLabelComboBoxEx>(form_);
        // The height passed is 0, yet the first test expects the fixed spin-edit height, so the
        // control picks its own closed height.
        combo_->SetBounds(20, 20, 150, 0);
        combo_->SetParent(form_);
        AddStrings(combo_->Items(), {L"Engrave", L"Cut", L"Mark"});
        // Counts each OnChange so tests can tell a real change of choice from one that never
        // happened.
        combo_->OnChange = [this](TComponent*) { ++changes_; };
        form_->Show();
        SetForegroundWindow(form_->Handle());
        Application->ProcessMessages();
    }
    // The mouse is moved away with ParkMouse before the form goes, which is also how the gallery
    // undoes a hover.
    void TearDown() override {
        ParkMouse();
        delete form_;
    }
    static void AddStrings(TStrings& items, std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* text : texts)
            items.Add(text);
    }
    // Reads the drop-down list's own window from GetComboBoxInfo. Its rectangle is in screen
    // coordinates, so it can be set directly against the field's GetWindowRect.
    RECT OpenListRect() {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo_->Handle(), &info);
        RECT rect{};
        GetWindowRect(info.hwndList, &rect);
        return rect;
    }
    // With wParam 0, CB_GETITEMHEIGHT gives the height of the list's rows, not of the closed
    // field.
    int ListItemHeight() {
        return static_cast<int>(SendMessageW(combo_->Handle(), CB_GETITEMHEIGHT, 0, 0));
    }

    TForm* form_ = nullptr;
    TORVUnicodeLabelComboBoxEx* combo_ = nullptr;
    int changes_ = 0;
};

TEST_F(ComboBoxTest, TheClosedFieldIsAsTallAsASpinEditAndKeepsTheLibrarysFontColour) {
    // The height is checked twice, through the control and through the real window, so both must
    // agree.
    EXPECT_EQ(combo_->Height(), FixedEditHeight());
    EXPECT_EQ(combo_->Font().Color(), kPinnedFieldFontColor);
    RECT window{};
    GetWindowRect(combo_->Handle(), &window);
    EXPECT_EQ(window.bottom - window.top, FixedEditHeight());

    // A font change that keeps the marker colour leaves the height alone...
    combo_->SetItemHeight(combo_->ItemHeight() + 10);
    // Raising the item height by 10 stretches the field by exactly those 10 pixels, which gives a
    // height that a later refit would visibly undo.
    const int stretched = combo_->Height();
    ASSERT_EQ(stretched, FixedEditHeight() + 10);
    combo_->Font().SetSize(combo_->Font().Size() + 1);
    EXPECT_EQ(combo_->Height(), stretched);
    // ...one that brings another colour puts the marker back and fits the height again.
    combo_->Font().SetColor(clBlack);
    // Setting black is overridden straight away, and because the colour changed, the height snaps
    // back from FixedEditHeight()+10 to FixedEditHeight().
    EXPECT_EQ(combo_->Font().Color(), kPinnedFieldFontColor);
    EXPECT_EQ(combo_->Height(), FixedEditHeight());

    // Without the library's colour the font keeps what the program gives it.
    combo_->SetDefColorOfFont(false);
    combo_->Font().SetColor(clRed);
    // The height stays at the fixed value here because the previous step already refitted it.
    EXPECT_EQ(combo_->Font().Color(), clRed);
    EXPECT_EQ(combo_->Height(), FixedEditHeight());
}

TEST_F(ComboBoxTest, TheWheelChangesNothingWhileTheListIsClosed) {
    combo_->SetItemIndex(1);
    combo_->SetFocus();
    // Wheel messages go straight to the handle: down, up, up. Any of them would move the choice
    // from 1 if the wheel were handled while closed.
    for (int delta : {-WHEEL_DELTA, WHEEL_DELTA, WHEEL_DELTA})
        SendMessageW(combo_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
    Application->ProcessMessages();
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(changes_, 0);
    // The keys still choose.
    PressKey(VK_DOWN);
    // A real Down key moves the choice from 1 to 2 and fires OnChange exactly once.
    EXPECT_EQ(combo_->ItemIndex(), 2);
    EXPECT_EQ(changes_, 1);
}

TEST_F(ComboBoxTest, EnterAndEscapeReachTheFormOnlyWhileTheListIsClosed) {
    DialogKeyLog log;
    // The helper control logs every Enter and Escape that arrives as a dialog key, so the log
    // shows what reached the form.
    Create<DialogKeyButtons>(form_, log)->SetParent(form_);
    combo_->SetItemIndex(0);
    combo_->SetFocus();
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(log, (DialogKeyLog{L"default", L"cancel"}));

    // An open list takes them: Escape closes it, Enter closes it on the highlighted choice.
    log.clear();
    // From here the list is open, so neither key may show up in the log.
    combo_->SetDroppedDown(true);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo_->DroppedDown());
    combo_->SetDroppedDown(true);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(combo_->DroppedDown());
    // Down moved the highlight from 0 to 1, and Enter kept it.
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(log, DialogKeyLog{});
}

TEST_F(ComboBoxTest, TheListOpensBelowSizedByTheLibraryAndAClickChooses) {
    // Three items from SetUp, nine more and one wide one make thirteen in all, more than the nine
    // rows the library lets the list show.
    for (int i = 0; i < 9; ++i)
        combo_->Items().Add(L"Item " + std::to_wstring(i));
    combo_->Items().Add(L"A choice whose text is much wider than the closed field");
    EXPECT_EQ(SendMessageW(combo_->Handle(), CB_GETMINVISIBLE, 0, 0), 9);
    int dropDowns = 0;
    combo_->OnDropDown = [&](TComponent*) { ++dropDowns; };

    // Clicks five pixels inside the right edge, halfway down, which is where the drop button sits.
    ClickAt(*combo_, combo_->Width() - 5, combo_->Height() / 2);
    ASSERT_TRUE(PumpUntil([&] { return combo_->DroppedDown(); }));
    RECT field{};
    GetWindowRect(combo_->Handle(), &field);
    // The library's placement comes last: nine rows right below the field, and the list as
    // wide as its widest text.
    ASSERT_TRUE(PumpUntil([&] {
        return OpenListRect().bottom - OpenListRect().top == 9 * ListItemHeight() + 2;
    }));
    RECT list = OpenListRect();
    EXPECT_EQ(list.top, field.bottom);
    EXPECT_EQ(list.left, field.left);
    EXPECT_GT(list.right - list.left, field.right - field.left + 50);
    EXPECT_EQ(dropDowns, 1);

    // The second row of the list.
    POINT row{list.left + 20, list.top + 1 + ListItemHeight() * 3 / 2};
    // The point sits one frame pixel plus one and a half rows below the list's top, the middle of
    // row 1. With 16-pixel rows that is 25 pixels down.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, row);
    Application->ProcessMessages();
    LeftButtonDown();
    LeftButtonUp();
    ASSERT_TRUE(PumpUntil([&] { return !combo_->DroppedDown(); }));
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(changes_, 1);
}

TEST_F(ComboBoxTest, AnEmptyOrNarrowListKeepsTheFieldsWidth) {
    // With width adjustment off, the wide text must not widen the list.
    combo_->SetAdjustLBoxWidth(false);
    combo_->Items().Add(L"A choice whose text is much wider than the closed field");
    combo_->SetDroppedDown(true);
    Application->ProcessMessages();
    EXPECT_EQ(SendMessageW(combo_->Handle(), CB_GETDROPPEDWIDTH, 0, 0), combo_->Width());
    combo_->SetDroppedDown(false);

    // An empty list with adjustment on must still open, and at the field's width rather than zero.
    combo_->Items().Clear();
    combo_->SetAdjustLBoxWidth(true);
    combo_->SetDroppedDown(true);
    Application->ProcessMessages();
    EXPECT_TRUE(combo_->DroppedDown());
    EXPECT_EQ(SendMessageW(combo_->Handle(), CB_GETDROPPEDWIDTH, 0, 0), combo_->Width());
    combo_->SetDroppedDown(false);
}

TEST_F(ComboBoxTest, AGlyphStyleFillsTheListWithItsPicturesAndKeepsThemWhenSetAgain) {
    // A glyph style replaces the three text items: nine pictures for this style, not twelve
    // entries.
    combo_->SetStyle(bsLocMode);
    EXPECT_EQ(combo_->Items().Count(), 9);
    EXPECT_EQ(combo_->ItemIndex(), 0);
    combo_->SetItemIndex(4);
    // Setting the style it already has keeps both the items and choice 4.
    combo_->SetStyle(bsLocMode);
    EXPECT_EQ(combo_->Items().Count(), 9);
    EXPECT_EQ(combo_->ItemIndex(), 4);

    // A different style refills the list and puts the choice back to 0.
    combo_->SetStyle(bsArc);
    EXPECT_EQ(combo_->Items().Count(), 3);
    EXPECT_EQ(combo_->ItemIndex(), 0);
    // The open list makes room for the pictures; the closed field keeps its height.
    const int textRows = ListItemHeight();
    combo_->SetDroppedDown(true);
    Application->ProcessMessages();
    EXPECT_GT(ListItemHeight(), textRows);
    EXPECT_EQ(combo_->Height(), FixedEditHeight());
    combo_->SetDroppedDown(false);

    // The text style has no pictures, so the list ends up empty with no choice (-1).
    combo_->SetStyle(bsNormal);
    EXPECT_EQ(combo_->Items().Count(), 0);
    EXPECT_EQ(combo_->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, NoItemIsEverDrawnWithTheFocus) {
    std::vector<TOwnerDrawState> states;
    // Records the state of each item the library paints, both in the open list and in the closed
    // field.
    combo_->OnDrawItem = [&](TWinControl*, int, const TRect&, TOwnerDrawState state) {
        states.push_back(state);
    };
    combo_->SetItemIndex(0);
    combo_->SetFocus();
    combo_->SetDroppedDown(true);
    // RDW_UPDATENOW forces a paint right away, so both the open and the closed look get drawn and
    // recorded.
    RedrawWindow(combo_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Application->ProcessMessages();
    combo_->SetDroppedDown(false);
    RedrawWindow(combo_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Application->ProcessMessages();

    ASSERT_FALSE(states.empty());
    bool field = false;
    for (TOwnerDrawState state : states) {
        // The combo has the keyboard focus here, yet no painted item may carry odFocused.
        EXPECT_FALSE(state.Contains(odFocused));
        field = field || state.Contains(odComboBoxEdit);
    }
    // At least one paint was of the closed field itself, so the check above covered that too.
    EXPECT_TRUE(field);
}

}  // namespace
