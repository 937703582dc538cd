#include "controls/ORVUnicodeTileLabel.h"

#include "engine/VADEVA32.h"

namespace {

// The height of a title without text.
constexpr int kEmptyTitleHeight = 13;

}  // namespace

TORVUnicodeTileLabel::TORVUnicodeTileLabel(TComponent* owner) : TControl(owner) {
    SetControlStyle({csClickEvents, csSetCaption});
    // The toolkit hands a parent's font on only when it differs, so a new title might never
    // hear of a font change: it starts in the title colour, still following its parent's font.
    Font().SetColor(kPinnedTitleFontColor);
    SetParentFont(true);
}

void TORVUnicodeTileLabel::PlaceAt(int left, int top, int width) {
    SetBounds(left, top, width, Height());
    Show();
}

int TORVUnicodeTileLabel::AnchorPoint(int kind) const {
    switch (kind) {
        case 0:
            return Left() + Width();
        case 1:
            return Top() + Height();
        case 2:
            return Height() / 2 + 2;
        default:
            return Left() + Height() / 2 + 2;
    }
}

void TORVUnicodeTileLabel::Loaded() {
    TControl::Loaded();
    FitHeight();
}

void TORVUnicodeTileLabel::FitHeight() {
    int height = kEmptyTitleHeight;
    std::wstring caption = Caption();
    if (!caption.empty()) {
        SIZE extent{};
        TextExtentOf(&extent, Font().Handle(), caption.c_str());
        height = extent.cy;
    }
    int previous = Height();
    SetBounds(Left(), Top(), Width(), height);
    if (height == previous)
        Invalidate();
}

void TORVUnicodeTileLabel::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            if (message.WParam) {
                std::wstring caption = Caption();
                PaintTitleLabel(reinterpret_cast<HDC>(message.WParam), Font().Handle(),
                                ColorToRGB(Font().Color()), Width(), Height(), caption.c_str());
            }
            break;
        case CM_HITTEST:
            // Without a click handler the mouse goes through to the parent.
            if (OnClick)
                TControl::WndProc(message);
            break;
        case CM_TEXTCHANGED:
            TControl::WndProc(message);
            FitHeight();
            break;
        case CM_FONTCHANGED:
            HandleFontChanged(message);
            break;
        default:
            TControl::WndProc(message);
            break;
    }
}

// Every font change refits the height, also one that keeps the title colour (a new size).
void TORVUnicodeTileLabel::HandleFontChanged(TMessage& message) {
    TControl::WndProc(message);
    if (ComponentState().Contains(csLoading))
        return;
    if (Font().Color() != kPinnedTitleFontColor && titleFontColorPinned_)
        Font().SetColor(kPinnedTitleFontColor);
    FitHeight();
}
