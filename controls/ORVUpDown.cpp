#include "controls/ORVUpDown.h"

#include <commctrl.h>

#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"

TORVUpDown::TORVUpDown(TComponent* owner) : TCustomUpDown(owner) {
    SetRange(-1, 1);
    SetPosition(0);
    SetColor(clBtnFace);
}

TORVUpDown::~TORVUpDown() {
    OnClick = nullptr;
}

void TORVUpDown::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CN_HSCROLL:
        case CN_VSCROLL:
            HandleScroll(message);
            break;
        case WM_PAINT:
            HandlePaint(message);
            break;
        case WM_SIZE:
            HandleSize(message);
            break;
        default:
            TCustomUpDown::WndProc(message);
            break;
    }
}

void TORVUpDown::HandleScroll(TMessage& message) {
    if (LOWORD(message.WParam) != SB_THUMBPOSITION || changing_)
        return;
    changing_ = true;
    TFinally done([this] { changing_ = false; });
    int position = static_cast<short>(HIWORD(message.WParam));
    if (position > 0)
        Click(btNext);
    else if (position < 0)
        Click(btPrev);
    // Back to the middle of the range -1 to 1, so that the next press steps again.
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETPOS, position, 0);
}

void TORVUpDown::HandlePaint(TMessage& message) {
    if (VisualThemesEnabled()) {
        TCustomUpDown::WndProc(message);
        return;
    }
    TCustomPaintScope customPaint(*this);
    TCustomUpDown::WndProc(message);
}

void TORVUpDown::PaintWindow(HDC dc) {
    if (HandleAllocated())
        PaintFlatArrows(Handle(), dc, Orientation() == udHorizontal);
}

void TORVUpDown::HandleSize(TMessage& message) {
    TCustomUpDown::WndProc(message);
    // The bounds stored are still the old ones while the window is being sized: size the
    // window itself, keeping its new place and height.
    int width = ArrowColumnWidth();
    if (LOWORD(message.LParam) != width)
        SetWindowPos(Handle(), nullptr, 0, 0, width, HIWORD(message.LParam),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
