// Owner-drawn menus: ordinary items, the theme-colour entries, the anchor of the button a
// menu opens under, and the hook that tells a window its menu has closed.
#include <algorithm>

#include "Glyphs.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// Posted to the target window when its menu loop ends. The value is passed in both the message and
// wParam.
constexpr UINT kMenuEndMessage = 0x600;
constexpr int kCheckGlyph = 1033;
constexpr int kThemeGlyph = 1006;

// Module state shared by the hook functions: at most one hook, the window to notify, and the
// anchor button in screen coordinates set by SetMenuAnchor.
HHOOK menuHook = nullptr;
HWND menuHookTarget = nullptr;
RECT menuAnchor{};

// Runs for messages sent on the hooked thread. On WM_EXITMENULOOP it posts rather than sends to
// the target, and it always passes the call on to the next hook.
LRESULT CALLBACK MenuEndHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == WM_EXITMENULOOP && menuHookTarget)
        PostMessageW(menuHookTarget, kMenuEndMessage, kMenuEndMessage, 0);
    return CallNextHookEx(menuHook, code, wParam, lParam);
}

// The part of the item's top edge that lies under the anchor button, in the DC's coordinates;
// the whole width when the menu is not under the anchor.
RECT AnchorStrip(HDC dc, const RECT& item) {
    // A 2-pixel strip along the item's top edge, covering the full width by default.
    RECT strip = MakeRect(item.left, item.top, item.right, item.top + Px(2));
    HWND menuWindow = WindowFromDC(dc);
    if (!menuWindow || menuAnchor.right <= menuAnchor.left)
        return strip;
    POINT from{menuAnchor.left, 0};
    POINT to{menuAnchor.right, 0};
    // The anchor's screen x values are mapped into the menu window's client space. Min and max
    // tolerate either order, and the span is clipped to the item. Without overlap, the full-width
    // strip is kept.
    ScreenToClient(menuWindow, &from);
    ScreenToClient(menuWindow, &to);
    const int left = std::max<int>(item.left, std::min(from.x, to.x));
    const int right = std::min<int>(item.right, std::max(from.x, to.x));
    if (right > left) {
        strip.left = left;
        strip.right = right;
    }
    return strip;
}

void PaintItemBackground(HDC dc, const RECT& rect, int flags) {
    FillSolid(dc, rect, kSurface);
    const COLORREF accent = CurrentTheme().accent;
    // Grayed items get no selection highlight.
    if ((flags & kMenuSelected) && !(flags & kMenuGrayed))
        RoundedBox(dc, Inset(rect, Px(3), Px(1)), Px(3), AccentTint(accent),
                   Blend(AccentTint(accent), accent, 60));
    // Only the item flagged first gets the accent strip under the anchor.
    if (flags & kMenuFirst)
        FillSolid(dc, AnchorStrip(dc, rect), accent);
}

}  // namespace

// (x, y) is the button's bottom-left corner, and the rectangle reaches height upward. (100, 200,
// 80, 24) gives {100, 176, 180, 200}. Zero width turns the narrowed strip off.
void __stdcall SetMenuAnchor(int x, int y, int width, int height) {
    menuAnchor = MakeRect(x, y - height, x + width, y);
}

// Any earlier hook is removed first, so only one is active. The target is recorded only if the
// hook was installed.
BOOL __stdcall HookMenuEnd(HWND window) {
    UnhookMenuEnd();
    if (!window)
        return FALSE;
    menuHook = SetWindowsHookExW(WH_CALLWNDPROC, MenuEndHook, nullptr, GetCurrentThreadId());
    menuHookTarget = menuHook ? window : nullptr;
    return menuHook != nullptr;
}

// With no hook installed, this only clears the target.
void __stdcall UnhookMenuEnd() {
    if (menuHook)
        UnhookWindowsHookEx(menuHook);
    menuHook = nullptr;
    menuHookTarget = nullptr;
}

