// Theme state kept for the program between calls, and the exports that read and write it.
#include "Theme.h"

#include "engine/VADEVA32.h"

#include <iterator>

namespace vadeva {
namespace {

constexpr COLORREF kDefaultAccent = 0x00C57400;
constexpr COLORREF kDefaultCustom = 4404003;

// Accent colours that keep white text readable, grouped by hue; -1 separates the groups.
constexpr int kPalette[] = {
    0x00C57400,  // blue
    0x00D08A1E,  // azure
    0x00A86A00,  // deep sky
    -1,
    0x00808000,  // teal
    0x00457A10,  // green
    0x00307A5C,  // olive
    -1,
    0x000062CA,  // amber
    0x00104CD9,  // orange
    0x002A2AC4,  // red
    -1,
    0x007A3AA8,  // magenta
    0x00A8447A,  // purple
    0x00A0524B,  // indigo
    0x006B5B4F,  // slate
    -1,
    static_cast<int>(kDefaultCustom),  // custom
};

// A negative content or menuIcon tells CurrentTheme to derive that colour from the accent. A
// language other than 0 or 1 makes UiFaceName fall back to the message face. The companion colours
// are only stored and read back here.
struct StoredTheme {
    COLORREF accent = kDefaultAccent;
    int content = -1;
    int menuIcon = -1;
    bool mono = false;
    int companionContent = 11051928;
    int companionMenuIcon = 14704992;
    int language = -1;
};

// The one copy that the exports below write and that CurrentTheme and UiFaceName read; it starts
// at the defaults above.
StoredTheme stored;

// Marks the face as found and returns 0, so the enumeration stops at the first match.
int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    // Without a screen DC the face counts as missing.
    HDC screen = GetDC(nullptr);
    if (screen) {
        EnumFontFamiliesExW(screen, &wanted, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
    }
    return found;
}

// The system's message font: present on every system, Wine included, and linked to fonts
// for every script.
const wchar_t* MessageFaceName() {
    // Filled on the first call only; if the system query fails, Tahoma is used.
    static const NONCLIENTMETRICSW metrics = [] {
        NONCLIENTMETRICSW m{};
        m.cbSize = sizeof(m);
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0))
            lstrcpyW(m.lfMessageFont.lfFaceName, L"Tahoma");
        return m;
    }();
    return metrics.lfMessageFont.lfFaceName;
}

}  // namespace

// Mixes each channel on its own with integer division, so amount 0 gives a and 255 gives b. For
// example, a channel of 197 blended toward white by 90 gives (197*165 + 255*90)/255 = 217.
COLORREF Blend(COLORREF a, COLORREF b, int amount) {
    const auto mix = [amount](int x, int y) { return (x * (255 - amount) + y * amount) / 255; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

int Luminance(COLORREF color) {
    // The weights sum to 1000, so white gives 255 and black gives 0.
    return (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000;
}

ThemeState CurrentTheme() {
    ThemeState theme;
    theme.accent = stored.accent;
    // For a negative stored value, content becomes the accent lightened 90/255 toward white, and
    // the menu icon colour becomes the accent itself.
    theme.content = stored.content >= 0 ? static_cast<COLORREF>(stored.content)
                                        : Blend(stored.accent, kWhite, 90);
    theme.menuIcon = stored.menuIcon >= 0 ? static_cast<COLORREF>(stored.menuIcon) : stored.accent;
    theme.mono = stored.mono;
    return theme;
}

int PaletteSize() {
    return static_cast<int>(std::size(kPalette));
}

int PaletteEntry(int index) {
    // An index out of range also gives -1, the same value as a separator.
    return index >= 0 && index < PaletteSize() ? kPalette[index] : -1;
}

const wchar_t* UiFaceName() {
    // The Chinese UI faces where the system has them; a missing face would be replaced by
    // one without Chinese glyphs.
    static const bool simplified = FaceInstalled(L"Microsoft YaHei UI");
    static const bool traditional = FaceInstalled(L"Microsoft JhengHei UI");
    if (stored.language == 0 && simplified)
        return L"Microsoft YaHei UI";
    if (stored.language == 1 && traditional)
        return L"Microsoft JhengHei UI";
    return MessageFaceName();
}

}  // namespace vadeva

using namespace vadeva;

void __stdcall WriteThemeColors(HWND window, const int* colors) {
    if (!colors)
        return;
    // Reads three ints. A negative accent keeps the current one, while a negative content or icon
    // colour goes back to the derived default; the top byte is masked off every colour that is
    // kept.
    if (colors[0] >= 0)
        stored.accent = static_cast<COLORREF>(colors[0]) & 0xFFFFFF;
    stored.content = colors[1] >= 0 ? colors[1] & 0xFFFFFF : -1;
    stored.menuIcon = colors[2] >= 0 ? colors[2] & 0xFFFFFF : -1;
    // Repaints the frame and all children, so the new colours show at once.
    if (window && IsWindow(window))
        RedrawWindow(window, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL __stdcall ReadThemeValues(int* values) {
    if (!values)
        return FALSE;
    values[0] = stored.mono ? 1 : 0;
    values[1] = static_cast<int>(stored.accent);
    // These two may be -1, meaning derived from the accent.
    values[2] = stored.content;
    values[3] = stored.menuIcon;
    return TRUE;
}

void __stdcall WriteCompanionColors(int contentColor, int menuIconColor) {
    // Kept as given, without masking.
    stored.companionContent = contentColor;
    stored.companionMenuIcon = menuIconColor;
}

BOOL __stdcall ReadCompanionColors(int* colors) {
    if (!colors)
        return FALSE;
    colors[0] = stored.companionContent;
    colors[1] = stored.companionMenuIcon;
    return TRUE;
}

void __stdcall SetMonoGlyphs(HWND window, int value) {
    // Without a window the value sets the flag; with one, a nonzero value toggles the flag and
    // zero only repaints.
    if (!window) {
        stored.mono = value != 0;
        return;
    }
    if (value)
        stored.mono = !stored.mono;
    if (IsWindow(window))
        RedrawWindow(window, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int __stdcall ThemePaletteColor(int index) {
    // A negative index asks for the number of entries instead of a colour.
    return index < 0 ? PaletteSize() : PaletteEntry(index);
}

BOOL __stdcall IsCurrentThemeColor(int color) {
    // A negative colour, such as a separator, never matches.
    return color >= 0 && static_cast<COLORREF>(color) == stored.accent;
}

void __stdcall SetLibraryLanguage(int language) {
    // Takes effect at the next UiFaceName call.
    stored.language = language;
}
