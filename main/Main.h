// TfrmMain: the main window. This unit holds its start-up, idle work and shutdown; the other
// concerns of the window live in files of their own beside it.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/Forms.h"

class TTimer;

// Bits of the start-up word (the form's Tag) that the first idle turn consumes.
enum StartupBit : intptr_t {
    kFirstIdlePending = 1,
    kOpenCommandLineFile = 2,
    kCloseSplash = 4,
};

class TfrmMain : public TForm {
  public:
    explicit TfrmMain(TComponent* owner);
    ~TfrmMain() override;

    bool ExitPending() const { return exitPending_; }
    // The window last registered with the engine, the device notices and the folder watch.
    HWND RegisteredWindow() const { return registeredWindow_; }
    CRITICAL_SECTION& ServiceLock() { return serviceLock_; }

  protected:
    void CreateParams(TCreateParams& params) override;

  private:
    void FormCreate(TComponent* sender);
    void FormDestroy(TComponent* sender);
    void FormCloseQuery(TComponent* sender, bool& canClose);
    void ExitTimerTick(TComponent* sender);
    void ApplicationIdle(TComponent* sender, bool& done);
    void LoadRunOptions();
    void SaveRunOptions();
    void InstallApplicationWindowProc();
    void RestoreApplicationWindowProc();
    static LRESULT CALLBACK ApplicationWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;

    TTimer* exitTimer_ = nullptr;
    HWND registeredWindow_ = nullptr;
    bool exitPending_ = false;
    WNDPROC previousApplicationProc_ = nullptr;
    CRITICAL_SECTION serviceLock_{};
    bool serviceLockMade_ = false;
};

extern TfrmMain* frmMain;
