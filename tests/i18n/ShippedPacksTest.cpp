// The packs we ship: usable, complete in every entry the program shows, and carrying the same
// library keys as the English pack.
#include <gtest/gtest.h>

#include "engine/Gravora.h"
#include "i18n/LanguagePacks.h"
#include "tests/support/ScratchFiles.h"
#include "toolkit/IniFiles.h"
#include "toolkit/Strings.h"

namespace {

// Shipped packs are read from the languages folder of the source tree, not from the build output.
std::wstring ShippedPackPath(const wchar_t* name) {
    return test_files::SourceTreePath(L"languages/" + std::wstring(name));
}

// Collects the main-window indexes whose text must not be empty: 0 to 12, then 20, then 50 to 90,
// which makes 55 entries in all.
std::vector<int> ShownMainWindowEntries() {
    std::vector<int> entries;
    for (int n = 0; n <= 12; ++n)
        entries.push_back(n);
    entries.push_back(20);
    for (int n = 50; n <= 90; ++n)
        entries.push_back(n);
    return entries;
}

std::vector<std::wstring> Keys(const TIniFile& pack, const wchar_t* section) {
    TStringList keys;
    pack.ReadSection(section, keys);
    std::vector<std::wstring> list;
    for (int i = 0; i < keys.Count(); ++i)
        list.push_back(keys[i]);
    // Sorted so that two packs holding the same keys in a different order compare equal.
    std::sort(list.begin(), list.end());
    return list;
}

class ShippedPack : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(ShippedPack, IsCompleteInEveryShownEntry) {
    const std::wstring path = ShippedPackPath(GetParam());
    // A pack that fails IsPackComplete stops the test here, before its entries are indexed.
    ASSERT_TRUE(IsPackComplete(path));
    const TIniFile pack(path);
    EXPECT_NE(pack.ReadString(L"LANGUAGE_NAME", L"LANG_NAME", L""), L"");

    const LanguageTexts texts = ReadLanguageTexts(path);
    for (int entry : ShownMainWindowEntries())
        EXPECT_NE(texts.mainWindow[entry], L"") << "main window " << entry;
    for (int entry = 2; entry <= 8; ++entry)
        EXPECT_NE(texts.messages[entry], L"") << "message " << entry;
    for (int entry = 0; entry <= 16; ++entry)
        EXPECT_NE(texts.status[entry], L"") << "status " << entry;
    // Keys 19 to 25 are read straight from the file because ReadLanguageTexts joins them all into
    // status[19].
    for (int entry = 19; entry <= 25; ++entry)
        EXPECT_NE(pack.ReadString(L"ENGRAVER_STATUS", std::to_wstring(entry), L""), L"")
            << "status " << entry;

    // Four start captions; the command panel's caption with its per-area hints.
    EXPECT_EQ(std::count(texts.mainWindow[4].begin(), texts.mainWindow[4].end(), L'|'), 3);
    EXPECT_NE(texts.mainWindow[76].find(L"||"), std::wstring::npos);
}

TEST_P(ShippedPack, CarriesTheLibrarySectionsOfTheEnglishPack) {
    const TIniFile english(ShippedPackPath(L"ENGLISH.INI"));
    const TIniFile pack(ShippedPackPath(GetParam()));
    // For each library section the pack must hold exactly English's set of keys, and none of those
    // keys may be empty.
    for (const wchar_t* section : {L"Gravora", L"ORVDLG32", L"VADEVA32"}) {
        const std::vector<std::wstring> keys = Keys(english, section);
        EXPECT_EQ(Keys(pack, section), keys) << section;
        for (const std::wstring& key : keys)
            EXPECT_NE(pack.ReadString(section, key, L""), L"") << section << " " << key;
    }
}

// The joined status entry is the engine's message list: the board descriptions must come out
// as the pack says them, without the paragraph breaks of the join.
TEST_P(ShippedPack, EngineMessagesReachTheEngineWhole) {
    const std::wstring path = ShippedPackPath(GetParam());
    const LanguageTexts texts = ReadLanguageTexts(path);
    // The pointer stays valid for the calls below because texts lives until the test ends.
    SetEngineParam(22, reinterpret_cast<intptr_t>(texts.status[19].c_str()));
    const TIniFile pack(path);
    const std::wstring machine = pack.ReadString(L"ENGRAVER_STATUS", L"24", L"");
    wchar_t description[262];
    // Board 0's description followed by '|' must equal key 24 unchanged.
    EXPECT_EQ(BoardDescription(0, description) + std::wstring(L"|"), machine);
    const std::wstring last = pack.ReadString(L"ENGRAVER_STATUS", L"25", L"");
    // Board 3's description must be the part of key 25 after its last '|'.
    EXPECT_EQ(last.substr(last.rfind(L'|') + 1), BoardDescription(3, description));
    // Board 2's description must contain no carriage return left over from the join.
    EXPECT_EQ(std::wstring(BoardDescription(2, description)).find(L'\r'), std::wstring::npos);
}

// Creates one instance of each test for every file in kKnownPackFiles.
INSTANTIATE_TEST_SUITE_P(Packs, ShippedPack, ::testing::ValuesIn(kKnownPackFiles));

}  // namespace
