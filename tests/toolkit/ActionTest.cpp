// Actions, action lists and links: the order of propagation, radio groups, execution and
// shortcut texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Actions.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"

namespace {

// A link that writes down each call with the value the action held at that moment.
class RecordingLink : public TActionLink {
  public:
    explicit RecordingLink(std::vector<std::wstring>& log) : log_(log) {}
    void SetCaption(const std::wstring& value) override {
        log_.push_back(L"caption " + value + L" (action had " + Held()->Caption() + L")");
    }
    void SetEnabled(bool value) override {
        log_.push_back(L"enabled " + std::to_wstring(value) + L" (action had " +
                       std::to_wstring(Held()->Enabled()) + L")");
    }
    void SetChecked(bool value) override {
        log_.push_back(L"checked " + std::to_wstring(value) + L" (action had " +
                       std::to_wstring(Held()->Checked()) + L")");
    }
    void SetImageIndex(int value) override { log_.push_back(L"image " + std::to_wstring(value)); }
    void SetShortCut(TShortCut value) override {
        log_.push_back(L"shortcut " + std::to_wstring(value));
    }
    void SetHint(const std::wstring& value) override { log_.push_back(L"hint " + value); }

  private:
    TCustomAction* Held() const { return static_cast<TCustomAction*>(Action()); }
    std::vector<std::wstring>& log_;
};

TEST(ActionLink, SetterRunsBeforeTheActionStoresTheValue) {
    auto* action = Create<TAction>(nullptr);
    std::vector<std::wstring> log;
    RecordingLink first(log);
    RecordingLink second(log);
    first.SetAction(action);
    second.SetAction(action);
    int changes = 0;
    action->OnChange = [&](TComponent*) {
        log.push_back(L"change");
        ++changes;
    };
    action->SetCaption(L"Open");
    action->SetCaption(L"Open");  // unchanged: nothing
    action->SetEnabled(false);
    action->SetImageIndex(1031);
    action->SetShortCut(scCtrl | 'O');
    action->SetHint(L"tip");
    std::vector<std::wstring> expected = {
        L"caption Open (action had )",
        L"caption Open (action had )",
        L"change",
        L"enabled 0 (action had 1)",
        L"enabled 0 (action had 1)",
        L"change",
        L"image 1031",
        L"image 1031",
        L"change",
        L"shortcut 16463",
        L"shortcut 16463",
        L"change",
        L"hint tip",
        L"hint tip",
        L"change",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(action->Caption(), L"Open");
    action->Free();
    EXPECT_EQ(first.Action(), nullptr);  // the link outlives its action safely
}

using Log = std::vector<std::wstring>;

// A window-less face of an action that, like a caption button, takes the action's values only
// over its own defaults, so that only what the link passes on reaches it after binding.
class Face : public TControl {
  public:
    Face(TComponent* owner, Log& log) : TControl(owner), log_(log) {}
    void WndProc(TMessage& message) override {
        auto* action = dynamic_cast<TCustomAction*>(Action());
        if (message.Msg == WM_SETTEXT)
            log_.push_back(std::wstring(L"WM_SETTEXT ") +
                           reinterpret_cast<const wchar_t*>(message.LParam) + L" (action had " +
                           action->Caption() + L")");
        else if (message.Msg == CM_TEXTCHANGED)
            log_.push_back(L"CM_TEXTCHANGED");
        else if (message.Msg == CM_ENABLEDCHANGED)
            log_.push_back(L"CM_ENABLEDCHANGED (action had " + std::to_wstring(action->Enabled()) +
                           L")");
        TControl::WndProc(message);
    }

  protected:
    void ActionChange(TBasicAction* sender, bool) override {
        log_.push_back(L"ActionChange");
        TControl::ActionChange(sender, true);
    }

  private:
    Log& log_;
};

TEST(ActionLink, AControlFollowsItsActionWhileItShowsTheActionsValue) {
    auto* owner = Create<TComponent>(nullptr);
    auto* action = Create<TAction>(owner);
    action->SetCaption(L"Start");
    Log log;
    auto* face = Create<Face>(owner, log);
    face->SetAction(action);
    action->OnChange = [&](TComponent*) { log.push_back(L"action OnChange"); };
    EXPECT_EQ(log,
              (Log{L"ActionChange", L"WM_SETTEXT Start (action had Start)", L"CM_TEXTCHANGED"}));

    // The control hears of the change while the action still holds the old value; the
    // action's and the link's change notices follow once the value is stored.
    log.clear();
    action->SetCaption(L"Pause");
    action->SetEnabled(false);
    EXPECT_EQ(log, (Log{L"WM_SETTEXT Pause (action had Start)", L"CM_TEXTCHANGED",
                        L"action OnChange", L"ActionChange", L"CM_ENABLEDCHANGED (action had 1)",
                        L"action OnChange", L"ActionChange"}));
    EXPECT_EQ(face->Caption(), L"Pause");
    EXPECT_FALSE(face->Enabled());

    // Set apart, the control keeps its own value; equal again, it follows again.
    face->SetCaption(L"Own");
    action->SetCaption(L"Continue");
    EXPECT_EQ(face->Caption(), L"Own");
    face->SetCaption(L"Continue");
    action->SetCaption(L"Start");
    EXPECT_EQ(face->Caption(), L"Start");

    // A plain control takes every value of its action again after any change.
    auto* plain = Create<TControl>(owner);
    plain->SetAction(action);
    plain->SetCaption(L"Own");
    action->SetHint(L"Starts the job");
    EXPECT_EQ(plain->Caption(), L"Start");
    EXPECT_EQ(plain->Hint(), L"Starts the job");

    face->Free();
    action->SetCaption(L"Pause");  // the gone control's link is gone too
    action->Free();
    EXPECT_EQ(plain->Action(), nullptr);
    owner->Free();
}

TEST(Action, GroupCheckingAndAutoCheck) {
    auto* owner = Create<TComponent>(nullptr);
    auto* list = Create<TActionList>(owner);
    std::vector<TAction*> actions;
    for (int i = 0; i < 3; ++i) {
        actions.push_back(Create<TAction>(owner));
        actions[i]->SetActionList(list);
        actions[i]->SetGroupIndex(1);
        actions[i]->SetAutoCheck(true);
    }
    auto* loner = Create<TAction>(owner);
    loner->SetActionList(list);
    loner->SetAutoCheck(true);
    EXPECT_EQ(list->ActionCount(), 4);
    EXPECT_EQ(loner->Index(), 3);

    std::vector<std::wstring> log;
    RecordingLink link(log);
    link.SetAction(actions[0]);
    actions[0]->SetChecked(true);
    actions[1]->SetChecked(true);
    EXPECT_FALSE(actions[0]->Checked());
    EXPECT_TRUE(actions[1]->Checked());
    EXPECT_EQ(
        log, (std::vector<std::wstring>{L"checked 1 (action had 0)", L"checked 0 (action had 1)"}));
    // A checked action joining the group unchecks the group's checked one.
    loner->SetChecked(true);
    loner->SetGroupIndex(1);
    EXPECT_FALSE(actions[1]->Checked());
    loner->SetGroupIndex(0);
    loner->SetChecked(false);
    actions[1]->SetChecked(true);

    int executed = 0;
    for (TAction* action : actions)
        action->OnExecute = [&](TComponent*) { ++executed; };
    EXPECT_TRUE(actions[2]->Execute());
    EXPECT_TRUE(actions[2]->Checked());
    EXPECT_FALSE(actions[1]->Checked());
    EXPECT_TRUE(actions[2]->Execute());  // a checked radio action stays checked
    EXPECT_TRUE(actions[2]->Checked());
    EXPECT_EQ(executed, 2);

    loner->OnExecute = [](TComponent*) {};
    loner->Execute();
    EXPECT_TRUE(loner->Checked());
    loner->Execute();
    EXPECT_FALSE(loner->Checked());

    loner->SetEnabled(false);
    EXPECT_FALSE(loner->Execute());
    EXPECT_FALSE(loner->Checked());
    owner->Free();
}

TEST(ActionList, ListHandlersComeFirstAndShortcutsExecute) {
    auto* owner = Create<TComponent>(nullptr);
    auto* list = Create<TActionList>(owner);
    auto* open = Create<TAction>(owner);
    open->SetActionList(list);
    open->SetTag(0);
    open->SetShortCut(scCtrl | 'O');
    auto* stop = Create<TAction>(owner);
    stop->SetActionList(list);
    stop->SetTag(6);
    stop->SetShortCut(VK_END);
    std::vector<intptr_t> dispatched;
    bool ownHandler = false;
    open->OnExecute = [&](TComponent*) { ownHandler = true; };
    list->OnExecute = [&](TBasicAction* action, bool& handled) {
        dispatched.push_back(action->Tag());
        handled = action->Tag() != 0;
    };
    EXPECT_TRUE(list->IsShortCut(VK_END));
    EXPECT_TRUE(list->IsShortCut(scCtrl | 'O'));
    EXPECT_TRUE(ownHandler);  // not handled by the list: the action's own handler ran
    EXPECT_FALSE(list->IsShortCut(scCtrl | 'P'));
    stop->SetEnabled(false);
    EXPECT_FALSE(list->IsShortCut(VK_END));
    EXPECT_EQ(dispatched, (std::vector<intptr_t>{6, 0}));

    // The update handler may enable an action just before its shortcut runs.
    list->OnUpdate = [&](TBasicAction* action, bool& handled) {
        static_cast<TCustomAction*>(action)->SetEnabled(true);
        handled = true;
    };
    EXPECT_TRUE(list->IsShortCut(VK_END));
    stop->Free();
    EXPECT_EQ(list->ActionCount(), 1);
    owner->Free();
}

TEST(ShortCut, TextsAsMenusShowThem) {
    struct Case {
        TShortCut shortCut;
        const wchar_t* text;
    } cases[] = {
        {scCtrl | 'O', L"Ctrl+O"},
        {VK_F12, L"F12"},
        {VK_DELETE, L"Del"},
        {VK_END, L"End"},
        {VK_HOME, L"Home"},
        {scAlt | VK_F4, L"Alt+F4"},
        {scShift | scCtrl | 'A', L"Shift+Ctrl+A"},
        {0, L""},
        {VK_F1, L"F1"},
        {scCtrl | '1', L"Ctrl+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.shortCut;
    EXPECT_EQ(ShortCutFromKey('O', {ssCtrl}), 0x404F);
    EXPECT_EQ(ShortCutFromKey(VK_F4, {ssAlt}), 0x8073);
}

}  // namespace
