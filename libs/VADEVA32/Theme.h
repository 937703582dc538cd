// The theme the library paints with: accent and derived colours, mono glyphs, typeface.
#pragma once

#include <windows.h>

namespace vadeva {

struct ThemeState {
    COLORREF accent;    // caption, borders, selections
    COLORREF content;   // the second tone of two-tone glyphs on light surfaces
    COLORREF menuIcon;  // glyphs in menus and lists
    bool mono;          // glyphs in one colour
};

ThemeState CurrentTheme();

// The built-in palette: colours and -1 separators; the last entry is the custom colour.
int PaletteSize();
int PaletteEntry(int index);

// Mixes a toward b by amount/255.
COLORREF Blend(COLORREF a, COLORREF b, int amount);
// Perceived brightness 0 to 255.
int Luminance(COLORREF color);

// Fixed surface colours of the calm neutral look.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSurface = RGB(250, 250, 251);   // panels and menus
constexpr COLORREF kControl = RGB(238, 239, 241);   // resting buttons and pads
constexpr COLORREF kLine = RGB(214, 216, 220);      // separators and borders
constexpr COLORREF kText = RGB(38, 40, 44);
constexpr COLORREF kMutedText = RGB(112, 116, 122);
constexpr COLORREF kDisabledText = RGB(164, 168, 174);
constexpr COLORREF kDanger = RGB(214, 48, 49);

// Derived accent shades.
inline COLORREF AccentHot(COLORREF accent) { return Blend(accent, kWhite, 40); }
inline COLORREF AccentPressed(COLORREF accent) { return Blend(accent, RGB(0, 0, 0), 50); }
inline COLORREF AccentTint(COLORREF accent) { return Blend(accent, kWhite, 215); }
// White or near-black, whichever reads on the colour.
inline COLORREF TextOn(COLORREF background) {
    return Luminance(background) > 150 ? kText : kWhite;
}

// The typeface for the library's texts; follows SetLibraryLanguage.
const wchar_t* UiFaceName();

}  // namespace vadeva
