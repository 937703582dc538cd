// The standard control wrappers with real windows: edit, up-down, check box, label, owner-drawn
// combo and list boxes, and the common dialogs.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/ListControls.h"
#include "toolkit/StdCtrls.h"

namespace {

using Log = std::vector<std::wstring>;

// Each test gets a white form of 400 by 300 pixels. Make creates each control with the form as
// owner and places it on the form as its parent.
class StdCtrlTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(100, 100, 400, 300);
        // The white background is what the transparent label test expects to see through the
        // label.
        form_->SetColor(clWhite);
    }
    void TearDown() override { delete form_; }
    template <typename T>
    T* Make(int left, int top, int width, int height) {
        T* control = Create<T>(form_);
        control->SetBounds(left, top, width, height);
        control->SetParent(form_);
        return control;
    }
    TForm* form_ = nullptr;
    Log log_;
};

TEST_F(StdCtrlTest, EditReportsChangesAndItsKeyHookCanSwallowCharacters) {
    auto* edit = Make<TCustomEdit>(10, 10, 100, 21);
    edit->OnChange = [&](TComponent*) { log_.push_back(L"change " + edit->Text()); };
    // Setting the key to 0 drops the character, so 'x' never reaches the text and fires no change.
    edit->OnKeyPress = [](TComponent*, wchar_t& key) {
        if (key == L'x')
            key = 0;
    };
    form_->Show();
    // An lParam of 1 is a repeat count of one.
    SendMessageW(edit->Handle(), WM_CHAR, L'4', 1);
    SendMessageW(edit->Handle(), WM_CHAR, L'x', 1);
    SendMessageW(edit->Handle(), WM_CHAR, L'2', 1);
    EXPECT_EQ(edit->Text(), L"42");
    EXPECT_TRUE(edit->Modified());
    edit->SetText(L"7");  // programmatic changes report too
    // Each accepted character fires one change, giving "4" and then "42". The program's SetText
    // then adds "7".
    EXPECT_EQ(log_, (Log{L"change 4", L"change 42", L"change 7"}));
    edit->SetModified(false);
    EXPECT_FALSE(edit->Modified());
    edit->SelectAll();
    // SelectAll covers the whole text "7", which is one character long.
    EXPECT_EQ(edit->SelLength(), 1);
    edit->SetMaxLength(2);
    edit->SetText(L"12345");
    // The text was set longer than MaxLength 2 by the program and is kept. Typing is refused
    // because the text is already over the limit.
    SendMessageW(edit->Handle(), WM_CHAR, L'9', 1);
    EXPECT_EQ(edit->Text(), L"12345");  // the limit stops typing, not the program
}

TEST_F(StdCtrlTest, UpDownArrowsArriveAsButtonClicks) {
    auto* upDown = Make<TCustomUpDown>(10, 10, 17, 30);
    // Starting from 0, the upper arrow raises Position to 1 and the lower arrow brings it back to
    // 0, both inside the range -1..1.
    upDown->SetRange(-1, 1);
    std::vector<TUDBtnType> clicks;
    upDown->OnClick = [&](TComponent*, TUDBtnType button) { clicks.push_back(button); };
    form_->Show();
    HWND window = upDown->Handle();
    // y 4 lies in the upper half of the 30-pixel-high control, which is the upper arrow. y 26 lies
    // in the lower half, the lower arrow.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
    EXPECT_EQ(upDown->Position(), 1);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 26));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(8, 26));
    EXPECT_EQ(upDown->Position(), 0);
    // The upper arrow is reported as btNext and the lower arrow as btPrev.
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btNext, btPrev}));
}

