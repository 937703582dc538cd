// Check boxes, section titles, push buttons, the parent's background under transparent
// controls, bitmap copies, text sizes and where hints appear.
#include <algorithm>
#include <vector>

#include "Glyphs.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// This is the glyph number DrawGlyph receives for the tick drawn in a checked box.
constexpr int kCheckGlyph = 1033;
// Colours the controls pin as markers; the library shows them in the theme's text colours.
constexpr COLORREF kPinnedFieldColor = 0x008000FF;
constexpr COLORREF kPinnedTitleColor = 0x00E04012;

// The two pinned colours are replaced, and any other colour passes through unchanged.
COLORREF ShownTextColor(COLORREF color) {
    if (color == kPinnedFieldColor)
        return kText;
    if (color == kPinnedTitleColor)
        return CurrentTheme().accent;
    return color;
}

// The painted box is Px(14), one unit larger than the system box of Px(13) that PaintCheckMarkBox
// inspects.
int CheckBoxSize() {
    return Px(14);
}

// The system check box draws its mark inside its box, darker than the box's inside (in the
// window-text colour, or grey when disabled); a few such pixels mean it is checked.
bool LooksChecked(HDC dc, const RECT& box) {
    // Sampling skips a three-pixel border on each side, so a 13 pixel box leaves 7 by 7, or 49,
    // samples. Pixels GetPixel cannot read, which it reports as CLR_INVALID, are left out.
    std::vector<int> inside;
    for (int y = box.top + 3; y < box.bottom - 3; ++y) {
        for (int x = box.left + 3; x < box.right - 3; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (pixel != CLR_INVALID)
                inside.push_back(Luminance(pixel));
        }
    }
    if (inside.empty())
        return false;
    // The brightest sample is taken as the colour of the box's inside.
    const int background = *std::max_element(inside.begin(), inside.end());
    // A sample counts as mark when it is more than 50 luminance steps darker than the inside, and
    // three or more such samples mean checked. A box too small to leave any samples reads as
    // unchecked.
    const auto marked = std::count_if(inside.begin(), inside.end(), [background](int luminance) {
        return luminance < background - 50;
    });
    return marked >= 3;
}

}  // namespace

