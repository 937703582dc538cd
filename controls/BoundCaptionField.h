// A field that owns its caption: the caption stays beside (or above) the field on the same
// parent, follows its moves and shares its visibility, enabled state and reading order. The
// layout lines captions up by asking each field for its caption's width and then giving all
// of them one common LabelWidth.
#pragma once

#include <windows.h>

#include <versionhelpers.h>

#include <string>

#include "controls/ORVUnicodeBoundLabel.h"
#include "controls/VisualThemes.h"

template <typename Field>
class TBoundCaptionField : public Field {
  public:
    explicit TBoundCaptionField(TComponent* owner) : Field(owner) {
        caption_ = Create<TORVUnicodeBoundLabel>(this);
        caption_->SetSubComponent(true);
        caption_->OnAdjustBounds = [this](TComponent*) { LabelAdjusted(); };
        caption_->FreeNotification(this);
    }

    void SetLabelCaption(const std::wstring& text) {
        if (caption_)
            caption_->SetCaption(text);
    }

    // 0: the caption's width; 1: the room it takes left of the field (LabelWidth when above 0,
    // else its width, plus LabelSpacing); 2: its Left. 0 for an empty caption.
    int LabelExtent(int mode) const {
        if (!caption_ || caption_->Caption().empty())
            return 0;
        switch (mode) {
            case 0:
                return caption_->Width();
            case 1:
                return (labelWidth_ > 0 ? labelWidth_ : caption_->Width()) + labelSpacing_;
            case 2:
                return caption_->Left();
            default:
                return 0;
        }
    }

    // Places caption and field in the strip at (left, top), width wide, and shows the field.
    void SetBoundsWithLabel(int left, int top, int width) {
        if (labelAbove_) {
            const int captionHeight = caption_ ? caption_->Height() : 0;
            this->SetBounds(left, top + captionHeight + labelSpacing_, width, this->Height());
        } else {
            const int extent = LabelExtent(1);
            this->SetBounds(left + extent, top, width - extent, this->Height());
        }
        this->SetVisible(true);
    }

    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int value) { StoreAndPlace(labelSpacing_, value); }
    int LabelWidth() const { return labelWidth_; }
    void SetLabelWidth(int value) { StoreAndPlace(labelWidth_, value); }
    bool LabelAbove() const { return labelAbove_; }
    void SetLabelAbove(bool on) { StoreAndPlace(labelAbove_, on); }

    void SetParent(TWinControl* parent) override {
        Field::SetParent(parent);
        if (caption_)
            caption_->SetParent(parent);
        PlaceLabel();
    }

    void SetBounds(int left, int top, int width, int height) override {
        Field::SetBounds(left, top, width, height);
        PlaceLabel();
    }

    void WndProc(TMessage& message) override {
        Field::WndProc(message);
        if (!caption_)
            return;
        switch (message.Msg) {
            case CM_VISIBLECHANGED:
                caption_->SetVisible(this->Visible());
                break;
            case CM_ENABLEDCHANGED:
                caption_->SetEnabled(this->Enabled());
                break;
            case CM_BIDIMODECHANGED:
                caption_->SetBiDiMode(this->BiDiMode());
                break;
            default:
                break;
        }
    }

  protected:
    // The caption, or nullptr once it was freed.
    TORVUnicodeBoundLabel* BoundLabel() const { return caption_; }

    void Notification(TComponent* component, TOperation operation) override {
        Field::Notification(component, operation);
        if (operation == opRemove && component == caption_)
            caption_ = nullptr;
    }

  private:
    template <typename Value>
    void StoreAndPlace(Value& field, Value value) {
        if (value == field)
            return;
        field = value;
        PlaceLabel();
    }

    // Only a caption on the field's own parent is moved.
    void PlaceLabel() {
        if (!caption_ || caption_->Parent() != this->Parent())
            return;
        const int width = caption_->Width();
        const int height = caption_->Height();
        if (labelAbove_)
            caption_->SetBounds(this->Left(), this->Top() - height - labelSpacing_, width, height);
        else
            caption_->SetBounds(this->Left() - LabelExtent(1),
                                this->Top() + (this->Height() - height + 1) / 2, width, height);
    }

    void LabelAdjusted() {
        // Themed systems from version 6 on draw the caption close enough above the field.
        if (labelAbove_ && IsWindowsVistaOrGreater() && VisualThemesEnabled())
            labelSpacing_ = 0;
        PlaceLabel();
    }

    int labelSpacing_ = 3;
    bool labelAbove_ = false;
    int labelWidth_ = 0;
    TORVUnicodeBoundLabel* caption_ = nullptr;
};
