// Message boxes that carry the application's title and belong to the main form.
#include "app/dllDeclare.h"

#include "toolkit/Application.h"
#include "toolkit/Forms.h"

namespace {

// The owner is the main form only once it exists and has a window handle; before that the box has
// no owner. The caption is always the application's title, and MessageBoxW's result, the button
// pressed, is passed straight back.
int ShowAppBox(const std::wstring& text, UINT style) {
    TCustomForm* mainForm = Application->MainForm();
    const HWND owner = mainForm && mainForm->HandleAllocated() ? mainForm->Handle() : nullptr;
    return MessageBoxW(owner, text.c_str(), Application->Title().c_str(), style);
}

}  // namespace

int AskYesNo(const std::wstring& text) {
    return ShowAppBox(text, MB_ICONWARNING | MB_YESNO);
}

int AskYesNoCancel(const std::wstring& text) {
    return ShowAppBox(text, MB_ICONQUESTION | MB_YESNOCANCEL);
}

int Warn(const std::wstring& text) {
    return ShowAppBox(text, MB_ICONWARNING | MB_OK);
}

int ShowError(const std::wstring& text) {
    return ShowAppBox(text, MB_ICONERROR | MB_OK);
}
