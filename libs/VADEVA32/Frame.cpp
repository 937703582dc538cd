// The skinned frame: border and caption in the theme's accent, caption text, icon, the
// progress and busy bars laid over the caption, and the caption commands.
#include <algorithm>
#include <string>

#include "Glyphs.h"
#include "Paint.h"
#include "Theme.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

namespace {

// A window DC, or the caller's DC when it gave one.
class FrameDC {
  public:
    // window_ is left null when the caller supplies a DC, so the destructor releases only DCs this
    // class obtained itself.
    FrameDC(HDC given, HWND window)
        : window_(given ? nullptr : window), dc_(given ? given : GetWindowDC(window)) {}
    // Copying is forbidden so that each window DC is released exactly once.
    FrameDC(const FrameDC&) = delete;
    FrameDC& operator=(const FrameDC&) = delete;
    ~FrameDC() {
        if (window_ && dc_)
            ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// The client rectangle in window coordinates.
RECT ClientInWindow(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Mapping the two corners to the screen and then subtracting the window's origin gives window
    // coordinates. A window at (100, 50) whose client starts at screen (108, 81) gives (8, 31).
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT frame{};
    GetWindowRect(window, &frame);
    OffsetRect(&client, -frame.left, -frame.top);
    return client;
}

// The track of a bar laid over the caption: inset and centred, at most 16 pixels high.
RECT CaptionBarTrack(const RECT& rect) {
    // The bar is at most Px(16) high and always 2 pixels shorter than the caption. A caption 2
    // pixels high or less gets no track.
    const int barHeight = std::min(Height(rect) - 2, Px(16));
    const int top = rect.top + (Height(rect) - barHeight) / 2;
    return MakeRect(rect.left + Px(4), top, rect.right - Px(4), top + barHeight);
}

// A white bar filling a darker track on the caption, the percentage across both: accent
// over the filled part, white over the rest.
void PaintProgressBar(HDC dc, const RECT& rect, int position) {
    const COLORREF accent = CurrentTheme().accent;
    FillSolid(dc, rect, accent);
    const int clamped = std::clamp(position, 0, 100);
    const RECT track = CaptionBarTrack(rect);
    if (Width(track) <= 0 || Height(track) <= 0)
        return;
    RoundedBox(dc, track, Px(2), AccentPressed(accent), AccentPressed(accent));
    // split is where the filled part ends. A 200 pixel track at 37 percent splits at left + 74.
    const int split = track.left + Width(track) * clamped / 100;
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight(), true);
    const std::wstring text = std::to_wstring(clamped) + L" %";
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    {
        lumacarve::SavedDCState state(dc);
        // The filled part gets a white box with accent text. After the saved state restores the
        // clip, the rest gets white text on the dark track.
        IntersectClipRect(dc, track.left, track.top, split, track.bottom);
        RoundedBox(dc, track, Px(2), kWhite, kWhite);
        DrawTextIn(dc, text, track, font.Get(), accent, format);
    }
    lumacarve::SavedDCState state(dc);
    IntersectClipRect(dc, split, track.top, track.right, track.bottom);
    DrawTextIn(dc, text, track, font.Get(), kWhite, format);
}

}  // namespace

void __stdcall PaintFrame(HWND window, HRGN region, CaptionPaintProc paintCaption, void* owner) {
    if (!window || !IsWindow(window))
        return;
    FrameDC dc(nullptr, window);
    if (!dc.Get())
        return;
    lumacarve::SavedDCState state(dc.Get());
    RECT frame{};
    GetWindowRect(window, &frame);
    // A region value of 0 or 1 is a special value rather than a real region, so clipping is
    // applied only for actual region handles. For WM_NCPAINT, 1 means the whole window.
    if (region && reinterpret_cast<ULONG_PTR>(region) > 1) {
        // The update region comes in screen coordinates.
        lumacarve::UniqueRegion clip(CreateRectRgn(0, 0, 0, 0));
        // The region is copied so the caller's region is not moved by the offset below.
        if (clip && CombineRgn(clip.Get(), region, nullptr, RGN_COPY) != ERROR) {
            OffsetRgn(clip.Get(), -frame.left, -frame.top);
            ExtSelectClipRgn(dc.Get(), clip.Get(), RGN_AND);
        }
    }
    const RECT client = ClientInWindow(window);
    // The client area is excluded so that only the non-client frame is painted.
    ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
    OffsetRect(&frame, -frame.left, -frame.top);
    FillSolid(dc.Get(), frame, CurrentTheme().accent);
    // The caption callback receives the owner and the same clipped DC, after the accent fill.
    if (paintCaption)
        paintCaption(owner, dc.Get());
}

void __stdcall PaintCaptionText(HDC dc,
                                const wchar_t* text,
                                int left,
                                int top,
                                int right,
                                int bottom) {
    if (!dc || !text || right <= left)
        return;
    lumacarve::UniqueFont font = MakeUiFont(UiTextHeight());
    RECT rect = MakeRect(left + Px(4), top, right - Px(4), bottom);
    DrawTextIn(dc, text, rect, font.Get(), TextOn(CurrentTheme().accent),
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void __stdcall RepaintCaptionText(HWND window,
                                  const wchar_t* text,
                                  int left,
                                  int top,
                                  int right,
                                  int bottom) {
    if (!window || right <= left || bottom <= top)
        return;
    FrameDC dc(nullptr, window);
    if (!dc.Get())
        return;
    // The caption strip is refilled first, so shorter new text leaves no trace of the old.
    FillSolid(dc.Get(), MakeRect(left, top, right, bottom), CurrentTheme().accent);
    PaintCaptionText(dc.Get(), text, left, top, right, bottom);
}

void __stdcall PaintCaptionIcon(HDC dc,
                                HWND window,
                                int left,
                                int top,
                                int right,
                                int bottom,
                                int image) {
    FrameDC target(dc, window);
    if (!target.Get() || right <= left)
        return;
    const RECT box = MakeRect(left, top, right, bottom);
    const COLORREF accent = CurrentTheme().accent;
    FillSolid(target.Get(), box, accent);
    const GlyphTones tones = TonesOnAccent(accent);
    DrawGlyph(target.Get(), box, image, tones.main, tones.second);
}

void __stdcall PaintCaptionProgress(HDC dc,
                                    HWND window,
                                    int left,
                                    int top,
                                    int right,
                                    int bottom,
                                    int position) {
    FrameDC target(dc, window);
    if (target.Get() && right > left && bottom > top)
        PaintProgressBar(target.Get(), MakeRect(left, top, right, bottom), position);
}

void __stdcall PaintCaptionBusyBar(HDC dc,
                                   HWND window,
                                   int position,
                                   int left,
                                   int top,
                                   int right,
                                   int bottom) {
    FrameDC target(dc, window);
    if (!target.Get() || right <= left || bottom <= top)
        return;
    const COLORREF accent = CurrentTheme().accent;
    const RECT rect = MakeRect(left, top, right, bottom);
    FillSolid(target.Get(), rect, accent);
    const RECT track = CaptionBarTrack(rect);
    // The busy bar runs inside the inset track, darker accent under white, and ignores the style
    // argument.
    PaintBusyBar(target.Get(), AccentPressed(accent), kWhite, -1, position, track.left, track.top,
                 track.right, track.bottom);
}

void __stdcall FrameRectToScreen(HWND window,
                                 const RECT* windowRect,
                                 int repaint,
                                 RECT* screenRect) {
    if (!window || !windowRect)
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT onScreen = *windowRect;
    // The rectangle arrives relative to the window's top-left corner and is moved to screen
    // coordinates.
    OffsetRect(&onScreen, frame.left, frame.top);
    if (screenRect)
        *screenRect = onScreen;
    if (repaint) {
        // RedrawWindow takes client coordinates; RDW_FRAME reaches the frame part of them.
        RECT inClient = onScreen;
        // Frame parts lie at negative client coordinates, and RDW_FRAME lets the redraw reach
        // them.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&inClient), 2);
        RedrawWindow(window, &inClient, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
}

BOOL __stdcall HasVisibleCaption(HWND window) {
    if (!window || !IsWindowVisible(window) || IsIconic(window))
        return FALSE;
    // A caption counts as visible when the client area starts below the window's top edge.
    return ClientInWindow(window).top > 0;
}

void __stdcall SetWindowRedraw(HWND window, BOOL redraw) {
    if (window)
        SendMessageW(window, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
}

BOOL __stdcall RequestFrameLeaveNotice(HWND window) {
    // TME_NONCLIENT asks for the non-client leave message. The request is built even for a null
    // window, but TrackMouseEvent is called only when the window is set.
    TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE | TME_NONCLIENT, window, 0};
    return window && TrackMouseEvent(&request);
}

BOOL __stdcall IsLeftButtonDown() {
    // The logical left button is the physical right one when the buttons are swapped.
    const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

BOOL __stdcall RunCaptionCommand(HWND window, int kind) {
    WPARAM command = 0;
    // Only kinds 8, 9 and 20 are recognised, and any other kind returns FALSE without acting. A
    // recognised kind returns TRUE even when the window no longer exists.
    switch (kind) {
        case 8:
            command = SC_MINIMIZE;
            break;
        case 9:
            // Kind 9 toggles the window: a maximised window is restored, and any other is
            // maximised.
            command = IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
            break;
        case 20:
            command = SC_CLOSE;
            break;
        default:
            return FALSE;
    }
    if (window && IsWindow(window))
        SendMessageW(window, WM_SYSCOMMAND, command, 0);
    return TRUE;
}

void __stdcall RepaintCaptionButton(HWND window,
                                    int left,
                                    int top,
                                    int right,
                                    int bottom,
                                    int /*paintFlag*/,
                                    CaptionButtonDrawProc draw,
                                    void* button) {
    if (!window || right <= left || bottom <= top)
        return;
    FrameDC dc(nullptr, window);
    if (!dc.Get())
        return;
    FillSolid(dc.Get(), MakeRect(left, top, right, bottom), CurrentTheme().accent);
    // The button's draw callback paints over the fresh accent fill and is passed FALSE.
    if (draw)
        draw(button, dc.Get(), FALSE);
}
