#include "controls/ORVUnicodeBoundLabel.h"

TORVUnicodeBoundLabel::TORVUnicodeBoundLabel(TComponent* owner) : TCustomLabel(owner) {
    SetName(L"SubLabel");
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    SetControlStyle(style);
}

void TORVUnicodeBoundLabel::WndProc(TMessage& message) {
    // Never a hit: the mouse over the caption goes to the parent.
    if (message.Msg == CM_HITTEST)
        return;
    TCustomLabel::WndProc(message);
}

void TORVUnicodeBoundLabel::AdjustBounds() {
    TCustomLabel::AdjustBounds();
    if (OnAdjustBounds)
        OnAdjustBounds(this);
}
