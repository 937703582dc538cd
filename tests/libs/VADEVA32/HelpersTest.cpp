// Value, folder, window and theme helpers of the control library.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GdiObjectCount.h"
#include "engine/VADEVA32.h"

namespace {

TEST(ValueHelpers, IndexOfTextFindsEqualEntriesIgnoringCase) {
    const wchar_t* names[] = {L"ENGLISH.INI", L"CHINESE_SIMPLIFIED.INI", L"CHINESE_TRADITIONAL.INI",
                              L"GERMAN.INI", L"FRENCH.INI"};
    struct Case {
        const wchar_t* text;
        int highest;
        int expected;
    } cases[] = {
        {L"english.ini", 4, 0},   {L"Chinese_Simplified.INI", 4, 1},
        {L"FRENCH.INI", 4, 4},    {L"FRENCH.INI", 3, -1},
        {L"FRENCH", 4, -1},       {L"", 4, -1},
        {L"ENGLISH.INI", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexOfText(c.text, names, c.highest), c.expected) << c.text << " " << c.highest;
    // A null text or a null list answers -1 rather than failing.
    EXPECT_EQ(IndexOfText(nullptr, names, 4), -1);
    EXPECT_EQ(IndexOfText(L"x", nullptr, 4), -1);
}

TEST(ValueHelpers, MinMaxPointAndSwap) {
    EXPECT_EQ(Min(3, -7), -7);
    EXPECT_EQ(Max(3, -7), 3);
    EXPECT_EQ(Min(5, 5), 5);
    double point[2] = {};
    MakeFloatPoint(point, 1.5, -2.25);
    EXPECT_EQ(point[0], 1.5);
    EXPECT_EQ(point[1], -2.25);

    double a = 300.0, b = 200.0;
    // The size argument sets how many bytes are swapped, so doubles and ints go through the same
    // call.
    SwapValues(&a, &b, sizeof(double));
    EXPECT_EQ(a, 200.0);
    EXPECT_EQ(b, 300.0);
    int i = 1, j = 2;
    SwapValues(&i, &j, sizeof(int));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    char big1[65] = {1}, big2[65] = {2};
    SwapValues(big1, big2, 65);  // too large: left alone rather than overrun
    EXPECT_EQ(big1[0], 1);
}

TEST(WindowHelpers, FolderExistsOnlyForFolders) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vadeva-folder-test";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\file.txt";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The file is created so that a path naming a file, not a folder, can be checked.
    CloseHandle(handle);

    EXPECT_TRUE(FolderExists(folder.c_str()));
    // A trailing backslash still names the folder.
    EXPECT_TRUE(FolderExists((folder + L"\\").c_str()));
    EXPECT_FALSE(FolderExists(file.c_str()));
    EXPECT_FALSE(FolderExists((folder + L"\\missing").c_str()));
    EXPECT_FALSE(FolderExists(L""));
    EXPECT_FALSE(FolderExists(nullptr));
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(WindowHelpers, ScreenPixelsPerInchIsThePrefixSetting) {
    const char* wanted = std::getenv("LUMACARVE_DPI");
    // The expected value follows the LUMACARVE_DPI environment setting, and is 96 when that is
    // unset.
    EXPECT_EQ(ScreenPixelsPerInch(0), wanted ? std::atoi(wanted) : 96);
}

TEST(WindowHelpers, WindowClassExistsWhileAWindowOfItLives) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TfrmMachineSetupProbe";
    RegisterClassW(&windowClass);
    // Registering the class is not enough: it counts only once a window of it exists, and stops
    // counting once that window is destroyed.
    EXPECT_FALSE(WindowClassExists(L"TfrmMachineSetupProbe"));
    HWND window = CreateWindowExW(0, L"TfrmMachineSetupProbe", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    EXPECT_TRUE(WindowClassExists(L"TfrmMachineSetupProbe"));
    // Device notices are registered for the live window before it is destroyed.
    EXPECT_TRUE(RegisterDeviceNotices(window));
    DestroyWindow(window);
    EXPECT_FALSE(WindowClassExists(L"TfrmMachineSetupProbe"));
    EXPECT_FALSE(WindowClassExists(L""));
}

TEST(Theme, ColoursRoundTripAndDerivedValuesStayUnset) {
    const int colors[3] = {0x00457A10, -1, 0x00112233};
    WriteThemeColors(nullptr, colors);
    // values[0] holds the mono-glyph flag and values[1] to values[3] the three written colours.
    int values[4] = {};
    ASSERT_TRUE(ReadThemeValues(values));
    EXPECT_EQ(values[1], 0x00457A10);
    // In the second slot -1 is stored as it stands, unlike the theme colour in the first slot,
    // where -1 keeps the current one.
    EXPECT_EQ(values[2], -1);
    EXPECT_EQ(values[3], 0x00112233);
    EXPECT_TRUE(IsCurrentThemeColor(0x00457A10));
    EXPECT_FALSE(IsCurrentThemeColor(0x00C57400));

    // -1 for the theme colour keeps the current one.
    const int keep[3] = {-1, 0x00010203, -1};
    WriteThemeColors(nullptr, keep);
    ReadThemeValues(values);
    EXPECT_EQ(values[1], 0x00457A10);
    EXPECT_EQ(values[2], 0x00010203);

    // Companion colours are a separate pair and read back unchanged.
    WriteCompanionColors(11051928, 14704992);
    int companions[2] = {};
    ASSERT_TRUE(ReadCompanionColors(companions));
    EXPECT_EQ(companions[0], 11051928);
    EXPECT_EQ(companions[1], 14704992);
    // Both readers refuse a null buffer.
    EXPECT_FALSE(ReadThemeValues(nullptr));
    EXPECT_FALSE(ReadCompanionColors(nullptr));
}

TEST(Theme, MonoGlyphsAreSetWithoutAWindowAndToggledWithOne) {
    int values[4] = {};
    // Without a window the flag is set to the value given.
    SetMonoGlyphs(nullptr, 1);
    ReadThemeValues(values);
    EXPECT_EQ(values[0], 1);
    SetMonoGlyphs(nullptr, 0);
    ReadThemeValues(values);
    EXPECT_EQ(values[0], 0);

    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    SetMonoGlyphs(window, 1);
    ReadThemeValues(values);
    EXPECT_EQ(values[0], 1);
    // With a window the same call toggles instead: a second 1 turns the flag back to 0.
    SetMonoGlyphs(window, 1);
    ReadThemeValues(values);
    EXPECT_EQ(values[0], 0);
    DestroyWindow(window);
}

// A window whose update region tells whether a theme change asked for a repaint.
bool NeedsRepaintAfter(void (*change)(HWND)) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    UpdateWindow(window);
    // The window is painted first, so an update region found afterwards can only come from the
    // change.
    const bool cleanBefore = !GetUpdateRect(window, nullptr, FALSE);
    change(window);
    const bool needs = cleanBefore && GetUpdateRect(window, nullptr, FALSE);
    DestroyWindow(window);
    return needs;
}

TEST(Theme, AChangeRepaintsTheWindowGiven) {
    EXPECT_TRUE(NeedsRepaintAfter([](HWND window) {
        const int colors[3] = {0x002A2AC4, -1, -1};
        WriteThemeColors(window, colors);
    }));
    EXPECT_TRUE(NeedsRepaintAfter([](HWND window) { SetMonoGlyphs(window, 1); }));
    // Mono glyphs are turned off and the accent set to 0x00C57400 again, the same theme the
    // picture tests set before drawing.
    SetMonoGlyphs(nullptr, 0);
    const int colors[3] = {0x00C57400, -1, -1};
    WriteThemeColors(nullptr, colors);
}

TEST(Theme, PaletteHasAccentsSeparatorsAndTheCustomEntryLast) {
    // Passing -1 asks for the number of palette entries instead of a colour.
    const int count = ThemePaletteColor(-1);
    ASSERT_GE(count, 12);
    int colours = 0;
    int separators = 0;
    for (int i = 0; i < count; ++i)
        (ThemePaletteColor(i) < 0 ? separators : colours)++;
    EXPECT_GE(colours, 12);
    EXPECT_GE(separators, 1);
    EXPECT_GE(ThemePaletteColor(count - 1), 0);
    EXPECT_LT(ThemePaletteColor(count - 2), 0) << "the custom entry stands apart";
    // One past the last entry answers -1.
    EXPECT_EQ(ThemePaletteColor(count), -1);
}

TEST(GdiObjects, TheCounterSeesObjectsComeAndGo) {
    const int before = GdiObjectCount();
    // -1 means no counter is available on this system, and the test stops there.
    ASSERT_GE(before, 0);
    HBRUSH brushes[25];
    for (HBRUSH& brush : brushes)
        brush = CreateSolidBrush(RGB(1, 2, 3));
    // The count must rise by exactly the 25 brushes and fall back once they are deleted.
    EXPECT_EQ(GdiObjectCount(), before + 25);
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
