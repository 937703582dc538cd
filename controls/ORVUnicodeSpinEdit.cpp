/*
 * A numeric edit whose text is the value. Value parses the text with the locale's decimal
 * separator and clamps it to minValue_ and maxValue_. If the text does not parse, it falls back to
 * lastValue_. SetValue writes a clamped, formatted number back. Typing is filtered key by key.
 * Change fires OnChange only when a complete, in-range value differs from lastValue_, and leaving
 * the field rewrites the text from the value. Unless embedded, each window creation adds an
 * up-down button that steps by increment_, as the arrow keys do; the unit text is painted beside
 * the button.
 */
#include "controls/ORVUnicodeSpinEdit.h"

#include <algorithm>

#include "controls/ControlEdges.h"
#include "controls/LocaleSeparator.h"
#include "controls/SpinKeyFilter.h"
#include "controls/SpinTextParsing.h"
#include "controls/SpinValueFormatting.h"
#include "controls/SpinValueRange.h"
#include "controls/TesselGUI.h"
#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"
#include "toolkit/Forms.h"

namespace {

constexpr wchar_t kIdeographicFullStop = 0x3002;
// A frameless field sits inside its host's cell: that much lower than a framed one.
constexpr int kFramelessHeightLoss = 3;

// This is a locale-aware, case-insensitive comparison, used to decide whether a step changed the
// text.
bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(),
                          static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

// Anything other than right or centre alignment maps to ES_LEFT.
DWORD AlignmentStyle(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify:
            return ES_RIGHT;
        case taCenter:
            return ES_CENTER;
        default:
            return ES_LEFT;
    }
}

}  // namespace

TORVUnicodeSpinEdit::TORVUnicodeSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    TControlStyle style = ControlStyle();
    // Without csSetCaption, the control's name is not put into the text.
    style.Exclude(csSetCaption);
    SetControlStyle(style);
    SetText(L"0");
}

// Builds a frameless, hidden field for a host control. RecreateButton makes no up-down button for
// it, its font colour is never pinned, and the wheel steps it while the cursor is over the parent.
TORVUnicodeSpinEdit* TORVUnicodeSpinEdit::CreateEmbedded(TComponent* owner, TWinControl* parent) {
    auto* edit = Create<TORVUnicodeSpinEdit>(owner);
    edit->embedded_ = true;
    edit->SetCtl3D(false);
    edit->SetVisible(false);
    edit->SetBorderStyle(bsNone);
    edit->fontColorPinned_ = false;
    edit->SetParent(parent);
    return edit;
}

std::optional<double> TORVUnicodeSpinEdit::ParseText() const {
    return ParseSpinText(Text(), valueType_, LocaleDecimalSeparator());
}

double TORVUnicodeSpinEdit::Clamp(double value) const {
    return ClampSpinValue(value, minValue_, maxValue_);
}

double TORVUnicodeSpinEdit::Value() {
    std::optional<double> parsed = ParseText();
    // Text that does not parse, such as an empty field, yields the last value. Parsed text is
    // clamped, so 150 in a range of 0..100 reads as 100.
    return parsed ? Clamp(*parsed) : lastValue_;
}

void TORVUnicodeSpinEdit::SetValue(double value) {
    // While a non-arrow key is down, calls to set the value are ignored, so they cannot overwrite
    // text being typed.
    if (keyHeld_)
        return;
    // A focused field that already holds this value keeps its text as typed.
    if (Value() == value && Focused())
        return;
    SetText(FormatSpinValue(Clamp(value), valueType_, decimal_, LocaleDecimalSeparator()));
    // lastValue_ is read back from the written text, so it matches what the field shows.
    lastValue_ = Value();
}

int64_t TORVUnicodeSpinEdit::AsInteger() {
    return RoundHalfEven(Value());
}

void TORVUnicodeSpinEdit::SetRange(double minValue, double maxValue) {
    // The maximum is set first, then the minimum. Each setter re-clamps the current value unless
    // the two bounds are equal.
    SetMaxValue(maxValue);
    SetMinValue(minValue);
}

