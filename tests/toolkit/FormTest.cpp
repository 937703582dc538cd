// Forms and the application: construction order, close query, modal showing, release, the
// non-client messages a descendant takes over, focus and dialog keys, shortcuts through the
// message loop, hints, the screen, and the message loop with its idle event.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/HintWindow.h"
#include "toolkit/Menus.h"
#include "toolkit/Screen.h"

namespace {

using Log = std::vector<std::wstring>;

// Pumps messages until `done` or about five seconds have passed.
template <typename Condition>
bool PumpUntil(Condition done) {
    // Each round handles every queued message before sleeping, so posted keys and timer-driven
    // hints get a chance to act between checks; the final call to done() below means a condition
    // met during the last round still counts as success.
    for (int i = 0; i < 500 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

// Records its own Loaded call, so the construction test can see that owned components load after
// the form that owns them.
class Part : public TComponent {
  public:
    // Only a reference to the log is kept, so the log must outlive the component.
    Part(TComponent* owner, Log& log) : TComponent(owner), log_(log) {}
    void Loaded() override {
        TComponent::Loaded();
        log_.push_back(L"part loaded");
    }

  private:
    Log& log_;
};

class WiredForm : public TForm {
  public:
    // The log entry comes first, then OnCreate is assigned, then three owned components are
    // created; each creation with this form as owner reaches Notification below with opInsert
    // before the constructor returns.
    WiredForm(TComponent* owner, Log& log) : TForm(owner), log_(log) {
        log_.push_back(L"constructor");
        OnCreate = [this](TComponent*) { log_.push_back(L"OnCreate"); };
        menu = Create<TPopupMenu>(this);
        item = Create<TMenuItem>(this);
        menu->Items()->Add(item);
        Create<Part>(this, log_);
    }
    // Called for each component inserted into or removed from this form's ownership; only
    // insertions are acted on, after the base class has handled the notice.
    void Notification(TComponent* component, TOperation operation) override {
        TForm::Notification(component, operation);
        if (operation != opInsert)
            return;
        // Owner drawing is wired here, so the component must already be what it is.
        if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
            popup->SetOwnerDraw(true);
            log_.push_back(L"wired menu");
        } else if (auto* menuItem = dynamic_cast<TMenuItem*>(component)) {
            // Every item measured through this handler reports a height of 40 pixels.
            menuItem->OnMeasureItem = [](TMenuItem*, TCanvas&, int&, int& height) { height = 40; };
            log_.push_back(L"wired item");
        }
    }
    void Loaded() override {
        TForm::Loaded();
        log_.push_back(L"form loaded");
    }
    TPopupMenu* menu = nullptr;
    TMenuItem* item = nullptr;

  private:
    Log& log_;
};

// Expected order: the constructor; the two wiring notices (Part is neither a menu nor an item, so
// it adds no notice); the form's Loaded; then Part's Loaded; and OnCreate last, after all loading
// has finished.
TEST(Form, ConstructionLoadsThenCreatesAndOwnedComponentsAreWired) {
    Log log;
    auto* form = Create<WiredForm>(nullptr, log);
    EXPECT_EQ(log, (Log{L"constructor", L"wired menu", L"wired item", L"form loaded",
                        L"part loaded", L"OnCreate"}));
    EXPECT_TRUE(form->menu->OwnerDraw());
    EXPECT_TRUE(static_cast<bool>(form->item->OnMeasureItem));
    // Once construction returns, the form is out of the loading state and has not been shown.
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form->Visible());
    delete form;
}

// A form that draws its own caption strip: it takes over the non-client size and hit test.
class CaptionForm : public TForm {
  public:
    // With no border style there is no system caption, so the 30-pixel strip handled below is the
    // only caption the window has.
    explicit CaptionForm(TComponent* owner) : TForm(owner) { SetBorderStyle(bsNone); }
    void WndProc(TMessage& message) override {
        // The message is noted before dispatch, so creation messages are recorded even when this
        // procedure handles them itself.
        NoteCreation(message.Msg);
        switch (message.Msg) {
            case WM_NCCALCSIZE:
                HandleCalcSize(message);
                break;
            case WM_NCHITTEST:
                HandleHitTest(message);
                break;
            case WM_SETTEXT:
                HandleSetText(message);
                break;
            default:
                TForm::WndProc(message);
                break;
        }
    }
    std::vector<std::wstring> titles;
    // The creation messages in the order of their first arrival.
    std::vector<std::wstring> creation;

