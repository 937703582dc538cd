// The labelled combo of the main window's panel; in a glyph style it holds a fixed number of
// items, each painted by the library as a picture chosen by the style and the item's index.
#pragma once

#include "controls/ORVUnicodeCustomLabelComboBox.h"
#include "controls/SelectBoxStyle.h"

class TORVUnicodeLabelComboBoxEx : public TORVUnicodeCustomLabelComboBox {
  public:
    explicit TORVUnicodeLabelComboBoxEx(TComponent* owner)
        : TORVUnicodeCustomLabelComboBox(owner) {}

    // The glyph style; the list style underneath stays owner-drawn fixed.
    TSelectBoxStyle Style() const { return style_; }
    // A new style empties the list and, for a glyph style, fills it with that style's items
    // and selects the first.
    void SetStyle(TSelectBoxStyle style);

  protected:
    void AdjustListWidth() override;
    void PaintItem(int index, const TRect& rect, TOwnerDrawState state) override;

  private:
    TSelectBoxStyle style_ = bsNormal;
};
