// Reading and writing RunOptions.ini.
#include "app/RunOptions.h"

#include "engine/VADEVA32.h"
#include "toolkit/IniFiles.h"

namespace {

constexpr const wchar_t* kScripts = L"Scripts";
constexpr const wchar_t* kGui = L"GUIInitialize";
// Indexed by ThemeValue, so this order must match the enum and kDefaultThemeValues.
constexpr const wchar_t* kThemeKeys[kThemeValueCount] = {
    L"DrawMonoIcon",     L"ThemeColor",         L"ContentColor",        L"MenuIconColor",
    L"CustomThemeColor", L"CustomContentColor", L"CustomMenuIconColor",
};

}  // namespace

RunOptions& CurrentRunOptions() {
    static RunOptions options;
    return options;
}

// Each key falls back to its default when missing: true for AltOpenMenu, the built-in theme
// values, and empty text for the three strings.
RunOptions ReadRunOptions(const std::wstring& path) {
    const TIniFile file(path);
    RunOptions options;
    options.altOpensMenu = file.ReadBool(kScripts, L"AltOpenMenu", true);
    for (int i = 0; i < kThemeValueCount; ++i)
        options.themeValues[i] = file.ReadInteger(kGui, kThemeKeys[i], kDefaultThemeValues[i]);
    options.watchFolder = file.ReadString(kScripts, L"ListenDir", L"");
    options.vectorEditor = file.ReadString(kScripts, L"Inkscape.exe", L"");
    options.languagePack = file.ReadString(kScripts, L"LanguagePack", L"");
    return options;
}

void ApplyThemeValues(const std::array<int, kThemeValueCount>& values) {
    SetMonoGlyphs(nullptr, values[kDrawMonoIcon] != 0);
    WriteThemeColors(nullptr, &values[kThemeColor]);
    WriteCompanionColors(values[kCustomContentColor], values[kCustomMenuIconColor]);
}

// Nothing in values changes unless both library reads succeed.
bool CollectThemeValues(std::array<int, kThemeValueCount>& values) {
    int theme[4];
    int companion[2];
    if (!ReadThemeValues(theme) || !ReadCompanionColors(companion))
        return false;
    // The four values fill indices 0 to 3 in enum order, kDrawMonoIcon through kMenuIconColor.
    std::copy(std::begin(theme), std::end(theme), values.begin());
    values[kCustomContentColor] = companion[0];
    values[kCustomMenuIconColor] = companion[1];
    return true;
}

void WriteRunOptions(const std::wstring& path, const RunOptions& options, bool automaticLanguage,
                     bool themeValuesKnown) {
    TIniFile file(path);
    // The key is deleted first so that a file switched to the automatic language keeps no older
    // pack.
    file.DeleteKey(kScripts, L"LanguagePack");
    if (!automaticLanguage)
        file.WriteString(kScripts, L"LanguagePack", options.languagePack);
    // Deleted first, then written again only for a non-empty folder that still exists, so an empty
    // or vanished folder leaves no key. AltOpenMenu and the editor key are never written here, so
    // the file keeps whatever it holds for them.
    file.DeleteKey(kScripts, L"ListenDir");
    if (!options.watchFolder.empty() && FolderExists(options.watchFolder.c_str()))
        file.WriteString(kScripts, L"ListenDir", options.watchFolder);
    if (themeValuesKnown) {
        for (int i = 0; i < kThemeValueCount; ++i)
            file.WriteInteger(kGui, kThemeKeys[i], options.themeValues[i]);
    }
}
