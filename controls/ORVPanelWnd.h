// The captioned side panel: the control library paints its frame, caption and clickable areas
// and says which area lies where; the panel turns the mouse into hovered, pressed and clicked
// areas, shows a hint per area and edits its two step values in place.
#pragma once

#include <cstdint>
#include <string>

#include "controls/PanelDrawFlags.h"
#include "toolkit/CustomControl.h"

class TORVUnicodeSpinEdit;

// Kinds of panel: what its areas are and how the mouse passes through it.
constexpr uint8_t kSettingsPanel = 0;
constexpr uint8_t kLayersPanel = 1;
constexpr uint8_t kCommandPanel = 2;

// The two areas of the command panel that show, and edit in place, the step values.
constexpr int kStepXArea = 14;
constexpr int kStepYArea = 15;

// Redraw codes of the start button: a new progress, a new running or paused state.
constexpr int kProgressRedrawCode = 31;
constexpr int kPauseRedrawCode = 41;

class TORVPanelWnd : public TCustomControl {
  public:
    explicit TORVPanelWnd(TComponent* owner);
    ~TORVPanelWnd() override;
    void BeforeDestruction() override;

    uint32_t JobState() const { return jobState_; }
    // Progress in percent, whether a job runs and whether it is not paused; redraws only what
    // changed on screen.
    void SetJobState(int progress, bool running, bool notPaused);

    const std::wstring& HintTexts() const { return hintTexts_; }
    // "caption||hint fields": the fields go to HintTexts; a text without "||" is the caption
    // alone and leaves the hint fields as they are.
    void SetCaptionAndHints(const std::wstring& text);

    bool ClickThrough() const { return clickThrough_; }
    void SetClickThrough(bool on) { clickThrough_ = on; }
    bool RotaryFlag() const { return rotaryFlag_; }
    void SetRotaryFlag(bool on);
    int CaptionHeight() const { return captionHeight_; }
    int DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(int style);
    uint8_t WindowKind() const { return windowKind_; }
    void SetWindowKind(uint8_t kind);
    double StepX() const { return stepX_; }
    void SetStepX(double value);
    double StepY() const { return stepY_; }
    void SetStepY(double value);

    int PressedArea() const { return pressedArea_; }
    // The area under the mouse; during OnClick the area clicked, or the one just edited.
    int HotArea() const { return hotArea_; }
    int EditArea() const { return editArea_; }
    // The in-place editor, or nullptr before the first edit.
    TORVUnicodeSpinEdit* StepEditor() const { return stepEditor_; }

    // The layers list's value column width for this panel's width.
    int ColumnWidth() const;
    // Redraws one area (an area number, + kNormalLookArea for its normal look, or one of the
    // start button's redraw codes).
    void DrawArea(int code);

    void WndProc(TMessage& message) override;

    // Fired after the panel was shown or hidden.
    TNotifyEvent OnVisibilityChange;

  protected:
    void Click() override;
    void DblClick() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;

  private:
    uint32_t DrawFlags(int areaCode) const;
    int KindBits() const;
    void HandleHitTest(TMessage& message);
    void HandleLeftButtonDown(TMessage& message);
    void HandleEraseBackground(TMessage& message);
    void SetHotArea(int area);
    void SetPressedArea(int area);
    void UpdateAreaHint(int area);
    void StartEdit(int area);
    void CommitEdit();
    void RedrawWhenShown();

    uint32_t jobState_ = 0;
    std::wstring hintTexts_;
    bool clickThrough_ = false;
    bool rotaryFlag_ = false;
    int captionHeight_;
    int drawingStyle_ = 0;
    int pressedArea_ = 0;
    int hotArea_ = 0;
    int editArea_ = 0;
    double stepX_ = 0;
    double stepY_ = 0;
    uint8_t windowKind_ = kSettingsPanel;
    TORVUnicodeSpinEdit* stepEditor_ = nullptr;
};