  private:
    // Only the first arrival of each of the three messages is kept; WM_NCCALCSIZE comes again on
    // later frame changes but is not appended a second time.
    void NoteCreation(UINT message) {
        const wchar_t* name = message == WM_NCCREATE     ? L"WM_NCCREATE"
                              : message == WM_NCCALCSIZE ? L"WM_NCCALCSIZE"
                              : message == WM_CREATE     ? L"WM_CREATE"
                                                         : nullptr;
        if (name && std::find(creation.begin(), creation.end(), name) == creation.end())
            creation.push_back(name);
    }
    // The base procedure computes the default client rectangle first, and the caption strip is
    // then cut from its top; for example, a 200x150 window without a border gets a 200x120 client
    // area.
    void HandleCalcSize(TMessage& message) {
        TForm::WndProc(message);
        // The proposed client rectangle comes first in both forms of the message.
        reinterpret_cast<RECT*>(message.LParam)->top += 30;
    }
    // The base result stays unless the point falls in the strip. The coordinates are screen
    // coordinates, read as signed shorts so that points left of or above the primary monitor keep
    // their sign. With the window top at 100, y=110 gives 10 (below 30, so HTCAPTION), while y=200
    // gives 100 and keeps the base answer.
    void HandleHitTest(TMessage& message) {
        TForm::WndProc(message);
        POINT point{static_cast<short>(LOWORD(message.LParam)),
                    static_cast<short>(HIWORD(message.LParam))};
        RECT window;
        GetWindowRect(Handle(), &window);
        if (point.y - window.top < 30)
            message.Result = HTCAPTION;
    }
    // The base procedure stores the text first; LParam points to the new title, which is then
    // recorded.
    void HandleSetText(TMessage& message) {
        TForm::WndProc(message);
        titles.push_back(reinterpret_cast<const wchar_t*>(message.LParam));
    }
};

TEST(Form, DescendantTakesOverTheNonClientMessages) {
    auto* form = Create<CaptionForm>(nullptr);
    form->SetBounds(100, 100, 200, 150);
    form->Show();
    // The descendant's procedure sees the window's first messages.
    EXPECT_EQ(form->creation,
              (std::vector<std::wstring>{L"WM_NCCREATE", L"WM_NCCALCSIZE", L"WM_CREATE"}));
    // Bounds of 200x150 less the 30-pixel strip leave 200x120.
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 200, 120));
    form->Perform(CM_BORDERCHANGED, 0, 0);  // recalculates the frame
    // The height is still 120 after the recalculation, so the strip is taken off once per
    // calculation and does not pile up.
    EXPECT_EQ(form->ClientHeight(), 120);
    // MAKELPARAM here carries screen coordinates. The window's top is at 100, so y=110 lies in the
    // strip and y=200 lies in the client area.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(150, 110)), HTCAPTION);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(150, 200)), HTCLIENT);
    form->SetCaption(L"Lumacarve");
    // One caption change produces exactly one WM_SETTEXT through the descendant's procedure.
    EXPECT_EQ(form->titles, (std::vector<std::wstring>{L"Lumacarve"}));
    wchar_t text[32];
    GetWindowTextW(form->Handle(), text, 32);
    EXPECT_STREQ(text, L"Lumacarve");
    delete form;
}

// The form is not the application's main form, so a permitted close hides it rather than
// destroying its window.
TEST(Form, CloseAsksFirstAndHidesASecondaryForm) {
    auto* form = Create<TForm>(nullptr);
    bool allow = false;
    Log log;
    form->OnCloseQuery = [&](TComponent*, bool& canClose) {
        log.push_back(L"query");
        canClose = allow;
    };
    form->OnClose = [&](TComponent*, TCloseAction& action) {
        log.push_back(L"close");
        EXPECT_EQ(action, caHide);
    };
    form->Show();
    // WM_CLOSE is sent directly and handled synchronously; OnCloseQuery refuses it, so the form
    // stays visible and its window stays alive.
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(IsWindow(form->Handle()));
    allow = true;
    // Now the query allows the close, so OnClose runs with the default caHide action, and the
    // window is hidden but still exists.
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(log, (Log{L"query", L"query", L"close"}));
    delete form;
}

