/*
 * Leaves all painting to the control library and keeps the state it paints from: job state, kind,
 * style, step values and the hovered, pressed and edited areas. Erasing the background paints the
 * whole panel. Hover and press changes repaint single areas at once through PaintSidePanelArea.
 * Each paint uses flags that DrawFlags builds from a snapshot of that state. The hit test finds
 * the area under the mouse and sets the hot area, cursor and hint, and a button press takes the
 * hot area as the pressed one. A double click on a step area opens a spin editor, created on first
 * use, whose commit stores the value and fires Click.
 */
#include "controls/ORVPanelWnd.h"

#include <optional>

#include "app/dllDeclare.h"
#include "controls/ORVUnicodeSpinEdit.h"
#include "controls/PanelHintText.h"
#include "controls/TesselGUI.h"
#include "engine/VADEVA32.h"
#include "toolkit/Application.h"

namespace {

// The window kind sits from bit 21 of the flags given to the area functions: the command panel, 2,
// gives 0x400000.
constexpr int kKindShift = 21;
// Areas from this one on are buttons: the mouse shows the hand over them.
constexpr int kFirstButtonArea = 9;
constexpr TColor kStepEditorColor = 0x00F9CFBC;
// The in-place editor accepts step values from -100 to 100.
constexpr double kStepLimit = 100;

int PixelsPerInch() {
    return Folders().screenPixelsPerInch;
}

// Casting through short keeps negative screen coordinates, which LOWORD and HIWORD alone would
// turn into large positive values.
TPoint MessagePoint(const TMessage& message) {
    return TPoint(static_cast<short>(LOWORD(message.LParam)),
                  static_cast<short>(HIWORD(message.LParam)));
}

}  // namespace

TORVPanelWnd::TORVPanelWnd(TComponent* owner)
    : TCustomControl(owner), captionHeight_(PanelCaptionHeight(PixelsPerInch())) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
}

TORVPanelWnd::~TORVPanelWnd() {
    TORVPanelWnd::BeforeDestruction();
}

void TORVPanelWnd::BeforeDestruction() {
    // Destroying the windows takes the focus from a visible editor: a panel on its way out
    // reports no edit, its owner may be going too.
    if (stepEditor_)
        stepEditor_->OnExit = nullptr;
    TCustomControl::BeforeDestruction();
}

void TORVPanelWnd::SetRotaryFlag(bool on) {
    // An unchanged value returns before any repaint; the same holds for the other setters below.
    if (on == rotaryFlag_)
        return;
    rotaryFlag_ = on;
    RedrawWhenShown();
}

void TORVPanelWnd::SetDrawingStyle(int style) {
    if (style == drawingStyle_)
        return;
    drawingStyle_ = style;
    RedrawWhenShown();
}

void TORVPanelWnd::SetWindowKind(uint8_t kind) {
    if (kind == windowKind_)
        return;
    windowKind_ = kind;
    RedrawWhenShown();
}

void TORVPanelWnd::SetStepX(double value) {
    if (value == stepX_)
        return;
    stepX_ = value;
    RedrawWhenShown();
}

void TORVPanelWnd::SetStepY(double value) {
    if (value == stepY_)
        return;
    stepY_ = value;
    RedrawWhenShown();
}

// What the library draws depends on these values: a change shows at once.
void TORVPanelWnd::RedrawWhenShown() {
    // Without a window there is nothing to repaint, and the first paint uses the stored value
    // anyway.
    if (HandleAllocated())
        Invalidate();
}

void TORVPanelWnd::SetJobState(int progress, bool running, bool notPaused) {
    // Comparing the packed state lets a call that changes nothing return at once.
    uint32_t state = PanelJobState(progress, running, notPaused);
    if (state == jobState_)
        return;
    // The XOR keeps only the bits that differ: progress going from 40 to 41 while running sets
    // only progress bits, so only code 31 is drawn.
    uint32_t changed = state ^ jobState_;
    jobState_ = state;
    // Starting or ending a job can change every area, so the whole panel is invalidated.
    if (changed & kJobRunning) {
        Invalidate();
        return;
    }
    // While no job runs, pause and progress changes are stored but not drawn.
    if (!running)
        return;
    if (changed & kJobNotPaused)
        DrawArea(kPauseRedrawCode);
    if (changed & kJobProgressMask)
        DrawArea(kProgressRedrawCode);
}

void TORVPanelWnd::SetCaptionAndHints(const std::wstring& text) {
    // Only the first "||" splits: "Layers||a|b" gives caption "Layers" and hint fields "a|b".
    size_t split = text.find(L"||");
    if (split == std::wstring::npos) {
        SetCaption(text);
        return;
    }
    hintTexts_ = text.substr(split + 2);
    SetCaption(text.substr(0, split));
}

