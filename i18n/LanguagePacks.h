// Language packs: which pack file to use and the three text lists read from it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The file names the fallbacks know, in the order they are tried.
inline constexpr const wchar_t* kKnownPackFiles[] = {
    L"ENGLISH.INI", L"CHINESE_SIMPLIFIED.INI", L"CHINESE_TRADITIONAL.INI", L"JAPANESE.INI",
    L"KOREAN.INI",
};

// Where the choice looks: the program folder (ending with a backslash), the run-options file
// that may hold a saved choice, and the system's default locale.
struct PackChoiceContext {
    std::wstring programFolder;
    std::wstring runOptionsPath;
    LCID locale = 0;
};
// The context of the running program.
PackChoiceContext ProgramPackContext();

// A pack may be used when its "LANG_COMPLETE" / "COMPLETED" is a non-zero integer.
bool IsPackComplete(const std::wstring& path);
// The known file for a locale identifier ("ENGLISH.INI" for every locale without its own).
const wchar_t* LocalePackFile(LCID locale);
std::wstring LocaleDefaultPack();
// The requested pack, else the saved choice (only when something was requested), else the
// locale's pack, else the first complete known pack; never fails, and may return a path that
// is not complete (the last one tried) when there is none.
std::wstring ResolveLanguagePack(const std::wstring& requested);
std::wstring ResolveLanguagePack(const PackChoiceContext& context, const std::wstring& requested);

// The texts of a pack as the program uses them.
struct LanguageTexts {
    std::vector<std::wstring> mainWindow;  // entries 0 to 90; emptied once applied
    std::vector<std::wstring> messages;    // entries 0 to 8
    std::vector<std::wstring> status;      // entries 0 to 19; 19 is 19 to 25 joined
};
// The texts of the pack file; missing keys read as empty texts.
LanguageTexts ReadLanguageTexts(const std::wstring& path);
// The process-wide lists, replaced by every load.
LanguageTexts& CurrentLanguageTexts();

// Message n of the current pack ("|" marks paragraph breaks), empty when it has none.
std::wstring MessageText(int index);
// Full path of the pack in use; every dialog of the libraries reads its texts from it.
std::wstring& LanguageFilePath();

// Resolves the pack and reads its texts into the current lists. When no complete pack exists
// anywhere the user is told so and the process ends at once with exit code 0.
std::wstring LoadLanguagePack(const std::wstring& requested);