// OnIdle runs inside the modal loop. Setting the modal result there ends ShowModal, and setting
// done to false lets the loop check again without waiting for another message.
TEST(Form, ShowModalRunsUntilAResultAndDisablesTheOtherWindows) {
    auto* other = Create<TForm>(nullptr);
    other->Show();
    auto* dialog = Create<TForm>(nullptr);
    bool otherWasDisabled = false;
    int idles = 0;
    Application->OnIdle = [&](TComponent*, bool& done) {
        ++idles;
        // This is read while the dialog is modal. The check after ShowModal returns shows that the
        // other form is enabled again.
        otherWasDisabled = !IsWindowEnabled(other->Handle());
        dialog->SetModalResult(mrOk);
        done = false;
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    Application->OnIdle = nullptr;
    EXPECT_GE(idles, 1);
    EXPECT_TRUE(otherWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(dialog->Visible());

    // Closing a modal form gives mrCancel.
    Application->OnIdle = [&](TComponent*, bool& done) {
        dialog->Close();
        done = false;
    };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    Application->OnIdle = nullptr;
    delete dialog;
    delete other;
}

// FreeNotification makes the watcher receive opRemove when the form is destroyed, so `gone`
// becomes non-null only once the form has really been freed.
TEST(Form, ReleaseFreesTheFormOnceItsMessagesAreDone) {
    class Watcher : public TComponent {
      public:
        using TComponent::TComponent;
        void Notification(TComponent* component, TOperation operation) override {
            TComponent::Notification(component, operation);
            if (operation == opRemove)
                gone = component;
        }
        TComponent* gone = nullptr;
    };
    Watcher watcher(nullptr);
    auto* form = Create<TForm>(nullptr);
    form->FreeNotification(&watcher);
    bool aliveWhileItsHandlerPumps = false;
    form->OnClick = [&](TComponent*) {
        // Release is called inside the form's own click handler. Pumping messages right afterwards
        // must not free the form, because the handler is still on the stack.
        form->Release();
        Application->ProcessMessages();  // as a message box would
        aliveWhileItsHandlerPumps = watcher.gone == nullptr;
    };
    form->Show();
    // The press and release are both sent synchronously, and OnClick fires while the button-up
    // message is being handled.
    SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(aliveWhileItsHandlerPumps);
    EXPECT_EQ(watcher.gone, nullptr);  // still alive after its own message
    // One more pump, after the click message has finished, frees the form; the test never deletes
    // it itself.
    Application->ProcessMessages();
    EXPECT_EQ(watcher.gone, form);
}

// A focusable windowed control that records focus notices, dialog keys and characters, and keys.
class Field : public TCustomControl {
  public:
    // Every field sits at top 10 and is 40x20; the parent is set last, after the bounds and the
    // tab stop.
    Field(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, Log& log)
        : TCustomControl(owner), log_(log) {
        SetName(name);
        SetBounds(left, 10, 40, 20);
        SetTabStop(true);
        SetParent(parent);
    }
    // Enter and exit notices are logged and then passed on. A matching dialog key or character is
    // claimed with Result 1 and kept from the base. WM_GETDLGCODE is answered entirely from
    // dialogCode.
    void WndProc(TMessage& message) override {
        switch (message.Msg) {
            case CM_ENTER:
                log_.push_back(Name() + L" enter");
                break;
            case CM_EXIT:
                log_.push_back(Name() + L" exit");
                break;
            case CM_FOCUSCHANGED:
                if (recordFocusChanges)
                    log_.push_back(Name() + L" sees focus on " +
                                   reinterpret_cast<TControl*>(message.LParam)->Name());
                break;
            case CM_DIALOGKEY:
                if (message.WParam == answersKey) {
                    log_.push_back(Name() + L" dialog key " + std::to_wstring(message.WParam));
                    message.Result = 1;
                    return;
                }
                break;
            case CM_DIALOGCHAR:
                if (message.WParam == accelerator) {
                    log_.push_back(Name() + L" accelerator " +
                                   std::wstring(1, static_cast<wchar_t>(message.WParam)));
                    message.Result = 1;
                    return;
                }
                break;
            case WM_GETDLGCODE:
                message.Result = dialogCode;
                return;
            default:
                break;
        }
        TCustomControl::WndProc(message);
    }
    // The value 0 matches no key or character these tests send, so a field claims nothing until a
    // test sets these.
    WPARAM answersKey = 0;
    WPARAM accelerator = 0;
    LRESULT dialogCode = 0;
    bool recordFocusChanges = false;

  protected:
    // The log entry comes before the base call, so each entry shows the key reached this control's
    // own key hook.
    void KeyDown(WORD& key, TShiftState shift) override {
        log_.push_back(Name() + L" key " + std::to_wstring(key));
        TCustomControl::KeyDown(key, shift);
    }
    void KeyPress(wchar_t& key) override {
        log_.push_back(Name() + L" char " + std::wstring(1, key));
        TCustomControl::KeyPress(key);
    }

  private:
    Log& log_;
};

// The panel is created and parented first, so it takes tab order 0 and `first` takes 1. The panel
// holds `second` and `third`, while `first` sits directly on the form. The form owns every
// control, so deleting it in TearDown frees them all.
class FocusTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(200, 200, 300, 120);
        panel_ = Create<TCustomControl>(form_);
        panel_->SetName(L"panel");
        panel_->SetBounds(0, 40, 300, 60);
        panel_->SetParent(form_);
        first_ = Create<Field>(form_, form_, L"first", 10, log_);
        second_ = Create<Field>(form_, panel_, L"second", 10, log_);
        third_ = Create<Field>(form_, panel_, L"third", 60, log_);
        form_->SetActiveControl(first_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        // Focus arrives through activation messages, so SetUp waits until `first` actually has it.
        PumpUntil([&] { return first_->Focused(); });
    }
    void TearDown() override { delete form_; }
    // Posts the key as the system would, the character too when it makes one.
    void PostKey(TWinControl* control, WORD key) {
        // Pumping after the key-down lets the message loop translate it into WM_CHAR. The key-up
        // lParam sets bits 30 and 31 (key was down, now released) with a repeat count of 1.
        PostMessageW(control->Handle(), WM_KEYDOWN, key, 1);
        Application->ProcessMessages();
        PostMessageW(control->Handle(), WM_KEYUP, key, 0xC0000001);
        Application->ProcessMessages();
    }
    void PostAltKey(TWinControl* control, WORD key) {
        // KF_ALTDOWN shifted into the upper word is lParam bit 29, the context code that marks Alt
        // as held.
        const LPARAM altDown = KF_ALTDOWN << 16;
        PostMessageW(control->Handle(), WM_SYSKEYDOWN, key, altDown | 1);
        // Both messages are posted before a single pump, so they are handled in order within one
        // round.
        PostMessageW(control->Handle(), WM_SYSKEYUP, key, altDown | 0xC0000001);
        Application->ProcessMessages();
    }

    Log log_;
    TForm* form_ = nullptr;
    TCustomControl* panel_ = nullptr;
    Field* first_ = nullptr;
    Field* second_ = nullptr;
    Field* third_ = nullptr;
};

TEST_F(FocusTest, EnterAndExitFollowTheFocusThroughParents) {
    ASSERT_TRUE(first_->Focused());
    EXPECT_EQ(form_->ActiveControl(), first_);
    log_.clear();
    // The panel is not a Field and logs nothing, so moving from `first` to `third` shows only
    // their exit and enter.
    third_->SetFocus();
    EXPECT_TRUE(third_->Focused());
    second_->SetFocus();
    first_->SetFocus();
    EXPECT_EQ(log_, (Log{L"first exit", L"third enter", L"third exit", L"second enter",
                         L"second exit", L"first enter"}));
    EXPECT_EQ(panel_->TabOrder(), 0);
    EXPECT_EQ(first_->TabOrder(), 1);

    // After exit and enter, every control of the form hears where the focus is, in z-order
    // through the parents.
    for (Field* field : {first_, second_, third_})
        field->recordFocusChanges = true;
    log_.clear();
    third_->SetFocus();
    EXPECT_EQ(log_, (Log{L"first exit", L"third enter", L"second sees focus on third",
                         L"third sees focus on third", L"first sees focus on third"}));
    EXPECT_EQ(form_->ActiveControl(), third_);
}

TEST_F(FocusTest, TabMovesTheFocusAndEnterReachesTheDefaultControl) {
    log_.clear();
    // No "key 9" entry appears later, so Tab never reaches KeyDown.
    PostKey(first_, VK_TAB);  // wraps to the panel's first field: the panel itself has no stop
    EXPECT_TRUE(second_->Focused());
    PostKey(second_, VK_TAB);
    EXPECT_TRUE(third_->Focused());
    third_->answersKey = VK_RETURN;
    PostKey(third_, VK_RETURN);
    // Tab and Enter went to the form as dialog keys, never to the control's key hook.
    EXPECT_EQ(log_, (Log{L"first exit", L"second enter", L"second exit", L"third enter",
                         L"third dialog key 13"}));
    log_.clear();
    PostKey(third_, 'A');
    // VK 'A' is 65. With no Shift held when the key is translated, the character comes out as
    // lowercase a.
    EXPECT_EQ(log_, (Log{L"third key 65", L"third char a"}));
}

TEST_F(FocusTest, DialogKeysAndCharactersGoToTheFormUnlessTheControlWantsThem) {
    second_->SetFocus();
    first_->answersKey = VK_ESCAPE;
    log_.clear();
    // Escape is 27. `second` has the focus but logs nothing, because the dialog key was claimed
    // before its key hook ran.
    PostKey(second_, VK_ESCAPE);  // any control of the form may take it: here the first
    EXPECT_EQ(log_, (Log{L"first dialog key 27"}));

    // Arrows move among the siblings, unless the control asks for them.
    log_.clear();
    // Without a dialog code, the right arrow acts as a dialog key and moves the focus to the next
    // sibling.
    PostKey(second_, VK_RIGHT);
    EXPECT_TRUE(third_->Focused());
    third_->dialogCode = DLGC_WANTARROWS;
    // With DLGC_WANTARROWS the left arrow (37) reaches KeyDown and the focus stays put.
    PostKey(third_, VK_LEFT);
    EXPECT_TRUE(third_->Focused());
    // A control that wants every key keeps Enter and Escape as well.
    first_->answersKey = VK_RETURN;
    third_->dialogCode = DLGC_WANTALLKEYS;
    // `first` would claim Enter, but DLGC_WANTALLKEYS keeps Enter with `third` as key 13, and it
    // is then translated into the character carriage return.
    PostKey(third_, VK_RETURN);
    EXPECT_EQ(log_, (Log{L"second exit", L"third enter", L"third key 37", L"third key 13",
                         L"third char \r"}));

    // A typed character is first offered to the form's controls as a dialog character.
    log_.clear();
    first_->accelerator = L's';
    // The first 's' is claimed by `first` as an accelerator. The 'x' is claimed by no one and
    // falls through to the focused control's KeyPress.
    PostMessageW(third_->Handle(), WM_CHAR, L's', 1);
    PostMessageW(third_->Handle(), WM_CHAR, L'x', 1);
    Application->ProcessMessages();
    EXPECT_EQ(log_, (Log{L"first accelerator s", L"third char x"}));
    third_->dialogCode = DLGC_WANTCHARS;
    // With DLGC_WANTCHARS the same 's' skips the dialog-character offer and goes straight to
    // `third`.
    PostMessageW(third_->Handle(), WM_CHAR, L's', 1);
    Application->ProcessMessages();
    EXPECT_EQ(log_.back(), L"third char s");
}

TEST_F(FocusTest, ShortcutKeysRunTheFormsActions) {
    // The list and both actions are owned by the form, so they are freed with it in TearDown.
    auto* list = Create<TActionList>(form_);
    auto* start = Create<TAction>(form_);
    start->SetActionList(list);
    start->SetShortCut(VK_F12);
    auto* quit = Create<TAction>(form_);
    quit->SetActionList(list);
    quit->SetShortCut(scAlt | VK_F4);
    Log runs;
    start->OnExecute = [&](TComponent*) { runs.push_back(L"start"); };
    quit->OnExecute = [&](TComponent*) { runs.push_back(L"quit"); };
    log_.clear();
    PostKey(first_, VK_F12);
    // Alt+F4 arrives as WM_SYSKEYDOWN with the Alt bit set, which matches quit's scAlt shortcut.
    PostAltKey(first_, VK_F4);  // Alt comes with the system key
    PostKey(first_, VK_F4);     // without Alt it is another key
    EXPECT_EQ(runs, (Log{L"start", L"quit"}));
    // 115 is F4. F12 and Alt+F4 were used up as shortcuts, so only the plain F4 fell through to
    // the control.
    EXPECT_EQ(log_, (Log{L"first key 115"}));  // only the plain F4 reached the control
    // A disabled action no longer takes its shortcut: F12 (123) reaches the control, and
    // IsShortCut reports false.
    start->SetEnabled(false);
    PostKey(first_, VK_F12);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(log_.back(), L"first key 123");
    EXPECT_FALSE(form_->IsShortCut(VK_F12));
}

// A window-less spot on a form with its own hint.
class Spot : public TGraphicControl {
  public:
    Spot(TComponent* owner, TWinControl* parent, TRect bounds, const wchar_t* hint)
        : TGraphicControl(owner) {
        SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        SetHint(hint);
        // ShowHint is on only for a non-empty hint, so a spot with empty text leaves the hint to
        // its parent; the text must not be null.
        SetShowHint(hint[0] != L'\0');
        SetParent(parent);
    }
};

class HintTest : public testing::Test {
  protected:
    // `tip_` covers the form's top-left 100x50 area, and `inner_` fills its right half with no
    // hint of its own. `layer_` lies on the form at x 150 to 200. The 10 ms pauses make a hint
    // appear within a few pump rounds, and the 60-second hide pause keeps it up.
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBounds(300, 300, 300, 100);
        tip_ = Create<TCustomControl>(form_);
        tip_->SetBounds(0, 0, 100, 50);
        tip_->SetHint(L"Open a graphic|Opens a file");
        tip_->SetShowHint(true);
        tip_->SetParent(form_);
        inner_ = Create<Spot>(form_, tip_, TRect(50, 0, 100, 50), L"");
        layer_ = Create<Spot>(form_, form_, TRect(150, 0, 200, 50), L"Layer");
        form_->Show();
        // Only the part before '|' in `tip_`'s hint is expected to appear as the caption.
        Application->SetHintColor(clInfoBk);
        Application->SetHintPause(10);
        Application->SetHintShortPause(10);
        Application->SetHintHidePause(60000);
    }
    void TearDown() override {
        // The Application object is shared by every test, so its hint settings are put back here
        // after each one.
        delete form_;
        Application->SetHintPause(500);
        Application->SetHintShortPause(50);
        Application->SetHintHidePause(2500);
        Application->SetHintColor(clInfoBk);
    }
    static bool HintShows(const wchar_t* text) {
        return PumpUntil([text] {
            THintWindow* hint = Application->HintWindow();
            // A null hint window counts as not shown, and the caption must match exactly.
            return hint && hint->Shown() && hint->Caption() == text;
        });
    }
    static bool HintHidden() {
        return !Application->HintWindow() || !Application->HintWindow()->Shown();
    }
    void MoveOver(TWinControl* control, int x, int y) {
        // Sent synchronously in client coordinates of the given control, so the hint logic runs
        // before this returns.
        SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }

    TForm* form_ = nullptr;
    TCustomControl* tip_ = nullptr;
    Spot* inner_ = nullptr;
    Spot* layer_ = nullptr;
};

