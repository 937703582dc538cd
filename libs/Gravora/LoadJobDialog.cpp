/*
 * Shows what an engrave file holds before it is loaded. ConfirmLoadJob builds the dialog in memory
 * with labels, a layer list and two buttons, and passes a LoadJobState to the dialog when it is
 * created. LoadJobProcedure fills the fields once, on WM_INITDIALOG, from that state. The dialog's
 * result tells whether Load was chosen.
 */
#include "libs/Gravora/LoadJobDialog.h"

#include <algorithm>
#include <cwchar>

#include "libs/Gravora/DialogTemplate.h"
#include "libs/Gravora/DialogTexts.h"

namespace lumacarve {

namespace {

enum FieldId : WORD {
    IdFileName = 120,
    IdLayers,
    IdSize,
};

// Lives on ConfirmLoadJob's stack while the modal dialog runs. layers points at the caller's
// vector, which must outlive the dialog.
struct LoadJobState {
    DialogTexts texts;
    std::wstring fileName;
    const std::vector<MachineLayer>* layers;
};

// Every mode other than 0 and 1 gets the Mode2 text.
std::wstring ModeName(const DialogTexts& texts, int32_t mode) {
    switch (mode) {
        case 0: return texts.Get(L"Mode0", L"Engrave");
        case 1: return texts.Get(L"Mode1", L"Cut");
        default: return texts.Get(L"Mode2", L"Mode 2");
    }
}

// Width and height are maxima taken separately over the layers, each in mm as dots times pitch.
// Layers of 100 x 50 and 80 x 70 mm give 100.0 x 70.0 mm, and no layers give 0.0 x 0.0 mm.
std::wstring SizeLine(const DialogTexts& texts, const std::vector<MachineLayer>& layers) {
    double width = 0, height = 0;
    for (const MachineLayer& layer : layers) {
        width = std::max(width, layer.width * layer.pitchXmm);
        height = std::max(height, layer.height * layer.pitchYmm);
    }
    wchar_t size[64];
    std::swprintf(size, 64, L" %.1f x %.1f mm", width, height);
    return texts.Get(L"LoadJobSize", L"Size:") + size;
}

// The state is read only on WM_INITDIALOG, so it is not stored with the window.
INT_PTR CALLBACK LoadJobProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* state = reinterpret_cast<const LoadJobState*>(lParam);
        SetDlgItemTextW(dialog, IdFileName, state->fileName.c_str());
        const std::vector<MachineLayer>& layers = *state->layers;
        for (size_t i = 0; i < layers.size(); ++i)
            SendDlgItemMessageW(
                dialog, IdLayers, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(
                    LayerLine(i, layers[i], ModeName(state->texts, layers[i].mode)).c_str()));
        SetDlgItemTextW(dialog, IdSize, SizeLine(state->texts, layers).c_str());
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// Layers are numbered from 1, and %% writes a literal percent sign. Index 0 in mode 0 at 100 mm/s
// and 50 % power reads "1. Engrave, 100 mm/s, 50.0 %, ...".
std::wstring LayerLine(size_t index, const MachineLayer& layer, const std::wstring& modeName) {
    wchar_t line[160];
    std::swprintf(line, 160, L"%u. %ls, %g mm/s, %.1f %%, %.1f x %.1f mm",
                  static_cast<unsigned>(index + 1), modeName.c_str(), layer.speed, layer.power,
                  layer.width * layer.pitchXmm, layer.height * layer.pitchYmm);
    return line;
}

bool ConfirmLoadJob(HWND owner, const std::wstring& path, const std::vector<MachineLayer>& layers,
                    const wchar_t* languageFile) {
    const DialogTexts texts{languageFile};
    DialogTemplate dialog(texts.Get(L"LoadJobTitle", L"Load engrave file"), 260, 156);
    dialog.AddLabel(texts.Get(L"LoadJobFile", L"Engrave file:"), 8, 8, 244, 10);
    dialog.AddLabel(L"", 8, 19, 244, 10, IdFileName);
    dialog.AddLabel(texts.Get(L"LoadJobLayers", L"Layers of the job:"), 8, 34, 244, 10);
    dialog.AddList(IdLayers, 8, 45, 244, 72);
    dialog.AddLabel(L"", 8, 121, 244, 10, IdSize);
    dialog.AddButton(IDOK, texts.Get(L"LoadJobLoad", L"Load"), 146, 136, 50, 14, true);
    dialog.AddButton(IDCANCEL, texts.Get(L"Cancel", L"Cancel"), 202, 136, 50, 14, false);
    // When the path has no slash or backslash, find_last_of gives npos and npos + 1 wraps to 0, so
    // the whole path is shown.
    LoadJobState state{texts, path.substr(path.find_last_of(L"\\/") + 1), &layers};
    return dialog.Show(owner, LoadJobProcedure, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace lumacarve
