// Forms and the application: construction order, close query, modal showing, release, the
// non-client messages a descendant takes over, focus and dialog keys, shortcuts through the
// message loop, hints, the screen, and the message loop with its idle event.
#include <windows.h>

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
    for (int i = 0; i < 500 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

class Part : public TComponent {
  public:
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
    WiredForm(TComponent* owner, Log& log) : TForm(owner), log_(log) {
        log_.push_back(L"constructor");
        OnCreate = [this](TComponent*) { log_.push_back(L"OnCreate"); };
        menu = Create<TPopupMenu>(this);
        item = Create<TMenuItem>(this);
        menu->Items()->Add(item);
        Create<Part>(this, log_);
    }
    void Notification(TComponent* component, TOperation operation) override {
        TForm::Notification(component, operation);
        if (operation != opInsert)
            return;
        // Owner drawing is wired here, so the component must already be what it is.
        if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
            popup->SetOwnerDraw(true);
            log_.push_back(L"wired menu");
        } else if (auto* menuItem = dynamic_cast<TMenuItem*>(component)) {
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

TEST(Form, ConstructionLoadsThenCreatesAndOwnedComponentsAreWired) {
    Log log;
    auto* form = Create<WiredForm>(nullptr, log);
    EXPECT_EQ(log, (Log{L"constructor", L"wired menu", L"wired item", L"form loaded",
                        L"part loaded", L"OnCreate"}));
    EXPECT_TRUE(form->menu->OwnerDraw());
    EXPECT_TRUE(static_cast<bool>(form->item->OnMeasureItem));
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form->Visible());
    delete form;
}

// A form that draws its own caption strip: it takes over the non-client size and hit test.
class CaptionForm : public TForm {
  public:
    explicit CaptionForm(TComponent* owner) : TForm(owner) { SetBorderStyle(bsNone); }
    void WndProc(TMessage& message) override {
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

  private:
    void HandleCalcSize(TMessage& message) {
        TForm::WndProc(message);
        // The proposed client rectangle comes first in both forms of the message.
        reinterpret_cast<RECT*>(message.LParam)->top += 30;
    }
    void HandleHitTest(TMessage& message) {
        TForm::WndProc(message);
        POINT point{static_cast<short>(LOWORD(message.LParam)),
                    static_cast<short>(HIWORD(message.LParam))};
        RECT window;
        GetWindowRect(Handle(), &window);
        if (point.y - window.top < 30)
            message.Result = HTCAPTION;
    }
    void HandleSetText(TMessage& message) {
        TForm::WndProc(message);
        titles.push_back(reinterpret_cast<const wchar_t*>(message.LParam));
    }
};

TEST(Form, DescendantTakesOverTheNonClientMessages) {
    auto* form = Create<CaptionForm>(nullptr);
    form->SetBounds(100, 100, 200, 150);
    form->Show();
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 200, 120));
    form->Perform(CM_BORDERCHANGED, 0, 0);  // recalculates the frame
    EXPECT_EQ(form->ClientHeight(), 120);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(150, 110)), HTCAPTION);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(150, 200)), HTCLIENT);
    form->SetCaption(L"Lumacarve");
    EXPECT_EQ(form->titles, (std::vector<std::wstring>{L"Lumacarve"}));
    wchar_t text[32];
    GetWindowTextW(form->Handle(), text, 32);
    EXPECT_STREQ(text, L"Lumacarve");
    delete form;
}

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
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(IsWindow(form->Handle()));
    allow = true;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(log, (Log{L"query", L"query", L"close"}));
    delete form;
}

TEST(Form, ShowModalRunsUntilAResultAndDisablesTheOtherWindows) {
    auto* other = Create<TForm>(nullptr);
    other->Show();
    auto* dialog = Create<TForm>(nullptr);
    bool otherWasDisabled = false;
    int idles = 0;
    Application->OnIdle = [&](TComponent*, bool& done) {
        ++idles;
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
    form->OnClick = [form](TComponent*) { form->Release(); };
    form->Show();
    SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(watcher.gone, nullptr);  // still alive after its own message
    Application->ProcessMessages();
    EXPECT_EQ(watcher.gone, form);
}

// A focusable window-less-free control that records focus notices and keys.
class Field : public TCustomControl {
  public:
    Field(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, Log& log)
        : TCustomControl(owner), log_(log) {
        SetName(name);
        SetBounds(left, 10, 40, 20);
        SetTabStop(true);
        SetParent(parent);
    }
    void WndProc(TMessage& message) override {
        switch (message.Msg) {
            case CM_ENTER:
                log_.push_back(Name() + L" enter");
                break;
            case CM_EXIT:
                log_.push_back(Name() + L" exit");
                break;
            case CM_DIALOGKEY:
                if (message.WParam == VK_RETURN && answersEnter) {
                    log_.push_back(Name() + L" default key");
                    message.Result = 1;
                    return;
                }
                break;
            default:
                break;
        }
        TCustomControl::WndProc(message);
    }
    bool answersEnter = false;

  protected:
    void KeyDown(WORD& key, TShiftState shift) override {
        log_.push_back(Name() + L" key " + std::to_wstring(key));
        TCustomControl::KeyDown(key, shift);
    }

  private:
    Log& log_;
};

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
        PumpUntil([&] { return first_->Focused(); });
    }
    void TearDown() override { delete form_; }
    void PostKey(TWinControl* control, WORD key) {
        PostMessageW(control->Handle(), WM_KEYDOWN, key, 1);
        PostMessageW(control->Handle(), WM_KEYUP, key, 0xC0000001);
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
    std::vector<LPARAM> focusChanges;
    third_->SetFocus();
    EXPECT_TRUE(third_->Focused());
    second_->SetFocus();
    first_->SetFocus();
    EXPECT_EQ(log_, (Log{L"first exit", L"third enter", L"third exit", L"second enter",
                         L"second exit", L"first enter"}));
    EXPECT_EQ(panel_->TabOrder(), 0);
    EXPECT_EQ(first_->TabOrder(), 1);
}