// Counts the application window's timer messages on their way to the toolkit's procedure.
WNDPROC previousApplicationProcedure = nullptr;
// The previous procedure is kept both for chaining calls on and for restoring it at the end of the
// test.
int applicationTimerMessages = 0;

LRESULT CALLBACK CountingApplicationProcedure(HWND window,
                                              UINT message,
                                              WPARAM wParam,
                                              LPARAM lParam) {
    // Timer messages are only counted and then passed on unchanged, so the toolkit's own timer
    // handling still runs.
    if (message == WM_TIMER)
        ++applicationTimerMessages;
    return CallWindowProcW(previousApplicationProcedure, window, message, wParam, lParam);
}

TEST_F(HintTest, ShowsTheShortHintInTheHintColourAndHidesItAfterThePause) {
    // The program may put its own procedure before the application window's.
    HWND application = Application->Handle();
    previousApplicationProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        application, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingApplicationProcedure)));
    applicationTimerMessages = 0;
    Application->SetHintColor(clYellow);
    Application->SetHintHidePause(300);
    MoveOver(tip_, 10, 10);
    ASSERT_TRUE(HintShows(L"Open a graphic"));
    // A nonzero count shows that the hint timers are delivered through the application window's
    // procedure.
    EXPECT_GT(applicationTimerMessages, 0);
    THintWindow* hint = Application->HintWindow();
    EXPECT_EQ(hint->Color(), clYellow);
    // The pending paint is forced before the pixel is read. The point just inside the right edge,
    // halfway down, should carry the yellow background.
    UpdateWindow(hint->Handle());
    {
        lumacarve::WindowDC dc(hint->Handle());
        EXPECT_EQ(GetPixel(dc.Get(), hint->ClientWidth() - 2, hint->ClientHeight() / 2),
                  RGB(255, 255, 0));
    }
    // The rectangle is measured with a 400-pixel maximum width and starts at the left edge.
    TRect size = hint->CalcHintRect(400, L"Open a graphic", nullptr);
    EXPECT_EQ(size.left, 0);
    EXPECT_GT(size.Width(), 20);
    EXPECT_TRUE(PumpUntil(HintHidden));  // after the hide pause
    // The application window's original procedure is restored before the next test.
    SetWindowLongPtrW(application, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(previousApplicationProcedure));

    // Leaving the control hides a shown hint at once.
    Application->ActivateHint(tip_->ClientToScreen(TPoint(10, 10)));
    ASSERT_TRUE(HintShows(L"Open a graphic"));
    // The point (250, 70) is on the form but outside both `tip_` and `layer_`, so the hint goes
    // away during this synchronous move, without any pumping.
    MoveOver(form_, 250, 70);
    EXPECT_TRUE(HintHidden());
}