int TORVPanelWnd::ColumnWidth() const {
    return SidePanelColumnWidth(Width(), captionHeight_);
}

uint32_t TORVPanelWnd::DrawFlags(int areaCode) const {
    PanelDrawState state;
    state.drawingStyle = drawingStyle_;
    state.pressedArea = pressedArea_;
    state.jobState = jobState_;
    state.windowKind = windowKind_;
    state.rotary = rotaryFlag_;
    return PanelDrawFlags(areaCode, state);
}

int TORVPanelWnd::KindBits() const {
    return windowKind_ << kKindShift;
}

// Paints straight onto the window outside WM_PAINT, so hover feedback shows without waiting for a
// paint message.
void TORVPanelWnd::DrawArea(int code) {
    if (!HandleAllocated())
        return;
    PaintSidePanelArea(Handle(), Width(), Height(), captionHeight_, stepX_, stepY_,
                       static_cast<int>(DrawFlags(code)));
}

void TORVPanelWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_NCHITTEST:
            HandleHitTest(message);
            break;
        case WM_LBUTTONDOWN:
            HandleLeftButtonDown(message);
            break;
        case WM_LBUTTONUP:
            // The press is cleared before the base handler runs, so the hot area is already
            // redrawn unpressed.
            SetPressedArea(0);
            TCustomControl::WndProc(message);
            break;
        case WM_ERASEBKGND:
            HandleEraseBackground(message);
            break;
        case CM_MOUSELEAVE:
            // Zeroed without a redraw, because SetHotArea(0) then repaints the old area in its
            // normal look.
            pressedArea_ = 0;
            SetHotArea(0);
            TCustomControl::WndProc(message);
            break;
        case CM_VISIBLECHANGED:
            // The event fires after the base handler, so Visible() already holds the new state.
            TCustomControl::WndProc(message);
            if (OnVisibilityChange)
                OnVisibilityChange(this);
            break;
        default:
            TCustomControl::WndProc(message);
            break;
    }
}

void TORVPanelWnd::HandleEraseBackground(TMessage& message) {
    // The local copy keeps the string that c_str points to alive for the whole call.
    std::wstring caption = Caption();
    PaintSidePanel(reinterpret_cast<HDC>(message.WParam), caption.c_str(), Width(), Height(),
                   captionHeight_, stepX_, stepY_, static_cast<int>(DrawFlags(hotArea_)));
    message.Result = 1;
}

void TORVPanelWnd::HandleHitTest(TMessage& message) {
    TCustomControl::WndProc(message);
    // Only client hits are refined; the frame and other results stay as the base handler gave
    // them.
    if (message.Result != HTCLIENT)
        return;
    TPoint point = ScreenToClient(MessagePoint(message));
    int area = SidePanelAreaAt(Width(), Height(), captionHeight_, stepX_, stepY_, KindBits(),
                               point.x, point.y);
    if (windowKind_ == kSettingsPanel) {
        // A settings panel lets the mouse fall through empty space only when clickThrough_ is on.
        if (area == 0 && clickThrough_)
            message.Result = HTTRANSPARENT;
    } else {
        bool editing = stepEditor_ && stepEditor_->Visible();
        // Other kinds stay a target during a press or an edit, so the press or edit is not lost to
        // the window below.
        if (area == 0 && pressedArea_ == 0 && !editing)
            message.Result = HTTRANSPARENT;
        SetCursor(area >= kFirstButtonArea ? kHandCursorSlot : crDefault);
    }
    // During a press no other area turns hot: pressing area 12 and moving over 13 gives hot area
    // 0, and Click then returns without firing.
    if (pressedArea_ != 0 && area != pressedArea_)
        area = 0;
    SetHotArea(area);
}

void TORVPanelWnd::HandleLeftButtonDown(TMessage& message) {
    // Taking the focus ends an edit in progress before the press counts.
    if (stepEditor_ && stepEditor_->Visible() && CanFocus())
        SetFocus();
    SetPressedArea(hotArea_);
    SetShowHint(false);
    TCustomControl::WndProc(message);
}

void TORVPanelWnd::MouseMove(TShiftState, int x, int y) {
    // Only leaving the current hot area is caught here; entering a new area is found by the hit
    // test.
    RECT area{};
    SidePanelAreaRect(&area, hotArea_, Width(), Height(), captionHeight_, stepX_, stepY_,
                      KindBits());
    POINT point{x, y};
    if (!PtInRect(&area, point))
        SetHotArea(0);
}

