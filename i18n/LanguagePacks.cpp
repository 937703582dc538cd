// Choosing the language pack and reading its text lists.
#include "i18n/LanguagePacks.h"

#include "app/dllDeclare.h"
#include "toolkit/IniFiles.h"

namespace {

constexpr int kMainWindowEntries = 91;
constexpr int kMessageEntries = 9;
// Keys 0 to 25 of the status section are read. Entry 19 then receives 19 to 25 joined, and the
// list is cut after it, leaving 20 entries.
constexpr int kStatusEntriesRead = 26;
constexpr int kJoinedStatusEntry = 19;

std::wstring PackPath(const PackChoiceContext& context, const wchar_t* fileName) {
    return context.programFolder + L"Languages\\" + fileName;
}

// Keys are the decimal texts 0 to count-1. A missing key still adds an empty text, so the result
// always holds count entries, which JoinEngineMessages relies on when it indexes 19 to 25.
std::vector<std::wstring> ReadEntries(const TIniFile& pack, const wchar_t* section, int count) {
    std::vector<std::wstring> entries;
    entries.reserve(count);
    for (int key = 0; key < count; ++key)
        entries.push_back(pack.ReadString(section, std::to_wstring(key), L""));
    return entries;
}

// Entries 19 to 25 become one text that the engine splits at its bars.
void JoinEngineMessages(std::vector<std::wstring>& status) {
    const std::wstring paragraph = L"\r\r";
    const auto s = [&status](int n) { return status[n]; };
    // Each number stands for that entry's text: the result reads 19|20, then \r\r, then 21, \r\r,
    // 22|23|24, \r\r, 25. The resize then drops 20 to 25.
    status[kJoinedStatusEntry] = s(19) + L"|" + s(20) + paragraph + s(21) + paragraph + s(22) +
                                 L"|" + s(23) + L"|" + s(24) + paragraph + s(25);
    status.resize(kJoinedStatusEntry + 1);
}

}  // namespace

PackChoiceContext ProgramPackContext() {
    // The locale is the system default, not the user's.
    return {Folders().programFolder, Folders().runOptionsPath, GetSystemDefaultLCID()};
}

bool IsPackComplete(const std::wstring& path) {
    // An empty or missing path is rejected before the file is opened; otherwise only the
    // completion flag decides.
    if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    return TIniFile(path).ReadInteger(L"LANG_COMPLETE", L"COMPLETED", 0) != 0;
}

const wchar_t* LocalePackFile(LCID locale) {
    switch (locale) {
        case 0x0804:
            return L"CHINESE_SIMPLIFIED.INI";
        case 0x0404:
        case 0x0C04:
        case 0x1004:  // Singapore takes the Traditional file
        case 0x1404:
            return L"CHINESE_TRADITIONAL.INI";
        case 0x0411:
            return L"JAPANESE.INI";
        case 0x0412:
        case 0x0812:
            return L"KOREAN.INI";
        default:
            return L"ENGLISH.INI";
    }
}

std::wstring LocaleDefaultPack() {
    const PackChoiceContext context = ProgramPackContext();
    return PackPath(context, LocalePackFile(context.locale));
}

std::wstring ResolveLanguagePack(const PackChoiceContext& context, const std::wstring& requested) {
    if (IsPackComplete(requested))
        return requested;
    // The automatic choice (nothing requested) never falls back to a saved choice.
    if (!requested.empty()) {
        const std::wstring saved =
            TIniFile(context.runOptionsPath).ReadString(L"Scripts", L"LanguagePack", L"");
        if (IsPackComplete(saved))
            return saved;
    }
    const std::wstring localePack = PackPath(context, LocalePackFile(context.locale));
    if (IsPackComplete(localePack))
        return localePack;
    // candidate lives outside the loop so that, when no known pack is complete, the path of the
    // last known file tried is returned; LoadLanguagePack then rejects it.
    std::wstring candidate;
    for (const wchar_t* fileName : kKnownPackFiles) {
        candidate = PackPath(context, fileName);
        if (IsPackComplete(candidate))
            return candidate;
    }
    return candidate;
}

std::wstring ResolveLanguagePack(const std::wstring& requested) {
    return ResolveLanguagePack(ProgramPackContext(), requested);
}

LanguageTexts ReadLanguageTexts(const std::wstring& path) {
    const TIniFile pack(path);
    LanguageTexts texts;
    texts.mainWindow = ReadEntries(pack, L"MAIN_WINDOW", kMainWindowEntries);
    texts.messages = ReadEntries(pack, L"MESSAGE_BOX", kMessageEntries);
    texts.status = ReadEntries(pack, L"ENGRAVER_STATUS", kStatusEntriesRead);
    JoinEngineMessages(texts.status);
    return texts;
}

LanguageTexts& CurrentLanguageTexts() {
    // A function-local static, built on first use and shared by every caller in the process.
    static LanguageTexts texts;
    return texts;
}

std::wstring MessageText(int index) {
    const std::vector<std::wstring>& messages = CurrentLanguageTexts().messages;
    // Negative or too large indices, and a pack not yet loaded, give an empty text rather than
    // failing.
    return index >= 0 && index < static_cast<int>(messages.size()) ? messages[index] : L"";
}

std::wstring& LanguageFilePath() {
    static std::wstring path;
    return path;
}

std::wstring LoadLanguagePack(const std::wstring& requested) {
    const std::wstring path = ResolveLanguagePack(requested);
    // Checked again because ResolveLanguagePack may return a path that is not complete.
    if (!IsPackComplete(path)) {
        MessageBoxW(nullptr, L"The application GUI language package is invalid!",
                    ProgramName().c_str(), MB_TASKMODAL | MB_ICONERROR);
        ExitProcess(0);
    }
    // The whole set of lists is replaced, so no text of an earlier pack survives.
    CurrentLanguageTexts() = ReadLanguageTexts(path);
    return path;
}
