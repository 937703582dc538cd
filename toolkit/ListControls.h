// Wrappers of the standard combo box and list box, with owner-drawn fixed-height items drawn
// through DrawItem on a canvas.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/Menus.h"
#include "toolkit/Strings.h"
#include "toolkit/WinControl.h"

using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, const TRect& rect, TOwnerDrawState state)>;

// What combo and list boxes share: the items, mirrored into the window, and owner drawing.
// Descendants may override DrawItem and the hooks of their class; not the item mirroring.
class TCustomListControl : public TWinControl {
  public:
    TStrings& Items() { return *items_; }
    int ItemCount() const { return items_->Count(); }
    int ItemIndex();
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    virtual void SetItemHeight(int height);
    TCanvas& Canvas() { return canvas_; }

    void WndProc(TMessage& message) override;

    TDrawItemEvent OnDrawItem;

  protected:
    // The window messages of the standard class for these operations.
    struct ListMessages {
        UINT reset, add, getCurrent, setCurrent, setItemHeight;
    };
    TCustomListControl(TComponent* owner, ListMessages messages);
    void CreateWnd() override;
    bool OwnerDrawn() const { return ownerDrawn_; }
    void SetOwnerDrawn(bool on) { ownerDrawn_ = on; }
    // Draws item `index` on the canvas (font, brush and highlight already set): OnDrawItem, or
    // the item's text.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

  private:
    // Fills the window with the items and selects `index`.
    void CopyItemsToWindow(int index);
    void HandleDrawItem(TMessage& message);
    void HandleMeasureItem(TMessage& message);

    ListMessages messages_;
    std::unique_ptr<TStringList> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    bool ownerDrawn_ = false;
    TCanvas canvas_;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };

// A superclassed COMBOBOX. Descendants may override DropDown, AdjustDropDown, Change,
// SetDropDownCount, SetItemHeight, DrawItem, CreateWnd and WndProc.
class TCustomComboBox : public TCustomListControl {
  public:
    explicit TCustomComboBox(TComponent* owner);

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int DropDownCount() const { return dropDownCount_; }
    virtual void SetDropDownCount(int count);
    bool DroppedDown();
    void SetDroppedDown(bool on);
    void SetItemHeight(int height) override;
    void SetBounds(int left, int top, int width, int height) override;

    void WndProc(TMessage& message) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

  protected:
    void CreateParams(TCreateParams& params) override;
    // The list is about to open: OnDropDown.
    virtual void DropDown();
    // Sizes the opening list for its items (after DropDown).
    virtual void AdjustDropDown();
    virtual void Change();

  private:
    int ListHeight() const;
    void FitSelectionField();

    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };

// A superclassed LISTBOX. Descendants may override DrawItem, CreateParams and WndProc.
class TCustomListBox : public TCustomListControl {
  public:
    explicit TCustomListBox(TComponent* owner);

    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle style);
    // The item's rectangle in client coordinates (empty when it has none).
    TRect ItemRect(int index);
    // The item at a client point, or -1.
    int ItemAtPos(TPoint point);
    int TopIndex();
    void SetTopIndex(int index);

    void WndProc(TMessage& message) override;

  protected:
    void CreateParams(TCreateParams& params) override;

  private:
    TListBoxStyle style_ = lbStandard;
};