void TORVUnicodeSpinEdit::SetMinValue(double value) {
    if (value == minValue_)
        return;
    minValue_ = value;
    // While both bounds are equal, the text is left as it is.
    if (maxValue_ != minValue_)
        SetValue(Value());
}

void TORVUnicodeSpinEdit::SetMaxValue(double value) {
    if (value == maxValue_)
        return;
    maxValue_ = value;
    if (maxValue_ != minValue_)
        SetValue(Value());
}

void TORVUnicodeSpinEdit::SetDecimal(uint8_t value) {
    if (value == decimal_)
        return;
    decimal_ = value;
    SetValue(Value());
}

void TORVUnicodeSpinEdit::SetValueType(TValueType value) {
    if (value == valueType_)
        return;
    valueType_ = value;
    SetValue(Value());
    // The increment is adjusted to the new type after the text is rewritten in it.
    increment_ = IncrementForValueType(increment_, valueType_);
}

void TORVUnicodeSpinEdit::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    // Alignment is a window style applied in CreateParams, so the window is rebuilt.
    RecreateWnd();
}

void TORVUnicodeSpinEdit::SetMetricUnit(const std::wstring& unit) {
    if (unit == metricUnit_)
        return;
    metricUnit_ = unit;
    UpdateTextBox();
}

void TORVUnicodeSpinEdit::SetOrientation(TUDOrientation value) {
    if (value == orientation_)
        return;
    orientation_ = value;
    // RecreateButton frees the old button and builds a new one with this orientation.
    RecreateButton();
}

int TORVUnicodeSpinEdit::FarEdge(bool vertical) const {
    return FarEdgeOf(*this, vertical);
}

bool TORVUnicodeSpinEdit::TextIsValue() {
    std::optional<double> parsed = ParseText();
    // This is true only when the text parses and already lies in range; 150 with a maximum of 100
    // gives false.
    return parsed && Clamp(*parsed) == *parsed;
}

bool TORVUnicodeSpinEdit::AcceptsKey(wchar_t key) {
    std::wstring text = Text();
    SpinKeyContext context{
        text, SelStart(), SelLength(), valueType_, LocaleDecimalSeparator(), editorEnabled_};
    // The filter sees the text, the selection and whether editing is enabled. It may also set or
    // clear the skip of the next Change.
    SpinKeyVerdict verdict = FilterSpinKey(key, context);
    if (verdict.skipNextChange)
        skipNextChange_ = *verdict.skipNextChange;
    return verdict.accepted;
}

void TORVUnicodeSpinEdit::StepUp() {
    Step(increment_, OnStepUp);
}

void TORVUnicodeSpinEdit::StepDown() {
    Step(-increment_, OnStepDown);
}

void TORVUnicodeSpinEdit::Step(double delta, const TNotifyEvent& after) {
    // When the field is read-only or editing is disabled, it beeps instead of stepping.
    if (ReadOnly() || !editorEnabled_) {
        MessageBeep(0);
        return;
    }
    std::wstring before = Text();
    // SetValue clamps, so a step past a bound stops at the bound. For arrow keys, KeyDown has
    // already cleared keyHeld_.
    SetValue(Value() + delta);
    MarkModifiedIfChanged(before);
    if (after)
        after(this);
}

void TORVUnicodeSpinEdit::MarkModifiedIfChanged(const std::wstring& before) {
    // Once Modified is set it stays set. A step that leaves the text unchanged, as at a bound,
    // does not set it.
    SetModified(Modified() || !SameTextIgnoringCase(Text(), before));
}

void TORVUnicodeSpinEdit::Change() {
    // Only one Change is swallowed per skip, the one a filtered key or a paste over a selection
    // asked for.
    if (skipNextChange_) {
        skipNextChange_ = false;
        return;
    }
    ReportValueIfNew();
}

