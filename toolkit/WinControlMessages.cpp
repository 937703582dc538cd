// The message handling of windowed controls: painting, mouse routing to window-less children,
// keyboard hooks and dialog keys, reflection of child notifications, CM_* notices.
#include "toolkit/WinControl.h"

#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Screen.h"

namespace {

// Wheel messages are left out: they are sent to the focus window with screen coordinates, so
// routing them by client point would pick the wrong child. They fall to the default branch
// instead.
bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
           message != WM_MOUSEHWHEEL;
}

// The cast through short keeps the sign. If the mouse is captured and dragged left of the window,
// an x word of 0xFFF6 becomes -10, not 65526.
TPoint MessagePoint(const TMessage& message) {
    return TPoint(static_cast<short>(LOWORD(message.LParam)),
                  static_cast<short>(HIWORD(message.LParam)));
}

// The range runs from CM_BASE through CN_BASE + 0x3FF. Reflect adds CN_BASE to a standard message
// number below 0x400, so every reflected CN_* notice falls inside it.
bool IsComponentMessage(UINT message) {
    return message >= CM_BASE && message < CN_BASE + 0x400;
}

}  // namespace

// Mouse messages are settled before the switch. Moves always pass through HandleMouseMove for
// hover, hint and leave tracking. Other mouse messages go to the window-less child that has
// capture or is under the point, and otherwise to TControl.
void TWinControl::WndProc(TMessage& message) {
    if (IsMouseMessage(message.Msg)) {
        if (message.Msg == WM_MOUSEMOVE)
            HandleMouseMove(message);
        else if (!RouteMouseToChild(message))
            TControl::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case WM_PAINT:
            HandlePaint(message);
            break;
        case WM_ERASEBKGND:
            HandleEraseBackground(message);
            break;
        case WM_SETCURSOR:
            HandleSetCursor(message);
            break;
        case WM_MOUSELEAVE:
            HandleMouseLeave(message);
            break;
        case WM_CAPTURECHANGED:
            // When the captured control is one of ours, our window has lost capture, so the
            // toolkit's record of it is dropped before default processing.
            if (CaptureControl() && ContainsControl(CaptureControl()))
                ForgetCaptureControl();
            DefaultHandler(message);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            HandleKeyDown(message);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            HandleKeyUp(message);
            break;
        case WM_CHAR:
            HandleChar(message);
            break;
        case CN_KEYDOWN:
        case CN_SYSKEYDOWN:
            HandleComponentKeyDown(message);
            break;
        case CN_CHAR:
            HandleComponentChar(message);
            break;
        case WM_SETFOCUS:
            // The form learns of the new focused control before the window procedure runs.
            if (TCustomForm* form = ParentForm())
                form->SetFocusedControl(this);
            DefaultHandler(message);
            break;
        case WM_WINDOWPOSCHANGED:
            HandleWindowPosChanged(message);
            break;
        case WM_CONTEXTMENU:
            HandleContextMenu(message);
            break;
        // These notices come from child windows. Reflect sends them back to the child's control as
        // CN_*, and only when no other toolkit control is found are they handled here as usual.
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            if (!Reflect(message))
                TControl::WndProc(message);
            break;
        case CN_CTLCOLORMSGBOX:
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORLISTBOX:
        case CN_CTLCOLORBTN:
        case CN_CTLCOLORDLG:
        case CN_CTLCOLORSCROLLBAR:
        case CN_CTLCOLORSTATIC:
            HandleControlColor(message);
            break;
        case CM_VISIBLECHANGED:
            HandleVisibleChanged(message);
            break;
        case CM_ENABLEDCHANGED:
            HandleEnabledChanged(message);
            break;
        case CM_FONTCHANGED:
            HandleFontChanged(message);
            break;
        case CM_COLORCHANGED:
            HandleColorChanged(message);
            break;
        case CM_BORDERCHANGED:
            HandleBorderChanged(message);
            break;
        // The Ctl3D flag only decides the client edge, which the border handler already sets from
        // ctl3D_.
        case CM_CTL3DCHANGED:
            HandleBorderChanged(message);
            break;
        // These go down to the children until one answers non-zero.
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR:
        case CM_FOCUSCHANGED:
            Broadcast(message);
            break;
        case CM_ENTER:
            DoEnter();
            break;
        case CM_EXIT:
            DoExit();
            break;
        case CM_RECREATEWND:
            RecreateWnd();
            break;
        default:
            TControl::WndProc(message);
            break;
    }
}

