/*
 * Tests the language-pack functions against packs written into a scratch folder: whether a pack
 * counts as complete, which pack file a locale maps to, the order in which ResolveLanguagePack
 * falls back, and how ReadLanguageTexts fills its text lists. The PackFolder fixture creates a
 * Languages subfolder at SetUp and writes pack files through the profile API. It also keeps a
 * PackChoiceContext that points at that folder and at a run-options file beside it, so each test
 * can set its own saved choice. Resolve sets the context's locale before every call, with 0x0409
 * as the default.
 */
#include "i18n/LanguagePacks.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

namespace {

// A program folder with its own Languages folder and run-options file.
class PackFolder : public ::testing::Test {
  protected:
    // Pack with an empty name gives the Languages folder path, created here so that packs can be
    // written into it.
    void SetUp() override { CreateDirectoryW(Pack(L"").c_str(), nullptr); }
    std::wstring Pack(const std::wstring& name) const { return scratch_.Path(L"Languages\\" + name); }
    // A pack whose COMPLETED key holds the given text (nullptr: no key).
    std::wstring WritePack(const std::wstring& name, const wchar_t* completed) {
        // LANG_NAME always gets the file name; a null completed leaves the COMPLETED key out of
        // the file entirely.
        const std::wstring path = Pack(name);
        WritePrivateProfileStringW(L"LANGUAGE_NAME", L"LANG_NAME", name.c_str(), path.c_str());
        if (completed)
            WritePrivateProfileStringW(L"LANG_COMPLETE", L"COMPLETED", completed, path.c_str());
        return path;
    }
    // Writes the saved choice where ResolveLanguagePack reads it: key LanguagePack of section
    // Scripts in the context's run-options file.
    void SaveChoice(const std::wstring& path) {
        WritePrivateProfileStringW(L"Scripts", L"LanguagePack", path.c_str(),
                                   context_.runOptionsPath.c_str());
    }
    std::wstring Resolve(const std::wstring& requested, LCID locale = 0x0409) {
        context_.locale = locale;
        return ResolveLanguagePack(context_, requested);
    }