void TORVUnicodeSpinEdit::ReportValueIfNew() {
    std::wstring text = Text();
    // Partial entries, such as an empty text or a lone sign, are not reported while typing.
    if (text.empty() || text == L"+" || text == L"-")
        return;
    if (!TextIsValue())
        return;
    double value = Value();
    if (value == lastValue_)
        return;
    lastValue_ = value;
    if (OnChange)
        OnChange(this);
}

void TORVUnicodeSpinEdit::KeyDown(WORD& key, TShiftState shift) {
    TCustomEdit::KeyDown(key, shift);
    // Any other key marks typing as in progress until KeyUp or focus loss. The arrow keys leave
    // keyHeld_ clear, so their steps are not ignored.
    keyHeld_ = key != VK_UP && key != VK_DOWN;
    if (!arrowKeys_ || (key != VK_UP && key != VK_DOWN))
        return;
    if (key == VK_UP)
        StepUp();
    else
        StepDown();
    // A zeroed key is not handled any further by the edit.
    key = 0;
}

void TORVUnicodeSpinEdit::KeyUp(WORD& key, TShiftState shift) {
    keyHeld_ = false;
    TCustomEdit::KeyUp(key, shift);
}

void TORVUnicodeSpinEdit::KeyPress(wchar_t& key) {
    // An ideographic full stop is entered as the locale's decimal separator.
    if (key == kIdeographicFullStop)
        key = LocaleDecimalSeparator();
    // Rejected keys are zeroed and beep, so the edit never receives them.
    if (!AcceptsKey(key)) {
        key = 0;
        MessageBeep(0);
        return;
    }
    TCustomEdit::KeyPress(key);
    // The window is multi-line only so that Enter and Escape arrive here; a line feed
    // (Ctrl+Enter) would break the one line in two.
    if (key == L'\n') {
        key = 0;
        return;
    }
    if (key != VK_RETURN && key != VK_ESCAPE)
        return;
    // Enter and Escape go to the form as dialog keys, so a default or cancel button can act. Enter
    // is then zeroed, while Escape continues to the edit.
    if (TCustomForm* form = ParentForm())
        form->Perform(CM_DIALOGKEY, key, 0);
    if (key == VK_RETURN)
        key = 0;
}

void TORVUnicodeSpinEdit::Notification(TComponent* component, TOperation operation) {
    TCustomEdit::Notification(component, operation);
    // The pointer is cleared whenever the button is freed, including a Free not made by
    // RecreateButton.
    if (operation == opRemove && component == upDown_)
        upDown_ = nullptr;
}

void TORVUnicodeSpinEdit::Loaded() {
    TCustomEdit::Loaded();
    // The frame is flat without themes and 3-D with them.
    SetCtl3D(VisualThemesEnabled());
    // An empty unit becomes "mm" once loading is done.
    if (metricUnit_.empty())
        SetMetricUnit(L"mm");
}

void TORVUnicodeSpinEdit::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    // WS_EX_CONTROLPARENT lets dialog navigation reach the up-down child, and WS_CLIPCHILDREN
    // keeps the edit from painting over it.
    params.ExStyle |= WS_EX_CONTROLPARENT;
    params.Style |= WS_CLIPCHILDREN | ES_MULTILINE | AlignmentStyle(alignment_);
}

void TORVUnicodeSpinEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    // Every window creation, including one made by RecreateWnd, replaces the button.
    RecreateButton();
}

void TORVUnicodeSpinEdit::RecreateButton() {
    if (upDown_) {
        TORVUpDown* old = upDown_;
        // The pointer is nulled before Free, so Notification finds nothing left to clear.
        upDown_ = nullptr;
        old->Free();
    }
    if (embedded_)
        return;
    auto* button = Create<TORVUpDown>(this);
    button->SetOrientation(orientation_);
    button->SetParent(this);
    button->SetEnabled(Enabled());
    button->SetSubComponent(true);
    // The free notification lets Notification clear upDown_ when the button goes.
    button->FreeNotification(this);
    button->OnClick = [this](TComponent*, TUDBtnType kind) { ButtonClicked(kind); };
    upDown_ = button;
    // The new button and the text area are sized together.
    UpdateTextBox();
}