// Component messages mean nothing to a Win32 window procedure, so they stop here with their Result
// untouched. Without a window, only TControl's handling runs. WM_SETTEXT runs TControl's handling
// first and then the window procedure as well.
void TWinControl::DefaultHandler(TMessage& message) {
    if (IsComponentMessage(message.Msg))
        return;
    if (!handle_) {
        TControl::DefaultHandler(message);
        return;
    }
    if (message.Msg == WM_SETTEXT)
        TControl::DefaultHandler(message);
    message.Result =
        CallWindowProcW(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::RouteMouseToChild(TMessage& message) {
    TControl* target = nullptr;
    // The handle_ test matters: with no window, GetCapture() returning nullptr would otherwise
    // match. If our window holds capture but the captured control is not a child other than this,
    // nothing is routed and no hit test is made.
    if (GetCapture() == handle_ && handle_) {
        TControl* capture = CaptureControl();
        if (capture && capture != this && capture->Parent() == this)
            target = capture;
    } else {
        target = ControlAtPos(MessagePoint(message));
    }
    if (!target)
        return false;
    // Coordinates are made relative to the child. A click at (50,30) on a child at Left 40, Top 20
    // arrives as (10,10).
    TPoint point = MessagePoint(message);
    message.Result = target->Perform(message.Msg, message.WParam,
                                     MAKELPARAM(point.x - target->Left(), point.y - target->Top()));
    return true;
}

void TWinControl::HandleMouseMove(TMessage& message) {
    TControl* capture = CaptureControl();
    TPoint point = MessagePoint(message);
    // A captured child keeps getting moves even outside its bounds. Otherwise the topmost
    // window-less child under the point is used.
    TControl* over = capture && capture->Parent() == this ? capture : ControlAtPos(point);
    // A window holding the mouse hears of moves outside it too: the mouse has left it then.
    if (!over && ClientRect().Contains(point))
        over = this;
    SetMouseControl(over);
    Application->HintMouseMessage(over);
    // TrackMouseEvent sends a single WM_MOUSELEAVE and must then be armed again. The flag arms it
    // once per entry, and HandleMouseLeave clears it.
    if (!trackingLeave_ && handle_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    if (!RouteMouseToChild(message))
        TControl::WndProc(message);
}

void TWinControl::HandleMouseLeave(TMessage& message) {
    trackingLeave_ = false;
    TControl* over = MouseControl();
    // Only this control or a window-less child of it is cleared. A windowed child has its own
    // window, which gets its own WM_MOUSELEAVE.
    if (over && (over == this || (over->Parent() == this && !dynamic_cast<TWinControl*>(over)))) {
        SetMouseControl(nullptr);
        Application->HintMouseMessage(nullptr);
    }
    DefaultHandler(message);
}

void TWinControl::HandlePaint(TMessage& message) {
    HDC given = reinterpret_cast<HDC>(message.WParam);
    // The buffered path runs only for a real paint (WParam 0). Its inner Perform(WM_PAINT,
    // memoryDC) re-enters here with a given DC and so takes the direct path below. A full
    // client-sized bitmap is then copied out in one BitBlt.
    if (!given && doubleBuffered_) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle_, &paint);
        TRect client = ClientRect();
        lumacarve::UniqueMemoryDC memory(CreateCompatibleDC(dc));
        lumacarve::UniqueBitmap bitmap(CreateCompatibleBitmap(dc, client.Width(), client.Height()));
        {
            lumacarve::SelectedObject selected(memory.Get(), bitmap.Get());
            WPARAM memoryDC = reinterpret_cast<WPARAM>(memory.Get());
            // wParam equal to lParam marks the erase into our own buffer.
            Perform(WM_ERASEBKGND, memoryDC, static_cast<LPARAM>(memoryDC));
            Perform(WM_PAINT, memoryDC, 0);
            BitBlt(dc, 0, 0, client.Width(), client.Height(), memory.Get(), 0, 0, SRCCOPY);
        }
        EndPaint(handle_, &paint);
        return;
    }
    // The loop finds out whether any child lacks a window of its own and so has to be painted by
    // this control.
    bool hasWindowless = false;
    for (TControl* child : controls_)
        hasWindowless = hasWindowless || !dynamic_cast<TWinControl*>(child);
    // With no custom painting and no window-less children to draw, the window procedure paints on
    // its own.
    if (!ControlState().Contains(csCustomPaint) && !hasWindowless) {
        DefaultHandler(message);
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = given ? given : BeginPaint(handle_, &paint);
    {
        // The saved state is restored before the children paint, so clip or object changes made by
        // PaintWindow don't leak into them.
        lumacarve::SavedDCState state(dc);
        PaintWindow(dc);
    }
    PaintControls(dc);
    if (!given)
        EndPaint(handle_, &paint);
}

void TWinControl::PaintWindow(HDC dc) {
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintControls(HDC dc) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        TControl* control = controls_[i];
        // Windowed children paint their own windows. Hidden children and those outside the update
        // region are skipped.
        if (dynamic_cast<TWinControl*>(control) || !control->Visible())
            continue;
        TRect bounds = control->BoundsRect();
        if (!RectVisible(dc, &bounds))
            continue;
        lumacarve::SavedDCState state(dc);
        // The clip keeps the child inside its bounds. The offset lets it draw from its own origin:
        // a child at (40,20) drawing at (0,0) lands at (40,20).
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::HandleEraseBackground(TMessage& message) {
    // Under double buffering, the erase that BeginPaint triggers skips the fill, because the
    // buffered pass covers every pixel. Only the buffer erase, marked by WParam equal to LParam,
    // fills. Result 1 tells the system the background is erased in either case.
    if (!doubleBuffered_ || message.WParam == static_cast<WPARAM>(message.LParam)) {
        TRect client = ClientRect();
        FillRect(reinterpret_cast<HDC>(message.WParam), &client, brush_.Handle());
    }
    message.Result = 1;
}

void TWinControl::HandleSetCursor(TMessage& message) {
    // Only the cursor for our own window's client area is set here. Frames and child windows keep
    // default handling.
    if (reinterpret_cast<HWND>(message.WParam) == handle_ && LOWORD(message.LParam) == HTCLIENT) {
        POINT point;
        GetCursorPos(&point);
        ::ScreenToClient(handle_, &point);
        TControl* over = ControlAtPos(TPoint(point.x, point.y));
        // The order of precedence is the screen-wide cursor, then the child under the mouse, then
        // this control. If all of them are crDefault, the window procedure picks the cursor.
        TCursor cursor =
            Screen->Cursor() != crDefault ? Screen->Cursor() : (over ? over : this)->Cursor();
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor));
            message.Result = TRUE;
            return;
        }
    }
    DefaultHandler(message);
}

