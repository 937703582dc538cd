// The side panels: caption, body and clickable areas, drawn for the panel's state flags.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Glyphs.h"
#include "Paint.h"
#include "SidePanelGeometry.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// Single-bit flags inside the panel flags word; Decode reads the multi-bit fields.
constexpr int kPressedFlag = 0x40000;
constexpr int kNotPausedFlag = 0x80000;
constexpr int kRunningFlag = 0x100000;
constexpr int kRotaryFlag = 0x800000;
constexpr int kNormalLook = 0x20;
constexpr int kProgressCode = 31;

// The flags word split into its fields.
struct PanelState {
    int kind;
    int style;
    int code;  // area code of the flags: an area, + 0x20 for its normal look, or 31
    bool pressed;
    bool running;
    bool notPaused;
    bool rotary;
    int progress;
};

// Bits 0–11 are the style, 12–17 the area code, 18 pressed, 19 not paused, 20 running, 21–22 the
// kind, 23 rotary, and 24–30 the progress. For example, 0x32105000 gives code 5, running and
// progress 50.
PanelState Decode(int flags) {
    PanelState state;
    state.style = flags & 0xFFF;
    state.code = (flags >> 12) & 0x3F;
    state.pressed = flags & kPressedFlag;
    state.notPaused = flags & kNotPausedFlag;
    state.running = flags & kRunningFlag;
    state.kind = (flags >> 21) & 3;
    state.rotary = flags & kRotaryFlag;
    // Seven bits can hold up to 127; the clamp keeps the value a percentage.
    state.progress = std::clamp((flags >> 24) & 0x7F, 0, 100);
    return state;
}

enum class Look { Normal, Hot, Pressed };

// A style inside the glyph range is used directly as the caption glyph; otherwise each kind has
// its own default.
int CaptionGlyph(const PanelState& state) {
    if (state.style >= 1000 && state.style <= 1090)
        return state.style;
    return state.kind == kLayersPanel ? 1028 : state.kind == kCommandPanel ? 1015 : 1010;
}

// Layers panels use an up or down glyph, and settings panels use one glyph for every area. Stop
// and start change with the running and paused state. -1 marks an area without a glyph, which
// DrawGlyph skips.
int AreaGlyph(const PanelState& state, int area) {
    if (state.kind == kLayersPanel)
        return area == kLayerUp ? 1037 : 1038;
    if (state.kind == kSettingsPanel)
        return 1002;
    switch (area) {
        case kReconnect:
            return 1021;
        case kReleaseMotors:
            return 1016;
        case kStopOrDiscard:
            return state.running ? 1013 : 1012;
        case kPark:
            return 1022;
        case kOutlineRun:
            return 1020;
        case kOpenSettings:
            return 1010;
        case kStart:
            return !state.running ? 1019 : state.notPaused ? 1018 : 1017;
        case kJogUp:
            return 1023;
        case kJogDown:
            return 1024;
        case kJogLeft:
            return 1026;
        case kJogRight:
            return 1027;
        default:
            return -1;
    }
}

// Caption buttons are the accent itself, or its hot or pressed shade.
void PaintCaptionButtonArea(HDC dc, const RECT& rect, int glyph, Look look) {
    const COLORREF accent = CurrentTheme().accent;
    const COLORREF fill =
        look == Look::Pressed ? AccentPressed(accent) : look == Look::Hot ? AccentHot(accent) : accent;
    FillSolid(dc, rect, fill);
    const GlyphTones tones = TonesOnAccent(fill);
    DrawGlyph(dc, rect, glyph, tones.main, tones.second);
}

