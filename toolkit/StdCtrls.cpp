/*
 * Builds the standard edit, up-down and check box controls on the toolkit's windowed base, and the
 * label on its graphic base. Each windowed control subclasses a system class in CreateParams and
 * keeps its settings in fields while it has no window. CreateWnd pushes those fields into each new
 * window, so they survive a RecreateWnd after a change of creation style. Setters write the field
 * and, when a handle exists, the window too. Notifications come back as reflected CN_* messages in
 * WndProc and become OnChange or OnClick. The label has no window; it measures and paints its
 * caption with one set of DrawText flags.
 */
#include "toolkit/StdCtrls.h"

#include <commctrl.h>

namespace {

// The link updates the box's Checked from the action only while the box still shows the action's
// value, and it does so through SetCheckedWithoutClick, so the box's Click is not run.
class TCheckBoxActionLink : public TControlActionLink {
  public:
    explicit TCheckBoxActionLink(TCustomCheckBox* client)
        : TControlActionLink(client), checkBox_(client) {}
    bool IsCheckedLinked() const override {
        return TControlActionLink::IsCheckedLinked() &&
               checkBox_->Checked() == CustomAction()->Checked();
    }
    void SetChecked(bool value) override {
        if (IsCheckedLinked())
            checkBox_->SetCheckedWithoutClick(value);
    }

  private:
    TCustomCheckBox* checkBox_;
};

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csFramed});
    SetColor(clWindow);
    SetTabStop(true);
    StoreBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SubclassOf = L"EDIT";
    params.WinClassName = L"ToolkitEdit";
    // ReadOnly becomes part of the creation style as well as being sent by SetReadOnly, so a
    // recreated window keeps it.
    params.Style |= ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0);
    // bsNone removes WS_EX_CLIENTEDGE; with a border but without Ctl3D, a flat WS_BORDER is used
    // instead.
    if (borderStyle_ == bsNone)
        params.ExStyle &= ~WS_EX_CLIENTEDGE;
    else if (!Ctl3D())
        params.Style |= WS_BORDER;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // The length limit and modified flag are restored from the fields after each creation of the
    // window.
    SendMessageW(Handle(), EM_LIMITTEXT, maxLength_, 0);
    SendMessageW(Handle(), EM_SETMODIFY, modified_, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    // The border style is only a creation style, so the window must be rebuilt.
    RecreateWnd();
}

void TCustomEdit::SetReadOnly(bool on) {
    readOnly_ = on;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETREADONLY, on, 0);
}

void TCustomEdit::SetMaxLength(int length) {
    maxLength_ = length;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_LIMITTEXT, length, 0);
}

bool TCustomEdit::Modified() {
    // While a window exists, its flag is the real value; the field caches it for the next
    // CreateWnd.
    if (HandleAllocated())
        modified_ = SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
    return modified_;
}

void TCustomEdit::SetModified(bool on) {
    modified_ = on;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETMODIFY, on, 0);
}

int TCustomEdit::SelStart() {
    // The selection has no field and is always read from the window.
    DWORD start = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // For example, a selection from 3 to 8 gives a length of 5.
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelection(int start, int length) {
    // EM_SETSEL takes a start and an end, so start 2 with length 3 becomes 2..5; a negative length
    // passes -1 as the end.
    SendMessageW(Handle(), EM_SETSEL, start, length < 0 ? -1 : start + length);
}

void TCustomEdit::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            // The edit's notifications arrive as the reflected WM_COMMAND that the parent
            // received. Only EN_CHANGE acts, and no CN_COMMAND reaches the base.
            if (HIWORD(message.WParam) == EN_CHANGE)
                Change();
            break;
        case CM_ENTER:
            // Focus selects all text only with AutoSelect, only when no left button press brought
            // the focus, and never for a multiline edit.
            if (autoSelect_ && !ControlState().Contains(csLButtonDown) &&
                !(GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_MULTILINE))
                SelectAll();
            TWinControl::WndProc(message);
            break;
        default:
            TWinControl::WndProc(message);
            break;
    }
}

void TCustomEdit::Change() {
    if (OnChange)
        OnChange(this);
}

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner) {
    SetControlStyle({csSetCaption, csDoubleClicks});
    StoreBounds(0, 0, 17, 21);
}

void TCustomUpDown::CreateParams(TCreateParams& params) {
    // The up-down class is registered with the common controls once per process, before the first
    // window is created.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
    TWinControl::CreateParams(params);
    params.SubclassOf = UPDOWN_CLASSW;
    params.WinClassName = L"ToolkitUpDown";
    if (orientation_ == udHorizontal)
        params.Style |= UDS_HORZ;
}

void TCustomUpDown::CreateWnd() {
    TWinControl::CreateWnd();
    // Range and position are pushed after every creation, since a change of orientation rebuilds
    // the window.
    SendMessageW(Handle(), UDM_SETRANGE32, min_, max_);
    SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TCustomUpDown::SetOrientation(TUDOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    RecreateWnd();
}

void TCustomUpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETRANGE32, min, max);
}

int TCustomUpDown::Position() {
    // Reading the position refreshes the cached field from the window.
    if (HandleAllocated())
        position_ = static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0));
    return position_;
}

void TCustomUpDown::SetPosition(int position) {
    position_ = position;
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETPOS32, 0, position);
}

