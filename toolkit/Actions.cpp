/*
 * Keeps actions and the objects that use them in step. Each TActionLink lists itself in its
 * action's links_ through SetAction, and TCustomAction's setters push a changed value to every
 * link before storing it and firing Change. A TContainedAction puts itself into its TActionList's
 * actions_, which lets the list's handlers see Execute and Update first and lets actions with the
 * same group index uncheck each other. On destruction an action clears every link's pointer and
 * leaves its list, and a list detaches all of its actions.
 */
#include "toolkit/Actions.h"

#include <algorithm>

// Leaving the action's list means the action will not call back into a freed link.
TActionLink::~TActionLink() {
    SetAction(nullptr);
}

void TActionLink::SetAction(TBasicAction* action) {
    // Returning early for the same action also keeps a link from being listed twice.
    if (action == action_)
        return;
    if (action_) {
        auto& links = action_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    action_ = action;
    if (action_)
        action_->links_.push_back(this);
}

// Returns false when no action is linked or when no handler ran.
bool TActionLink::Execute(TComponent*) {
    return action_ && action_->Execute();
}

void TActionLink::Change() {
    if (OnChange)
        OnChange(action_);
}

// Null for no action or one that is not a TCustomAction, which makes every Is…Linked check below
// false.
TCustomAction* TActionLink::CustomAction() const {
    return dynamic_cast<TCustomAction*>(action_);
}

bool TActionLink::IsCaptionLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsCheckedLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsEnabledLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsHintLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsImageIndexLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsShortCutLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsVisibleLinked() const {
    return CustomAction() != nullptr;
}

bool TActionLink::IsGroupIndexLinked() const {
    return CustomAction() != nullptr;
}

void TBasicAction::BeforeDestruction() {
    while (!links_.empty()) {
        // Each link's back pointer is cleared directly, instead of through SetAction, which would
        // search and erase in the list being emptied here.
        links_.back()->action_ = nullptr;
        links_.pop_back();
    }
    TComponent::BeforeDestruction();
}

// Returns true only when an OnExecute handler exists and has run.
bool TBasicAction::Execute() {
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::Change() {
    if (OnChange)
        OnChange(this);
    // The action's own handler runs first, then each link hears of the change.
    ForEachLink([](TActionLink* link) { link->Change(); });
}

void TContainedAction::BeforeDestruction() {
    SetActionList(nullptr);
    TBasicAction::BeforeDestruction();
}

void TContainedAction::SetActionList(TActionList* list) {
    if (list == actionList_)
        return;
    if (actionList_) {
        auto& actions = actionList_->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    actionList_ = list;
    if (actionList_)
        actionList_->actions_.push_back(this);
}

// Found by a linear search; SetActionList adds an action at most once, so its position in the
// vector is the index.
int TContainedAction::Index() const {
    if (!actionList_)
        return -1;
    auto& actions = actionList_->actions_;
    return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

// The list's handler runs first and can claim the call. If it sets handled, the call returns true
// and OnExecute never runs.
bool TContainedAction::Execute() {
    bool handled = false;
    if (actionList_ && actionList_->OnExecute)
        actionList_->OnExecute(this, handled);
    return handled || TBasicAction::Execute();
}

bool TContainedAction::Update() {
    bool handled = false;
    if (actionList_ && actionList_->OnUpdate)
        actionList_->OnUpdate(this, handled);
    return handled || TBasicAction::Update();
}

// Links get the new value before the field changes, and Change fires afterwards. An equal value
// returns early, so nothing fires when nothing changed.
template <typename T, typename Setter>
void TCustomAction::Propagate(T& field, const T& value, Setter linkSetter) {
    if (field == value)
        return;
    ForEachLink([&](TActionLink* link) { (link->*linkSetter)(value); });
    field = value;
    Change();
}

void TCustomAction::SetCaption(const std::wstring& value) {
    Propagate(caption_, value, &TActionLink::SetCaption);
}

void TCustomAction::SetEnabled(bool value) {
    Propagate(enabled_, value, &TActionLink::SetEnabled);
}

void TCustomAction::SetHint(const std::wstring& value) {
    Propagate(hint_, value, &TActionLink::SetHint);
}

void TCustomAction::SetImageIndex(int value) {
    Propagate(imageIndex_, value, &TActionLink::SetImageIndex);
}

void TCustomAction::SetShortCut(TShortCut value) {
    Propagate(shortCut_, value, &TActionLink::SetShortCut);
}

void TCustomAction::SetVisible(bool value) {
    Propagate(visible_, value, &TActionLink::SetVisible);
}

void TCustomAction::SetAutoCheck(bool value) {
    Propagate(autoCheck_, value, &TActionLink::SetAutoCheck);
}

void TCustomAction::SetGroupIndex(int value) {
    // An action that is already checked, on moving into a group, unchecks the others of that
    // group.
    Propagate(groupIndex_, value, &TActionLink::SetGroupIndex);
    if (checked_)
        UncheckGroup();
}

void TCustomAction::SetChecked(bool value) {
    if (checking_)
        return;
    // checking_ stops re-entry: UncheckGroup calls SetChecked on other actions, and any path back
    // into this action returns at once. TFinally resets the flag even if a link or handler throws.
    checking_ = true;
    TFinally done([this] { checking_ = false; });
    {
        if (value != checked_) {
            ForEachLink([value](TActionLink* link) { link->SetChecked(value); });
            checked_ = value;
            if (checked_)
                UncheckGroup();
            Change();
        }
    }
}

void TCustomAction::UncheckGroup() {
    // A group index of 0 or below, or no list, means the action is in no group.
    if (groupIndex_ <= 0 || !ActionList())
        return;
    for (int i = 0; i < ActionList()->ActionCount(); ++i) {
        auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
        if (other && other != this && other->groupIndex_ == groupIndex_)
            other->SetChecked(false);
    }
}

bool TCustomAction::Execute() {
    // Update runs first so that OnUpdate can change enabled_ before the check.
    Update();
    if (!enabled_)
        return false;
    // AutoCheck toggles the state, except that a checked action with a positive group index stays
    // checked, as a radio item does when clicked again.
    if (autoCheck_ && !(checked_ && groupIndex_ > 0))
        SetChecked(!checked_);
    return TContainedAction::Execute();
}

void TActionList::BeforeDestruction() {
    while (!actions_.empty())
        actions_.back()->SetActionList(nullptr);
    TComponent::BeforeDestruction();
}

bool TActionList::IsShortCut(TShortCut shortCut) {
    // A shortcut of 0 means none, so it never matches.
    if (shortCut == 0)
        return false;
    for (TContainedAction* contained : actions_) {
        auto* action = dynamic_cast<TCustomAction*>(contained);
        // Only the first action with this shortcut is tried: it is updated and, if enabled,
        // executed, and its result is returned even if later actions share the shortcut.
        if (action && action->ShortCut() == shortCut) {
            action->Update();
            return action->Enabled() && action->Execute();
        }
    }
    return false;
}