void TORVUnicodeSpinEdit::ButtonClicked(TUDBtnType button) {
    // A click on the button brings the focus to the field when the field can take it.
    if (TabStop() && CanFocus())
        SetFocus();
    if (button == btNext)
        StepUp();
    else
        StepDown();
}

void TORVUnicodeSpinEdit::UpdateTextBox() {
    if (!Parent() || !Parent()->HandleAllocated())
        return;
    RECT area;
    if (embedded_) {
        // An embedded field has no button and no unit. Its text area is fitted with an empty unit,
        // no border and no button width.
        FitEditTextArea(&area, Handle(), Font().Handle(), L"", FALSE, 0);
        return;
    }
    if (!upDown_)
        return;
    int width = ArrowColumnWidth();
    upDown_->SetWidth(width);
    // A 3-D border is covered by the button by one pixel, a flat one stays clear by one.
    int k = Ctl3D() ? 1 : -1;
    TRect client = ClientRect();
    upDown_->SetBounds(client.Width() - upDown_->Width() + k, -k, upDown_->Width(),
                       client.Height() + 2 * k);
    // The text area leaves room for the unit text and the button's width.
    FitEditTextArea(&area, Handle(), Font().Handle(), metricUnit_.c_str(),
                    Ctl3D() && BorderStyle() != bsNone, width);
}

void TORVUnicodeSpinEdit::SetBounds(int left, int top, int width, int height) {
    (void)height;
    // A failed height probe gives 0: never a negative height.
    int fixed =
        std::max(0, FixedEditHeight() - (BorderStyle() == bsNone ? kFramelessHeightLoss : 0));
    int oldWidth = Width();
    int oldHeight = Height();
    TCustomEdit::SetBounds(left, top, width, fixed);
    // The button and text area are redone only when the size actually changed.
    if (Width() != oldWidth || Height() != oldHeight)
        UpdateTextBox();
}

void TORVUnicodeSpinEdit::ApplyPinnedFontColor() {
    if (!fontColorPinned_)
        return;
    Font().SetColor(kPinnedFieldFontColor);
    UpdateTextBox();
}

void TORVUnicodeSpinEdit::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_CUT:
            // Cut changes the text, so it obeys the same editability checks as typing.
            if (editorEnabled_ && !ReadOnly())
                TCustomEdit::WndProc(message);
            break;
        case WM_PASTE:
            HandlePaste(message);
            break;
        case WM_MOUSEWHEEL:
            HandleWheel(message);
            break;
        case WM_ERASEBKGND:
            HandleEraseBackground(message);
            break;
        case WM_PAINT:
            HandlePaint(message);
            break;
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORSTATIC:
            HandleControlColor(message);
            break;
        case WM_KILLFOCUS:
            // A key released after the focus went elsewhere never comes back here.
            TCustomEdit::WndProc(message);
            keyHeld_ = false;
            break;
        case WM_THEMECHANGED:
            TCustomEdit::WndProc(message);
            SetCtl3D(BorderStyle() != bsNone && VisualThemesEnabled());
            break;
        case CM_ENABLEDCHANGED:
            TCustomEdit::WndProc(message);
            if (upDown_)
                upDown_->SetEnabled(Enabled());
            break;
        case CM_FONTCHANGED:
            HandleFontChanged(message);
            break;
        case CM_TEXTCHANGED:
            // A multi-line edit window does not notify its own text being set.
            TCustomEdit::WndProc(message);
            if (HandleAllocated())
                Change();
            break;
        case CM_CTL3DCHANGED:
            TCustomEdit::WndProc(message);
            UpdateTextBox();
            break;
        case CM_ENTER:
            HandleEnter(message);
            break;
        case CM_EXIT:
            HandleExit(message);
            break;
        default:
            TCustomEdit::WndProc(message);
            break;
    }
}