TEST_F(HintTest, MovesQuicklyBetweenControlsAndFollowsTheParents) {
    // After ActivateHint shows the first hint, each later hint here can appear only through the
    // short pause used when moving between controls.
    Application->SetHintPause(60000);  // only the short pause can show a hint in this test
    Application->ActivateHint(tip_->ClientToScreen(TPoint(10, 10)));
    ASSERT_TRUE(HintShows(L"Open a graphic"));
    // The point (160, 10) on the form lies within `layer_`, which covers x 150 to 200 and y 0 to
    // 50.
    MoveOver(form_, 160, 10);
    EXPECT_TRUE(HintShows(L"Layer"));
    // Over a child without hints of its own, the parent's hint shows.
    MoveOver(tip_, 60, 10);
    EXPECT_TRUE(HintShows(L"Open a graphic"));

    // A click hides it.
    PostMessageW(tip_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 10));
    PostMessageW(tip_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(60, 10));
    Application->ProcessMessages();
    EXPECT_TRUE(HintHidden());
}

TEST_F(HintTest, AHintTurnedOnWhileTheMouseRestsShowsOnTheNextMove) {
    // The hint is off while the mouse first rests over `layer_`; it is turned on, and then a
    // one-pixel move shows it.
    layer_->SetShowHint(false);
    MoveOver(form_, 160, 10);
    layer_->SetShowHint(true);
    MoveOver(form_, 161, 10);
    EXPECT_TRUE(HintShows(L"Layer"));
}

