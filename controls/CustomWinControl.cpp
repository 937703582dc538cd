/*
 * Answers WM_ERASEBKGND with 1 and passes every other message to TCustomControl.
 */
#include "controls/CustomWinControl.h"

void TCustomWinControl::WndProc(TMessage& message) {
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomControl::WndProc(message);
}
