/*
 * Switches a labelled combo between text items and glyph styles. SetStyle refills the list with
 * one blank entry per item of the style, and the library measures and paints each entry from the
 * style and its index. bsNormal keeps the inherited text path.
 */
#include "controls/ORVUnicodeLabelComboBoxEx.h"

#include <cstdlib>

#include "controls/ComboItemFlags.h"
#include "engine/VADEVA32.h"

void TORVUnicodeLabelComboBoxEx::SetStyle(TSelectBoxStyle style) {
    if (style == style_)
        return;
    Items().BeginUpdate();
    Items().Clear();
    style_ = style;
    for (int i = 0; i < SelectBoxItemCount(style); ++i)
        Items().Add(L"");
    Items().EndUpdate();
    // Under bsNormal the list is left empty with nothing selected.
    if (style != bsNormal)
        SetItemIndex(0);
}

void TORVUnicodeLabelComboBoxEx::AdjustListWidth() {
    if (style_ == bsNormal) {
        TORVUnicodeCustomLabelComboBox::AdjustListWidth();
        return;
    }
    if (HandleAllocated())
        PrepareGlyphComboList(Handle(), style_, std::abs(Font().Height()));
}

void TORVUnicodeLabelComboBoxEx::PaintItem(int index, const TRect& rect, TOwnerDrawState state) {
    PaintGlyphComboItem(Canvas().Handle(), Handle(), ItemText(index).c_str(), index, rect.left,
                        rect.top, rect.right, rect.bottom, Brush().Handle(),
                        ItemDrawFlags(state, Enabled(), DefColorOfFont(), style_));
}
