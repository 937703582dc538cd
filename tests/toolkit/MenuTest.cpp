// Popup menus shown for real: owner drawing of every item through the item events, clicks
// arriving as commands, radio items and auto-check, shortcuts, and menu handles.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"

namespace {

using Log = std::vector<std::wstring>;

// While the menu's own loop runs, a timer notes where the menu window is and presses keys in it.
std::vector<WPARAM> pendingKeys;
// Screen rectangle of the menu window the timer found last; the alignment test reads its left edge
// and width after the popup has closed.
RECT shownMenu;

// Timer callback that returns without acting until a visible window of the popup menu class
// exists, so a tick that comes before the popup appears is skipped. Once the window is found, the
// callback records the window's rectangle and posts the queued keys in order, and the menu's own
// loop then reads them as typed keys.
void CALLBACK PressMenuKeys(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu))
        return;
    // The thread timer is stopped first, so the keys are posted once even if the menu stays open
    // past the next tick.
    KillTimer(nullptr, timer);
    GetWindowRect(menu, &shownMenu);
    for (WPARAM key : pendingKeys)
        PostMessageW(menu, WM_KEYDOWN, key, 0);
}

// Popup blocks inside the menu's own loop, so the keys are stored and the 50 ms timer is armed
// before the call, and the timer then fires inside that loop. ProcessMessages afterwards runs
// anything still queued when the menu closed before the test reads its log.
void PopupAndPress(TPopupMenu* menu, std::vector<WPARAM> keys) {
    pendingKeys = std::move(keys);
    SetTimer(nullptr, 0, 50, PressMenuKeys);
    menu->Popup(300, 100);
    Application->ProcessMessages();
}

// Each test starts with a popup holding Open, a separator and Save. The menu and all items are
// created with owner_ as owner, and TearDown frees only that owner.
class MenuTest : public testing::Test {
  protected:
    void SetUp() override {
        owner_ = Create<TComponent>(nullptr);
        menu_ = Create<TPopupMenu>(owner_);
        // Each item logs "click " plus its caption, so the log shows which command arrived.
        for (const wchar_t* caption : {L"Open", L"-", L"Save"}) {
            TMenuItem* item = Create<TMenuItem>(owner_);
            item->SetCaption(caption);
            // Capturing the caption pointer is enough because it points at a string literal that
            // lives as long as the program.
            item->OnClick = [this, caption](TComponent*) {
                log_.push_back(std::wstring(L"click ") + caption);
            };
            menu_->Items()->Add(item);
        }
    }
    void TearDown() override { owner_->Free(); }

    TComponent* owner_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    Log log_;
};

TEST_F(MenuTest, OwnerDrawnMenuMeasuresAndDrawsEachItemThroughItsEvents) {
    menu_->SetOwnerDraw(true);
    menu_->OnPopup = [this](TComponent*) { log_.push_back(L"popup"); };
    for (int i = 0; i < menu_->Items()->Count(); ++i) {
        TMenuItem* item = menu_->Items()->Items(i);
        // The width arrives already filled in, which is why it is checked to be positive. The
        // height is set per item, so the drawing rectangle for Save can be checked against 29.
        item->OnMeasureItem = [this](TMenuItem* sender, TCanvas&, int& width, int& height) {
            log_.push_back(L"measure " + sender->Caption());
            EXPECT_GT(width, 0);
            height = sender->IsLine() ? 5 : 29;
        };
        item->OnAdvancedDrawItem = [this](TMenuItem* sender, TCanvas& canvas, const TRect& rect,
                                          TOwnerDrawState state) {
            if (sender->Caption() == L"Save") {
                EXPECT_EQ(rect.Height(), 29);
                EXPECT_NE(canvas.Handle(), nullptr);
            }
            log_.push_back(L"draw " + sender->Caption() +
                           (state.Contains(odSelected) ? L" selected" : L""));
        };
    }
    // Down highlights the first item, Open, so it is drawn again with odSelected. Return then
    // chooses it, which is why its click is the last entry in the log.
    PopupAndPress(menu_, {VK_DOWN, VK_RETURN});
    ASSERT_FALSE(log_.empty());
    // OnPopup runs before the menu asks any item for its size.
    EXPECT_EQ(log_.front(), L"popup");
    auto has = [&](const std::wstring& entry) {
        return std::find(log_.begin(), log_.end(), entry) != log_.end();
    };
    EXPECT_TRUE(has(L"measure Open"));
    EXPECT_TRUE(has(L"measure -"));
    EXPECT_TRUE(has(L"measure Save"));
    EXPECT_TRUE(has(L"draw Open"));
    EXPECT_TRUE(has(L"draw Save"));
    EXPECT_TRUE(has(L"draw Open selected"));
    EXPECT_EQ(log_.back(), L"click Open");
    // The measure of an item comes before its first drawing.
    auto measured = std::find(log_.begin(), log_.end(), L"measure Save");
    auto drawn = std::find(log_.begin(), log_.end(), L"draw Save");
    // Both finds return the first occurrence in the same log, so comparing the iterators checks
    // the order of the two events.
    EXPECT_LT(measured, drawn);
}

