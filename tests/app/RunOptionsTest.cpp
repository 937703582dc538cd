/*
 * Tests reading and writing the run options file inside a scratch folder. The cases are the
 * defaults for a missing file, written values read back, keys dropped for an automatic language, a
 * vanished watch folder or unknown theme values, and the round trip of theme values through the
 * library. The fixture gives each test its own file path and reads raw keys with TIniFile.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>

#include "app/dllDeclare.h"
#include "tests/support/ScratchFiles.h"
#include "toolkit/IniFiles.h"

namespace {

class RunOptionsFile : public ::testing::Test {
  protected:
    std::wstring Value(const wchar_t* section, const wchar_t* key) const {
        return TIniFile(path_).ReadString(section, key, L"<none>");
    }
    test_files::ScratchFolder scratch_;
    std::wstring path_ = scratch_.Path(L"RunOptions.ini");
};

TEST_F(RunOptionsFile, AMissingFileGivesTheDefaults) {
    const RunOptions options = ReadRunOptions(path_);
    EXPECT_TRUE(options.altOpensMenu);
    EXPECT_EQ(options.languagePack, L"");
    EXPECT_EQ(options.watchFolder, L"");
    EXPECT_EQ(options.vectorEditor, L"");
    EXPECT_EQ(options.themeValues, kDefaultThemeValues);
}

TEST_F(RunOptionsFile, WrittenValuesReadBack) {
    RunOptions written;
    written.languagePack = L"C:\\Lumacarve\\Languages\\JAPANESE.INI";
    written.watchFolder = scratch_.Path();
    written.themeValues = {1, 2, 3, 4, 5, 6, 7};
    WriteRunOptions(path_, written, false, true);
    // Keys the program reads but never writes stay as the user put them.
    TIniFile(path_).WriteString(L"Scripts", L"Inkscape.exe", L"C:\\Editor\\editor.exe");
    TIniFile(path_).WriteString(L"Scripts", L"AltOpenMenu", L"0");

    // The read-back takes the editor path and the menu switch from the hand-written keys, and the
    // rest from WriteRunOptions.
    const RunOptions read = ReadRunOptions(path_);
    EXPECT_EQ(read.languagePack, written.languagePack);
    EXPECT_EQ(read.watchFolder, written.watchFolder);
    EXPECT_EQ(read.themeValues, written.themeValues);
    EXPECT_EQ(read.vectorEditor, L"C:\\Editor\\editor.exe");
    EXPECT_FALSE(read.altOpensMenu);
    // The fifth written value, 5, sits under CustomThemeColor.
    EXPECT_EQ(Value(L"GUIInitialize", L"CustomThemeColor"), L"5");
}

TEST_F(RunOptionsFile, AutomaticLanguageGoneFolderAndUnknownThemeLeaveNoKeys) {
    RunOptions first;
    first.languagePack = L"C:\\Lumacarve\\Languages\\KOREAN.INI";
    first.watchFolder = scratch_.Path();
    WriteRunOptions(path_, first, false, true);

    RunOptions second = first;
    second.watchFolder = scratch_.Path(L"deleted");
    second.themeValues = {9, 9, 9, 9, 9, 9, 9};
    // The second write passes automaticLanguage true and themeValuesKnown false, with a watch
    // folder that does not exist, so the keys from the first write must go.
    WriteRunOptions(path_, second, true, false);

    EXPECT_EQ(Value(L"Scripts", L"LanguagePack"), L"<none>");
    EXPECT_EQ(Value(L"Scripts", L"ListenDir"), L"<none>");
    // The 9s were never stored, so reading gives the defaults.
    EXPECT_EQ(ReadRunOptions(path_).themeValues, kDefaultThemeValues);
}

TEST(ThemeValues, WhatTheLibraryIsGivenComesBackExceptTheCustomThemeColor) {
    std::array<int, kThemeValueCount> given = {1, 0x3366CC, 0xF4F0EC, 0x505050, 77, 0xE0E0E0,
                                               0x404040};
    ApplyThemeValues(given);
    std::array<int, kThemeValueCount> back{};
    // CollectThemeValues leaves this slot alone, so the preset 42 must survive, and given gets the
    // same 42 for the comparison.
    back[kCustomThemeColor] = 42;
    ASSERT_TRUE(CollectThemeValues(back));
    given[kCustomThemeColor] = 42;
    EXPECT_EQ(back, given);
    // Puts the library's theme back to the defaults so later tests start unchanged.
    ApplyThemeValues(kDefaultThemeValues);
}

}  // namespace
