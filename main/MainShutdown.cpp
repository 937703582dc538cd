// Closing the main window: the question while a job runs, waiting for the machine to stop,
// and the ordered shutdown.
#include "app/RunOptions.h"
#include "app/dllDeclare.h"
#include "engine/Gravora.h"
#include "engine/ORVDLG32.h"
#include "engine/ORVIMG32.h"
#include "engine/VADEVA32.h"
#include "i18n/LanguagePacks.h"
#include "main/Main.h"
#include "toolkit/Timers.h"

namespace {

constexpr int kConnected = 0;
constexpr int kJobInEngine = 2;
constexpr int kStop = 18;
constexpr intptr_t kStopBecauseClosing = 1;
constexpr int kCloseWhileRunningMessage = 4;
constexpr int kWaitingForStopMessage = 5;
constexpr UINT kExitCheckInterval = 1000;

}  // namespace

// Leaves canClose untouched when it is already false, when an exit is pending or when the engine
// has no job. Otherwise it asks the user. After a yes it hides the window, tells the engine to
// stop, and closes at once only if the job is already gone. If not, the timer checks again every
// 1000 ms.
void TfrmMain::FormCloseQuery(TComponent*, bool& canClose) {
    if (!canClose || exitPending_ || GetEngineParam(kJobInEngine) == 0)
        return;
    canClose = false;
    if (AskYesNo(ExpandLineBreaks(MessageText(kCloseWhileRunningMessage), 2)) != IDYES)
        return;
    // Set before anything else so that the later Close from ExitTimerTick passes the first test
    // without asking again.
    exitPending_ = true;
    Hide();
    SetEngineParam(kStop, kStopBecauseClosing);
    canClose = GetEngineParam(kJobInEngine) == 0;
    exitTimer_->SetInterval(kExitCheckInterval);
    exitTimer_->SetEnabled(!canClose);
}

// Each tick shows the waiting message. The timer stays on while kConnected reads non-zero, and
// once it reads zero the window closes.
void TfrmMain::ExitTimerTick(TComponent*) {
    exitTimer_->SetEnabled(false);
    exitTimer_->SetInterval(kExitCheckInterval);
    ShowError(ExpandLineBreaks(MessageText(kWaitingForStopMessage), 2));
    exitTimer_->SetEnabled(GetEngineParam(kConnected) != 0);
    if (!exitTimer_->Enabled())
        Close();
}

void TfrmMain::FormDestroy(TComponent*) {
    UnhookMenuEnd();
    AbortSmoothScale();
    StopFolderWatch();
    SaveRunOptions();
    // The flag limits DeleteCriticalSection to a lock that FormCreate initialized, and to one
    // call.
    if (serviceLockMade_) {
        DeleteCriticalSection(&serviceLock_);
        serviceLockMade_ = false;
    }
    RestoreApplicationWindowProc();
}

void TfrmMain::SaveRunOptions() {
    RunOptions options = CurrentRunOptions();
    // Until the language menu exists the choice stays what the file said: automatic when it
    // named no pack.
    const bool automaticLanguage = options.languagePack.empty();
    options.languagePack = automaticLanguage ? L"" : LanguageFilePath();
    // False when the library gives no values. WriteRunOptions then leaves the theme keys out, so
    // the next read gets the defaults.
    const bool themeValuesKnown = CollectThemeValues(options.themeValues);
    WriteRunOptions(RemakeRunOptionsPath(), options, automaticLanguage, themeValuesKnown);
}
