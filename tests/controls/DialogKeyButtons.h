// Stands in for a form's default and cancel buttons: answers Enter and Escape as dialog keys
// and notes which one came.
#pragma once

#include <string>
#include <vector>

#include "toolkit/CustomControl.h"

using DialogKeyLog = std::vector<std::wstring>;

class DialogKeyButtons : public TCustomControl {
  public:
    DialogKeyButtons(TComponent* owner, DialogKeyLog& log) : TCustomControl(owner), log_(log) {}
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_DIALOGKEY &&
            (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) {
            log_.push_back(message.WParam == VK_RETURN ? L"default" : L"cancel");
            message.Result = 1;
            return;
        }
        TCustomControl::WndProc(message);
    }

  private:
    DialogKeyLog& log_;
};
