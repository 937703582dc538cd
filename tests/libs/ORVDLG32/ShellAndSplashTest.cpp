// Shell open's refusals, the sounds and the splash window.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVDLG32.h"
#include "tests/libs/ORVDLG32/DialogFixtures.h"

namespace {

using namespace dialogs_test;

// Targets: a copied program, a script with an upper-case extension, a missing file, a folder, a
// bare program name, script and file addresses, an address with a quote and an extra argument, ftp
// and an empty string; ShellOpen must refuse each.
TEST(ShellOpen, NeverStartsProgramsOrOddAddresses) {
    ScratchFolder folder;
    const std::wstring program = folder.Path(L"tool.exe");
    CopyFileW(L"C:\\windows\\system32\\notepad.exe", program.c_str(), FALSE);
    const std::wstring script = folder.Path(L"run.BAT");
    HANDLE file = CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    for (const std::wstring& target :
         {program, script, folder.Path(L"missing.pdf"), folder.Path(), std::wstring(L"calc"),
          std::wstring(L"javascript:alert(1)"), std::wstring(L"file:///C:/windows/notepad.exe"),
          std::wstring(L"https://example.com/\" --evil"), std::wstring(L"ftp://example.com"),
          std::wstring()})
        EXPECT_FALSE(ShellOpen(nullptr, target.c_str())) << static_cast<const void*>(&target);
    EXPECT_FALSE(ShellOpen(nullptr, nullptr));
}

// Only checks that each call returns, including numbers outside 0 and 1.
TEST(Sounds, PlayingReturnsAtOnceForAnyNumber) {
    for (int number : {0, 1, 2, -1})
        PlaySoundNumber(number);
}

HWND FindSplash() {
    return FindWindowW(L"LumacarveSplash", nullptr);
}

TEST(Splash, ShowsAWindowThatFollowsTheStepsAndClosesOnTheLast) {
    // A splash left from another test would fail this first check.
    ASSERT_EQ(FindSplash(), nullptr);
    ShowSplash(nullptr, nullptr);
    HWND splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash));
    RECT bounds;
    GetWindowRect(splash, &bounds);
    EXPECT_GT(bounds.right - bounds.left, bounds.bottom - bounds.top);
    // A second ShowSplash must reuse the open window rather than add one.
    ShowSplash(nullptr, nullptr);
    for (int step : {1, 2, 3, 5, 7})
        StepSplash(0, step);
    ORVDLG32DLL_ThemesUpdate();
    EXPECT_EQ(FindSplash(), splash) << "one splash, through every step";
    // Step -1 with 8 closes the splash; stepping and closing again afterwards must do nothing
    // harmful.
    StepSplash(-1, 8);
    EXPECT_EQ(FindSplash(), nullptr);
    StepSplash(0, 3);
    StepSplash(-1, 8);
    ORVDLG32DLL_ThemesUpdate();
}

TEST(Splash, PaintsTheProgressOfItsStep) {
    ShowSplash(nullptr, nullptr);
    HWND splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    RECT client;
    GetClientRect(splash, &client);
    // Count the accent pixels of the progress line after step 2 and after step 7.
    const auto accentPixels = [&] {
        HDC window = GetDC(splash);
        HDC memory = CreateCompatibleDC(window);
        HBITMAP bitmap = CreateCompatibleBitmap(window, client.right, client.bottom);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        SendMessageW(splash, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        int count = 0;
        for (int y = client.bottom / 2; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                count += GetPixel(memory, x, y) == RGB(0x1E, 0x6F, 0xC8);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(splash, window);
        return count;
    };
    StepSplash(0, 2);
    const int early = accentPixels();
    StepSplash(0, 7);
    const int late = accentPixels();
    EXPECT_GT(early, 0);
    // At step 7 the line must hold more than three times the accent pixels it had at step 2.
    EXPECT_GT(late, early * 3) << "the line moves on with the steps";
    StepSplash(-1, 8);
}

}  // namespace
