/*
 * Manages the device contexts behind self-painting controls. A TControlCanvas holds either a paint
 * DC handed in through SetPaintHandle, which it never releases, or a DC it borrowed itself in
 * CreateHandle, which FreeHandle returns with ReleaseDC. TCustomControl sets csCustomPaint around
 * WM_PAINT so the windowed paint path reaches PaintWindow. PaintWindow and
 * TGraphicControl::WndProc both point the canvas at the paint DC, run Paint, and clear the canvas
 * even if Paint throws.
 */
#include "toolkit/CustomControl.h"

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::FreeHandle() {
    // borrowedFrom_ is set only by CreateHandle, so a paint DC given through SetPaintHandle is
    // left for its owner to release.
    if (!borrowedFrom_)
        return;
    HDC dc = Handle();
    SetHandle(nullptr);
    ReleaseDC(borrowedFrom_, dc);
    borrowedFrom_ = nullptr;
}

void TControlCanvas::SetPaintHandle(HDC dc) {
    // Returning a borrowed DC first keeps it from leaking when painting starts while one is still
    // held.
    FreeHandle();
    SetHandle(dc);
    if (dc) {
        Font().Assign(control_->Font());
        Brush().SetColor(control_->Color());
    }
}

void TControlCanvas::CreateHandle() {
    auto* windowed = dynamic_cast<TWinControl*>(control_);
    TWinControl* owner = windowed ? windowed : control_->Parent();
    if (!owner)
        return;
    HWND window = owner->Handle();
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc)
        return;
    // A window-less control draws through its parent's DC; moving the viewport origin to its
    // Left/Top makes (0,0) its corner, e.g. a control at (10, 20) draws its point (5, 5) at the
    // parent's (15, 25).
    if (!windowed)
        SetViewportOrgEx(dc, control_->Left(), control_->Top(), nullptr);
    borrowedFrom_ = window;
    // The tools stay as they are: the caller may have set them just before drawing.
    SetHandle(dc);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(this) {
    SetControlStyle(
        {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csAcceptsControls});
}

void TCustomControl::WndProc(TMessage& message) {
    if (message.Msg != WM_PAINT) {
        TWinControl::WndProc(message);
        return;
    }
    TControlState state = ControlState();
    state.Include(csCustomPaint);
    SetControlState(state);
    // TFinally clears the flag even when painting throws, so the control does not stay in
    // custom-paint state.
    TFinally restore([this] {
        TControlState after = ControlState();
        after.Exclude(csCustomPaint);
        SetControlState(after);
    });
    TWinControl::WndProc(message);
}

void TCustomControl::PaintWindow(HDC dc) {
    canvas_.SetPaintHandle(dc);
    TFinally release([this] { canvas_.SetPaintHandle(nullptr); });
    Paint();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(this) {}

void TGraphicControl::WndProc(TMessage& message) {
    // A WM_PAINT without a DC in wParam has nothing to draw on and goes to the inherited handler.
    if (message.Msg != WM_PAINT || message.WParam == 0) {
        TControl::WndProc(message);
        return;
    }
    canvas_.SetPaintHandle(reinterpret_cast<HDC>(message.WParam));
    TFinally release([this] { canvas_.SetPaintHandle(nullptr); });
    Paint();
}
