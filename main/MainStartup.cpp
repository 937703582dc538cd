// The main window's creation and the idle turns that finish start-up and keep the window
// registered with the engine.
#include "app/RunOptions.h"
#include "app/dllDeclare.h"
#include "engine/Gravora.h"
#include "engine/ORVDLG32.h"
#include "engine/ORVIMG32.h"
#include "engine/VADEVA32.h"
#include "i18n/LanguagePacks.h"
#include "main/CommandLineFile.h"
#include "main/Main.h"
#include "toolkit/Application.h"
#include "toolkit/Timers.h"

// The destructor sets this back to null when it points at the destroyed form;
// ApplicationWindowProc and its forwarding depend on that.
TfrmMain* frmMain = nullptr;

namespace {

constexpr int kRegisterWindow = 1;

}  // namespace

// Only OnCreate is attached here; FormCreate attaches the destroy, close-query and idle handlers.
TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) {
    SetCaption(Application->Title());
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 1000, 700);
    OnCreate = [this](TComponent* sender) { FormCreate(sender); };
}

// Clears the global only when it names this form, so destroying another TfrmMain leaves it alone.
TfrmMain::~TfrmMain() {
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // Other programs and our own tests find the main window by its class.
    params.WinClassName = L"TfrmMain";
}

// Builds the start-up word in Tag. kFirstIdlePending is set at once, kCloseSplash once the options
// are loaded, and kOpenCommandLineFile when a command-line file was found. That file's path waits
// in Hint, and the first idle turn clears both Tag and Hint.
void TfrmMain::FormCreate(TComponent*) {
    SetTag(kFirstIdlePending);
    StepSplash(0, 1);
    StepSplash(0, 2);
    exitTimer_ = new TTimer(this);
    exitTimer_->SetEnabled(false);
    exitTimer_->OnTimer = [this](TComponent* sender) { ExitTimerTick(sender); };
    LoadRunOptions();
    StepSplash(0, 3);
    StepSplash(0, 5);
    StepSplash(0, 7);
    NotifyStarted();
    SetTag(Tag() | kCloseSplash);

    OnDestroy = [this](TComponent* sender) { FormDestroy(sender); };
    OnCloseQuery = [this](TComponent* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    // The flag is set only after the lock exists, so FormDestroy deletes only a lock this line
    // made.
    InitializeCriticalSection(&serviceLock_);
    serviceLockMade_ = true;

    SetHint(ResolveCommandLineFile(ProgramParameters()));
    if (!Hint().empty())
        SetTag(Tag() | kOpenCommandLineFile);
    Application->OnIdle = [this](TComponent* sender, bool& done) { ApplicationIdle(sender, done); };
    InstallApplicationWindowProc();
}

void TfrmMain::LoadRunOptions() {
    RunOptions& options = CurrentRunOptions();
    options = ReadRunOptions(Folders().runOptionsPath);
    ApplyThemeValues(options.themeValues);
    // The watch starts only for a folder that is named and still exists; an empty or vanished one
    // is skipped.
    if (!options.watchFolder.empty() && FolderExists(options.watchFolder.c_str()))
        StartFolderWatch(Handle(), options.watchFolder.c_str());
    LanguageFilePath() = LoadLanguagePack(options.languagePack);
}

void TfrmMain::ApplicationIdle(TComponent*, bool&) {
    // A non-zero Tag marks the first idle turn. The splash is stepped away when kCloseSplash asks
    // for it, and Hint and Tag are cleared so later turns skip this block.
    if (Tag() != 0) {
        if (Tag() & kCloseSplash)
            StepSplash(-1, 8);
        SetHint(L"");
        SetTag(0);
    }
    // The handle may be made again; the registrations follow it.
    const HWND window = Handle();
    // registeredWindow_ starts null, so the first turn always registers. After the handle is made
    // again, the next idle turn registers the new one with the engine, the device notices and the
    // folder watch.
    if (window != registeredWindow_) {
        SetEngineParam(kRegisterWindow, reinterpret_cast<intptr_t>(window));
        RegisterDeviceNotices(window);
        SetFolderWatchOwner(window);
        registeredWindow_ = window;
    }
}
