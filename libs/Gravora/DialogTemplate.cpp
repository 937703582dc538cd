/*
 * Builds a DLGTEMPLATE and its DLGITEMTEMPLATE records word by word in one vector. The constructor
 * writes the header, title and font. Each Add call appends one control and counts it. Show writes
 * that count into the header and runs the dialog modally, so all controls must be added before
 * Show.
 */
#include "libs/Gravora/DialogTemplate.h"

#include <cmath>
#include <cwchar>

namespace lumacarve {

namespace {

constexpr WORD ButtonAtom = 0x0080, EditAtom = 0x0081, StaticAtom = 0x0082, ListAtom = 0x0083,
               ComboAtom = 0x0085;

}  // namespace

DialogTemplate::DialogTemplate(const std::wstring& title, short width, short height) {
    const DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);  // extended style
    Word(0);
    Word(0);  // item count, filled in by Show
    // Dialog x and y stay 0; DS_CENTER places the dialog.
    Word(0);
    Word(0);
    Word(static_cast<WORD>(width));
    Word(static_cast<WORD>(height));
    Word(0);  // no menu
    Word(0);  // standard class
    Text(title);
    // DS_SETFONT requires the point size and typeface to follow the title directly.
    Word(8);
    Text(L"MS Shell Dlg");
}

void DialogTemplate::Text(const std::wstring& text) {
    for (wchar_t c : text)
        Word(static_cast<WORD>(c));
    Word(0);
}

void DialogTemplate::Align() {
    // Item records must start on a DWORD boundary, so an odd word count gets one padding word. For
    // example, a label "OK" takes 15 words, so the item after it is padded.
    if (words_.size() % 2)
        Word(0);
}

void DialogTemplate::AddItem(DWORD style, WORD id, WORD classAtom, const std::wstring& text,
                             short x, short y, short w, short h) {
    Align();
    style |= WS_CHILD | WS_VISIBLE;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);
    Word(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(w));
    Word(static_cast<WORD>(h));
    Word(id);
    // 0xFFFF followed by a value names a predefined window class by its atom instead of by a
    // string.
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
    ++count_;
}

void DialogTemplate::AddLabel(const std::wstring& text, short x, short y, short w, short h,
                              WORD id) {
    AddItem(SS_LEFT | SS_NOPREFIX, id, StaticAtom, text, x, y, w, h);
}

void DialogTemplate::AddEdit(WORD id, short x, short y, short w, short h) {
    AddItem(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, id, EditAtom, L"", x, y, w, h);
}

void DialogTemplate::AddCheckBox(WORD id, const std::wstring& text, short x, short y, short w,
                                 short h) {
    AddItem(BS_AUTOCHECKBOX | WS_TABSTOP, id, ButtonAtom, text, x, y, w, h);
}

void DialogTemplate::AddDropDown(WORD id, short x, short y, short w, short h) {
    AddItem(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id, ComboAtom, L"", x, y, w, h);
}

void DialogTemplate::AddList(WORD id, short x, short y, short w, short h) {
    AddItem(LBS_NOSEL | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, id,
            ListAtom, L"", x, y, w, h);
}

void DialogTemplate::AddButton(WORD id, const std::wstring& text, short x, short y, short w,
                               short h, bool isDefault) {
    AddItem((isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, id, ButtonAtom, text, x,
            y, w, h);
}

INT_PTR DialogTemplate::Show(HWND owner, DLGPROC procedure, LPARAM parameter) {
    // Word 4 is the item count, after the two style words and the two extended-style words.
    words_[4] = count_;
    // The template must be DWORD aligned: a vector of WORDs from the heap is.
    return DialogBoxIndirectParamW(GetModuleHandleW(L"Gravora.dll"),
                                   reinterpret_cast<const DLGTEMPLATE*>(words_.data()), owner,
                                   procedure, parameter);
}

double ReadNumber(HWND dialog, int id, double fallback) {
    wchar_t text[64] = L"";
    GetDlgItemTextW(dialog, id, text, 64);
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    // An empty field, text with no leading number, infinity or NaN yields the fallback. Characters
    // after a number are ignored, so "12mm" reads as 12.
    return end != text && std::isfinite(value) ? value : fallback;
}

void WriteNumber(HWND dialog, int id, double value) {
    wchar_t text[64];
    // %g keeps six significant digits: 1234567 is shown as 1.23457e+06 and reads back through
    // ReadNumber as 1234570.
    std::swprintf(text, 64, L"%g", value);
    SetDlgItemTextW(dialog, id, text);
}

}  // namespace lumacarve
