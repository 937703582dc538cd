/*
 * Tests the shared helpers: number text, menu-caption cleaning, line breaks, trailing backslashes,
 * string-list appends, folder scans, the working-folder layout and the timed message box of a
 * refused second instance. The folder tests work in a scratch folder filled with empty files. The
 * message-box test answers the box from a second thread while the test thread blocks in it.
 */
#include "app/dllDeclare.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"
#include "toolkit/Strings.h"

#include <thread>

namespace {

// With 0 decimals the text keeps one zero after the last digit, so 12.5 gives "12.50" and 3 gives
// "3.0". A fixed count rounds instead: 9.99 with 1 gives "10.0", and -0.001 with 1 gives "0.0"
// with no minus sign.
TEST(NumberToText, AutomaticDecimalsKeepOneZeroAfterTheLastDigit) {
    const struct {
        double value;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {12.5, 0, L"12.50"},
        {3, 0, L"3.0"},
        {0.25, 0, L"0.250"},
        {0, 0, L"0.0"},
        {-7.125, 0, L"-7.1250"},
        {1.0 / 3, 0, L"0.333333333333333"},
        {123.456789012345678, 0, L"123.4567890123460"},
        {2.5, 4, L"2.5000"},
        {0.05, 1, L"0.1"},
        {9.99, 1, L"10.0"},
        {-0.001, 1, L"0.0"},
        {25.4, 2, L"25.40"},
        {1200, 0, L"1200.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToText(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

// "&Open...(O)" loses the ampersand and the bracket but keeps its dots. "&Machine settings..."
// loses the dots. "(Hidden) item" and "..more" stay whole because a cut would leave nothing. A
// doubled ampersand becomes one.
TEST(CleanedCaption, CutsAtTheBracketOrTheDotsButNeverToNothing) {
    const struct {
        const wchar_t* caption;
        const wchar_t* cleaned;
    } cases[] = {
        {L"&Open...(O)", L"Open..."},
        {L"\x6253\x5F00(&O)...", L"\x6253\x5F00"},
        {L"&Machine settings...", L"Machine settings"},
        {L"(Hidden) item", L"(Hidden) item"},
        {L"..more", L"..more"},
        {L"Plain", L"Plain"},
        {L"A&&B", L"A&B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanedCaption(c.caption), c.cleaned);
}

TEST(TextHelpers, LineBreaksAndBackslashes) {
    EXPECT_EQ(ExpandLineBreaks(L"one|two", 1), L"one\rtwo");
    // The count sets how many "\r" replace each bar, the trailing bar included.
    EXPECT_EQ(ExpandLineBreaks(L"one|two|", 2), L"one\r\rtwo\r\r");
    EXPECT_EQ(ExpandLineBreaks(L"", 2), L"");
    EXPECT_EQ(EndWithBackslash(L"C:\\Data"), L"C:\\Data\\");
    EXPECT_EQ(EndWithBackslash(L"C:\\Data\\"), L"C:\\Data\\");
    // An empty path stays empty and does not become a lone backslash.
    EXPECT_EQ(EndWithBackslash(L""), L"");

    TStringList list{L"first"};
    // Returns the number of strings added (2), not the list's new size (3).
    EXPECT_EQ(AddStrings(list, {L"second", L"third"}), 2);
    EXPECT_EQ(list.Text(), L"first\r\nsecond\r\nthird\r\n");
}

// A scratch folder (its path ending with a backslash) that tests fill with empty files.
class TempFolder : public ::testing::Test {
  protected:
    // CREATE_ALWAYS makes the file or empties it, and the handle is closed at once, so the file
    // stays empty.
    void Touch(const std::wstring& name) {
        CloseHandle(CreateFileW((root_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                0, nullptr));
    }
    test_files::ScratchFolder scratch_;
    std::wstring root_ = scratch_.Path() + L"\\";
};

using ScanFolderTest = TempFolder;

TEST_F(ScanFolderTest, FindsFilesByExtensionAndFoldersByName) {
    // A folder named Sub.INI, so the file scan must not count it by its extension.
    MakeFolder(root_ + L"Sub.INI");
    Touch(L"ENGLISH.INI");
    Touch(L"notes.txt");
    Touch(L"other.ini");

    std::vector<std::wstring> packs;
    // The extension matches without regard to case, so ".INI" finds "other.ini". notes.txt and the
    // Sub.INI folder are left out, giving 2.
    EXPECT_EQ(ScanFolder(root_, true, {L".INI"}, packs, 0), 2);
    std::sort(packs.begin(), packs.end());
    EXPECT_EQ(packs, (std::vector<std::wstring>{root_ + L"ENGLISH.INI", root_ + L"other.ini"}));

    std::vector<std::wstring> all{L"kept"};
    // The folder without its trailing backslash scans the same. The three files are appended after
    // "kept", so the list holds 4.
    EXPECT_EQ(ScanFolder(root_.substr(0, root_.size() - 1), true, {L"*.*"}, all, 0), 3);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front(), L"kept");

    std::vector<std::wstring> folders;
    // With false it lists folders, by bare name rather than full path.
    EXPECT_EQ(ScanFolder(root_, false, {L"*.*"}, folders, 0), 1);
    EXPECT_EQ(folders, std::vector<std::wstring>{L"Sub.INI"});

    std::vector<std::wstring> none;
    // A folder that does not exist yields 0.
    EXPECT_EQ(ScanFolder(root_ + L"missing", true, {L"*.*"}, none, 0), 0);
    EXPECT_EQ(ScanFolder(root_, true, {L".txt", L".INI"}, none, 0), 1);
}

using WorkingFoldersTest = TempFolder;

TEST_F(WorkingFoldersTest, DataAndCacheFoldersLieBelowTheBase) {
    // The program folder is the executable's folder with a trailing backslash. Data, run options
    // and cache lie under base\Orvanta\Lumacarve\, and the cache folder is created hidden.
    const WorkingFolders folders =
        ComputeWorkingFolders(L"C:\\Program Files\\Lumacarve\\Lumacarve.exe", root_);
    EXPECT_EQ(folders.programFolder, L"C:\\Program Files\\Lumacarve\\");
    EXPECT_EQ(folders.dataFolder, root_ + L"Orvanta\\Lumacarve\\");
    EXPECT_EQ(folders.runOptionsPath, root_ + L"Orvanta\\Lumacarve\\RunOptions.ini");
    EXPECT_EQ(folders.cacheFolder, root_ + L"Orvanta\\Lumacarve\\SysCache\\");
    const DWORD attributes = GetFileAttributesW(folders.cacheFolder.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(WorkingFoldersTest, WithoutADataFolderTheCacheFallsBackToTheFixedFolder) {
    Touch(L"Orvanta");  // a file where the vendor folder belongs
    const WorkingFolders folders = ComputeWorkingFolders(L"D:\\Tools\\Lumacarve.exe", root_);
    // No data folder can be made, so the run options path falls back to the bare file name and the
    // cache to C:\SysCache\. An empty base also gives no data folder.
    EXPECT_EQ(folders.dataFolder, L"");
    EXPECT_EQ(folders.runOptionsPath, L"RunOptions.ini");
    EXPECT_EQ(folders.cacheFolder, L"C:\\SysCache\\");
    EXPECT_EQ(ComputeWorkingFolders(L"D:\\Tools\\Lumacarve.exe", L"").dataFolder, L"");
}

TEST(WorkingFolders, ProcessFoldersFollowTheProgramFile) {
    // The process folders are named after the running test program; InitializeUtilities and
    // FinalizeUtilities bracket the use of Folders().
    InitializeUtilities();
    const WorkingFolders& folders = Folders();
    // rfind(…, 0) == 0 means ProgramPath starts with the program folder.
    EXPECT_EQ(ProgramPath().rfind(folders.programFolder, 0), 0u);
    EXPECT_NE(folders.dataFolder.find(L"\\Orvanta\\SharedUtilitiesTest\\"), std::wstring::npos);
    // The screen density is at least the base of 96 pixels per inch.
    EXPECT_GE(folders.screenPixelsPerInch, 96);
    FinalizeUtilities();
}

// The box of a refused second instance: the program's name as caption and the "is Running!"
// text; answered here from another thread as a user would.
TEST(TimedMessageBox, ShowsTheRunningNoticeUnderTheProgramName) {
    std::wstring seenText;
    // TimedMessageBox blocks this thread, so a second thread polls every 25 ms, up to 200 times
    // (about 5 s), for a dialog-class window titled with the program name.
    std::thread answer([&seenText] {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (HWND box = FindWindowW(L"#32770", L"SharedUtilitiesTest")) {
                wchar_t text[512] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                seenText = text;
                // Posting IDOK ends the box as its OK button would, so TimedMessageBox returns
                // IDOK.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(25);
        }
    });
    EXPECT_EQ(TimedMessageBox(nullptr, nullptr), IDOK);
    answer.join();
    EXPECT_EQ(seenText, L"\"" + ProgramPath() + L"\" is Running!");
}

}  // namespace