void TORVPanelWnd::SetHotArea(int area) {
    if (area == hotArea_)
        return;
    if (hotArea_ != 0)
        DrawArea(hotArea_ + kNormalLookArea);
    hotArea_ = area;
    DrawArea(area);
    UpdateAreaHint(area);
}

void TORVPanelWnd::SetPressedArea(int area) {
    if (area == pressedArea_)
        return;
    pressedArea_ = area;
    // Redraws the hot area so the pressed look appears or goes; with no hot area nothing is drawn.
    if (hotArea_ != 0)
        DrawArea(hotArea_);
}

void TORVPanelWnd::UpdateAreaHint(int area) {
    std::optional<std::wstring> text =
        PanelHintText(hintTexts_, area, windowKind_, (jobState_ & kJobRunning) != 0, Tag());
    // No text for the area clears the hint but leaves ShowHint unchanged; an empty text turns
    // ShowHint off.
    if (!text) {
        SetHint(L"");
        return;
    }
    bool wasShowing = ShowHint();
    SetHint(*text);
    SetShowHint(!text->empty());
    if (!wasShowing || !ShowHint())
        return;
    // The standard hint waits for the mouse to enter another control: moving between areas
    // would keep the old text.
    try {
        POINT cursor;
        if (GetCursorPos(&cursor))
            Application->ActivateHint(cursor);
    } catch (...) {
    }
}

void TORVPanelWnd::Click() {
    if (windowKind_ == kSettingsPanel) {
        // On a settings panel, a click on any area hides the panel; a click on empty space keeps
        // it shown.
        SetVisible(hotArea_ == 0);
        return;
    }
    // Step areas open their editor by double click, so a single click on them fires nothing.
    if (hotArea_ == 0 || hotArea_ == kStepXArea || hotArea_ == kStepYArea)
        return;
    if (stepEditor_)
        stepEditor_->Hide();
    TCustomControl::Click();
}

void TORVPanelWnd::DblClick() {
    StartEdit(hotArea_);
}

void TORVPanelWnd::StartEdit(int area) {
    if (area != kStepXArea && area != kStepYArea)
        return;
    RECT rect{};
    SidePanelAreaRect(&rect, area, Width(), Height(), captionHeight_, stepX_, stepY_, KindBits());
    int pixelsPerInch = PixelsPerInch();
    // Widens the area by dpi/24+1 on each side and makes it FixedEditHeight minus 4 high. For
    // example, a 15-pixel area with a 23-pixel edit height grows by 2 above and below, to 19.
    InflateRect(&rect, pixelsPerInch / 24 + 1,
                (FixedEditHeight() - (rect.bottom - rect.top) - 4) / 2);
    // The editor covers the right part of the panel: with width 288 at 96 pixels per inch its left
    // edge lies 108-16 = 92 pixels before the right edge.
    rect.left = rect.right - (3 * Width()) / 8 + pixelsPerInch / 6;
    if (!stepEditor_) {
        // Created once and kept. FreeNotification lets Notification clear the pointer when the
        // editor is freed.
        stepEditor_ = TORVUnicodeSpinEdit::CreateEmbedded(this, this);
        stepEditor_->FreeNotification(this);
    }
    if (stepEditor_->Visible())
        CommitEdit();
    editArea_ = area;
    stepEditor_->SetDecimal(0);
    stepEditor_->SetColor(kStepEditorColor);
    stepEditor_->Font().SetColor(kPinnedFieldFontColor);
    stepEditor_->SetRange(-kStepLimit, kStepLimit);
    stepEditor_->SetValue(area == kStepXArea ? stepX_ : stepY_);
    stepEditor_->OnExit = [this](TComponent*) { CommitEdit(); };
    stepEditor_->SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    stepEditor_->Show();
    if (stepEditor_->CanFocus())
        stepEditor_->SetFocus();
    int end = static_cast<int>(stepEditor_->Text().size());
    // Puts the caret after the last character, with nothing selected.
    stepEditor_->SetSelection(end, 0);
}

void TORVPanelWnd::CommitEdit() {
    // Any edit area other than the X area is written to stepY_.
    if (editArea_ == kStepXArea)
        SetStepX(stepEditor_->Value());
    else
        SetStepY(stepEditor_->Value());
    // Until the next edit, the editor losing the focus ends nothing.
    stepEditor_->OnExit = nullptr;
    stepEditor_->Hide();
    int hot = hotArea_;
    hotArea_ = editArea_;
    // OnClick handlers read HotArea() as the edited area; TFinally puts the real hot area back
    // even if a handler throws.
    TFinally restore([this, hot] { hotArea_ = hot; });
    // Calls the base Click directly, because this class's Click ignores step areas.
    TCustomControl::Click();
}

void TORVPanelWnd::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == stepEditor_)
        stepEditor_ = nullptr;
}