TEST_F(StdCtrlTest, CheckBoxTogglesFiresClickAndFollowsItsAction) {
    auto* box = Make<TCustomCheckBox>(10, 10, 120, 20);
    box->SetCaption(L"Mirror");
    int clicks = 0;
    box->OnClick = [&](TComponent*) { ++clicks; };
    form_->Show();
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    box->SetChecked(false);
    // Both the BM_CLICK and the programmatic SetChecked(false) fired OnClick, so the count is 2.
    EXPECT_EQ(clicks, 2);
    box->SetAllowGrayed(true);
    // With AllowGrayed on, a click from unchecked moves the box to the grayed third state.
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), cbGrayed);

    auto* action = Create<TAction>(form_);
    action->SetCaption(L"Auto");
    action->SetChecked(true);
    // OnClick is cleared so the old counter plays no part in the action steps below.
    box->OnClick = nullptr;
    // Linking copies the action's caption and checked state into the box.
    box->SetAction(action);
    EXPECT_EQ(box->Caption(), L"Auto");
    EXPECT_TRUE(box->Checked());
    int executed = 0;
    action->OnExecute = [&](TComponent*) { ++executed; };
    action->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(executed, 0);  // the action's own change does not run it
    action->SetAutoCheck(true);
    // With AutoCheck, the click executes the action. The action flips its own Checked to true
    // first and passes the new state back to the box through the link.
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(executed, 1);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(box->Checked());
    action->SetEnabled(false);
    // Disabling the action disables the box's window itself.
    EXPECT_FALSE(IsWindowEnabled(box->Handle()));
}

TEST_F(StdCtrlTest, LabelSizesToItsTextAndPaintsTransparently) {
    // The label is made 5 by 5, but AutoSize grows it to fit the caption, and grows it again for a
    // longer caption.
    auto* label = Make<TCustomLabel>(10, 10, 5, 5);
    label->SetCaption(L"Speed");
    int narrow = label->Width();
    EXPECT_GT(narrow, 10);
    EXPECT_GT(label->Height(), 5);
    label->SetCaption(L"Speed in mm/s");
    EXPECT_GT(label->Width(), narrow);
    auto* right = Make<TCustomLabel>(0, 40, 100, 20);
    // AutoSize is off while the alignment and caption are set, so the width stays at 100.
    right->SetAutoSize(false);
    right->SetAlignment(taRightJustify);
    right->SetCaption(L"x");
    EXPECT_EQ(right->Width(), 100);
    right->SetAutoSize(true);
    EXPECT_EQ(right->BoundsRect().right, 100);  // a right-aligned label keeps its right edge

    label->SetColor(clRed);
    // Asking for the handle makes sure the form's window exists before painting into a memory DC.
    form_->Handle();
    // Paints the form into a 200 by 100 memory bitmap by passing the memory DC to WM_ERASEBKGND
    // and WM_PAINT, then reads back one pixel.
    auto paintedAt = [&](int x, int y) {
        lumacarve::WindowDC screen(nullptr);
        lumacarve::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
        lumacarve::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 200, 100));
        lumacarve::SelectedObject selected(memory.Get(), bitmap.Get());
        WPARAM dc = reinterpret_cast<WPARAM>(memory.Get());
        form_->Perform(WM_ERASEBKGND, dc, 0);
        form_->Perform(WM_PAINT, dc, 0);
        return GetPixel(memory.Get(), x, y);
    };
    // This is the label's bottom-right pixel: red while the label is opaque, and the form's white
    // once it is transparent.
    int x = label->BoundsRect().right - 1;
    int y = label->BoundsRect().bottom - 1;
    EXPECT_EQ(paintedAt(x, y), RGB(255, 0, 0));
    label->SetTransparent(true);
    EXPECT_EQ(paintedAt(x, y), RGB(255, 255, 255));
}

