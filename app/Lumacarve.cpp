// Program body: one instance at a time, the language and the splash, then the main window.
#include <windows.h>

#include "app/dllDeclare.h"
#include "controls/TesselGUI.h"
#include "engine/ORVDLG32.h"
#include "engine/VADEVA32.h"
#include "i18n/LanguagePacks.h"
#include "main/Main.h"
#include "toolkit/Application.h"

namespace {

constexpr wchar_t kInstanceName[] = L"Lumacarve be running";
// Names no pack, so the choice falls back to the saved one and the system language.
constexpr wchar_t kNoPackRequested[] = L"%";

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    InitializeUtilities();
    InitializeTesselGUI();
    if (FindRunningInstance(&FocusMessage, kInstanceName)) {
        TimedMessageBox(Application->Handle(), nullptr);
        CallInstanceForward(FocusMessage);
        FinalizeUtilities();
        return 0;
    }
    LanguageFilePath() = ResolveLanguagePack(kNoPackRequested);
    ShowSplash(Application->Handle(), LanguageFilePath().c_str());

    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(L"Lumacarve");
    Application->CreateForm(frmMain);
    Application->Run();
    // The main window's shutdown still needs the libraries the utilities end.
    Application->DestroyComponents();
    FinalizeUtilities();
    return 0;
}
