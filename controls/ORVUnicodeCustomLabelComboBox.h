// A combo box with its caption (see TBoundCaptionField).
#pragma once

#include "controls/BoundCaptionField.h"
#include "controls/ORVUnicodeCustomComboBox.h"

class TORVUnicodeCustomLabelComboBox : public TBoundCaptionField<TORVUnicodeCustomComboBox> {
  public:
    explicit TORVUnicodeCustomLabelComboBox(TComponent* owner)
        : TBoundCaptionField<TORVUnicodeCustomComboBox>(owner) {}

    // The caption, or nullptr once it was freed.
    TORVUnicodeBoundLabel* ComboBoxLabel() const { return BoundLabel(); }
};