void TWinControl::HandleKeyDown(TMessage& message) {
    WORD key = static_cast<WORD>(message.WParam);
    // The hook may change the key or zero it. Zero swallows the key, and any changed value is what
    // the window procedure sees.
    KeyDown(key, KeyboardShiftState());
    if (key == 0)
        return;
    message.WParam = key;
    DefaultHandler(message);
}

void TWinControl::HandleKeyUp(TMessage& message) {
    WORD key = static_cast<WORD>(message.WParam);
    KeyUp(key, KeyboardShiftState());
    if (key == 0)
        return;
    message.WParam = key;
    DefaultHandler(message);
}

void TWinControl::HandleChar(TMessage& message) {
    wchar_t key = static_cast<wchar_t>(message.WParam);
    KeyPress(key);
    if (key == 0)
        return;
    message.WParam = key;
    DefaultHandler(message);
}

bool TWinControl::IsMenuKey(WORD key, LPARAM keyData) {
    // A modifier pressed alone is never a shortcut.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return false;
    // Alt comes with the key (a system key's context bit): the key state may lag behind it.
    TShiftState shift = KeyboardShiftState();
    // KF_ALTDOWN shifted by 16 is the context-code bit of the key message's lParam.
    shift.Set(ssAlt, (keyData & (KF_ALTDOWN << 16)) != 0);
    TShortCut shortCut = ShortCutFromKey(key, shift);
    // Popup menus are searched from this control up the parent chain, then the form's shortcuts
    // are checked.
    for (TControl* control = this; control; control = control->Parent())
        if (control->PopupMenu() && control->PopupMenu()->IsShortCut(shortCut))
            return true;
    TCustomForm* form = ParentForm();
    return form && form->IsShortCut(shortCut);
}