TEST(Screen, ReportsTheDisplay) {
    // An environment variable can override the expected resolution; without it, 96 is expected.
    const char* dpi = std::getenv("LUMACARVE_DPI");
    EXPECT_EQ(Screen->PixelsPerInch(), dpi ? std::atoi(dpi) : 96);
    EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(Screen->Height(), GetSystemMetrics(SM_CYSCREEN));
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The point (10, 10) is taken to lie on the monitor whose bounds are the full primary screen
    // size. A null window gives the same monitor handle.
    TMonitor monitor = Screen->MonitorFromPoint(POINT{10, 10});
    EXPECT_EQ(monitor.WorkareaRect, TRect(work));
    EXPECT_EQ(monitor.BoundsRect, TRect(0, 0, Screen->Width(), Screen->Height()));
    EXPECT_EQ(Screen->MonitorFromWindow(nullptr).Handle, monitor.Handle);

    LOGFONTW iconFont{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(iconFont), &iconFont, 0);
    EXPECT_EQ(Screen->IconFont().Name(), iconFont.lfFaceName);
    EXPECT_EQ(Screen->IconFont().Height(), iconFont.lfHeight);
}

TEST(Screen, CursorSlotsAndTheCursorOverAControl) {
    EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(Screen->Cursors(crDefault), LoadCursorW(nullptr, IDC_ARROW));
    HCURSOR move = LoadCursorW(nullptr, IDC_SIZEALL);
    Screen->SetCursors(1, move);
    EXPECT_EQ(Screen->Cursors(1), move);
    // Slot 2 was never set and answers with the standard arrow.
    EXPECT_EQ(Screen->Cursors(2), LoadCursorW(nullptr, IDC_ARROW));  // empty slot

    // A window-less control's cursor shows over it; the screen's own cursor overrides all.
    auto* form = Create<TForm>(nullptr);
    form->SetBounds(100, 100, 200, 100);
    auto* spot = Create<Spot>(form, form, TRect(0, 0, 50, 50), L"");
    spot->SetCursor(1);
    form->Show();
    // Moves the real cursor, clears the current cursor, and sends the form a client-area
    // WM_SETCURSOR, then returns whatever cursor the form chose.
    auto cursorAt = [form](int x, int y) {
        TPoint screen = form->ClientToScreen(TPoint(x, y));
        SetCursorPos(screen.x, screen.y);
        ::SetCursor(nullptr);
        SendMessageW(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form->Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    // The point (10, 10) is over the spot, which covers 0 to 50, so it gets slot 1. The point
    // (100, 10) is outside the spot and gets the arrow.
    EXPECT_EQ(cursorAt(10, 10), move);
    EXPECT_EQ(cursorAt(100, 10), LoadCursorW(nullptr, IDC_ARROW));
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(cursorAt(10, 10), LoadCursorW(nullptr, IDC_WAIT));
    // The screen cursor is put back so later tests see each control's own cursor.
    Screen->SetCursor(crDefault);
    delete form;
}

TEST(Form, BorderStyleAndIconsMakeTheWindowStyle) {
    // `present` bits must all be set, `absent` bits must all be clear, and `exPresent` bits must
    // be set in the extended style. For bsDialog the minimize and maximize icons are requested but
    // must not appear.
    struct Case {
        TFormBorderStyle border;
        TBorderIcons icons;
        DWORD present;
        DWORD absent;
        DWORD exPresent;
    } cases[] = {
        {bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         0,
         0},
        {bsSingle,
         {biSystemMenu, biMinimize},
         WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         WS_THICKFRAME | WS_MAXIMIZEBOX,
         0},
        {bsDialog,
         {biSystemMenu, biMinimize, biMaximize},
         WS_CAPTION | WS_SYSMENU,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_EX_DLGMODALFRAME},
        {bsToolWindow, {biSystemMenu}, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, WS_EX_TOOLWINDOW},
        {bsSizeToolWin, {}, WS_CAPTION | WS_THICKFRAME, WS_SYSMENU, WS_EX_TOOLWINDOW},
        {bsNone, {biSystemMenu}, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0},
    };
    for (const Case& c : cases) {
        // Before the window exists and when it changes on a live window.
        for (bool live : {false, true}) {
            auto* form = Create<TForm>(nullptr);
            // Reading Handle() creates the window first, so the style changes go to a live window.
            // In the other round the window is first created by the style read below.
            if (live)
                form->Handle();
            form->SetBorderStyle(c.border);
            form->SetBorderIcons(c.icons);
            DWORD style = static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_STYLE));
            DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE));
            EXPECT_EQ(style & c.present, c.present) << c.border << " live " << live;
            EXPECT_EQ(style & c.absent, 0u) << c.border << " live " << live;
            EXPECT_EQ(exStyle & c.exPresent, c.exPresent) << c.border << " live " << live;
            HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
            form->SetIcon(icon);
            // The icon given to SetIcon must be what the window returns as its big icon.
            EXPECT_EQ(SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0),
                      reinterpret_cast<LRESULT>(icon));
            delete form;
        }
    }
}