void TORVUnicodeSpinEdit::HandlePaste(TMessage& message) {
    if (!editorEnabled_ || ReadOnly())
        return;
    // A paste over a selection skips its first Change; HandleExit reports the result later.
    skipNextChange_ = SelLength() != 0;
    std::wstring before = Text();
    // This runs once the paste has been handled and sets Modified if the text differs.
    TFinally mark([&] { MarkModifiedIfChanged(before); });
    TCustomEdit::WndProc(message);
}

void TORVUnicodeSpinEdit::HandleWheel(TMessage& message) {
    if (embedded_ && Parent() && Parent()->HandleAllocated()) {
        POINT cursor;
        RECT parentRect;
        if (GetCursorPos(&cursor) && GetWindowRect(Parent()->Handle(), &parentRect) &&
            PtInRect(&parentRect, cursor)) {
            // Turning the wheel away from the user lowers the value.
            if (GET_WHEEL_DELTA_WPARAM(message.WParam) > 0)
                StepDown();
            else
                StepUp();
        }
    }
    // The edit still receives the wheel message, whether or not a step was made.
    TCustomEdit::WndProc(message);
}

void TORVUnicodeSpinEdit::HandleEraseBackground(TMessage& message) {
    TCustomEdit::WndProc(message);
    // The unit is drawn on the erase DC, after the background.
    PaintUnit(reinterpret_cast<HDC>(message.WParam));
}

void TORVUnicodeSpinEdit::HandlePaint(TMessage& message) {
    TCustomEdit::WndProc(message);
    // Wine's edit window fills its whole client area when it paints, over the unit painted
    // with the background: the unit goes on again once the window has painted.
    if (!upDown_ || metricUnit_.empty())
        return;
    // A DC passed in WParam is used when there is one; otherwise a window DC is taken just for the
    // unit.
    if (HDC given = reinterpret_cast<HDC>(message.WParam)) {
        PaintUnit(given);
        return;
    }
    lumacarve::WindowDC dc(Handle());
    PaintUnit(dc.Get());
}

void TORVUnicodeSpinEdit::PaintUnit(HDC dc) {
    // No unit is drawn without a button; the button's width tells the painter where the text goes.
    if (upDown_)
        PaintUnitText(dc, Handle(), Font().Handle(), metricUnit_.c_str(), upDown_->Width());
}

void TORVUnicodeSpinEdit::HandleControlColor(TMessage& message) {
    TCustomEdit::WndProc(message);
    // The pinned colour is a marker, not a colour to draw the edit's own text in.
    if (Font().Color() == kPinnedFieldFontColor && Enabled())
        SetTextColor(reinterpret_cast<HDC>(message.WParam), GetSysColor(COLOR_WINDOWTEXT));
}

void TORVUnicodeSpinEdit::HandleFontChanged(TMessage& message) {
    TCustomEdit::WndProc(message);
    // Once loading is over, a colour other than the marker is set back to it when pinning is on.
    // Setting the marker re-enters here and stops at the test.
    if (!ComponentState().Contains(csLoading) && Font().Color() != kPinnedFieldFontColor)
        ApplyPinnedFontColor();
}

void TORVUnicodeSpinEdit::HandleEnter(TMessage& message) {
    TCustomEdit::WndProc(message);
    // The text is selected on keyboard entry only; a mouse click keeps its own caret position.
    if (AutoSelect() && !ControlState().Contains(csLButtonDown))
        SelectAll();
}

void TORVUnicodeSpinEdit::HandleExit(TMessage& message) {
    TCustomEdit::WndProc(message);
    // A value whose notice a replaced selection swallowed is reported now, before the
    // rewrite below takes it as the last value.
    ReportValueIfNew();
    // The text is rewritten as the clamped, formatted value, so an out-of-range or partial entry
    // is corrected when the field is left.
    SetValue(Value());
}