void TWinControl::HandleComponentKeyDown(TMessage& message) {
    // Result 1 is set first, so every early return reports the key as taken.
    message.Result = 1;
    WORD key = static_cast<WORD>(message.WParam);
    if (IsMenuKey(key, message.LParam))
        return;
    UINT mask = 0;
    switch (key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            break;
    }
    // Take Tab in a control that neither answers CM_WANTSPECIALKEY nor reports DLGC_WANTTAB. The
    // form gets CM_DIALOGKEY, and a non-zero answer leaves Result at 1. Otherwise Result ends at
    // 0.
    if (mask && Perform(CM_WANTSPECIALKEY, key, 0) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
        TCustomForm* form = ParentForm();
        if (form && form->Perform(CM_DIALOGKEY, key, message.LParam) != 0)
            return;
    }
    message.Result = 0;
}

void TWinControl::HandleComponentChar(TMessage& message) {
    message.Result = 1;
    TCustomForm* form = ParentForm();
    // A control that reports DLGC_WANTCHARS keeps every character. For any other control, the form
    // may take it as a dialog character.
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && form &&
        form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
        return;
    message.Result = 0;
}

bool TWinControl::Reflect(TMessage& message) {
    HWND child = nullptr;
    switch (message.Msg) {
        case WM_NOTIFY:
            // Each notice carries the sender differently: in the NMHDR, in an item struct, or as
            // the HWND in LParam (the default branch).
            child = reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom;
            break;
        case WM_DRAWITEM: {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            // Owner-drawn menu items and menu commands (WM_COMMAND with LParam 0) have no child
            // window, so they go to the menu dispatch.
            if (draw->CtlType == ODT_MENU)
                return DispatchMenuMessage(message);
            child = draw->hwndItem;
            break;
        }
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
            if (measure->CtlType == ODT_MENU)
                return DispatchMenuMessage(message);
            // WM_MEASUREITEM names the child only by its control ID.
            child = GetDlgItem(handle_, measure->CtlID);
            break;
        }
        case WM_COMMAND:
            if (message.LParam == 0)
                return DispatchMenuMessage(message);
            child = reinterpret_cast<HWND>(message.LParam);
            break;
        case WM_DELETEITEM:
            child = reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam)->hwndItem;
            break;
        case WM_COMPAREITEM:
            child = reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam)->hwndItem;
            break;
        default:
            child = reinterpret_cast<HWND>(message.LParam);
            break;
    }
    TWinControl* target = FromHandle(child);
    // If the child's window is unknown to FromHandle, the control whose window is being made now
    // is tried. This covers a measure request that arrives before window creation has finished.
    if (!target && message.Msg == WM_MEASUREITEM)
        target = CreatingControl();
    if (!target || target == this)
        return false;
    // The child's answer becomes our answer. For CN_CTLCOLOR*, this is how the child's brush
    // reaches the system.
    message.Result = target->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

