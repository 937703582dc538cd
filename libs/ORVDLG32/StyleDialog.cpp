// The style dialog: the theme colour from the palette or a custom colour.
#include "engine/ORVDLG32.h"

#include <commdlg.h>

#include <string>

#include "libs/ORVDLG32/DialogResources.h"
#include "libs/ORVDLG32/DialogTexts.h"
#include "libs/ORVDLG32/ModuleInstance.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::dialogs::Text;

constexpr COLORREF kPalette[STYLE_SWATCH_COUNT] = {
    RGB(0x1E, 0x6F, 0xC8), RGB(0x00, 0x8C, 0x8C), RGB(0x2E, 0x8B, 0x3E), RGB(0xC8, 0x7A, 0x00),
    RGB(0xC8, 0x3C, 0x28), RGB(0xB0, 0x30, 0x80), RGB(0x6A, 0x4C, 0xB8), RGB(0x50, 0x5A, 0x66)};

// Lives on ShowStyleDialog's stack during the modal dialog, and the procedure reaches it through
// DWLP_USER. The 16 customColours serve ChooseColorW's custom row for this dialog only.
struct StyleState {
    COLORREF chosen;
    std::wstring languageFile;
    COLORREF customColours[16];
};

// The content colour is a light tint of the theme colour; the menu icons take the theme
// colour itself.
COLORREF Tint(COLORREF colour) {
    // Moves each channel 85% of the way toward 255 with integer division, e.g. 0x1E (30) becomes
    // 30 + 225 * 85 / 100 = 221.
    const auto mix = [](int channel) { return channel + (255 - channel) * 85 / 100; };
    return RGB(mix(GetRValue(colour)), mix(GetGValue(colour)), mix(GetBValue(colour)));
}

// A selected or focused swatch gets a one-pixel frame in the window-text colour. The colour itself
// fills the area inset by 3 pixels, leaving a button-face border.
void PaintSwatch(const DRAWITEMSTRUCT& item, COLORREF colour, bool selected) {
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (selected || (item.itemState & ODS_FOCUS)) {
        lumacarve::UniqueBrush frame(CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT)));
        FrameRect(item.hDC, &area, frame.Get());
    }
    InflateRect(&area, -3, -3);
    lumacarve::UniqueBrush fill(CreateSolidBrush(colour));
    FillRect(item.hDC, &area, fill.Get());
}

void Initialise(HWND dialog, StyleState& state) {
    const wchar_t* file = state.languageFile.c_str();
    SetWindowTextW(dialog, Text(file, L"StyleTitle", L"Style").c_str());
    SetDlgItemTextW(dialog, IDC_STYLE_PROMPT,
                    Text(file, L"StylePrompt", L"Choose the colour of the interface:").c_str());
    SetDlgItemTextW(dialog, IDC_STYLE_CUSTOM,
                    Text(file, L"StyleCustom", L"Custom colour...").c_str());
    SetDlgItemTextW(dialog, IDOK, Text(file, L"ButtonOK", L"OK").c_str());
    SetDlgItemTextW(dialog, IDCANCEL, Text(file, L"ButtonCancel", L"Cancel").c_str());
}

void Choose(HWND dialog, StyleState& state, COLORREF colour) {
    // Masked to the low 24 bits so it compares equal to palette entries. Invalidating the dialog
    // repaints the preview and moves the selection frame.
    state.chosen = colour & 0xFFFFFF;
    InvalidateRect(dialog, nullptr, FALSE);
}

void ChooseCustom(HWND dialog, StyleState& state) {
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.rgbResult = state.chosen;
    choice.lpCustColors = state.customColours;
    // CC_RGBINIT opens the colour dialog at the current choice. A cancelled colour dialog leaves
    // the choice unchanged.
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (ChooseColorW(&choice))
        Choose(dialog, state, choice.rgbResult);
}

INT_PTR CALLBACK StyleProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state pointer is stored before any other use. Messages arriving earlier find none and
    // return FALSE.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Initialise(dialog, *reinterpret_cast<StyleState*>(lParam));
        return TRUE;
    }
    auto* state = reinterpret_cast<StyleState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!state)
        return FALSE;
    switch (message) {
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The swatch index comes from the control identifier: 213 gives 3, which means
            // kPalette[3].
            const int swatch = static_cast<int>(item.CtlID) - IDC_STYLE_SWATCH_FIRST;
            if (item.CtlID == IDC_STYLE_PREVIEW)
                PaintSwatch(item, state->chosen, false);
            else if (swatch >= 0 && swatch < STYLE_SWATCH_COUNT)
                PaintSwatch(item, kPalette[swatch], kPalette[swatch] == state->chosen);
            // Every owner-drawn item counts as handled.
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= IDC_STYLE_SWATCH_FIRST && id < IDC_STYLE_SWATCH_FIRST + STYLE_SWATCH_COUNT)
                Choose(dialog, *state, kPalette[id - IDC_STYLE_SWATCH_FIRST]);
            else if (id == IDC_STYLE_CUSTOM)
                ChooseCustom(dialog, *state);
            else if (id == IDOK || id == IDCANCEL)
                EndDialog(dialog, id);
            // Every command reports handled, whether or not it matched.
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

// colours must hold at least three entries. Entry 0 supplies the starting colour, and only OK
// writes the chosen colour, its tint and the chosen colour again.
BOOL __stdcall ShowStyleDialog(HWND owner, int, COLORREF* colours, const wchar_t* languageFile) {
    if (!colours)
        return FALSE;
    try {
        // Custom slots start white.
        StyleState state{colours[0] & 0xFFFFFF, languageFile ? languageFile : L"", {}};
        for (COLORREF& custom : state.customColours)
            custom = RGB(255, 255, 255);
        const INT_PTR result =
            DialogBoxParamW(lumacarve::dialogs::ModuleInstance(), MAKEINTRESOURCEW(IDD_STYLE),
                            owner, StyleProcedure, reinterpret_cast<LPARAM>(&state));
        // Cancel or a failed dialog returns FALSE and leaves colours untouched.
        if (result != IDOK)
            return FALSE;
        colours[0] = state.chosen;
        colours[1] = Tint(state.chosen);
        colours[2] = state.chosen;
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
