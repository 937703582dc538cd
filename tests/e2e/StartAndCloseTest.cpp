// Starting and ending the whole program: one instance at a time, the language pack check, and
// the run options it leaves behind.
#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/ScratchFiles.h"

namespace {

using e2e::ProgramFolder;
using e2e::ProgramRun;

constexpr DWORD kStartTime = 60000;

std::wstring RunOptionsValue(const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(section, key, L"<none>", value, 256,
                             L"C:\\ProgramData\\Orvanta\\Lumacarve\\RunOptions.ini");
    return value;
}

TEST(StartAndClose, ASecondInstanceIsRefusedAndTheFirstKeepsRunning) {
    const std::wstring exe = ProgramFolder() + L"Lumacarve.exe";
    ProgramRun first(exe);
    ASSERT_TRUE(first.Started());
    const HWND mainWindow = first.WaitForWindow(L"TfrmMain", L"Lumacarve", kStartTime);
    ASSERT_NE(mainWindow, nullptr);
    // The splash shows only for a moment; the first idle turn closes it.
    for (int wait = 0; wait < 100 && first.WaitForWindow(L"LumacarveSplash", nullptr, 0); ++wait)
        Sleep(100);
    EXPECT_EQ(first.WaitForWindow(L"LumacarveSplash", nullptr, 0), nullptr);

    ProgramRun second(exe);
    const HWND box = second.WaitForWindow(L"#32770", L"Lumacarve", kStartTime);
    ASSERT_NE(box, nullptr);
    const std::wstring text = e2e::MessageBoxText(box);
    EXPECT_EQ(text.rfind(L"\""), text.size() - std::wstring(L"\" is Running!").size()) << text;
    EXPECT_NE(text.find(L"Lumacarve.exe\" is Running!"), std::wstring::npos) << text;
    // Nobody answers: the box goes by itself and the refused instance ends.
    ASSERT_TRUE(second.WaitForExit(20000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_EQ(second.WaitForWindow(L"TfrmMain", nullptr, 0), nullptr);

    EXPECT_TRUE(IsWindow(mainWindow));
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitForExit(30000));
    EXPECT_EQ(first.ExitCode(), 0u);
    // The automatic language choice leaves no pack in the run options; the theme is kept.
    EXPECT_EQ(RunOptionsValue(L"Scripts", L"LanguagePack"), L"<none>");
    EXPECT_EQ(RunOptionsValue(L"GUIInitialize", L"CustomThemeColor"), L"4404003");
}

TEST(StartAndClose, WithoutAUsableLanguagePackTheProgramSaysSoAndEnds) {
    test_files::ScratchFolder copy;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((ProgramFolder() + L"*.*").c_str(), &entry);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileW((ProgramFolder() + entry.cFileName).c_str(), copy.Path(entry.cFileName).c_str(),
                      FALSE);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    ASSERT_TRUE(MoveFileW(copy.Path(L"Lumacarve.exe").c_str(), copy.Path(L"NoPacks.exe").c_str()));

    ProgramRun run(copy.Path(L"NoPacks.exe"));
    const HWND box = run.WaitForWindow(L"#32770", L"NoPacks", kStartTime);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), L"The application GUI language package is invalid!");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(run.WaitForExit(20000));
    EXPECT_EQ(run.ExitCode(), 0u);
}

}  // namespace