TEST_F(StdCtrlTest, OwnerDrawnComboDrawsItsItemsThroughDrawItem) {
    auto* combo = Make<TCustomComboBox>(10, 10, 150, 22);
    combo->SetStyle(csOwnerDrawFixed);
    // The item height is passed on to the window, as the CB_GETITEMHEIGHT check confirms.
    combo->SetItemHeight(20);
    for (const wchar_t* text : {L"rows both ways", L"rows one way", L"columns"})
        combo->Items().Add(text);
    combo->SetItemIndex(1);
    // Log entries read like "1 field selected": the index, then " field" when the edit part is
    // drawn, then " selected".
    combo->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState state) {
        log_.push_back(std::to_wstring(index) + (state.Contains(odComboBoxEdit) ? L" field" : L"") +
                       (state.Contains(odSelected) ? L" selected" : L""));
        combo->Canvas().FillRect(rect);
    };
    combo->OnDropDown = [&](TComponent*) { log_.push_back(L"drop down"); };
    int changes = 0;
    combo->OnChange = [&](TComponent*) { ++changes; };
    form_->Show();
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 20);
    EXPECT_EQ(combo->ItemIndex(), 1);
    log_.clear();
    InvalidateRect(combo->Handle(), nullptr, TRUE);
    UpdateWindow(combo->Handle());
    ASSERT_FALSE(log_.empty());
    // Repainting the closed combo draws its edit part with the current item 1. Taking substr(0, 7)
    // ignores whether that entry is also marked selected.
    EXPECT_EQ(log_.back().substr(0, 7), L"1 field");

    log_.clear();
    // Dropping the list down fires OnDropDown first. The list then draws its items, including 0
    // and 2, which the field never showed.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    Application->ProcessMessages();
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), L"drop down");
    auto drawn = [&](const std::wstring& entry) {
        return std::find(log_.begin(), log_.end(), entry) != log_.end();
    };
    EXPECT_TRUE(drawn(L"0") && drawn(L"2"));
    combo->SetDroppedDown(false);

    SendMessageW(combo->Handle(), CB_SETCURSEL, 2, 0);  // the window changes: no notice
    EXPECT_EQ(changes, 0);
    // ItemIndex reads the window, so it sees 2 even though no notice was sent.
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Items().Delete(2);  // the window follows the items
    // Two items are left after deleting one of the three.
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
}

TEST_F(StdCtrlTest, OwnerDrawnListBoxHasFixedItemRectangles) {
    auto* list = Make<TCustomListBox>(10, 10, 150, 100);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(18);
    for (int i = 0; i < 3; ++i)
        list->Items().Add(L"layer " + std::to_wstring(i));
    std::vector<int> drawn;
    list->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState) {
        drawn.push_back(index);
        list->Canvas().FillRect(rect);
    };
    int clicks = 0;
    list->OnClick = [&](TComponent*) { ++clicks; };
    form_->Show();
    UpdateWindow(list->Handle());
    for (int index : {0, 1, 2})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), index), drawn.end()) << index;
    // With fixed rows of 18 pixels, item 1 spans y 18 to 36, and y 40 falls in item 2, which spans
    // 36 to 54.
    TRect second = list->ItemRect(1);
    EXPECT_EQ(second.top, 18);
    EXPECT_EQ(second.Height(), 18);
    EXPECT_EQ(list->ItemAtPos(TPoint(5, 40)), 2);
    // y 20 lies in item 1, so clicking there selects it and fires one OnClick.
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 20));
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 20));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

// Every case except the old-style one carries OFN_EXPLORER, because ofOldStyleDialog drops it.
TEST(Dialogs, OptionsFlagsAndFilters) {
    struct Case {
        TOpenOptions options;
        DWORD flags;
    } cases[] = {
        {{}, OFN_EXPLORER},
        {{ofOverwritePrompt, ofNoChangeDir}, OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR},
        {{ofPathMustExist, ofFileMustExist}, OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
        {{ofCreatePrompt, ofOldStyleDialog}, OFN_CREATEPROMPT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFileFlags(c.options), c.flags) << c.options.Bits();
    // Each '|' becomes a NUL and two NULs end the list: 13+1+5+1+3+1+3+1+1 gives 29 characters.
    // The explicit length keeps the embedded NULs inside the expected string.
    EXPECT_EQ(DialogFilter(L"Engrave files|*.egv|All|*.*"),
              std::wstring(L"Engrave files\0*.egv\0All\0*.*\0\0", 29));
    // CC_RGBINIT is added besides the two option flags.
    EXPECT_EQ(ChooseColorFlags({cdFullOpen, cdAnyColor}),
              static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR));
}

// Answers the dialog with the given title once it shows: types a name and presses OK, or
// cancels when the name is empty.
std::wstring answerTitle;
std::wstring answerName;

// Looks for a dialog-class window with the shared title and waits until it is visible. It then
// kills its timer and either posts Cancel for an empty name, or writes the name into both possible
// name boxes and posts OK.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"#32770", answerTitle.c_str());
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    if (answerName.empty()) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    const int kNameControls[] = {0x47C, 0x480};  // the name box of the explorer and old styles
    for (int id : kNameControls)
        SetDlgItemTextW(dialog, id, answerName.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST(Dialogs, SaveDialogReturnsTheChosenNameWithItsDefaultExtension) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    auto* dialog = Create<TSaveDialog>(nullptr);
    // The title is shared with the timer callback so the callback can find this dialog.
    dialog->Title = answerTitle = L"Toolkit save test";
    dialog->Filter = L"Engrave files|*.egv";
    dialog->DefaultExt = L"egv";
    dialog->InitialDir = folder;
    dialog->Options = {ofOverwritePrompt, ofNoChangeDir, ofPathMustExist};
    dialog->FileName = L"previous";
    // An empty name makes the callback cancel, so Execute returns false and FileName keeps its
    // earlier value.
    answerName.clear();
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, L"previous");

    answerName = L"job" + std::to_wstring(GetCurrentProcessId());
    SetTimer(nullptr, 0, 50, AnswerDialog);
    ASSERT_TRUE(dialog->Execute());
    // GetTempPathW ends with a backslash, so the folder, the typed name and the DefaultExt "egv"
    // join into a full path such as folder plus job1234.egv.
    EXPECT_EQ(dialog->FileName, std::wstring(folder) + answerName + L".egv");
    dialog->Free();
}

