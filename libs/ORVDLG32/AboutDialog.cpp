// The "about" dialog.
#include "engine/ORVDLG32.h"

#include <string>

#include "libs/ORVDLG32/DialogResources.h"
#include "libs/ORVDLG32/DialogTexts.h"
#include "libs/ORVDLG32/ModuleInstance.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::dialogs::Text;

// The version number follows the translated word "Version" after one blank, e.g. "Version 1.0".
constexpr wchar_t kVersion[] = L"1.0";

// Lives on ShowAboutDialog's stack for the whole modal DialogBoxParamW call. The name control uses
// nameFont without owning it, and the font is released only when the arguments go out of scope
// after the dialog has closed.
struct AboutArguments {
    std::wstring text;
    std::wstring caption;
    std::wstring languageFile;
    lumacarve::UniqueFont nameFont;
};

void Initialise(HWND dialog, AboutArguments& arguments) {
    const wchar_t* file = arguments.languageFile.c_str();
    // An empty caption means the translated default title.
    const std::wstring title = arguments.caption.empty()
                                   ? Text(file, L"AboutTitle", L"About Lumacarve")
                                   : arguments.caption;
    SetWindowTextW(dialog, title.c_str());
    SetDlgItemTextW(dialog, IDC_ABOUT_NAME, lumacarve::dialogs::kProgramName);
    SetDlgItemTextW(dialog, IDC_ABOUT_TAGLINE,
                    Text(file, L"SplashTagline", L"Laser engraving and cutting").c_str());
    const std::wstring version = Text(file, L"AboutVersion", L"Version") + L" " + kVersion;
    SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, version.c_str());
    SetDlgItemTextW(dialog, IDC_ABOUT_TEXT, arguments.text.c_str());
    SetDlgItemTextW(dialog, IDOK, Text(file, L"ButtonOK", L"OK").c_str());
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    // Doubles the dialog's own font height, keeping its sign, e.g. -12 becomes -24.
    font.lfHeight = font.lfHeight * 2;
    font.lfWeight = FW_SEMIBOLD;
    arguments.nameFont.Reset(CreateFontIndirectW(&font));
    SendDlgItemMessageW(dialog, IDC_ABOUT_NAME, WM_SETFONT,
                        reinterpret_cast<WPARAM>(arguments.nameFont.Get()), FALSE);
}

// WM_INITDIALOG brings the pointer given to DialogBoxParamW. OK and Cancel (Escape or the close
// box) both end the dialog with their own identifier as its result.
INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog, *reinterpret_cast<AboutArguments*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace

void __stdcall ShowAboutDialog(HWND owner,
                               const wchar_t* text,
                               const wchar_t* caption,
                               const wchar_t* languageFile) {
    try {
        // Null pointers become empty strings, so no std::wstring is built from null. An empty
        // caption later selects the default title, and no exception leaves the exported function.
        AboutArguments arguments{
            text ? text : L"", caption ? caption : L"", languageFile ? languageFile : L"", {}};
        DialogBoxParamW(lumacarve::dialogs::ModuleInstance(), MAKEINTRESOURCEW(IDD_ABOUT), owner,
                        AboutProcedure, reinterpret_cast<LPARAM>(&arguments));
    } catch (...) {
    }
}
