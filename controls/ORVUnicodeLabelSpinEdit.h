// A spin edit with its caption (see TBoundCaptionField).
#pragma once

#include "controls/BoundCaptionField.h"
#include "controls/ORVUnicodeSpinEdit.h"

class TORVUnicodeLabelSpinEdit : public TBoundCaptionField<TORVUnicodeSpinEdit> {
  public:
    explicit TORVUnicodeLabelSpinEdit(TComponent* owner)
        : TBoundCaptionField<TORVUnicodeSpinEdit>(owner) {}

    // The caption, or nullptr once it was freed.
    TORVUnicodeBoundLabel* SpinEditLabel() const { return BoundLabel(); }
    void SetLabelFontColor(TColor color) {
        if (BoundLabel())
            BoundLabel()->Font().SetColor(color);
    }
};