void __stdcall PaintUnderlay(HDC dc, int left, int top, HWND parent) {
    if (!dc || !parent)
        return;
    POINT oldOrigin{};
    // Shifting the origin by the control's position makes the parent paint in its own coordinates.
    // With left 40, the parent's x 40 lands at the control's x 0.
    OffsetViewportOrgEx(dc, -left, -top, &oldOrigin);
    const LRESULT erased = SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // The origin is restored before the fallback fill, so the clip box is read in the control's
    // own coordinates.
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    // A zero result means the parent did not erase, so the visible area gets the button face
    // colour.
    if (!erased) {
        RECT clip{};
        GetClipBox(dc, &clip);
        FillRect(dc, &clip, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void __stdcall MeasureCheckBox(SIZE* size, HFONT font, const wchar_t* caption) {
    if (!size)
        return;
    SIZE text{};
    {
        // A screen DC is used because the measurement has no window to measure in.
        HDC screen = GetDC(nullptr);
        if (screen) {
            text = MeasureText(screen, caption ? caption : L"", font);
            ReleaseDC(nullptr, screen);
        }
    }
    const int box = CheckBoxSize();
    const bool hasText = caption && *caption;
    // The width is the box, then Px(6) and the text width only when the caption is not empty, then
    // Px(2). Text 50 wide with 14 for the box and 6 and 2 for the gaps gives 72.
    size->cx = box + (hasText ? Px(6) + text.cx : 0) + Px(2);
    size->cy = std::max<LONG>(box, text.cy) + Px(2);
}

void __stdcall PaintCheckMarkBox(HDC dc,
                                 COLORREF color,
                                 int width,
                                 int height,
                                 BOOL enabled,
                                 BOOL pressed,
                                 BOOL rightToLeft) {
    if (!dc || width <= 0 || height <= 0)
        return;
    // The system's box is 13 pixels at 96 pixels per inch, centred on the left (or right) edge.
    const int systemBox = Px(13);
    const int systemTop = (height - systemBox) / 2;
    const int systemLeft = rightToLeft ? width - systemBox : 0;
    const RECT systemRect =
        MakeRect(systemLeft, systemTop, systemLeft + systemBox, systemTop + systemBox);
    // The checked state is read from pixels already in the DC. The system box must therefore be
    // drawn before this call, and nothing may cover it before this line.
    const bool checked = LooksChecked(dc, systemRect);
    const int box = CheckBoxSize();
    const int top = (height - box) / 2;
    const int left = rightToLeft ? width - box - 1 : 1;
    // The fill covers both the system box and this box, grown by one pixel on every side, so no
    // part of the system drawing shows through.
    FillSolid(dc,
              Inset(MakeRect(std::min(systemRect.left, static_cast<LONG>(left)), top,
                             std::max(systemRect.right, static_cast<LONG>(left + box)), top + box),
                    -1, -1),
              color);
    const RECT rect = MakeRect(left, top, left + box, top + box);
    const COLORREF accent = CurrentTheme().accent;
    COLORREF fill = kWhite;
    COLORREF border = Blend(kLine, kText, 60);
    // Disabled takes precedence over checked, and checked over pressed. An enabled box that is
    // neither checked nor pressed keeps white with a grey border.
    if (!enabled) {
        fill = checked ? kLine : kSurface;
        border = kLine;
    } else if (checked) {
        fill = pressed ? AccentPressed(accent) : accent;
        border = fill;
    } else if (pressed) {
        fill = AccentTint(accent);
        border = accent;
    }
    RoundedBox(dc, rect, Px(2), fill, border);
    if (checked)
        DrawGlyph(dc, rect, kCheckGlyph, enabled ? kWhite : kDisabledText,
                  enabled ? kWhite : kDisabledText);
}

void __stdcall CopyBitmapToDC(HDC dc,
                              HBITMAP bitmap,
                              int x,
                              int y,
                              int width,
                              int height,
                              int mode,
                              int scale,
                              COLORREF keyColor) {
    BITMAP info{};
    if (!dc || !bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    lumacarve::UniqueMemoryDC source(CreateCompatibleDC(dc));
    if (!source)
        return;
    lumacarve::SelectedObject selected(source.Get(), bitmap);
    // When scale is 1, only the destination-sized top-left part of the bitmap is copied without
    // stretching. Any other value stretches the whole bitmap into the destination.
    const int sourceWidth = scale == 1 ? width : info.bmWidth;
    const int sourceHeight = scale == 1 ? height : info.bmHeight;
    // Mode 3 treats keyColor as transparent. Mode 2 combines the bitmap with SRCAND, and every
    // other mode copies.
    if (mode == 3) {
        GdiTransparentBlt(dc, x, y, width, height, source.Get(), 0, 0, sourceWidth, sourceHeight,
                          keyColor);
        return;
    }
    StretchBlt(dc, x, y, width, height, source.Get(), 0, 0, sourceWidth, sourceHeight,
               mode == 2 ? SRCAND : SRCCOPY);
}

void __stdcall TextExtentOf(SIZE* size, HFONT font, const wchar_t* text) {
    if (!size)
        return;
    *size = SIZE{};
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    *size = MeasureText(screen, text ? text : L"", font);
    ReleaseDC(nullptr, screen);
}

void __stdcall PaintTitleLabel(HDC dc,
                               HFONT font,
                               COLORREF color,
                               int width,
                               int height,
                               const wchar_t* caption) {
    if (!dc || width <= 0 || height <= 0)
        return;
    // A short accent bar, the title, and a hairline to the right edge.
    const COLORREF shown = ShownTextColor(color);
    const int bar = Px(3);
    FillSolid(dc, MakeRect(0, Px(2), bar, height - Px(2)), CurrentTheme().accent);
    const std::wstring text = caption ? caption : L"";
    const SIZE extent = MeasureText(dc, text, font);
    const int textLeft = bar + Px(6);
    DrawTextIn(dc, text, MakeRect(textLeft, 0, width, height), font, shown,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The hairline starts Px(8) after the full measured text. Text that reaches the right edge,
    // even if it was cut off with an ellipsis, leaves no hairline.
    const int lineLeft = textLeft + extent.cx + Px(8);
    if (lineLeft < width)
        HorizontalLine(dc, lineLeft, width, height / 2, kLine);
}

int __stdcall ButtonHeightFor(BOOL small) {
    return small ? Px(23) : Px(29);
}

void __stdcall PaintButtonFace(HDC dc,
                               COLORREF fontColor,
                               int flags,
                               int left,
                               int top,
                               int right,
                               int bottom,
                               const wchar_t* caption) {
    if (!dc || right <= left || bottom <= top)
        return;
    // The low byte holds the state: 2 draws solid accent, 1 draws the accent tint and other values
    // draw plain. Bits 0x100 and 0x200 mean enabled and focused, so 0x302 is an enabled, focused
    // button in state 2.
    const int state = flags & 0xFF;
    const bool enabled = flags & 0x100;
    const bool focused = flags & 0x200;
    const COLORREF accent = CurrentTheme().accent;
    COLORREF fill = kControl;
    COLORREF border = Blend(kLine, kText, 30);
    COLORREF text = ShownTextColor(fontColor);
    if (!enabled) {
        fill = kSurface;
        border = kLine;
        text = kDisabledText;
    } else if (state == 2) {
        fill = accent;
        border = accent;
        text = TextOn(accent);
    } else if (state == 1) {
        fill = AccentTint(accent);
        border = accent;
    } else if (focused) {
        border = accent;
    }
    const RECT rect = MakeRect(left, top, right, bottom);
    RoundedBox(dc, rect, Px(3), fill, border);
    // The inner focus frame is skipped on the solid accent face, where it would not stand out.
    if (enabled && focused && state != 2)
        FrameSolid(dc, Inset(rect, 1, 1), Blend(accent, kWhite, 120));
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    if (caption)
        DrawTextIn(dc, WithoutAccelerators(caption), Inset(rect, Px(6), 0), font.Get(), text,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

BOOL __stdcall HintAnchorPoint(POINT* point, int offset) {
    if (!point)
        return FALSE;
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        return FALSE;
    // Below the cursor's picture and a little right, so the hint never covers the pointer.
    point->x = cursor.x + offset;
    // The hint sits two thirds of the cursor height below the hot spot, plus offset on both axes.
    // A 32 pixel cursor with offset 4 gives (x + 4, y + 25).
    point->y = cursor.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3 + offset;
    return TRUE;
}