void TWinControl::HandleContextMenu(TMessage& message) {
    POINT screen{static_cast<short>(LOWORD(message.LParam)),
                 static_cast<short>(HIWORD(message.LParam))};
    // A context menu opened from the keyboard carries LParam -1 instead of a point.
    if (message.LParam == -1) {  // from the keyboard: below the control's top-left corner
        TPoint corner = ClientToScreen(TPoint(0, 0));
        screen = {corner.x, corner.y};
    }
    POINT client = screen;
    ::ScreenToClient(handle_, &client);
    TControl* over = ControlAtPos(TPoint(client.x, client.y));
    // The walk goes from the child under the point, or this control, up the parents. The first
    // popup menu with AutoPopup opens at the screen point.
    for (TControl* control = over ? over : this; control; control = control->Parent()) {
        TPopupMenu* menu = control->PopupMenu();
        if (menu && menu->AutoPopup()) {
            menu->Popup(screen.x, screen.y);
            message.Result = 1;
            return;
        }
    }
    DefaultHandler(message);
}

void TWinControl::HandleControlColor(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // This runs in the child after reflection, so its own font colour and brush are used. The
    // brush handle returned belongs to brush_.
    SetTextColor(dc, ColorToRGB(Font().Color()));
    SetBkColor(dc, ColorToRGB(brush_.Color()));
    message.Result = reinterpret_cast<LRESULT>(brush_.Handle());
}

void TWinControl::HandleWindowPosChanged(TMessage& message) {
    // The bounds first, so that the WM_SIZE and WM_MOVE the default processing sends find
    // them up to date.
    RECT window;
    GetWindowRect(handle_, &window);
    HWND parent = GetParent(handle_);
    // Child windows have their rect mapped from screen to parent client coordinates; top-level
    // windows keep screen coordinates. The RECT is passed as two POINTs.
    if (parent && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    TRect bounds(window);
    // The comparison uses the old stored bounds, so it has to come before StoreBounds. For
    // example, a width going from 200 to 220 counts as resized.
    bool resized = bounds.Width() != Width() || bounds.Height() != Height();
    bool moved = bounds.left != Left() || bounds.top != Top();
    StoreBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    DefaultHandler(message);
    if (resized) {
        AlignControls();
        Resize();
    }
    // A control aligned in its parent makes the parent lay out again when it moves or resizes.
    if ((resized || moved) && Parent() && Align() != alNone)
        Parent()->AlignControls();
}

void TWinControl::HandleVisibleChanged(TMessage&) {
    if (!handle_)
        return;
    // Only the show state changes. Position, size and z-order are kept, and the window is not
    // activated.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::HandleEnabledChanged(TMessage&) {
    if (handle_)
        EnableWindow(handle_, Enabled());
}

void TWinControl::HandleFontChanged(TMessage&) {
    if (handle_) {
        // The new font goes to the window with redraw TRUE. Children are told even when there is
        // no window.
        Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
        Invalidate();
    }
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::HandleColorChanged(TMessage&) {
    // The brush is updated before the invalidate, so the next erase and CN_CTLCOLOR answer use the
    // new colour.
    brush_.SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

void TWinControl::HandleBorderChanged(TMessage&) {
    if (!handle_)
        return;
    if (ControlStyle().Contains(csFramed)) {
        LONG_PTR exStyle = GetWindowLongPtrW(handle_, GWL_EXSTYLE);
        SetWindowLongPtrW(handle_, GWL_EXSTYLE,
                          ctl3D_ ? exStyle | WS_EX_CLIENTEDGE : exStyle & ~WS_EX_CLIENTEDGE);
    }
    // SWP_FRAMECHANGED is needed for the changed extended style to take effect on the frame.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    if (Visible())
        Invalidate();
}
