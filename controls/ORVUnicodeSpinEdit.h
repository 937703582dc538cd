// The numeric field of the whole program: a one-line edit holding a number kept in a range and
// formatted by its type, with a unit painted at its right end and an arrow button. The embedded
// variant, without border and button, serves as an in-place editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/ORVUpDown.h"
#include "controls/PinnedFontColor.h"
#include "controls/ValueType.h"
#include "toolkit/StdCtrls.h"

class TORVUnicodeSpinEdit : public TCustomEdit {
  public:
    explicit TORVUnicodeSpinEdit(TComponent* owner);
    // The in-place editor: no border, no button, hidden, on `parent`.
    static TORVUnicodeSpinEdit* CreateEmbedded(TComponent* owner, TWinControl* parent);

    // The clamped value of the text, or the last value set or reported when it does not parse.
    double Value();
    void SetValue(double value);
    int64_t AsInteger();
    // The maximum first, then the minimum.
    void SetRange(double minValue, double maxValue);

    double MinValue() const { return minValue_; }
    void SetMinValue(double value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    double Increment() const { return increment_; }
    void SetIncrement(double value) { increment_ = value; }
    uint8_t Decimal() const { return decimal_; }
    void SetDecimal(uint8_t value);
    TValueType ValueType() const { return valueType_; }
    void SetValueType(TValueType value);
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool on) { editorEnabled_ = on; }
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool on) { arrowKeys_ = on; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    const std::wstring& MetricUnit() const { return metricUnit_; }
    void SetMetricUnit(const std::wstring& unit);
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation value);
    bool FontColorPinned() const { return fontColorPinned_; }
    void SetFontColorPinned(bool on) { fontColorPinned_ = on; }
    bool Embedded() const { return embedded_; }
    // The arrow button, or nullptr (embedded, or no window yet).
    TORVUpDown* UpDown() const { return upDown_; }
    // The bottom edge (vertical) or the right edge, in the parent's coordinates.
    int FarEdge(bool vertical) const;

    virtual bool TextIsValue();
    virtual bool AcceptsKey(wchar_t key);
    virtual void StepUp();
    virtual void StepDown();

    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;
    void Loaded() override;

    TNotifyEvent OnStepUp;
    TNotifyEvent OnStepDown;

  protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Change() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;

  private:
    std::optional<double> ParseText() const;
    double Clamp(double value) const;
    // Reports the text's value through OnChange when it is valid and new.
    void ReportValueIfNew();
    void MarkModifiedIfChanged(const std::wstring& before);
    void Step(double delta, const TNotifyEvent& after);
    void RecreateButton();
    void ButtonClicked(TUDBtnType button);
    void UpdateTextBox();
    void ApplyPinnedFontColor();
    void HandlePaste(TMessage& message);
    void HandleWheel(TMessage& message);
    void HandleEraseBackground(TMessage& message);
    void HandlePaint(TMessage& message);
    void PaintUnit(HDC dc);
    void HandleControlColor(TMessage& message);
    void HandleFontChanged(TMessage& message);
    void HandleEnter(TMessage& message);
    void HandleExit(TMessage& message);

    double lastValue_ = 0;
    TAlignment alignment_ = taLeftJustify;
    double minValue_ = 0;
    double maxValue_ = 0;
    double increment_ = 1.0;
    uint8_t decimal_ = 3;
    bool editorEnabled_ = true;
    TValueType valueType_ = vtFloat;
    bool arrowKeys_ = true;
    bool fontColorPinned_ = true;
    TORVUpDown* upDown_ = nullptr;
    std::wstring metricUnit_;
    bool skipNextChange_ = false;
    // A key other than Up or Down is down in this control: program writes wait.
    bool keyHeld_ = false;
    bool embedded_ = false;
    TUDOrientation orientation_ = udVertical;
};
