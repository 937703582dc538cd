// Wrappers of the standard edit, up-down and check box controls, and the window-less label.
#pragma once

#include <functional>

#include "toolkit/CustomControl.h"

// A superclassed EDIT. Descendants may override Change, CreateParams, CreateWnd, WndProc and
// the key hooks; they must not override the selection and modification helpers.
class TCustomEdit : public TWinControl {
  public:
    explicit TCustomEdit(TComponent* owner);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    bool Modified();
    void SetModified(bool on);
    int SelStart();
    int SelLength();
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, -1); }

    void WndProc(TMessage& message) override;

    TNotifyEvent OnChange;

  protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // Runs on every change of the text while the window exists; fires OnChange.
    virtual void Change();

  private:
    TBorderStyle borderStyle_ = bsSingle;
    bool readOnly_ = false;
    int maxLength_ = 0;
    bool autoSelect_ = true;
    bool modified_ = false;
};

enum TUDOrientation { udVertical, udHorizontal };
enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TComponent* sender, TUDBtnType button)>;

// A superclassed up-down control (arrows only, no buddy). Its scroll notices come back as
// CN_HSCROLL/CN_VSCROLL; the default turns a new position into a button click. Descendants may
// override WndProc (to take over those notices), Click and CreateParams.
class TCustomUpDown : public TWinControl {
  public:
    explicit TCustomUpDown(TComponent* owner);

    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation orientation);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Position();
    void SetPosition(int position);

    void WndProc(TMessage& message) override;

    TUDClickEvent OnClick;

  protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    using TControl::Click;
    virtual void Click(TUDBtnType button);

  private:
    void HandleScroll(TMessage& message);

    TUDOrientation orientation_ = udVertical;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A superclassed BUTTON check box that keeps its own state (BS_3STATE): a click toggles it.
// Setting the state fires the click, as a user's click does; the state taken from a linked
// action does not (the action is not executed by its own change). Descendants may override
// WndProc, Toggle, ActionChange, CreateActionLink and CreateParams.
class TCustomCheckBox : public TWinControl {
  public:
    explicit TCustomCheckBox(TComponent* owner);

    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool on) { allowGrayed_ = on; }
    // Sets the state without the click (for a value that comes from elsewhere).
    void SetCheckedWithoutClick(bool checked);

    void WndProc(TMessage& message) override;

  protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Toggle();
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;
    std::unique_ptr<TControlActionLink> CreateActionLink() override;

  private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    bool clicksDisabled_ = false;
};

// A window-less text. AutoSize fits the bounds to the caption; a transparent label paints
// only its text. Descendants may override Paint, AdjustBounds and WndProc.
class TCustomLabel : public TGraphicControl {
  public:
    explicit TCustomLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    void WndProc(TMessage& message) override;

  protected:
    void Paint() override;
    // Fits the bounds to the caption when AutoSize is on (right-aligned labels keep their
    // right edge).
    virtual void AdjustBounds();
    UINT TextFlags() const;

  private:
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
};