TEST_F(MenuTest, DisabledItemsDoNotClickAndHiddenOnesAreLeftOut) {
    menu_->Items()->Items(0)->SetEnabled(false);
    // Escape ends the menu loop in case Return on the disabled Open did not. The empty log shows
    // that no command arrived.
    PopupAndPress(menu_, {VK_DOWN, VK_RETURN, VK_ESCAPE});
    EXPECT_EQ(log_, Log{});
    // Calling Click directly on a disabled item is ignored as well.
    menu_->Items()->Items(0)->Click();
    EXPECT_EQ(log_, Log{});
    menu_->Items()->Items(0)->SetEnabled(true);
    menu_->Items()->Items(0)->SetVisible(false);
    // Hiding an item removes it from the Windows menu instead of greying it, so three entries
    // become two.
    EXPECT_EQ(GetMenuItemCount(menu_->Handle()), 2);
    HMENU handle = menu_->Handle();
    menu_->Items()->Items(2)->SetCaption(L"Save as");
    EXPECT_EQ(menu_->Handle(), handle);  // brought up to date in place
    wchar_t text[32];
    // With Open hidden, the separator is at position 0 and Save is at position 1.
    GetMenuStringW(handle, 1, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Save as");
}

TEST_F(MenuTest, RadioItemsAutoCheckAndShortcuts) {
    TMenuItem* root = menu_->Items();
    std::vector<TMenuItem*> colours;
    for (int i = 0; i < 3; ++i) {
        colours.push_back(Create<TMenuItem>(owner_));
        colours[i]->SetCaption(L"colour " + std::to_wstring(i));
        colours[i]->SetRadioItem(true);
        colours[i]->SetGroupIndex(1);
        colours[i]->SetAutoCheck(true);
        root->Add(colours[i]);
    }
    colours[0]->SetChecked(true);
    // With AutoCheck, clicking colour 2 checks it and unchecks colour 0, which is in the same
    // group 1.
    colours[2]->Click();
    EXPECT_FALSE(colours[0]->Checked());
    EXPECT_TRUE(colours[2]->Checked());
    // SetChecked alone also clears the other radio items of the group, with no click involved.
    colours[1]->SetChecked(true);
    EXPECT_FALSE(colours[2]->Checked());
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    // FALSE makes GetMenuItemInfoW look the item up by its command id, not by its position.
    GetMenuItemInfoW(menu_->Handle(), colours[1]->Command(), FALSE, &info);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);

    root->Items(2)->SetShortCut(scCtrl | 'S');
    // IsShortCut does more than match: it runs the matching item's click, as the log check after
    // it shows.
    EXPECT_TRUE(menu_->IsShortCut(scCtrl | 'S'));
    EXPECT_EQ(log_, (Log{L"click Save"}));
    wchar_t text[32];
    GetMenuStringW(menu_->Handle(), 2, text, 32, MF_BYPOSITION);
    // The shortcut text follows the caption after a tab in the Windows menu string.
    EXPECT_STREQ(text, L"Save\tCtrl+S");
    // An unassigned combination returns false and logs nothing.
    EXPECT_FALSE(menu_->IsShortCut(scCtrl | 'Q'));

    // An item of a submenu, freed with its parent item.
    TMenuItem* sub = Create<TMenuItem>(owner_);
    // Adding a child to colour 0 turns it into a submenu. It sits at position 3, after Open, the
    // separator and Save.
    colours[0]->Add(sub);
    EXPECT_NE(GetSubMenu(menu_->Handle(), 3), nullptr);
    UINT command = sub->Command();
    root->Delete(3);
    // Deleting the parent item frees its child too, so the child's command id no longer maps to
    // any item.
    EXPECT_EQ(TMenuItem::FromCommand(command), nullptr);
}

