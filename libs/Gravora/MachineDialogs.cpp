// The machine's own dialogs: machine settings and the rotary attachment. Texts from the
// "Gravora" section of the language pack the caller passes, English built in.
#include <algorithm>
#include <cwchar>

#include "engine/Gravora.h"
#include "libs/Gravora/DialogTemplate.h"
#include "libs/Gravora/DialogTexts.h"
#include "libs/Gravora/Engine.h"

using namespace lumacarve;

namespace {

// Control ids for both dialogs; IdObjectDiameter and IdAxisDiameter belong to the rotary dialog.
enum FieldId : WORD {
    IdBedWidth = 101,
    IdBedHeight,
    IdMachineStep,
    IdOriginCorner,
    IdHomeSwitches,
    IdSpeedUp,
    IdOutputFolder,
    IdObjectDiameter,
    IdAxisDiameter,
};

// Points at the copy that ShowMachineSettings edits, never at the live settings block.
struct MachineDialogState {
    DialogTexts texts;
    SettingsBlock* block;
};

// The state pointer is stored in DWLP_USER on WM_INITDIALOG. Messages that arrive before that find
// it null, so OK is handled only once the state is set.
INT_PTR CALLBACK MachineProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<MachineDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<MachineDialogState*>(lParam);
        const SettingsBlock& b = *state->block;
        WriteNumber(dialog, IdBedWidth, b.bedMm[0]);
        WriteNumber(dialog, IdBedHeight, b.bedMm[1]);
        // The edit shows machineStep divided by 1000, and OK multiplies back, so typing 2.5 stores
        // 2500.
        WriteNumber(dialog, IdMachineStep, b.machineStep / 1000);
        WriteNumber(dialog, IdSpeedUp, b.speedUp);
        SetDlgItemTextW(dialog, IdOutputFolder, b.outputFolder);
        CheckDlgButton(dialog, IdHomeSwitches, b.homeSwitches ? BST_CHECKED : BST_UNCHECKED);
        const wchar_t* corners[4][2] = {{L"CornerTopLeft", L"Top left"},
                                        {L"CornerTopRight", L"Top right"},
                                        {L"CornerBottomLeft", L"Bottom left"},
                                        {L"CornerBottomRight", L"Bottom right"}};
        for (const auto& corner : corners)
            SendDlgItemMessageW(dialog, IdOriginCorner, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(
                                    state->texts.Get(corner[0], corner[1]).c_str()));
        // originCorner is an index from 0 to 3, in the order the corners were added above.
        SendDlgItemMessageW(dialog, IdOriginCorner, CB_SETCURSEL, b.originCorner, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && state) {
        SettingsBlock& b = *state->block;
        // Each value is clamped to its range whatever was typed, so a bed width of 0 becomes 1 mm.
        b.bedMm[0] = std::clamp(ReadNumber(dialog, IdBedWidth, b.bedMm[0]), 1.0, 10000.0);
        b.bedMm[1] = std::clamp(ReadNumber(dialog, IdBedHeight, b.bedMm[1]), 1.0, 10000.0);
        // Clamped to 0.1 to 1000 on the shown scale, so the stored step lies between 100 and
        // 1,000,000.
        b.machineStep =
            std::clamp(ReadNumber(dialog, IdMachineStep, b.machineStep / 1000), 0.1, 1000.0) *
            1000;
        b.speedUp = std::clamp(ReadNumber(dialog, IdSpeedUp, b.speedUp), 0.01, 1e9);
        const LRESULT corner = SendDlgItemMessageW(dialog, IdOriginCorner, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, and the old corner then stays.
        if (corner >= 0 && corner <= 3)
            b.originCorner = static_cast<uint8_t>(corner);
        b.homeSwitches = IsDlgButtonChecked(dialog, IdHomeSwitches) == BST_CHECKED;
        // Reads at most 260 characters, terminator included, into the fixed field.
        GetDlgItemTextW(dialog, IdOutputFolder, b.outputFolder, 260);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    // Cancel needs no state, and nothing is written to the copy.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

struct RotaryDialogState {
    SettingsBlock* block;
};

// Same pattern as MachineProcedure, for the two rotary diameters, each clamped to 1 to 1000 mm on
// OK.
INT_PTR CALLBACK RotaryProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<RotaryDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<RotaryDialogState*>(lParam);
        WriteNumber(dialog, IdObjectDiameter, state->block->rotaryDiametersMm[0]);
        WriteNumber(dialog, IdAxisDiameter, state->block->rotaryDiametersMm[1]);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && state) {
        double* d = state->block->rotaryDiametersMm;
        d[0] = std::clamp(ReadNumber(dialog, IdObjectDiameter, d[0]), 1.0, 1000.0);
        d[1] = std::clamp(ReadNumber(dialog, IdAxisDiameter, d[1]), 1.0, 1000.0);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// OK and Cancel are aligned to the right: Cancel ends at 216, which leaves an 8-unit margin in a
// dialog 224 units wide.
void AddButtons(DialogTemplate& dialog, const DialogTexts& texts, short y) {
    dialog.AddButton(IDOK, texts.Get(L"OK", L"OK"), 110, y, 50, 14, true);
    dialog.AddButton(IDCANCEL, texts.Get(L"Cancel", L"Cancel"), 166, y, 50, 14, false);
}

}  // namespace

// Works on a copy of the settings block. On OK, only the fields this dialog edits are copied back,
// so values written meanwhile, such as connectionCode from the machine link, are not overwritten
// by stale ones. A null or empty caption falls back to the translated title.
BOOL __stdcall ShowMachineSettings(HWND owner, int32_t, const wchar_t*, const wchar_t* caption,
                                   const wchar_t* languageFile) {
    try {
        Engine& e = TheEngine();
        const DialogTexts texts{languageFile};
        const std::wstring title =
            caption && *caption ? std::wstring(caption)
                                : texts.Get(L"MachineSettingsTitle", L"Machine settings");
        DialogTemplate dialog(title, 224, 160);
        struct Row {
            const wchar_t* key;
            const wchar_t* english;
            WORD id;
        } const rows[] = {
            {L"BedWidth", L"Bed width (mm)", IdBedWidth},
            {L"BedHeight", L"Bed height (mm)", IdBedHeight},
            {L"MachineStep", L"Machine step (micrometres)", IdMachineStep},
            {L"SpeedUp", L"Virtual machine speed-up", IdSpeedUp},
        };
        // Each row takes 17 units, and labels sit 2 lower to line up with the 13-high edits. The
        // four rows start at 8, 25, 42 and 59, the origin drop-down at 76, the check box at 93 and
        // the folder label at 108; its edit ends at 132, above the buttons at 140.
        short y = 8;
        for (const Row& row : rows) {
            dialog.AddLabel(texts.Get(row.key, row.english), 8, static_cast<short>(y + 2), 110, 10);
            dialog.AddEdit(row.id, 124, y, 92, 13);
            y = static_cast<short>(y + 17);
        }
        dialog.AddLabel(texts.Get(L"OriginCorner", L"Machine origin"), 8, static_cast<short>(y + 2),
                        110, 10);
        // The height of 60 leaves room for the opened list of four corners.
        dialog.AddDropDown(IdOriginCorner, 124, y, 92, 60);
        y = static_cast<short>(y + 17);
        dialog.AddCheckBox(IdHomeSwitches, texts.Get(L"HomeSwitches", L"The machine has home switches"),
                           8, y, 208, 12);
        y = static_cast<short>(y + 15);
        dialog.AddLabel(texts.Get(L"OutputFolder", L"Output folder (empty: the data folder)"), 8,
                        y, 208, 10);
        dialog.AddEdit(IdOutputFolder, 8, static_cast<short>(y + 11), 208, 13);
        AddButtons(dialog, texts, 140);

        // The dialog edits a copy; the settings change only when it is accepted.
        SettingsBlock edited = e.settings.Block();
        MachineDialogState state{texts, &edited};
        if (dialog.Show(owner, MachineProcedure, reinterpret_cast<LPARAM>(&state)) != IDOK)
            return FALSE;
        SettingsBlock& b = e.settings.Block();
        std::copy(edited.bedMm, edited.bedMm + 2, b.bedMm);
        b.machineStep = edited.machineStep;
        b.speedUp = edited.speedUp;
        b.originCorner = edited.originCorner;
        b.homeSwitches = edited.homeSwitches;
        std::copy(edited.outputFolder, edited.outputFolder + 260, b.outputFolder);
        // Marks the settings as accepted, so OnConnectionState stops reporting StateSettingsNeeded
        // for the virtual machine.
        b.settingsAccepted = 1;
        e.settings.Save();
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Same copy-and-commit pattern as ShowMachineSettings, copying back only the two rotary diameters
// on OK.
BOOL __stdcall ShowRotarySettings(HWND owner, const wchar_t* languageFile) {
    try {
        Engine& e = TheEngine();
        const DialogTexts texts{languageFile};
        DialogTemplate dialog(texts.Get(L"RotaryTitle", L"Rotary attachment"), 224, 64);
        dialog.AddLabel(texts.Get(L"ObjectDiameter", L"Object diameter (mm)"), 8, 10, 110, 10);
        dialog.AddEdit(IdObjectDiameter, 124, 8, 92, 13);
        dialog.AddLabel(texts.Get(L"AxisDiameter", L"Diameter the axis is set for (mm)"), 8, 27,
                        114, 10);
        dialog.AddEdit(IdAxisDiameter, 124, 25, 92, 13);
        AddButtons(dialog, texts, 44);
        SettingsBlock edited = e.settings.Block();
        RotaryDialogState state{&edited};
        if (dialog.Show(owner, RotaryProcedure, reinterpret_cast<LPARAM>(&state)) != IDOK)
            return FALSE;
        std::copy(edited.rotaryDiametersMm, edited.rotaryDiametersMm + 2,
                  e.settings.Block().rotaryDiametersMm);
        e.settings.Save();
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// The dialogs take the system's look each time they are made; nothing is kept to update.
void __stdcall GravoraDLL_ThemesUpdate() {}
