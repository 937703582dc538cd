// The main window in this process, from creation through its idle turns to closing.
#include <gtest/gtest.h>

#include "app/dllDeclare.h"
#include "engine/Gravora.h"
#include "engine/VADEVA32.h"
#include "i18n/LanguagePacks.h"
#include "main/Main.h"
#include "toolkit/Application.h"
#include "toolkit/IniFiles.h"

namespace {

// Runs messages and idle turns until done() holds or the bound passes.
bool RunUntil(const std::function<bool()>& done, DWORD boundMs = 20000) {
    // GetTickCount wraps around, but unsigned subtraction still gives the right elapsed time
    // across the wrap.
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > boundMs)
            return false;
        Application->ProcessMessages();
        bool idleDone = true;
        // The test has no message loop of its own, so after each pass over pending messages it
        // calls the idle handler directly.
        if (Application->OnIdle)
            Application->OnIdle(Application, idleDone);
        // The 20 ms pause keeps the loop from spinning while timers and the engine do their work.
        Sleep(20);
    }
    return true;
}

class MainWindowLife : public ::testing::Test {
  protected:
    // Runs once for the whole suite. All its tests share one main window and rely on running in
    // declaration order, since the last test closes the window.
    static void SetUpTestSuite() {
        InitializeUtilities();
        FindRunningInstance(&FocusMessage, L"MainWindowLifeTest be running");
        // The application window's procedure is captured before the form exists. Creating the form
        // is expected to replace it, and destroying the form to put it back.
        applicationProc_ = GetWindowLongPtrW(Application->Handle(), GWLP_WNDPROC);
        Application->SetTitle(L"Lumacarve");
        Application->CreateForm(frmMain);
        frmMain->Show();
    }
    static inline LONG_PTR applicationProc_ = 0;
};

TEST_F(MainWindowLife, CreationLoadsTheLanguageAndLeavesTheFirstIdleTurnPending) {
    ASSERT_NE(frmMain, nullptr);
    // Both flags are set after creation. The next test waits for the first idle turn to clear
    // them, which it sees as Tag reaching 0.
    EXPECT_EQ(frmMain->Tag(), kFirstIdlePending | kCloseSplash);
    EXPECT_TRUE(IsPackComplete(LanguageFilePath()));
    // rfind with position 0 can only match at the start, so this checks that the pack path lies in
    // the program's Languages folder.
    EXPECT_EQ(LanguageFilePath().rfind(Folders().programFolder + L"Languages\\", 0), 0u);
    EXPECT_NE(MessageText(4), L"");
    EXPECT_NE(GetWindowLongPtrW(Application->Handle(), GWLP_WNDPROC), applicationProc_);
    EXPECT_EQ(frmMain->RegisteredWindow(), nullptr);
}

TEST_F(MainWindowLife, TheIdleTurnFinishesStartUpAndRegistersTheWindowWithTheEngine) {
    // Tag reaching 0 shows the first idle turn has run. Only after that does the form report its
    // handle as registered with the engine.
    ASSERT_TRUE(RunUntil([] { return frmMain->Tag() == 0; }));
    EXPECT_EQ(frmMain->Hint(), L"");
    EXPECT_EQ(frmMain->RegisteredWindow(), frmMain->Handle());
    // Registered, the virtual machine connects and reports ready.
    EXPECT_TRUE(RunUntil([] { return GetEngineParam(0) != 0; }));
}

TEST_F(MainWindowLife, AnotherInstanceCallsTheWindowForward) {
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
    // Another window is brought to the foreground first, so the focus message has to actually move
    // the main window forward.
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    SendMessageW(Application->Handle(), FocusMessage, 0, 0);
    EXPECT_EQ(GetForegroundWindow(), frmMain->Handle());
    // A theme change reaches the libraries and goes on to the application window.
    SendMessageW(Application->Handle(), WM_THEMECHANGED, 0, 0);
    DestroyWindow(other);
}

TEST_F(MainWindowLife, ClosingWithoutAJobEndsTheProgramAndSavesTheRunOptions) {
    const std::wstring runOptions = Folders().runOptionsPath;
    // The run options file is deleted first, so whatever it holds afterwards can only have been
    // written by the close.
    DeleteFileW(runOptions.c_str());
    frmMain->Close();
    EXPECT_TRUE(RunUntil([] { return Application->Terminated(); }));
    // DestroyComponents frees the form. That is expected to reset frmMain to null and restore the
    // window procedure captured at set-up.
    Application->DestroyComponents();
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(Application->Handle(), GWLP_WNDPROC), applicationProc_);

    const TIniFile file(runOptions);
    EXPECT_EQ(file.ReadInteger(L"GUIInitialize", L"CustomThemeColor", -1), 4404003);
    EXPECT_EQ(file.ReadString(L"Scripts", L"LanguagePack", L"<none>"), L"<none>");
    // Called here because this is the suite's last test.
    FinalizeUtilities();
}

}  // namespace
