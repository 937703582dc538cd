// Menu items, popup menus with owner drawing, and shortcut texts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Actions.h"
#include "toolkit/Graphics.h"
#include "toolkit/Messages.h"

// The item state bits of owner-drawn menu items, combo boxes and list boxes (ODS_* order).
enum TOwnerDrawStateFlag {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit,
};
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

TShortCut ShortCutFromKey(WORD key, TShiftState shift);
// "Shift+Ctrl+Alt+Key", as menus show it; empty for 0.
std::wstring ShortCutToText(TShortCut shortCut);

class TMenu;
class TMenuItem;

using TAdvancedMenuDrawItemEvent = std::function<
    void(TMenuItem* sender, TCanvas& canvas, const TRect& rect, TOwnerDrawState state)>;
using TMenuMeasureItemEvent =
    std::function<void(TMenuItem* sender, TCanvas& canvas, int& width, int& height)>;

// Links a menu item to an action: each change reaches the item while the item still shows the
// action's value (see TActionLink). Descendants may override the tests and setters.
class TMenuActionLink : public TActionLink {
  public:
    explicit TMenuActionLink(TMenuItem* client) : client_(client) {}
    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsGroupIndexLinked() const override;
    bool IsAutoCheckLinked() const;
    void SetCaption(const std::wstring& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::wstring& value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;
    void SetAutoCheck(bool value) override;
    void SetGroupIndex(int value) override;

  private:
    TMenuItem* client_;
};

// An entry of a menu; an item with items is a submenu. An item frees its items when it goes.
// The caption "-" makes a separator. Descendants may override Click, MeasureItem,
// AdvancedDrawItem and ActionChange; the property setters must not be overridden.
class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    void BeforeDestruction() override;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_[index]; }
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Insert(int index, TMenuItem* item);
    // Takes an item out without freeing it.
    void Remove(TMenuItem* item);
    // Frees the item at index.
    void Delete(int index);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    // The menu this item belongs to (through its parents), or nullptr.
    TMenu* GetParentMenu() const;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    bool IsLine() const { return caption_ == L"-"; }
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the radio items of its group among its siblings.
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool on);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool on) { autoCheck_ = on; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }

    TBasicAction* Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }
    void SetAction(TBasicAction* action);

    // The submenu's menu handle, owned by the item; brought up to date when asked for.
    HMENU Handle();
    UINT Command() const { return command_; }

    // AutoCheck flips Checked (unless an auto-checking action does it); then OnClick, or the
    // action when there is no OnClick.
    virtual void Click();
    // Default size from the menu font, then OnMeasureItem.
    virtual void MeasureItem(TCanvas& canvas, int& width, int& height);
    // OnAdvancedDrawItem, or a plain drawing when it is not assigned.
    virtual void AdvancedDrawItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state);
    // The item of a command number, while it lives.
    static TMenuItem* FromCommand(UINT command);

    TNotifyEvent OnClick;
    TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;

  protected:
    // The action changed (or was just linked): take over its properties; with checkDefaults
    // (an action still loading) only over the item's defaults.
    virtual void ActionChange(TBasicAction* sender, bool checkDefaults);

  private:
    friend class TMenu;
    void Changed();
    void Rebuild();

    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;
    HMENU handle_ = nullptr;
    bool dirty_ = true;
    UINT command_;
    std::wstring caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool default_ = false;
    bool visible_ = true;
    int imageIndex_ = -1;
    int groupIndex_ = 0;
    bool radioItem_ = false;
    bool autoCheck_ = false;
    TShortCut shortCut_ = 0;
    std::wstring hint_;
    std::unique_ptr<TMenuActionLink> actionLink_;
};

// Descendants may override IsShortCut; the items belong to the menu.
class TMenu : public TComponent {
  public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() { return items_; }
    HMENU Handle() { return items_->Handle(); }
    // Owner-drawn menus measure and draw every item through its events.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool on);
    // Clicks the enabled item with this shortcut; true when one took it.
    virtual bool IsShortCut(TShortCut shortCut);

  private:
    TMenuItem* items_;
    bool ownerDraw_ = false;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
// The direction a popup menu unfolds in (maNone: at once); empty: the system's choice.
enum TMenuAnimation { maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop, maNone };
using TMenuAnimations = TSet<TMenuAnimation>;

// The TrackPopupMenu flags of a popup menu's alignment and animation.
UINT PopupMenuFlags(TPopupAlignment alignment, TMenuAnimations animation);

// Descendants may override Popup (calling this one to show the menu) and IsShortCut.
class TPopupMenu : public TMenu {
  public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }
    TMenuAnimations MenuAnimation() const { return animation_; }
    void SetMenuAnimation(TMenuAnimations animation) { animation_ = animation; }
    // OnPopup, then shows the menu at a screen point until it closes; a chosen item is
    // clicked when its command message arrives.
    virtual void Popup(int x, int y);

    TNotifyEvent OnPopup;

  private:
    TPopupAlignment alignment_ = paLeft;
    bool autoPopup_ = true;
    TMenuAnimations animation_;
};

// Handles a menu's WM_COMMAND, WM_MEASUREITEM or WM_DRAWITEM arriving at any window;
// true when it was one of ours.
bool DispatchMenuMessage(TMessage& message);
