// TControl: a rectangle on a parent with text, font, colour, mouse handling and an action.
// A plain TControl has no window: its parent paints it (WM_PAINT with the DC in wParam, the
// origin at the control's top-left corner) and routes the mouse to it (CM_HITTEST decides).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/Actions.h"
#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"
#include "toolkit/Messages.h"

class TWinControl;
class TPopupMenu;
class TCustomForm;

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoStdEvents,
    csParentBackground,
};
using TControlStyle = TSet<TControlStyleFlag>;
enum TControlStateFlag { csLButtonDown, csClicked, csFocusing, csCreating, csCustomPaint };
using TControlState = TSet<TControlStateFlag>;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Controls other than forms use bsNone and bsSingle.
using TBorderStyle = TFormBorderStyle;

// Cursor slots of the screen (TScreen::Cursors); negative slots are the system's.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;

class TControl;

// Links a control to an action: a change of the action's caption, enabled state, hint or
// visibility reaches the control while the control still shows the action's value.
// Descendants add what their control shows more (a check box: checked).
class TControlActionLink : public TActionLink {
  public:
    explicit TControlActionLink(TControl* client) : client_(client) {}
    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    void SetCaption(const std::wstring& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::wstring& value) override;
    void SetVisible(bool value) override;

  protected:
    TControl* Client() const { return client_; }

  private:
    TControl* client_;
};

// Descendants may override: WndProc (call the inherited one for what they do not handle),
// DefaultHandler, SetBounds, SetParent, SetEnabled, Click, DblClick, MouseDown, MouseUp,
// MouseMove, ActionChange, CreateActionLink, ClientRect, Invalidate, GetText (windowed
// controls), and the TComponent hooks. They must not override Perform or the property setters
// that send CM_* notices (SetVisible, SetText, SetColor, SetHint, SetBiDiMode): the notices
// are the place to react.
class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    void BeforeDestruction() override;

    // Sends a message to the control itself, synchronously, through WndProc.
    LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void WndProc(TMessage& message);
    // What happens to a message nobody handled: a window-less control keeps its text here.
    virtual void DefaultHandler(TMessage& message);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form this control is on (the outermost parent when it is a form), or nullptr.
    TCustomForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect(left_, top_, left_ + width_, top_ + height_); }
    virtual TRect ClientRect() const { return TRect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and on every parent up to a shown window.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    std::wstring Caption() const { return GetText(); }
    void SetCaption(const std::wstring& text) { SetText(text); }
    std::wstring Text() const { return GetText(); }
    void SetText(const std::wstring& text);

    TFont& Font() { return *font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode);

    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState state) { controlState_ = state; }

    bool MouseCapture() const;
    void SetMouseCapture(bool on);

    // The action whose properties this control shows and which its click executes.
    TBasicAction* Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }
    void SetAction(TBasicAction* action);
    TControlActionLink* ActionLink() const { return actionLink_.get(); }

    virtual void Invalidate();
    // Paints now what is invalid.
    void Update();
    void Repaint() {
        Invalidate();
        Update();
    }
    void BringToFront();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

  protected:
    virtual std::wstring GetText() const { return text_; }
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    // The action changed (or was just linked): take over its properties. With checkDefaults
    // (linking an action that is still loading) only properties still at their defaults
    // (caption empty or the name, enabled, hint empty, visible) are taken.
    virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
    virtual std::unique_ptr<TControlActionLink> CreateActionLink();
    void Notification(TComponent* component, TOperation operation) override;
    // Stored text, for window-less controls and for windows not made yet.
    const std::wstring& StoredText() const { return text_; }
    void StoreText(const std::wstring& text) { text_ = text; }
    void StoreBounds(int left, int top, int width, int height);
    // Asks the parent to repaint the area of this window-less control.
    void InvalidateControl(bool wasVisible);

  private:
    friend class TWinControl;
    void MouseButtonDown(TMessage& message, TMouseButton button, bool doubleClick);
    void MouseButtonUp(TMessage& message, TMouseButton button);
    void FontChanged();
    void ParentFontChanged();
    void ParentColorChanged();

    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::wstring text_;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    TBiDiMode biDiMode_ = bdLeftToRight;
    std::wstring hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState controlState_;
    std::unique_ptr<TControlActionLink> actionLink_;
};

// While it lives, the control's WM_PAINT is painted by PaintWindow in place of the window's
// own painting (custom controls, standard controls drawn by the control library).
class TCustomPaintScope final {
  public:
    explicit TCustomPaintScope(TControl& control)
        : control_(control), wasCustomPaint_(control.ControlState().Contains(csCustomPaint)) {
        TControlState state = control_.ControlState();
        state.Include(csCustomPaint);
        control_.SetControlState(state);
    }
    TCustomPaintScope(const TCustomPaintScope&) = delete;
    TCustomPaintScope& operator=(const TCustomPaintScope&) = delete;
    ~TCustomPaintScope() {
        TControlState state = control_.ControlState();
        state.Set(csCustomPaint, wasCustomPaint_);
        control_.SetControlState(state);
    }

  private:
    TControl& control_;
    bool wasCustomPaint_;
};

// The control that holds the mouse capture (a window-less one through its parent's window).
TControl* CaptureControl();
// The control the mouse is over, as told by CM_MOUSEENTER/CM_MOUSELEAVE.
TControl* MouseControl();
// Forgets the capture control without touching the system's capture (it went elsewhere).
void ForgetCaptureControl();
// Moves the mouse-over mark to `control`: CM_MOUSELEAVE to the old one, then CM_MOUSEENTER.
void SetMouseControl(TControl* control);
