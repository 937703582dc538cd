// Glyphs on their surfaces, and the caption-button picture PaintGlyph.
#include "Glyphs.h"

#include <algorithm>

#include "GlyphCache.h"
#include "GlyphShapes.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

namespace vadeva {

// Scales the 16-unit grid through Px, so at 144 pixels per inch the glyph square is MulDiv(16,
// 144, 96) = 24.
int GlyphSize() {
    return Px(16);
}

// Numbers outside kFirstGlyph..kLastGlyph return before the cache is consulted.
void DrawGlyph(HDC dc, const RECT& box, int image, COLORREF main, COLORREF second, int opacity) {
    if (image < kFirstGlyph || image > kLastGlyph)
        return;
    // The side is the smallest of the glyph size and the box sides. For example, a 24-pixel glyph
    // in a 40×20 box is drawn at 20 pixels, at box.left + 10 and box.top + 0.
    const int size = std::min({GlyphSize(), Width(box), Height(box)});
    if (size <= 0)
        return;
    // Coverage is looked up per image and size, and the lambda supplies the shape for that size. A
    // null result draws nothing.
    const GlyphCoverage* coverage = CachedCoverage(
        image, size, [image](GlyphCanvas& canvas) { return DrawGlyphShape(canvas, image); });
    if (coverage)
        BlendCoverage(dc, box.left + (Width(box) - size) / 2, box.top + (Height(box) - size) / 2,
                      *coverage, main, second, opacity);
}

// When disabled, both tones are the disabled text colour. Otherwise main is kText, and second is
// the theme's menu icon colour unless the theme is mono.
GlyphTones TonesOnLight(bool enabled) {
    const ThemeState theme = CurrentTheme();
    if (!enabled)
        return {kDisabledText, kDisabledText};
    return {kText, theme.mono ? kText : theme.menuIcon};
}

// Main is whichever text colour reads on the background. Second is background and main mixed with
// weight 150, or main again when the theme is mono.
GlyphTones TonesOnAccent(COLORREF background) {
    const COLORREF main = TextOn(background);
    if (CurrentTheme().mono)
        return {main, main};
    return {main, Blend(background, main, 150)};
}

}  // namespace vadeva

using namespace vadeva;

namespace {

// Bits of PaintGlyph's flags argument. Either the hot bit or the hot-or-pressed bit gives the hot
// background.
constexpr int kFlagHotOrPressed = 0x1;
constexpr int kFlagHot = 0x2;
constexpr int kFlagDisabled = 0x4;
constexpr int kFlagChecked = 0x8;
constexpr int kFlagPressed = 0x20;
constexpr int kCloseGlyph = 1002;
constexpr int kDividerGlyph = 1000;

// Priority is disabled, then pressed, then hot, then checked, then plain. For flags 0x21, pressed
// wins over hot. The close glyph uses kDanger shades instead of accent shades when pressed or hot.
COLORREF ButtonBackground(COLORREF caption, int flags, int image) {
    if (flags & kFlagDisabled)
        return caption;
    if (flags & kFlagPressed)
        return image == kCloseGlyph ? Blend(kDanger, RGB(0, 0, 0), 40) : AccentPressed(caption);
    if (flags & (kFlagHot | kFlagHotOrPressed))
        return image == kCloseGlyph ? kDanger : AccentHot(caption);
    if (flags & kFlagChecked)
        return Blend(caption, RGB(0, 0, 0), 30);
    return caption;
}

}  // namespace

void __stdcall PaintGlyph(HDC dc,
                          int left,
                          int top,
                          int right,
                          int bottom,
                          int foreColor,
                          int backColor,
                          int flags,
                          int image) {
    if (!dc || right <= left || bottom <= top)
        return;
    const RECT box = MakeRect(left, top, right, bottom);
    // A negative backColor means the theme accent.
    const COLORREF caption =
        backColor >= 0 ? static_cast<COLORREF>(backColor) : CurrentTheme().accent;
    // The divider ignores flags and foreColor. Its line is inset a quarter of the height at each
    // end, so a 24-pixel box gets a line from top + 6 to bottom − 6.
    if (image == kDividerGlyph) {
        FillSolid(dc, box, caption);
        const COLORREF line = Blend(caption, TextOn(caption), 90);
        const int inset = Height(box) / 4;
        VerticalLine(dc, (left + right) / 2, top + inset, bottom - inset, line);
        return;
    }
    const COLORREF background = ButtonBackground(caption, flags, image);
    FillSolid(dc, box, background);
    // A checked, enabled button gets a 2-pixel bar along its foot, inset 4 pixels on each side, in
    // the text colour for its background.
    if ((flags & kFlagChecked) && !(flags & kFlagDisabled))
        FillSolid(dc, MakeRect(left + Px(4), bottom - Px(2), right - Px(4), bottom),
                  TextOn(background));
    GlyphTones tones = TonesOnAccent(background);
    // A non-negative foreColor replaces only the main tone; second keeps the accent-based mix.
    if (foreColor >= 0)
        tones.main = static_cast<COLORREF>(foreColor);
    // Disabled glyphs are blended at opacity 100 of 255.
    DrawGlyph(dc, box, image, tones.main, tones.second, (flags & kFlagDisabled) ? 100 : 255);
}
