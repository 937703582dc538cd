// TWinControl: a control with a window of its own, made when first needed. Standard Win32
// controls are superclassed so that every message, from WM_NCCREATE on, passes through the one
// window-procedure thunk and the control's virtual WndProc. Notifications the parent receives
// about a child (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_HSCROLL, WM_VSCROLL,
// WM_CTLCOLOR*) come back to the child as CN_*.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Controls.h"

struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    // Our class name; registered on first use.
    std::wstring WinClassName;
    // The standard class to superclass (L"EDIT", ...); empty for a class of our own.
    std::wstring SubclassOf;
    UINT ClassStyle = CS_DBLCLKS;
};

using TKeyEvent = std::function<void(TComponent* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent* sender, wchar_t& key)>;

// Descendants may override: CreateParams, CreateWnd, DestroyWnd, WndProc, DefaultHandler,
// PaintWindow, KeyDown, KeyUp, KeyPress, DoEnter, DoExit, SetBounds, and the TControl hooks.
// They must not override HandleNeeded, Handle, RecreateWnd or the focus and tab-order
// bookkeeping; the window procedure itself is not theirs to replace (override WndProc).
class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    // The window, made (with the parents' windows) when asked for.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded();
    // Destroys and makes the window again, keeping text and children.
    void RecreateWnd();
    // The control of a window made by the toolkit, or nullptr.
    static TWinControl* FromHandle(HWND window);
    // The control whose window is being made right now (innermost), or nullptr.
    static TWinControl* CreatingControl();
    // For a control without a parent control: the window that owns (or parents) it.
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND window) { parentWindow_ = window; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    // Children in z-order, bottom first (window-less ones are painted in this order).
    TControl* Controls(int index) const { return controls_[index]; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The topmost visible window-less child at a client point that answers CM_HITTEST.
    TControl* ControlAtPos(TPoint point) const;
    // Sends a message to every child until one answers non-zero.
    void Broadcast(TMessage& message);
    // Sends a message to every child.
    void NotifyControls(UINT message);
    // Puts a child on top of its siblings (last in z-order).
    void BringChildToFront(TControl* control);
    // Lays out the aligned children inside the client area.
    void AlignControls();
    // The window of the first later child that has one, or HWND_TOP: a child's window goes
    // right below it.
    HWND WindowAbove(const TControl* control) const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    int TabOrder() const;
    void SetTabOrder(int order);
    bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // Focuses the next (or previous) child in tab order after `current`, wrapping around.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // Every focusable descendant in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
    TBrush& Brush() { return brush_; }

    TRect ClientRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    TPoint ClientToScreen(TPoint point) const override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

  protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Destroys the window (and the children's), keeping what is needed to make it again.
    void DestroyHandle();
    // Paints the window's own content into `dc` (default: the window procedure paints).
    virtual void PaintWindow(HDC dc);
    // Paints the window-less children into `dc`, in z-order, each clipped to its bounds.
    void PaintControls(HDC dc);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    virtual void DoEnter();
    virtual void DoExit();
    std::wstring GetText() const override;

  private:
    friend LRESULT CALLBACK ToolkitWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    friend class TCustomForm;

    void CreateHandle();
    void Attach(HWND window);
    void Detach();
    bool RouteMouseToChild(TMessage& message);
    bool Reflect(TMessage& message);
    void HandlePaint(TMessage& message);
    void HandleEraseBackground(TMessage& message);
    void HandleSetCursor(TMessage& message);
    void HandleMouseMove(TMessage& message);
    void HandleMouseLeave(TMessage& message);
    void HandleKeyDown(TMessage& message);
    void HandleKeyUp(TMessage& message);
    void HandleChar(TMessage& message);
    void HandleComponentKeyDown(TMessage& message);
    void HandleComponentChar(TMessage& message);
    void HandleControlColor(TMessage& message);
    void HandleContextMenu(TMessage& message);
    void HandleWindowPosChanged(TMessage& message);
    void HandleVisibleChanged(TMessage& message);
    void HandleEnabledChanged(TMessage& message);
    void HandleFontChanged(TMessage& message);
    void HandleColorChanged(TMessage& message);
    void HandleBorderChanged(TMessage& message);
    bool IsMenuKey(WORD key, LPARAM keyData);

    HWND handle_ = nullptr;
    HWND parentWindow_ = nullptr;
    WNDPROC defWndProc_ = DefWindowProcW;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool ctl3D_ = true;
    bool doubleBuffered_ = false;
    bool trackingLeave_ = false;
    bool aligning_ = false;
    TBrush brush_;
};

// The window procedure of every toolkit window: finds the control and runs its WndProc. No
// exception leaves it.
LRESULT CALLBACK ToolkitWindowProcedure(HWND window,
                                        UINT message,
                                        WPARAM wParam,
                                        LPARAM lParam) noexcept;
