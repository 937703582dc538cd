// Controls that paint themselves with a canvas: TCustomControl (windowed) and TGraphicControl
// (window-less, painted by its parent).
#pragma once

#include "toolkit/WinControl.h"

// A canvas on a control: inside Paint it draws on the paint DC, with the control's font and
// colour set before Paint runs; outside, it borrows the control's window DC (the parent's for a
// window-less control, at the control's origin) until the next paint or FreeHandle, with its
// tools as they were last set. Not meant to be derived from: the DC bookkeeping is whole here.
class TControlCanvas : public TCanvas {
  public:
    explicit TControlCanvas(TControl* control) : control_(control) {}
    ~TControlCanvas() override;
    // Gives back a DC borrowed outside painting.
    void FreeHandle();
    // Sets the paint DC (not owned), or nullptr when painting ends.
    void SetPaintHandle(HDC dc);

  protected:
    void CreateHandle() override;

  private:
    TControl* control_;
    HWND borrowedFrom_ = nullptr;
};

// Descendants override Paint (and may override the TWinControl hooks); they must not
// override PaintWindow, which sets the canvas up around Paint.
class TCustomControl : public TWinControl {
  public:
    explicit TCustomControl(TComponent* owner);
    TControlCanvas& Canvas() { return canvas_; }
    void WndProc(TMessage& message) override;

  protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) final;

  private:
    TControlCanvas canvas_;
};

// Descendants override Paint (and may override WndProc and the TControl hooks); WM_PAINT (from
// the parent, DC in wParam) runs Paint with the canvas on that DC.
class TGraphicControl : public TControl {
  public:
    explicit TGraphicControl(TComponent* owner);
    TControlCanvas& Canvas() { return canvas_; }
    void WndProc(TMessage& message) override;

  protected:
    virtual void Paint() {}

  private:
    TControlCanvas canvas_;
};
