// Dialogs built in memory: a template of labelled fields and OK/Cancel, laid out in
// dialog units, so that the texts can come from the language pack.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lumacarve {

class DialogTemplate {
public:
    DialogTemplate(const std::wstring& title, short width, short height);
    // A label whose text the dialog sets itself gets an id.
    void AddLabel(const std::wstring& text, short x, short y, short w, short h,
                  WORD id = 0xFFFF);
    void AddEdit(WORD id, short x, short y, short w, short h);
    void AddCheckBox(WORD id, const std::wstring& text, short x, short y, short w, short h);
    void AddDropDown(WORD id, short x, short y, short w, short h);
    // A list to read, not to choose from.
    void AddList(WORD id, short x, short y, short w, short h);
    void AddButton(WORD id, const std::wstring& text, short x, short y, short w, short h,
                   bool isDefault);
    // Modal over owner; the result of EndDialog, or -1 when the dialog cannot be made.
    INT_PTR Show(HWND owner, DLGPROC procedure, LPARAM parameter);

private:
    void AddItem(DWORD style, WORD id, WORD classAtom, const std::wstring& text, short x, short y,
                 short w, short h);
    void Align();
    void Word(WORD value) { words_.push_back(value); }
    void Text(const std::wstring& text);

    std::vector<WORD> words_;
    WORD count_ = 0;
};

// Small helpers for the dialog procedures.
double ReadNumber(HWND dialog, int id, double fallback);
void WriteNumber(HWND dialog, int id, double value);

}  // namespace lumacarve
