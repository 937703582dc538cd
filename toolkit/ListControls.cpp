/*
 * Wraps the Windows combo box and list box around one shared item list. TCustomListControl keeps
 * items_ in a TStringList and copies the whole list into the window whenever it changes and
 * whenever the window is created. It sends each operation as the message its subclass supplied in
 * ListMessages. Owner-drawn items arrive as CN_DRAWITEM and CN_MEASUREITEM, are drawn on canvas_
 * through DrawItem, and all get the fixed height itemHeight_. The combo box adds the height of its
 * drop-down list to the window height, and both subclasses turn CN_COMMAND notifications into
 * Click, Change and the drop-down events.
 */
#include "toolkit/ListControls.h"

#include <algorithm>

TCustomListControl::TCustomListControl(TComponent* owner, ListMessages messages)
    : TWinControl(owner), messages_(messages), items_(std::make_unique<TStringList>()) {
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetColor(clWindow);
    SetTabStop(true);
    // Any edit to the items rebuilds the window's whole list. The rebuild reselects the index the
    // window held just before, or -1 if that index no longer exists.
    items_->OnChange = [this](TStrings*) {
        if (HandleAllocated())
            CopyItemsToWindow(ItemIndex());
    };
}

int TCustomListControl::ItemIndex() {
    // While a window exists, the selection is read from it and cached. itemIndex_ then keeps the
    // last value read for a window that is later recreated.
    if (HandleAllocated())
        itemIndex_ = static_cast<int>(SendMessageW(Handle(), messages_.getCurrent, 0, 0));
    return itemIndex_;
}

void TCustomListControl::SetItemIndex(int index) {
    // The index is stored even without a window, so CreateWnd can apply it once the window exists.
    itemIndex_ = index;
    if (HandleAllocated())
        SendMessageW(Handle(), messages_.setCurrent, index, 0);
}

void TCustomListControl::SetItemHeight(int height) {
    itemHeight_ = height;
    // Standard-styled lists keep their system item height. The stored value is only applied while
    // the control is owner-drawn.
    if (HandleAllocated() && ownerDrawn_) {
        SendMessageW(Handle(), messages_.setItemHeight, 0, height);
        Invalidate();
    }
}

void TCustomListControl::CreateWnd() {
    TWinControl::CreateWnd();
    // The new window starts empty. This refills it and restores the selection kept from before
    // creation or from the previous window.
    CopyItemsToWindow(itemIndex_);
}

void TCustomListControl::CopyItemsToWindow(int index) {
    if (!HandleAllocated())
        return;
    HWND window = Handle();
    SendMessageW(window, messages_.reset, 0, 0);
    for (int i = 0; i < items_->Count(); ++i)
        SendMessageW(window, messages_.add, 0, reinterpret_cast<LPARAM>(items_->Get(i).c_str()));
    // An index past the end becomes -1, and so does an index into an empty list. A negative index
    // is passed on unchanged.
    SetItemIndex(index < items_->Count() ? index : -1);
}

void TCustomListControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CN_DRAWITEM:
            HandleDrawItem(message);
            break;
        case CN_MEASUREITEM:
            HandleMeasureItem(message);
            break;
        default:
            TWinControl::WndProc(message);
            break;
    }
}

void TCustomListControl::HandleDrawItem(TMessage& message) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
    // Only the low word of itemState is mapped into the owner-draw state.
    TOwnerDrawState state = TOwnerDrawState::FromBits(LOWORD(draw->itemState));
    lumacarve::SavedDCState saved(draw->hDC);
    canvas_.SetHandle(draw->hDC);
    // release holds the step that detaches canvas_ from the item's DC, so the canvas does not keep
    // a handle the system owns after this call.
    TFinally release([this] { canvas_.SetHandle(nullptr); });
    canvas_.Font().Assign(Font());
    canvas_.Brush().Assign(Brush());
    int index = static_cast<int>(draw->itemID);
    // The highlight colours replace the control's brush and font before DrawItem runs, so DrawItem
    // and OnDrawItem receive them already set.
    if (index >= 0 && state.Contains(odSelected)) {
        canvas_.Brush().SetColor(clHighlight);
        canvas_.Font().SetColor(clHighlightText);
    }
    // An itemID of -1 comes with an empty list. Only the background is filled then, and the focus
    // rectangle can still be drawn on top.
    if (index >= 0)
        DrawItem(index, draw->rcItem, state);
    else
        canvas_.FillRect(draw->rcItem);
    if (state.Contains(odFocused))
        DrawFocusRect(draw->hDC, &draw->rcItem);
    message.Result = TRUE;
}

void TCustomListControl::HandleMeasureItem(TMessage& message) {
    // Every item is given the same height, which makes the items fixed-height.
    reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->itemHeight = itemHeight_;
    message.Result = TRUE;
}