TEST(Form, PositionCentresTheFormWhenItIsFirstShown) {
    auto* owner = Create<TForm>(nullptr);
    owner->SetBounds(100, 80, 500, 300);
    // Each form is owned by `owner`. For poOwnerFormCenter the expected left is 100 + (500 - 240)
    // / 2 = 230 and the expected top is 80 + (300 - 120) / 2 = 170.
    for (TPosition position : {poScreenCenter, poDesktopCenter, poOwnerFormCenter}) {
        auto* form = Create<TForm>(owner);
        form->SetBounds(0, 0, 240, 120);
        form->SetPosition(position);
        form->Show();
        TRect area = position == poScreenCenter
                         ? Screen->MonitorFromWindow(form->Handle()).WorkareaRect
                     : position == poDesktopCenter ? TRect(0, 0, Screen->Width(), Screen->Height())
                                                   : owner->BoundsRect();
        EXPECT_EQ(form->Left(), area.left + (area.Width() - 240) / 2) << position;
        EXPECT_EQ(form->Top(), area.top + (area.Height() - 120) / 2) << position;
        // Free releases each centred form while its owner still lives.
        form->Free();
    }

    auto* form = Create<TForm>(nullptr);
    Log log;
    // OnShow fires on each showing, and OnDestroy fires once, on delete.
    form->OnShow = [&](TComponent*) { log.push_back(L"show"); };
    form->OnDestroy = [&](TComponent*) { log.push_back(L"destroy"); };
    form->SetPosition(poScreenCenter);
    form->Show();
    form->Hide();
    form->SetLeft(5);
    form->Show();
    EXPECT_EQ(form->Left(), 5);  // only the first showing places it
    delete form;
    EXPECT_EQ(log, (Log{L"show", L"show", L"destroy"}));
    delete owner;
}

// Last: after it the application is terminated for good.
TEST(Application, RunsTheMainFormUntilTerminatedWithIdleTurns) {
    TForm* main = nullptr;
    // The title becomes the window text of the application's own window.
    Application->SetTitle(L"Lumacarve");
    wchar_t title[32];
    GetWindowTextW(Application->Handle(), title, 32);
    EXPECT_STREQ(title, L"Lumacarve");
    // The first form created this way becomes the main form and gets WS_EX_APPWINDOW; a later
    // form's window is owned by the main form's window.
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    EXPECT_EQ(GetWindowLongPtrW(main->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
    TForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), main->Handle());

    int idles = 0;
    // Setting done to false on the first two turns asks for another idle turn without waiting. The
    // third turn closes the main form, which ends Run, so exactly three turns happen.
    Application->OnIdle = [&](TComponent*, bool& done) {
        ++idles;
        done = idles > 2;  // the first turns ask for more without waiting
        if (idles == 3)
            main->Close();  // the main form's close ends the application
    };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(idles, 3);
    // Run ended through the main form's close, and the form still reports itself visible.
    EXPECT_TRUE(main->Visible());
}

}  // namespace
