// The main window's check box: sized to its caption by the control library and, without
// visual themes, painted transparently over the parent with the library's box.
#pragma once

#include "toolkit/StdCtrls.h"

class TORVUnicodeCheckBox : public TCustomCheckBox {
  public:
    explicit TORVUnicodeCheckBox(TComponent* owner);

    // Bounds (left, top, current width, current height), then shown.
    void PlaceAt(int left, int top);

    void WndProc(TMessage& message) override;

  protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;

  private:
    void FitSize();
    bool ParentWindowExists() const;
    void HandlePaint(TMessage& message);
    void HandleEraseBackground(TMessage& message);
};
