#include "controls/ORVUnicodeCheckBox.h"

#include "controls/ParentBackground.h"
#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"

namespace {

// CopyBitmapToDC: copy leaving out the key colour, at natural size.
constexpr int kCopyWithoutKeyColor = 3;
constexpr int kNaturalSize = 1;

bool RepaintsAfter(UINT message) {
    switch (message) {
        case BM_SETSTATE:
        case BM_SETCHECK:
        case WM_SETTEXT:
        case WM_KILLFOCUS:
        case CM_ENABLEDCHANGED:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The control's colour is the one left out over the parent's background: it must be the
// parent's, or the library's white box would be left out too.
TORVUnicodeCheckBox::TORVUnicodeCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
    SetParentColor(true);
}

void TORVUnicodeCheckBox::PlaceAt(int left, int top) {
    SetBounds(left, top, Width(), Height());
    Show();
}

void TORVUnicodeCheckBox::CreateParams(TCreateParams& params) {
    TCustomCheckBox::CreateParams(params);
    // The box goes to the right in a right-to-left check box, where the library expects it.
    if (BiDiMode() == bdRightToLeft)
        params.Style |= BS_LEFTTEXT;
}

bool TORVUnicodeCheckBox::ParentWindowExists() const {
    return Parent() && Parent()->HandleAllocated();
}

void TORVUnicodeCheckBox::FitSize() {
    SIZE size{};
    MeasureCheckBox(&size, Font().Handle(), Caption().c_str());
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TORVUnicodeCheckBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
            TCustomCheckBox::WndProc(message);
            FitSize();
            return;
        case CM_BIDIMODECHANGED:
            TCustomCheckBox::WndProc(message);
            RecreateWnd();
            return;
        default:
            break;
    }
    if (VisualThemesEnabled()) {
        TCustomCheckBox::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case WM_PAINT:
            HandlePaint(message);
            break;
        case WM_ERASEBKGND:
            HandleEraseBackground(message);
            break;
        default:
            TCustomCheckBox::WndProc(message);
            // The system button draws some state changes at once in its own look.
            if (RepaintsAfter(message.Msg) && ParentWindowExists())
                Invalidate();
            break;
    }
}

// Painted through an off-screen buffer whose erase lays the parent's background.
void TORVUnicodeCheckBox::HandlePaint(TMessage& message) {
    const bool wasDoubleBuffered = DoubleBuffered();
    TFinally restore([&] { SetDoubleBuffered(wasDoubleBuffered); });
    SetDoubleBuffered(true);
    TCustomPaintScope customPaint(*this);
    TCustomCheckBox::WndProc(message);
}

void TORVUnicodeCheckBox::HandleEraseBackground(TMessage& message) {
    if (DoubleBuffered() && message.WParam != static_cast<WPARAM>(message.LParam)) {
        TCustomCheckBox::WndProc(message);
        return;
    }
    PaintParentBackground(*this, reinterpret_cast<HDC>(message.WParam));
    message.Result = 1;
}

// The system draws the check box into a bitmap in the control's colour; the library replaces its
// box, and everything still in the control's colour is left out when it is copied over the
// parent's background.
void TORVUnicodeCheckBox::PaintWindow(HDC dc) {
    if (!ParentWindowExists()) {
        TCustomCheckBox::PaintWindow(dc);
        return;
    }
    int width = Width();
    int height = Height();
    COLORREF color = ColorToRGB(Color());
    lumacarve::UniqueMemoryDC memory(CreateCompatibleDC(dc));
    lumacarve::UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap)
        return;
    {
        lumacarve::SelectedObject selected(memory.Get(), bitmap.Get());
        TCustomCheckBox::PaintWindow(memory.Get());
        PaintCheckMarkBox(memory.Get(), color, width, height, Enabled(), GetCapture() == Handle(),
                          BiDiMode() == bdRightToLeft);
    }
    CopyBitmapToDC(dc, bitmap.Get(), 0, 0, width, height, kCopyWithoutKeyColor, kNaturalSize,
                   color);
}
