// Actions, action lists and action links: one command with its caption, state, image and
// shortcut, shown by any number of clients (controls, menu items, caption buttons).
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Classes.h"

class TBasicAction;
class TCustomAction;
class TActionList;

// A client's view of an action. When an action property changes, the action calls the
// matching setter of every link first and stores the new value afterwards, so a setter can still
// compare its client with the action's old value; then every link hears Change (OnChange), with
// the new value stored.
//
// A client follows its action only while it still shows the action's value: a descendant's
// setter passes a change on only while the matching Is...Linked test holds. The base tests
// answer whether the action is a TCustomAction (IsOnExecuteLinked: always); a descendant adds
// the comparison with its client. Descendants take their client in their constructor and
// override the setters and the tests for what their client shows; they must not override
// SetAction or Execute.
class TActionLink {
  public:
    TActionLink() = default;
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;
    virtual ~TActionLink();

    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* action);
    // Executes the action for the client; false when there is no action or it did nothing.
    bool Execute(TComponent* client);
    // The action changed (its new value is stored): OnChange.
    virtual void Change();

    virtual bool IsCaptionLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsShortCutLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsGroupIndexLinked() const;
    virtual bool IsOnExecuteLinked() const { return true; }

    virtual void SetCaption(const std::wstring&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHint(const std::wstring&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}
    virtual void SetAutoCheck(bool) {}
    virtual void SetGroupIndex(int) {}

    // Told after every change of the action, with the action.
    std::function<void(TBasicAction* sender)> OnChange;

  protected:
    // The action as a TCustomAction, or nullptr.
    TCustomAction* CustomAction() const;

  private:
    friend class TBasicAction;
    TBasicAction* action_ = nullptr;
};

// Descendants may override Execute, Update, Notification; not the link bookkeeping.
class TBasicAction : public TComponent {
  public:
    explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
    void BeforeDestruction() override;

    // Runs OnExecute; true when something handled it.
    virtual bool Execute();
    // Runs OnUpdate; true when something handled it.
    virtual bool Update();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
    TNotifyEvent OnChange;

  protected:
    // Calls `call` with every link, skipping those that went while earlier ones were told.
    template <typename Call>
    void ForEachLink(Call call) const {
        std::vector<TActionLink*> links = links_;
        for (TActionLink* link : links)
            if (std::find(links_.begin(), links_.end(), link) != links_.end())
                call(link);
    }
    // OnChange, then Change of every link.
    void Change();

  private:
    friend class TActionLink;
    std::vector<TActionLink*> links_;
};

// An action that belongs to an action list. Descendants may override Execute and Update (calling
// these first keeps the list's handlers first); not SetActionList.
class TContainedAction : public TBasicAction {
  public:
    explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
    void BeforeDestruction() override;

    TActionList* ActionList() const { return actionList_; }
    void SetActionList(TActionList* list);
    int Index() const;
    const std::wstring& Category() const { return category_; }
    void SetCategory(const std::wstring& category) { category_ = category; }

    // The list's OnExecute/OnUpdate come first; the action's own only when it did not handle.
    bool Execute() override;
    bool Update() override;

  private:
    TActionList* actionList_ = nullptr;
    std::wstring category_;
};

// Descendants may override Execute and Update; the property setters must not be overridden:
// they carry out the link protocol.
class TCustomAction : public TContainedAction {
  public:
    explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& value);
    bool Checked() const { return checked_; }
    // Checking an action of a group (GroupIndex > 0) unchecks the others of its list's group.
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);

    // Updates first; a disabled action does nothing. AutoCheck flips Checked (a checked
    // action of a group stays checked) before the handlers run.
    bool Execute() override;

  private:
    template <typename T, typename Setter>
    void Propagate(T& field, const T& value, Setter linkSetter);
    // Unchecks the other actions of this one's group in its list.
    void UncheckGroup();

    std::wstring caption_;
    bool checked_ = false;
    bool checking_ = false;
    bool enabled_ = true;
    std::wstring hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = 0;
    bool visible_ = true;
    bool autoCheck_ = false;
    int groupIndex_ = 0;
};

// The action the program makes; descendants follow TCustomAction's rules.
class TAction : public TCustomAction {
  public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

using TActionEvent = std::function<void(TBasicAction* action, bool& handled)>;

// Holds actions (it does not own them: their owner does). Descendants may override IsShortCut.
class TActionList : public TComponent {
  public:
    explicit TActionList(TComponent* owner) : TComponent(owner) {}
    void BeforeDestruction() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int index) const { return actions_[index]; }
    // Executes the enabled action with this shortcut; true when one took it.
    virtual bool IsShortCut(TShortCut shortCut);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;

  private:
    friend class TContainedAction;
    std::vector<TContainedAction*> actions_;
};
