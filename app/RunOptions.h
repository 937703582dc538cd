// The program's own settings in RunOptions.ini, and the values held while it runs.
#pragma once

#include <windows.h>

#include <array>
#include <string>

// The seven theme values of section "GUIInitialize", in the order they are stored.
enum ThemeValue {
    kDrawMonoIcon,
    kThemeColor,
    kContentColor,
    kMenuIconColor,
    kCustomThemeColor,
    kCustomContentColor,
    kCustomMenuIconColor,
    kThemeValueCount
};
inline constexpr std::array<int, kThemeValueCount> kDefaultThemeValues = {
    0, 12940288, 12940784, 14704992, 4404003, 11051928, 14704992,
};

struct RunOptions {
    std::wstring languagePack;  // full path of the chosen pack; empty for the automatic choice
    std::wstring watchFolder;
    std::wstring vectorEditor;  // program of the external vector editor (SVG conversion)
    bool altOpensMenu = true;
    std::array<int, kThemeValueCount> themeValues = kDefaultThemeValues;
};

// The values of the running program.
RunOptions& CurrentRunOptions();

// The file's values; a missing file or key gives the default.
RunOptions ReadRunOptions(const std::wstring& path);
// Hands the theme values to the control library.
void ApplyThemeValues(const std::array<int, kThemeValueCount>& values);
// Takes the theme values back from the control library into values (the custom theme colour
// stays as it is); false when the library cannot report them.
bool CollectThemeValues(std::array<int, kThemeValueCount>& values);

// Writes the options back. With the automatic language no pack is stored; a watch folder that
// no longer exists is dropped; the theme values are written only when themeValuesKnown.
void WriteRunOptions(const std::wstring& path, const RunOptions& options, bool automaticLanguage,
                     bool themeValuesKnown);