TEST_F(MenuTest, AlignmentPlacesTheMenuAndTheDefaultItemIsMarked) {
    TMenuItem* save = menu_->Items()->Items(2);
    save->SetDefault(true);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    GetMenuItemInfoW(menu_->Handle(), save->Command(), FALSE, &info);
    // The default item shows up in the Windows item state as MFS_DEFAULT.
    EXPECT_TRUE(info.fState & MFS_DEFAULT);

    // This must equal the x that PopupAndPress passes to Popup.
    const int x = 300;
    // An animation is set as well, so each real popup combines alignment and animation flags.
    menu_->SetMenuAnimation({maBottomToTop});
    for (TPopupAlignment alignment : {paLeft, paRight, paCenter}) {
        menu_->SetAlignment(alignment);
        PopupAndPress(menu_, {VK_ESCAPE});
        int width = shownMenu.right - shownMenu.left;
        ASSERT_GT(width, 0);
        // For a menu 120 pixels wide, paLeft expects a left edge of 300, paRight 180 and paCenter
        // 240. The tolerance of one pixel covers rounding of the half width.
        int expectedLeft = alignment == paLeft    ? x
                           : alignment == paRight ? x - width
                                                  : x - width / 2;
        EXPECT_NEAR(shownMenu.left, expectedLeft, 1) << alignment;
    }
    // Escape only closed each popup, so no item was clicked.
    EXPECT_EQ(log_, Log{});
}

// All five cases carry TPM_RIGHTBUTTON. An empty animation set adds no animation flag, while
// maNone adds TPM_NOANIMATION.
TEST(PopupMenuFlags, AlignmentAndAnimation) {
    struct Case {
        TPopupAlignment alignment;
        TMenuAnimations animation;
        UINT flags;
    } cases[] = {
        {paLeft, {}, TPM_LEFTALIGN | TPM_RIGHTBUTTON},
        {paRight, {maBottomToTop}, TPM_RIGHTALIGN | TPM_RIGHTBUTTON | TPM_VERNEGANIMATION},
        {paCenter,
         {maLeftToRight, maTopToBottom},
         TPM_CENTERALIGN | TPM_RIGHTBUTTON | TPM_HORPOSANIMATION | TPM_VERPOSANIMATION},
        {paLeft, {maNone}, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NOANIMATION},
        {paLeft, {maRightToLeft}, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_HORNEGANIMATION},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupMenuFlags(c.alignment, c.animation), c.flags) << c.animation.Bits();
}

TEST_F(MenuTest, ItemsFollowTheirAction) {
    auto* action = Create<TAction>(owner_);
    action->SetCaption(L"Start");
    action->SetShortCut(VK_F12);
    int runs = 0;
    action->OnExecute = [&](TComponent*) { ++runs; };
    TMenuItem* item = Create<TMenuItem>(owner_);
    // Linking copies the action's caption into the item at once.
    item->SetAction(action);
    menu_->Items()->Add(item);
    EXPECT_EQ(item->Caption(), L"Start");
    // Changes made on the action afterwards reach the item through its link.
    action->SetEnabled(false);
    action->SetCaption(L"Pause");
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(item->Caption(), L"Pause");
    // While the action is disabled, clicking the item runs nothing.
    item->Click();
    EXPECT_EQ(runs, 0);
    action->SetEnabled(true);
    item->Click();
    EXPECT_EQ(runs, 1);
    // Freeing the action clears every link's action pointer in BeforeDestruction, so the item's
    // link holds null from here on.
    action->Free();
    item->Click();  // the action is gone: nothing happens
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

TEST(ContextMenu, RightClickOpensThePopupMenuOfTheControlOrItsParent) {
    auto* form = Create<TForm>(nullptr);
    form->SetBounds(100, 100, 200, 100);
    auto* menu = Create<TPopupMenu>(form);
    TMenuItem* item = Create<TMenuItem>(form);
    item->SetCaption(L"Fit");
    int clicks = 0;
    item->OnClick = [&](TComponent*) { ++clicks; };
    menu->Items()->Add(item);
    form->SetPopupMenu(menu);
    auto* child = Create<TCustomControl>(form);
    child->SetBounds(0, 0, 50, 50);
    child->SetParent(form);
    int popups = 0;
    menu->OnPopup = [&](TComponent*) { ++popups; };
    form->Show();
    // The keys and the timer are set up before the message is sent, because the menu loop starts
    // inside SendMessageW.
    pendingKeys = {VK_DOWN, VK_RETURN};
    SetTimer(nullptr, 0, 50, PressMenuKeys);
    TPoint inside = child->ClientToScreen(TPoint(5, 5));
    // The child has no menu: its parent's opens.
    SendMessageW(child->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child->Handle()),
                 MAKELPARAM(inside.x, inside.y));
    // ProcessMessages runs the chosen item's command that may still be queued, so that the click
    // is counted.
    Application->ProcessMessages();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(clicks, 1);
    // With AutoPopup off, the same message opens nothing, so OnPopup does not run again.
    menu->SetAutoPopup(false);
    SendMessageW(child->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child->Handle()),
                 MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(popups, 1);
    menu->Free();
    EXPECT_EQ(form->PopupMenu(), nullptr);  // the form heard that its menu went
    // The form was created with a null owner, so the test deletes it by hand.
    delete form;
}

}  // namespace