    test_files::ScratchFolder scratch_;
    // Built after scratch_ because members are initialised in declaration order. The program
    // folder carries a trailing backslash, and the locale stays 0 until Resolve sets it.
    PackChoiceContext context_{scratch_.Path() + L"\\", scratch_.Path(L"RunOptions.ini"), 0};
};

TEST_F(PackFolder, APackIsCompleteOnlyWithANonZeroInteger) {
    // Only integer text other than 0 counts as complete: -1 and 7 pass, while 0, a word, an empty
    // value and a missing key do not.
    const struct {
        const wchar_t* completed;
        bool complete;
    } cases[] = {{L"1", true}, {L"-1", true}, {L"7", true}, {L"0", false},
                 {L"true", false}, {L"", false}, {nullptr, false}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own numbered file (P0.INI, P1.INI and so on), so one case's key
        // cannot carry over into the next.
        const std::wstring path = WritePack(L"P" + std::to_wstring(n++) + L".INI", c.completed);
        EXPECT_EQ(IsPackComplete(path), c.complete) << (c.completed ? c.completed : L"(no key)");
    }
    // A missing file and an empty path read as incomplete rather than failing.
    EXPECT_FALSE(IsPackComplete(Pack(L"MISSING.INI")));
    EXPECT_FALSE(IsPackComplete(L""));
}

// Every traditional Chinese locale listed maps to one file and both Korean locales to another; any
// unlisted locale, 0 included, falls back to ENGLISH.INI.
TEST(LocalePackFile, FollowsTheLocaleTable) {
    const struct {
        LCID locale;
        const wchar_t* file;
    } cases[] = {
        {0x0804, L"CHINESE_SIMPLIFIED.INI"}, {0x0404, L"CHINESE_TRADITIONAL.INI"},
        {0x0C04, L"CHINESE_TRADITIONAL.INI"}, {0x1004, L"CHINESE_TRADITIONAL.INI"},
        {0x1404, L"CHINESE_TRADITIONAL.INI"}, {0x0411, L"JAPANESE.INI"},
        {0x0412, L"KOREAN.INI"},           {0x0812, L"KOREAN.INI"},
        {0x0409, L"ENGLISH.INI"},          {0x0407, L"ENGLISH.INI"},
        {0, L"ENGLISH.INI"},
    };
    // std::hex makes a failure print the locale in hexadecimal, as written in the table.
    for (const auto& c : cases)
        EXPECT_STREQ(LocalePackFile(c.locale), c.file) << std::hex << c.locale;
}

TEST_F(PackFolder, TheRequestThenTheSavedChoiceThenTheLocaleThenTheFirstKnownPack) {
    const std::wstring english = WritePack(L"ENGLISH.INI", L"1");
    const std::wstring japanese = WritePack(L"JAPANESE.INI", L"1");
    const std::wstring custom = WritePack(L"CUSTOM.INI", L"1");
    const std::wstring unfinished = WritePack(L"UNFINISHED.INI", L"0");

    // A complete request is taken as it is.
    EXPECT_EQ(Resolve(custom), custom);
    // An incomplete request falls through to the locale's pack: 0x0409 gives English and 0x0411
    // gives Japanese.
    EXPECT_EQ(Resolve(unfinished), english);
    EXPECT_EQ(Resolve(unfinished, 0x0411), japanese);
    // Once a choice is saved it comes before the locale, both for an incomplete request and for
    // the request "%".
    SaveChoice(custom);
    EXPECT_EQ(Resolve(unfinished), custom);
    EXPECT_EQ(Resolve(L"%"), custom);
    // The automatic choice never takes the saved one.
    EXPECT_EQ(Resolve(L"", 0x0411), japanese);
    EXPECT_EQ(Resolve(L""), english);
}

TEST_F(PackFolder, TaiwanTakesTheTraditionalPackWhileItIsComplete) {
    WritePack(L"ENGLISH.INI", L"1");
    const std::wstring traditional = WritePack(L"CHINESE_TRADITIONAL.INI", L"1");
    EXPECT_EQ(Resolve(L"%", 0x0404), traditional);
    // Rewriting COMPLETED to 0 in the same file makes the traditional pack incomplete, so the same
    // locale falls on to English.
    WritePack(L"CHINESE_TRADITIONAL.INI", L"0");
    EXPECT_EQ(Resolve(L"%", 0x0404), Pack(L"ENGLISH.INI"));
}

TEST_F(PackFolder, WithoutAnyCompleteKnownPackTheLastOneTriedIsReturned) {
    const std::wstring custom = WritePack(L"CUSTOM.INI", L"1");
    WritePack(L"ENGLISH.INI", L"0");
    // With English incomplete and no other known pack on disk, the empty request goes through the
    // known packs and ends on KOREAN.INI even though that file does not exist; a complete custom
    // request still wins.
    EXPECT_EQ(Resolve(L""), Pack(L"KOREAN.INI"));
    EXPECT_EQ(Resolve(custom), custom);
}

TEST_F(PackFolder, TextListsAreReadAndTheEngineMessagesJoined) {
    const std::wstring path = WritePack(L"ENGLISH.INI", L"1");
    // The surrounding double quotes do not appear in the text read back.
    WritePrivateProfileStringW(L"MAIN_WINDOW", L"4", L"\"&Start|&Pause\"", path.c_str());
    WritePrivateProfileStringW(L"MAIN_WINDOW", L"90", L"last", path.c_str());
    WritePrivateProfileStringW(L"MESSAGE_BOX", L"8", L"Save?|Really", path.c_str());
    WritePrivateProfileStringW(L"ENGRAVER_STATUS", L"0", L"Idle", path.c_str());
    WritePrivateProfileStringW(L"ENGRAVER_STATUS", L"18", L"dropped later", path.c_str());
    LanguageTexts texts = ReadLanguageTexts(path);
    // The lists have fixed sizes whatever the pack holds: 91 main-window entries (0 to 90), 9
    // messages and 20 status entries; keys never written read as empty.
    ASSERT_EQ(texts.mainWindow.size(), 91u);
    ASSERT_EQ(texts.messages.size(), 9u);
    ASSERT_EQ(texts.status.size(), 20u);
    EXPECT_EQ(texts.mainWindow[4], L"&Start|&Pause");
    EXPECT_EQ(texts.mainWindow[90], L"last");
    EXPECT_EQ(texts.mainWindow[89], L"");
    EXPECT_EQ(texts.messages[8], L"Save?|Really");
    EXPECT_EQ(texts.status[0], L"Idle");
    EXPECT_EQ(texts.status[18], L"dropped later");
    // With keys 19 to 25 absent, status[19] is still built from seven empty parts joined by their
    // separators, each either '|' or a double carriage return.
    EXPECT_EQ(texts.status[19], L"|\r\r\r\r||\r\r");

    for (int key = 19; key <= 25; ++key)
        WritePrivateProfileStringW(L"ENGRAVER_STATUS", std::to_wstring(key).c_str(),
                                   (L"s" + std::to_wstring(key)).c_str(), path.c_str());
    texts = ReadLanguageTexts(path);
    // Key 19 is overwritten as well, so entry 19 is the join of keys 19 to 25: s19|s20, then s21
    // and s22 each after a double carriage return, then s23 and s24 after '|', and s25 after a
    // double carriage return.
    EXPECT_EQ(texts.status[19], L"s19|s20\r\rs21\r\rs22|s23|s24\r\rs25");
}

}  // namespace
