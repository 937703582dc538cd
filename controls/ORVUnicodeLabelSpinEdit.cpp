/*
 * Pairs a spin edit with a caption label that it creates and owns. The label follows the field's
 * parent, bounds, visibility, enabled state and bidi mode. It sits either above the field or to
 * its left, in a column of labelWidth_ plus labelSpacing_. Every change to the field's placement
 * or to these settings ends in PlaceLabel. The free notification clears spinEditLabel_, so later
 * calls skip a freed label.
 */
#include "controls/ORVUnicodeLabelSpinEdit.h"

#include <versionhelpers.h>

#include "controls/VisualThemes.h"

TORVUnicodeLabelSpinEdit::TORVUnicodeLabelSpinEdit(TComponent* owner) : TORVUnicodeSpinEdit(owner) {
    spinEditLabel_ = Create<TORVUnicodeBoundLabel>(this);
    spinEditLabel_->SetSubComponent(true);
    // The label reports its own size changes, so a new caption or font places it again.
    spinEditLabel_->OnAdjustBounds = [this](TComponent*) { LabelAdjusted(); };
    // Notification can then null spinEditLabel_ if the label is freed first.
    spinEditLabel_->FreeNotification(this);
}

void TORVUnicodeLabelSpinEdit::SetLabelCaption(const std::wstring& text) {
    if (spinEditLabel_)
        spinEditLabel_->SetCaption(text);
}

int TORVUnicodeLabelSpinEdit::LabelExtent(int mode) const {
    // A missing label, or one with an empty caption, takes no room in any mode.
    if (!spinEditLabel_ || spinEditLabel_->Caption().empty())
        return 0;
    switch (mode) {
        case 0:
            return spinEditLabel_->Width();
        case 1:
            // A positive labelWidth_ fixes the column whatever the caption's width: a width of 60
            // and a spacing of 4 give 64.
            return (labelWidth_ > 0 ? labelWidth_ : spinEditLabel_->Width()) + labelSpacing_;
        case 2:
            return spinEditLabel_->Left();
        default:
            return 0;
    }
}

void TORVUnicodeLabelSpinEdit::SetBoundsWithLabel(int left, int top, int width) {
    if (labelAbove_) {
        int captionHeight = spinEditLabel_ ? spinEditLabel_->Height() : 0;
        SetBounds(left, top + captionHeight + labelSpacing_, width, Height());
    } else {
        // The given box holds both label and field: left 10, width 200 and an extent of 64 put the
        // field at 74 with width 136.
        int extent = LabelExtent(1);
        SetBounds(left + extent, top, width - extent, Height());
    }
    SetVisible(true);
}

void TORVUnicodeLabelSpinEdit::SetLabelSpacing(int value) {
    if (value == labelSpacing_)
        return;
    labelSpacing_ = value;
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::SetLabelWidth(int value) {
    if (value == labelWidth_)
        return;
    labelWidth_ = value;
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::SetLabelAbove(bool on) {
    if (on == labelAbove_)
        return;
    labelAbove_ = on;
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::SetLabelFontColor(TColor color) {
    if (spinEditLabel_)
        spinEditLabel_->Font().SetColor(color);
}

void TORVUnicodeLabelSpinEdit::PlaceLabel() {
    // The label is placed only when both share a parent, so their coordinates agree; SetParent
    // moves the label first.
    if (!spinEditLabel_ || spinEditLabel_->Parent() != Parent())
        return;
    TORVUnicodeBoundLabel* caption = spinEditLabel_;
    if (labelAbove_) {
        caption->SetBounds(Left(), Top() - caption->Height() - labelSpacing_, caption->Width(),
                           caption->Height());
        return;
    }
    // The label is centred vertically, rounding up: a 23-pixel field and a 15-pixel caption give
    // (23 - 15 + 1) / 2 = 4.
    caption->SetBounds(Left() - LabelExtent(1), Top() + (Height() - caption->Height() + 1) / 2,
                       caption->Width(), caption->Height());
}

void TORVUnicodeLabelSpinEdit::LabelAdjusted() {
    // Themed systems from version 6 on draw the caption close enough above the field.
    if (labelAbove_ && IsWindowsVistaOrGreater() && VisualThemesEnabled())
        labelSpacing_ = 0;
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::SetParent(TWinControl* parent) {
    TORVUnicodeSpinEdit::SetParent(parent);
    if (spinEditLabel_)
        spinEditLabel_->SetParent(parent);
    // This runs after both parents are set, so the parent check in PlaceLabel can pass.
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::SetBounds(int left, int top, int width, int height) {
    TORVUnicodeSpinEdit::SetBounds(left, top, width, height);
    // Every move or resize of the field takes the label along.
    PlaceLabel();
}

void TORVUnicodeLabelSpinEdit::WndProc(TMessage& message) {
    // The field handles the message first, so Visible(), Enabled() and BiDiMode() already hold
    // their new values.
    TORVUnicodeSpinEdit::WndProc(message);
    if (!spinEditLabel_)
        return;
    switch (message.Msg) {
        case CM_VISIBLECHANGED:
            spinEditLabel_->SetVisible(Visible());
            break;
        case CM_ENABLEDCHANGED:
            spinEditLabel_->SetEnabled(Enabled());
            break;
        case CM_BIDIMODECHANGED:
            spinEditLabel_->SetBiDiMode(BiDiMode());
            break;
        default:
            break;
    }
}

void TORVUnicodeLabelSpinEdit::Notification(TComponent* component, TOperation operation) {
    TORVUnicodeSpinEdit::Notification(component, operation);
    if (operation == opRemove && component == spinEditLabel_)
        spinEditLabel_ = nullptr;
}
