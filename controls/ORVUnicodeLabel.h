// A transparent text label of the main window.
#pragma once

#include "toolkit/StdCtrls.h"

class TORVUnicodeLabel : public TCustomLabel {
  public:
    explicit TORVUnicodeLabel(TComponent* owner);

    // Bounds (left, top, current width, current height); visibility is left as it is.
    void PlaceAt(int left, int top);
    // The bottom edge (vertical) or the right edge, in the parent's coordinates.
    int FarEdge(bool vertical) const;
    void SetFontColor(TColor color) { Font().SetColor(color); }
};
