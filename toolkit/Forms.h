// TCustomForm and TForm: top-level windows with a border style, an active control, dialog
// keys, shortcuts dispatched to their action lists, close query and modal showing.
#pragma once

#include <functional>

#include "toolkit/WinControl.h"

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;
using TShortCutEvent = std::function<void(TShortCut shortCut, bool& handled)>;

// A form is loading from construction until AfterConstruction (Create<T> or
// TApplication::CreateForm), which calls Loaded on the form and then on every component made
// while it was loading, and then fires OnCreate. A descendant's constructor therefore runs
// before its Loaded.
//
// Descendants may override: WndProc (the non-client messages are theirs to take over: pass on
// what they do not handle), CreateParams, CloseQuery, IsShortCut, DoCreate, DoDestroy, DoClose,
// Loaded, Notification. They must not override FocusControl, SetFocusedControl, ShowModal or
// Close, which keep the focus and modal bookkeeping.
class TCustomForm : public TWinControl {
  public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    void SetClientSize(int width, int height);
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    // The window's icons (not owned: the caller keeps the icon alive).
    void SetIcon(HICON icon);

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Gives the focus to a control of this form (or remembers it until the form shows).
    void FocusControl(TWinControl* control);
    // Called when a control of this form got the focus: CM_EXIT up from the control that had
    // it, CM_ENTER down to the new one, then CM_FOCUSCHANGED to the form and its children.
    bool SetFocusedControl(TWinControl* control);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    // Shows the form and runs messages until ModalResult is set; other windows are disabled.
    TModalResult ShowModal();
    // Close query, then OnClose; the main form's close ends the application.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once no message of its own is being handled.
    void Release();

    // Offers a key to OnShortCut and to the action lists the form owns.
    virtual bool IsShortCut(TShortCut shortCut);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

    void WndProc(TMessage& message) override;

  protected:
    void CreateParams(TCreateParams& params) override;
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoClose(TCloseAction& action);

  private:
    friend class TWinControl;
    void ControlRemoved(TWinControl* control);
    void HandleVisibleChanged(TMessage& message);
    void HandleActivate(TMessage& message);
    void HandleDialogKey(TMessage& message);
    void ApplyPosition();
    void ApplyWindowStyle();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TWinControl* activeControl_ = nullptr;
    TWinControl* enteredControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool positioned_ = false;
    bool destroyed_ = false;
};

// The form the program derives its windows from; descendants follow TCustomForm's rules.
class TForm : public TCustomForm {
  public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};
