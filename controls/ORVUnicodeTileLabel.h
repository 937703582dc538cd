// A window-less section title, painted entirely by the control library in the title colour.
#pragma once

#include "toolkit/Controls.h"

// The title colour the library shows in the theme's accent.
constexpr TColor kPinnedTitleFontColor = 0x00E04012;

class TORVUnicodeTileLabel : public TControl {
  public:
    explicit TORVUnicodeTileLabel(TComponent* owner);

    // The font colour is kept at the title colour whatever font is set.
    bool TitleFontColorPinned() const { return titleFontColorPinned_; }

    // Bounds (left, top, width, the current height), then shown.
    void PlaceAt(int left, int top, int width);
    // 0: right edge; 1: bottom edge; 2: half the height + 2; other: left + half the height + 2.
    int AnchorPoint(int kind) const;

    void Loaded() override;
    void WndProc(TMessage& message) override;

  private:
    void FitHeight();
    void HandleFontChanged(TMessage& message);

    bool titleFontColorPinned_ = true;
};