// A white box that takes an accent border when hot or pressed. The axis letter is left-aligned and
// the value right-aligned with two decimals.
void PaintStepField(HDC dc, const RECT& rect, const wchar_t* axis, double value, Look look) {
    const COLORREF accent = CurrentTheme().accent;
    RoundedBox(dc, rect, Px(3), kWhite, look == Look::Normal ? kLine : accent);
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    RECT text = Inset(rect, Px(6), 0);
    DrawTextIn(dc, axis, text, font.Get(), kMutedText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    wchar_t number[32];
    std::swprintf(number, 32, L"%.2f mm", value);
    DrawTextIn(dc, number, text, font.Get(), kText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// Start, or any pressed button, fills with accent shades, or danger shades when it is stop during
// a running job. Stop while running is otherwise light danger, full danger when hot. Other hot
// buttons get the accent tint, and the rest stay control-coloured.
void PaintPadButton(HDC dc, const PanelState& state, int area, const RECT& rect, Look look) {
    const COLORREF accent = CurrentTheme().accent;
    const int radius = Px(4);
    COLORREF fill = kControl;
    COLORREF border = kControl;
    GlyphTones tones = TonesOnLight(true);
    const bool primary = area == kStart;
    const bool danger = area == kStopOrDiscard && state.running;
    if (primary || look == Look::Pressed) {
        const COLORREF base = danger ? kDanger : accent;
        fill = look == Look::Pressed ? AccentPressed(base) : look == Look::Hot ? AccentHot(base) : base;
        border = fill;
        tones = TonesOnAccent(fill);
    } else if (danger) {
        fill = look == Look::Hot ? kDanger : Blend(kDanger, kWhite, 215);
        border = kDanger;
        tones = look == Look::Hot ? TonesOnAccent(fill) : GlyphTones{kDanger, kDanger};
    } else if (look == Look::Hot) {
        fill = AccentTint(accent);
        border = accent;
    }
    RoundedBox(dc, rect, radius, fill, border);
    DrawGlyph(dc, rect, AreaGlyph(state, area), tones.main, tones.second);
    // The white part is the percentage of the track width. A 100-pixel track at progress 40 fills
    // 40 pixels.
    if (primary && state.running) {
        // The job's progress along the start button's foot.
        const RECT track = MakeRect(rect.left + radius, rect.bottom - Px(6), rect.right - radius,
                                    rect.bottom - Px(3));
        FillSolid(dc, track, Blend(fill, RGB(0, 0, 0), 60));
        FillSolid(dc, MakeRect(track.left, track.top, track.left + Width(track) * state.progress / 100,
                               track.bottom),
                  kWhite);
    }
}

// Areas that lay out empty are skipped. Only command panels have step fields and pad buttons;
// other kinds paint every area as a caption button.
void PaintArea(HDC dc, const PanelState& state, int area, int width, int height,
               int captionHeight, double stepX, double stepY, Look look) {
    const RECT rect = PanelAreaRect(state.kind, area, width, height, captionHeight);
    if (rect.right <= rect.left)
        return;
    if (state.kind != kCommandPanel) {
        PaintCaptionButtonArea(dc, rect, AreaGlyph(state, area), look);
        return;
    }
    if (area == kStepX || area == kStepY) {
        // Surface is filled one pixel beyond the field on each side before the field is drawn.
        FillSolid(dc, Inset(rect, -1, -1), kSurface);
        PaintStepField(dc, rect, area == kStepX ? L"X" : L"Y", area == kStepX ? stepX : stepY, look);
        return;
    }
    FillSolid(dc, rect, kSurface);
    PaintPadButton(dc, state, area, rect, look);
}

// Only the area named by the code is hot, or pressed when the pressed bit is set.
Look LookOf(const PanelState& state, int area) {
    if (state.code != area)
        return Look::Normal;
    return state.pressed ? Look::Pressed : Look::Hot;
}

void PaintCaption(HDC dc, const PanelState& state, const wchar_t* caption, int width,
                  int captionHeight) {
    const COLORREF accent = CurrentTheme().accent;
    const RECT strip = MakeRect(0, 0, width, captionHeight);
    FillSolid(dc, strip, accent);
    const GlyphTones tones = TonesOnAccent(accent);
    DrawGlyph(dc, MakeRect(Px(4), 0, Px(4) + captionHeight, captionHeight), CaptionGlyph(state),
              tones.main, tones.second);
    // "title|rotary caption": the second part shows only while the rotary is in use.
    std::wstring title = caption ? caption : L"";
    std::wstring rotary;
    // The caption is split at its first '|'. "Jog|Wheel" shows "Jog", or "Jog · Wheel" while the
    // rotary bit is set.
    const size_t bar = title.find(L'|');
    if (bar != std::wstring::npos) {
        rotary = title.substr(bar + 1);
        title.resize(bar);
    }
    if (state.rotary && !rotary.empty())
        title += L"  \u00B7  " + rotary;
    // The title stops at the leftmost area lying within the caption row. Areas are laid out for a
    // panel four caption heights tall for this check.
    int right = width;
    for (int area = 1; area <= kHighestArea; ++area) {
        const RECT rect = PanelAreaRect(state.kind, area, width, captionHeight * 4, captionHeight);
        if (rect.bottom <= captionHeight && rect.right > rect.left)
            right = std::min<int>(right, rect.left);
    }
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    DrawTextIn(dc, title, MakeRect(Px(8) + captionHeight, 0, right - Px(4), captionHeight),
               font.Get(), TextOn(accent), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

}  // namespace

// A full repaint: surface, frame, caption, then each area in the look its code gives.
void __stdcall PaintSidePanel(HDC dc, const wchar_t* caption, int width, int height,
                              int captionHeight, double stepX, double stepY, int flags) {
    if (!dc || width <= 0 || height <= 0)
        return;
    const PanelState state = Decode(flags);
    FillSolid(dc, MakeRect(0, 0, width, height), kSurface);
    FrameSolid(dc, MakeRect(0, 0, width, height), kLine);
    PaintCaption(dc, state, caption, width, captionHeight);
    for (int area = 1; area <= kHighestArea; ++area)
        PaintArea(dc, state, area, width, height, captionHeight, stepX, stepY, LookOf(state, area));
}

// Repaints a single area on the window's own DC, with no full redraw.
void __stdcall PaintSidePanelArea(HWND panel, int width, int height, int captionHeight,
                                  double stepX, double stepY, int flags) {
    if (!panel)
        return;
    PanelState state = Decode(flags);
    // Code 31 is the job's progress, shown on the start button; otherwise the code names the
    // area, in its normal look from 0x20 on.
    int area = state.code == kProgressCode ? kStart : state.code;
    Look look = LookOf(state, area);
    // Codes above 0x20 name area code − 0x20 in its normal look; code 0x25 repaints area 5 without
    // highlight.
    if (area > kNormalLook) {
        area -= kNormalLook;
        look = Look::Normal;
    }
    // Codes that name no area, such as 0 or 0x20 itself, paint nothing.
    if (area < 1 || area > kHighestArea)
        return;
    lumacarve::WindowDC dc(panel);
    if (dc.Get())
        PaintArea(dc.Get(), state, area, width, height, captionHeight, stepX, stepY, look);
}

// The kind is taken from bits 21–22, the same bits Decode reads, so the whole flags word can be
// passed. The step values are ignored.
int __stdcall SidePanelAreaAt(int width, int height, int captionHeight, double /*stepX*/,
                              double /*stepY*/, int kindBits, int x, int y) {
    return PanelAreaAt((kindBits >> 21) & 3, width, height, captionHeight, x, y);
}

// Returns FALSE for a null pointer or an empty area; the rectangle is written even when it is
// empty.
BOOL __stdcall SidePanelAreaRect(RECT* rect, int area, int width, int height, int captionHeight,
                                 double /*stepX*/, double /*stepY*/, int kindBits) {
    if (!rect)
        return FALSE;
    *rect = PanelAreaRect((kindBits >> 21) & 3, area, width, height, captionHeight);
    return rect->right > rect->left;
}

int __stdcall SidePanelColumnWidth(int width, int captionHeight) {
    return PanelColumnWidth(width, captionHeight);
}
