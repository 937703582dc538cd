/*
 * Probes the height of a one-line edit on a throwaway hidden form and registers system cursors at
 * start-up. FixedEditHeight takes the library's stored height and only probes again when it reads
 * below 10.
 */
#include "controls/TesselGUI.h"

#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"
#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/Screen.h"
#include "toolkit/StdCtrls.h"

namespace {

// The library reports less than this while nothing was measured.
constexpr int kSmallestFieldHeight = 10;

}  // namespace

int MeasureFixedEditHeight() {
    TForm* form = nullptr;
    int height = 0;
    try {
        form = Create<TForm>(Application);
        auto* edit = Create<TCustomEdit>(form);
        form->HandleNeeded();
        edit->SetParent(form);
        edit->HandleNeeded();
        edit->SetCtl3D(VisualThemesEnabled());
        height = MeasureFieldHeight(edit->Handle());
    } catch (...) {
        height = 0;
    }
    // The form is freed on both the success and the failure path, and the height is 0 after any
    // exception.
    if (form)
        form->Free();
    return height;
}

int FixedEditHeight() {
    int height = ReadFieldHeight();
    return height >= kSmallestFieldHeight ? height : MeasureFixedEditHeight();
}

void InitializeTesselGUI() {
    // The returned height is dropped here; only the measurement itself is wanted.
    MeasureFixedEditHeight();
    Screen->SetCursors(kMoveCursorSlot, LoadCursorW(nullptr, IDC_SIZEALL));
    Screen->SetCursors(kWaitCursorSlot, LoadCursorW(nullptr, IDC_WAIT));
    Screen->SetCursors(kHandCursorSlot, LoadCursorW(nullptr, IDC_HAND));
}
