// The drop-down choice of the main window: a non-editable owner-drawn combo whose field and
// items the control library paints, exactly as tall as a spin edit, deaf to the wheel while
// closed.
#pragma once

#include <windows.h>

#include "toolkit/ListControls.h"

class TORVUnicodeCustomComboBox : public TCustomComboBox {
  public:
    explicit TORVUnicodeCustomComboBox(TComponent* owner);

    // Keeps the font colour at the marker that lets the library pick the text colour.
    bool DefColorOfFont() const { return defColorOfFont_; }
    void SetDefColorOfFont(bool on);
    // Whether the library may widen the open list to its longest text.
    bool AdjustLBoxWidth() const { return adjustLBoxWidth_; }
    void SetAdjustLBoxWidth(bool on) { adjustLBoxWidth_ = on; }
    // The bottom edge (vertical) or the right edge, in the parent's coordinates.
    int FarEdge(bool vertical) const;

    void SetDropDownCount(int count) override;
    void SetItemHeight(int height) override;
    void WndProc(TMessage& message) override;
    void Loaded() override;

  protected:
    void CreateWnd() override;
    void DropDown() override;
    void AdjustDropDown() override;
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    // Measures the items for the open list (the library sets its width).
    virtual void AdjustListWidth();
    // Paints one item or the selection field through the library.
    virtual void PaintItem(int index, const TRect& rect, TOwnerDrawState state);
    std::wstring ItemText(int index);

  private:
    void ApplyDefaultFontColor();
    // The closed field as tall as a spin edit.
    void AdjustHeights();
    void ApplyVisualThemes();
    void SetMinVisibleItems();
    void SizeOpenList();
    void HandleFontChanged(TMessage& message);
    void HandleNonClientSize(TMessage& message);
    void HandleNonClientPaint(TMessage& message);

    bool defColorOfFont_ = false;
    bool adjustLBoxWidth_ = true;
    // Set by the library while it moves the open list.
    BYTE droppingDown_ = 0;
};