void TCustomUpDown::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CN_HSCROLL:
        case CN_VSCROLL:
            HandleScroll(message);
            break;
        default:
            TWinControl::WndProc(message);
            break;
    }
}

void TCustomUpDown::HandleScroll(TMessage& message) {
    // Only the final thumb position counts. The cached position is compared with the window's new
    // one: 4 then 5 clicks btNext, 5 then 3 clicks btPrev, and equal values click nothing.
    if (LOWORD(message.WParam) != SB_THUMBPOSITION)
        return;
    int previous = position_;
    int position = Position();
    if (position > previous)
        Click(btNext);
    else if (position < previous)
        Click(btPrev);
}

void TCustomUpDown::Click(TUDBtnType button) {
    if (OnClick)
        OnClick(this, button);
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TWinControl(owner) {
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetTabStop(true);
    StoreBounds(0, 0, 97, 17);
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.SubclassOf = L"BUTTON";
    params.WinClassName = L"ToolkitCheckBox";
    // BS_3STATE is not automatic, so the button never changes its own check. Each BN_CLICKED goes
    // through Toggle and SetState, which set the mark.
    params.Style |= BS_3STATE;
}

void TCustomCheckBox::CreateWnd() {
    TWinControl::CreateWnd();
    SendMessageW(Handle(), BM_SETCHECK, state_, 0);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    // An unchanged state does nothing, not even a Click.
    if (state == state_)
        return;
    state_ = state;
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, state_, 0);
    // Click runs after the window already shows the new state.
    if (!clicksDisabled_)
        Click();
}

void TCustomCheckBox::SetCheckedWithoutClick(bool checked) {
    clicksDisabled_ = true;
    // The flag is reset when this scope is left, even when SetChecked throws, so later clicks fire
    // again.
    TFinally enable([this] { clicksDisabled_ = false; });
    SetChecked(checked);
}

void TCustomCheckBox::Toggle() {
    // Unchecked becomes grayed only with AllowGrayed, otherwise checked; checked becomes
    // unchecked; grayed becomes checked.
    switch (state_) {
        case cbUnchecked:
            SetState(allowGrayed_ ? cbGrayed : cbChecked);
            break;
        case cbChecked:
            SetState(cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbChecked);
            break;
    }
}

void TCustomCheckBox::WndProc(TMessage& message) {
    // The click is consumed here, and the base never sees it.
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
        Toggle();
        return;
    }
    TWinControl::WndProc(message);
}

void TCustomCheckBox::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TWinControl::ActionChange(sender, checkDefaults);
    // With checkDefaults, only an unchecked box takes the action's Checked; otherwise it always
    // follows the action.
    if (auto* action = dynamic_cast<TCustomAction*>(sender))
        if (!checkDefaults || !Checked())
            SetCheckedWithoutClick(action->Checked());
}

std::unique_ptr<TControlActionLink> TCustomCheckBox::CreateActionLink() {
    return std::make_unique<TCheckBoxActionLink>(this);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    // The base styles are kept and csOpaque is added, so a label fills its background unless made
    // transparent.
    TControlStyle style = ControlStyle();
    style.Include(csOpaque);
    SetControlStyle(style);
    SetParentColor(true);
    StoreBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool on) {
    TControlStyle style = ControlStyle();
    // Transparency is simply the absence of csOpaque.
    style.Set(csOpaque, !on);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    AdjustBounds();
    Invalidate();
}

UINT TCustomLabel::TextFlags() const {
    // The table is indexed by the alignment value, so TAlignment must list left, right and center
    // in that order. DT_NOPREFIX shows an ampersand literally.
    static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return kAlignments[alignment_] | DT_NOPREFIX | DT_EXPANDTABS |
           (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE);
}

void TCustomLabel::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            // The base handles the change first, so AdjustBounds measures the new caption or font.
            TGraphicControl::WndProc(message);
            AdjustBounds();
            Invalidate();
            break;
        default:
            TGraphicControl::WndProc(message);
            break;
    }
}

void TCustomLabel::AdjustBounds() {
    // Nothing is measured without AutoSize or while the component is loading.
    if (!autoSize_ || ComponentState().Contains(csLoading))
        return;
    lumacarve::WindowDC screen(nullptr);
    lumacarve::SelectedObject font(screen.Get(), Font().Handle());
    std::wstring text = Caption();
    if (text.empty())
        text = L" ";  // an empty label keeps a line's height
    // With word wrap the current width is kept and only the height is computed; without it,
    // DT_CALCRECT widens the rect to fit the single line.
    RECT rect{0, 0, wordWrap_ ? Width() : 0, 0};
    DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &rect,
              TextFlags() | DT_CALCRECT);
    // A right-justified label keeps its right edge: at left 10 and width 100, text 60 wide gives a
    // new left of 50.
    int left = alignment_ == taRightJustify ? Left() + Width() - rect.right : Left();
    SetBounds(left, Top(), rect.right, rect.bottom);
}

void TCustomLabel::Paint() {
    TRect rect = ClientRect();
    // Opaque labels fill with Color; transparent ones leave what is already drawn beneath them.
    if (!Transparent()) {
        Canvas().Brush().SetColor(Color());
        Canvas().FillRect(rect);
    }
    // A clear brush keeps the text from painting its own background box.
    Canvas().Brush().SetStyle(bsClear);
    if (!Enabled())
        Canvas().Font().SetColor(clGrayText);
    Canvas().SetTextFlags(TextFlags());
    Canvas().TextRect(rect, Caption());
}
