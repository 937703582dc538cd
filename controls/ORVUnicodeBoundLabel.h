// The caption a labelled field owns: a transparent label that the mouse passes through and
// that tells its field when it resized itself.
#pragma once

#include "toolkit/StdCtrls.h"

class TORVUnicodeBoundLabel : public TCustomLabel {
  public:
    explicit TORVUnicodeBoundLabel(TComponent* owner);

    void WndProc(TMessage& message) override;

    // Fired after the label fitted itself to its caption.
    TNotifyEvent OnAdjustBounds;

  protected:
    void AdjustBounds() override;
};