void TCustomListControl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // OnDrawItem replaces all default drawing, including the background fill.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas_.FillRect(rect);
    if (index < items_->Count()) {
        // DT_NOPREFIX shows "&" in item text literally instead of underlining the next character.
        canvas_.SetTextFlags(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        TRect text = rect;
        text.left += 2;
        canvas_.TextRect(text, items_->Get(index));
    }
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomListControl(
          owner,
          {CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL, CB_SETITEMHEIGHT}) {
    // The default size is 145 by 21. The 21 is the closed field's height; the list is added only
    // in the window size.
    StoreBounds(0, 0, 145, 21);
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SubclassOf = L"COMBOBOX";
    params.WinClassName = L"ToolkitComboBox";
    // The table is indexed by the TComboBoxStyle value: csDropDown, csSimple, csDropDownList,
    // csOwnerDrawFixed.
    static constexpr DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS};
    params.Style |= kStyles[style_] | WS_VSCROLL | CBS_AUTOHSCROLL;
    // A combo box window's height includes its drop-down list, so the list height is added to the
    // field's height.
    params.Height = Height() + ListHeight();
}

int TCustomComboBox::ListHeight() const {
    // The list shows at least one row even when empty, and at most dropDownCount_ rows. For
    // example, with 20 items of height 16 and 8 rows allowed, the height is 16 × 8 + 2 = 130.
    int count = std::clamp(ItemCount(), 1, dropDownCount_);
    return ItemHeight() * count + 2;
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_)
        return;
    style_ = style;
    SetOwnerDrawn(style == csOwnerDrawFixed);
    // Style bits are fixed when the window is created, so the window must be rebuilt to apply a
    // new style.
    RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int count) {
    // The count is only stored. It takes effect the next time the window is sized, created or
    // dropped down.
    dropDownCount_ = count;
}

void TCustomComboBox::SetItemHeight(int height) {
    TCustomListControl::SetItemHeight(height);
    FitSelectionField();
}

void TCustomComboBox::FitSelectionField() {
    // Owner-drawn fixed items and the selection field share one height, as at creation.
    if (HandleAllocated() && OwnerDrawn())
        SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ItemHeight());
}

bool TCustomComboBox::DroppedDown() {
    return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool on) {
    SendMessageW(Handle(), CB_SHOWDROPDOWN, on, 0);
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
    if (!HandleAllocated()) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    // The window's height includes the list; the control's is the closed field's.
    SetWindowPos(Handle(), nullptr, left, top, width, height + ListHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomComboBox::WndProc(TMessage& message) {
    if (message.Msg == WM_SETFONT) {
        // Some systems fit the selection field to the new font.
        TCustomListControl::WndProc(message);
        FitSelectionField();
        return;
    }
    if (message.Msg == CM_WANTSPECIALKEY) {
        // Enter and Escape close an open list; only a closed one lets them reach the form.
        message.Result =
            (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) && DroppedDown();
        return;
    }
    if (message.Msg != CN_COMMAND) {
        TCustomListControl::WndProc(message);
        return;
    }
    switch (HIWORD(message.WParam)) {
        case CBN_DROPDOWN:
            // DropDown runs first, so an OnDropDown handler can change the items before the list
            // is sized for them.
            DropDown();
            AdjustDropDown();
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp)
                OnCloseUp(this);
            break;
        case CBN_SELCHANGE:
            // A selection change fires Click and then Change. An edit in the text field fires only
            // Change.
            Click();
            Change();
            break;
        case CBN_EDITCHANGE:
            Change();
            break;
        default:
            break;
    }
}

void TCustomComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::AdjustDropDown() {
    RECT window;
    GetWindowRect(Handle(), &window);
    // The current width and position are kept, and only the window height is reset to field plus
    // list.
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, Height() + ListHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

TCustomListBox::TCustomListBox(TComponent* owner)
    : TCustomListControl(
          owner,
          {LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_SETCURSEL, LB_SETITEMHEIGHT}) {
    // csFramed is added to the shared styles. The default size is 121 by 97.
    SetControlStyle({csSetCaption, csDoubleClicks, csFramed});
    StoreBounds(0, 0, 121, 97);
}

void TCustomListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SubclassOf = L"LISTBOX";
    params.WinClassName = L"ToolkitListBox";
    // LBS_NOTIFY is what makes the list send the LBN_SELCHANGE and LBN_DBLCLK notifications
    // handled in WndProc. LBS_NOINTEGRALHEIGHT keeps the height as given instead of rounding it to
    // whole items.
    params.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                    (style_ == lbOwnerDrawFixed ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0);
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
    if (style == style_)
        return;
    style_ = style;
    SetOwnerDrawn(style == lbOwnerDrawFixed);
    RecreateWnd();
}

TRect TCustomListBox::ItemRect(int index) {
    RECT rect{};
    // An invalid index gives LB_ERR, which is returned as an empty rectangle.
    if (SendMessageW(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return TRect();
    return rect;
}

int TCustomListBox::ItemAtPos(TPoint point) {
    LRESULT result = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // LB_ITEMFROMPOINT puts the nearest item in the low word and sets the high word when the point
    // is outside the client area. For example, a point below the last item gives -1.
    return HIWORD(result) ? -1 : LOWORD(result);
}

int TCustomListBox::TopIndex() {
    return static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int index) {
    SendMessageW(Handle(), LB_SETTOPINDEX, index, 0);
}

void TCustomListBox::WndProc(TMessage& message) {
    // Every CN_COMMAND is consumed here. Codes other than the two handled ones are not passed to
    // the base class.
    if (message.Msg == CN_COMMAND) {
        if (HIWORD(message.WParam) == LBN_SELCHANGE)
            Click();
        else if (HIWORD(message.WParam) == LBN_DBLCLK)
            DblClick();
        return;
    }
    TCustomListControl::WndProc(message);
}
