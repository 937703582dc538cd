// A spin edit with its caption: the caption stays beside (or above) the field on the same
// parent, follows its moves and shares its visibility, enabled state and reading order.
#pragma once

#include <string>

#include "controls/ORVUnicodeBoundLabel.h"
#include "controls/ORVUnicodeSpinEdit.h"

class TORVUnicodeLabelSpinEdit : public TORVUnicodeSpinEdit {
  public:
    explicit TORVUnicodeLabelSpinEdit(TComponent* owner);

    // The caption, or nullptr once it was freed.
    TORVUnicodeBoundLabel* SpinEditLabel() const { return spinEditLabel_; }
    void SetLabelCaption(const std::wstring& text);
    // 0: the caption's width; 1: the room it takes left of the field (LabelWidth when above 0,
    // else its width, plus LabelSpacing); 2: its Left. 0 for an empty caption.
    int LabelExtent(int mode) const;
    // Places caption and field in the strip at (left, top), width wide, and shows the field.
    void SetBoundsWithLabel(int left, int top, int width);

    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int value);
    int LabelWidth() const { return labelWidth_; }
    void SetLabelWidth(int value);
    bool LabelAbove() const { return labelAbove_; }
    void SetLabelAbove(bool on);
    void SetLabelFontColor(TColor color);

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    void PlaceLabel();
    void LabelAdjusted();

    int labelSpacing_ = 3;
    bool labelAbove_ = false;
    int labelWidth_ = 0;
    TORVUnicodeBoundLabel* spinEditLabel_ = nullptr;
};