void __stdcall PaintThemeColorItem(HDC dc, int left, int top, int right, int bottom, int flags,
                                   int color) {
    if (!dc || right <= left || bottom <= top)
        return;
    const RECT rect = MakeRect(left, top, right, bottom);
    // Selection is removed from the flags so the swatch item gets no tinted highlight. Selection
    // shows instead as a text-coloured border with a white inner frame.
    PaintItemBackground(dc, rect, flags & ~kMenuSelected);
    // A negative colour means the current accent.
    const COLORREF swatch = color >= 0 ? static_cast<COLORREF>(color) : CurrentTheme().accent;
    const bool selected = flags & kMenuSelected;
    const RECT box = Inset(rect, Px(5), Px(4));
    RoundedBox(dc, box, Px(3), swatch, selected ? kText : Blend(swatch, RGB(0, 0, 0), 40));
    if (selected)
        FrameSolid(dc, Inset(box, 1, 1), kWhite);
    const COLORREF mark = TextOn(swatch);
    const RECT glyphBox = MakeRect(box.left + Px(4), box.top, box.left + Px(4) + Height(box),
                                   box.bottom);
    // The last entry carries the theme glyph at its left; a checked entry carries a check mark at
    // its right.
    if (flags & kMenuLast)
        DrawGlyph(dc, glyphBox, kThemeGlyph, mark, Blend(swatch, mark, 150));
    if (flags & kMenuChecked) {
        const RECT checkBox = MakeRect(box.right - Px(4) - Height(box), box.top, box.right - Px(4),
                                       box.bottom);
        DrawGlyph(dc, checkBox, kCheckGlyph, mark, mark);
    }
}

void __stdcall PaintMenuItem(HDC dc, int left, int top, int right, int bottom,
                             const wchar_t* caption, const wchar_t* shortcut, int image,
                             int flags) {
    if (!dc || right <= left || bottom <= top)
        return;
    const RECT rect = MakeRect(left, top, right, bottom);
    PaintItemBackground(dc, rect, flags);
    // The icon column is the item height plus 6 pixels. Caption text and the separator line both
    // start after it.
    const int column = Height(rect) + Px(6);
    if (flags & kMenuSeparator) {
        HorizontalLine(dc, left + column, right - Px(6), (top + bottom) / 2, kLine);
        return;
    }
    const bool enabled = !(flags & kMenuGrayed);
    const COLORREF accent = CurrentTheme().accent;
    const RECT iconBox = MakeRect(left + Px(4), top, left + Px(4) + Height(rect), bottom);
    // A glyph is shown only when the glyph flag is set and the image is above 999. When checked, a
    // glyph item gets a tinted box behind its glyph, and an item without a glyph gets a check
    // mark.
    const bool hasGlyph = (flags & kMenuGlyphImage) && image > 999;
    if (flags & kMenuChecked) {
        if (hasGlyph)
            RoundedBox(dc, Inset(iconBox, Px(2), Px(2)), Px(3), AccentTint(accent), accent);
        else
            DrawGlyph(dc, iconBox, kCheckGlyph, enabled ? accent : kDisabledText,
                      enabled ? accent : kDisabledText);
    }
    if (hasGlyph) {
        const GlyphTones tones = TonesOnLight(enabled);
        DrawGlyph(dc, iconBox, image, tones.main, tones.second);
    }
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    const COLORREF textColor = enabled ? kText : kDisabledText;
    RECT textRect = MakeRect(left + column, top, right - Px(10), bottom);
    // Caption and shortcut share one rectangle: the caption is left-aligned with accelerators
    // removed, the shortcut right-aligned.
    if (caption)
        DrawTextIn(dc, WithoutAccelerators(caption), textRect, font.Get(), textColor,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (shortcut && *shortcut)
        DrawTextIn(dc, shortcut, textRect, font.Get(), enabled ? kMutedText : kDisabledText,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}