TEST_F(FocusTest, TabMovesTheFocusAndEnterReachesTheDefaultControl) {
    log_.clear();
    PostKey(first_, VK_TAB);  // wraps to the panel's first field: the panel itself has no stop
    EXPECT_TRUE(second_->Focused());
    PostKey(second_, VK_TAB);
    EXPECT_TRUE(third_->Focused());
    third_->answersEnter = true;
    PostKey(third_, VK_RETURN);
    // Tab and Enter went to the form as dialog keys, never to the control's key hook.
    EXPECT_EQ(log_, (Log{L"first exit", L"second enter", L"second exit", L"third enter",
                         L"third default key"}));
    PostKey(third_, 'A');
    EXPECT_EQ(log_.back(), L"third key 65");
}

TEST_F(FocusTest, ShortcutKeysRunTheFormsActions) {
    auto* list = Create<TActionList>(form_);
    auto* start = Create<TAction>(form_);
    start->SetActionList(list);
    start->SetShortCut(VK_F12);
    int runs = 0;
    start->OnExecute = [&](TComponent*) { ++runs; };
    log_.clear();
    PostKey(first_, VK_F12);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log_, Log{});  // consumed before the control's key hook
    start->SetEnabled(false);
    PostKey(first_, VK_F12);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log_, (Log{L"first key 123"}));
    EXPECT_TRUE(form_->IsShortCut(VK_F12) == false);
}

TEST(Hint, ShowsTheShortHintOfTheControlUnderTheMouseAndHidesItOnLeaving) {
    auto* form = Create<TForm>(nullptr);
    form->SetBounds(300, 300, 200, 100);
    auto* tip = Create<TCustomControl>(form);
    tip->SetBounds(0, 0, 100, 50);
    tip->SetHint(L"Open a graphic|Opens a file");
    tip->SetShowHint(true);
    tip->SetParent(form);
    form->Show();
    Application->SetHintPause(10);
    SendMessageW(tip->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(
        PumpUntil([] { return Application->HintWindow() && Application->HintWindow()->Shown(); }));
    EXPECT_EQ(Application->HintWindow()->Caption(), L"Open a graphic");
    EXPECT_EQ(Application->HintWindow()->Color(), Application->HintColor());
    TRect size = Application->HintWindow()->CalcHintRect(400, L"Open a graphic", nullptr);
    EXPECT_EQ(size.left, 0);
    EXPECT_GT(size.Width(), 20);
    SendMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 70));
    EXPECT_FALSE(Application->HintWindow()->Shown());
    delete form;
}

TEST(Screen, ReportsTheDisplay) {
    const char* dpi = std::getenv("LUMACARVE_DPI");
    EXPECT_EQ(Screen->PixelsPerInch(), dpi ? std::atoi(dpi) : 96);
    EXPECT_GT(Screen->Width(), 0);
    TMonitor monitor = Screen->MonitorFromWindow(nullptr);
    EXPECT_FALSE(monitor.WorkareaRect.IsEmpty());
    EXPECT_FALSE(Screen->IconFont().Name().empty());
    EXPECT_NE(Screen->Cursors(crHandPoint), nullptr);
    BYTE and_mask[128];
    BYTE xor_mask[128] = {};
    memset(and_mask, 0xFF, sizeof(and_mask));
    HCURSOR cursor = CreateCursor(GetModuleHandleW(nullptr), 0, 0, 32, 32, and_mask, xor_mask);
    Screen->SetCursors(1, cursor);
    EXPECT_EQ(Screen->Cursors(1), cursor);
    EXPECT_EQ(Screen->Cursors(2), LoadCursorW(nullptr, IDC_ARROW));  // empty slot
}

// Last: after it the application is terminated for good.
TEST(Application, RunsTheMainFormUntilTerminatedWithIdleTurns) {
    TForm* main = nullptr;
    Application->SetTitle(L"Lumacarve");
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    EXPECT_EQ(GetWindowLongPtrW(main->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
    TForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), main->Handle());

    int idles = 0;
    Application->OnIdle = [&](TComponent*, bool& done) {
        ++idles;
        done = idles > 2;  // the first turns ask for more without waiting
        if (idles == 3)
            main->Close();  // the main form's close ends the application
    };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(idles, 3);
    EXPECT_TRUE(main->Visible());
}

}  // namespace
