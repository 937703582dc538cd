/*
 * A label that is not opaque, so the parent shows through. PlaceAt moves it without resizing it.
 */
#include "controls/ORVUnicodeLabel.h"

#include "controls/ControlEdges.h"

TORVUnicodeLabel::TORVUnicodeLabel(TComponent* owner) : TCustomLabel(owner) {
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    SetControlStyle(style);
}

void TORVUnicodeLabel::PlaceAt(int left, int top) {
    SetBounds(left, top, Width(), Height());
}

int TORVUnicodeLabel::FarEdge(bool vertical) const {
    return FarEdgeOf(*this, vertical);
}