// Answers the colour dialog once it shows: notes whether it opened with the custom colour
// part, types a green value when one is given, then presses OK, or cancels.
bool colorDialogFullOpen = false;
const wchar_t* colorDialogGreen = nullptr;
bool colorDialogCancel = false;

// The colour dialog's title is not set here, so the callback walks top-level dialog-class windows
// to the first visible one of this thread. It records whether the green box of the custom part is
// visible, types a green value if one is given, and posts OK or Cancel.
void CALLBACK AnswerColorDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr)
        if (IsWindowVisible(dialog) &&
            GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId())
            break;
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    const int kGreenBox = 707;  // the custom part's edit box for green
    colorDialogFullOpen = IsWindowVisible(GetDlgItem(dialog, kGreenBox)) != FALSE;
    if (colorDialogGreen)
        SetDlgItemTextW(dialog, kGreenBox, colorDialogGreen);
    PostMessageW(dialog, WM_COMMAND, colorDialogCancel ? IDCANCEL : IDOK, 0);
}

TEST(Dialogs, ColorDialogOpensFullAndReturnsTheChosenColour) {
    auto* dialog = Create<TColorDialog>(nullptr);
    dialog->Color = clRed;
    dialog->Options = {cdFullOpen, cdAnyColor};
    dialog->CustomColors[3] = RGB(1, 2, 3);
    // Red is RGB(255, 0, 0), so typing green 128 and pressing OK should give RGB(255, 128, 0).
    colorDialogGreen = L"128";
    SetTimer(nullptr, 0, 50, AnswerColorDialog);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_TRUE(colorDialogFullOpen);
    EXPECT_EQ(dialog->Color, static_cast<TColor>(RGB(255, 128, 0)));
    EXPECT_EQ(dialog->CustomColors[3], RGB(1, 2, 3));  // kept for the next time

    // A system colour starts as its RGB value; cancelling keeps the colour.
    dialog->Color = clBtnFace;
    dialog->Options = {};
    colorDialogGreen = nullptr;
    colorDialogCancel = true;
    SetTimer(nullptr, 0, 50, AnswerColorDialog);
    EXPECT_FALSE(dialog->Execute());
    // Without cdFullOpen the custom part stays hidden.
    EXPECT_FALSE(colorDialogFullOpen);
    EXPECT_EQ(dialog->Color, clBtnFace);
    colorDialogCancel = false;
    SetTimer(nullptr, 0, 50, AnswerColorDialog);
    ASSERT_TRUE(dialog->Execute());
    // After OK, the system colour comes back converted to its RGB value, not as clBtnFace.
    EXPECT_EQ(dialog->Color, static_cast<TColor>(ColorToRGB(clBtnFace)));
    dialog->Free();
}

}  // namespace
