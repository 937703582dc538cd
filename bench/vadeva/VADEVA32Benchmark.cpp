// Painting speed of the control library: the pieces repainted while the mouse moves (a layer
// item, a side-panel area, a caption button) and the whole frame of the main window.
// Run: scripts/wine-run build/bench/bin/VADEVA32Benchmark.exe (LUMACARVE_DPI=144 for 144).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/VADEVA32.h"

namespace {

// Each measurement runs its loop this many times and keeps the fastest run, so a batch slowed by
// other activity on the system does not count.
constexpr int kBatches = 5;

// Turns two performance-counter readings into milliseconds: 3,000,000 ticks at a frequency of
// 10,000,000 per second give 300 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

// The best of several batches, per call; GdiFlush makes the batch wait for its drawing.
template <typename Work>
double PerCall(int calls, Work work) {
    // Starts above any real time, so the first batch always becomes the best.
    double best = 1e30;
    for (int batch = 0; batch < kBatches; ++batch) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int call = 0; call < calls; ++call)
            work(call);
        GdiFlush();
        QueryPerformanceCounter(&end);
        // The batch time divided by the number of calls: 500 calls in 2.5 ms report 0.005 ms.
        best = std::min(best, Milliseconds(start, end) / calls);
    }
    return best;
}

// Scales a length given for 96 pixels per inch with MulDiv, which rounds to nearest: at 144, 29
// becomes 44 (43.5 rounded up).
int Px(int at96) {
    return MulDiv(at96, ScreenPixelsPerInch(0), 96);
}

// A window to paint into, as the program's controls paint into their own windows.
class PaintWindow {
  public:
    // The predefined STATIC class needs no registration. The DC is taken once and used for every
    // call that paints.
    PaintWindow(int width, int height, DWORD style = WS_POPUP | WS_VISIBLE)
        : window_(CreateWindowExW(0,
                                  L"STATIC",
                                  L"Lumacarve",
                                  style,
                                  0,
                                  0,
                                  width,
                                  height,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr)),
          dc_(GetDC(window_)) {}
    // The DC is released before its window is destroyed.
    ~PaintWindow() {
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
    }
    // Without copies, no two objects release the same DC or destroy the same window.
    PaintWindow(const PaintWindow&) = delete;
    PaintWindow& operator=(const PaintWindow&) = delete;
    HWND window() const { return window_; }
    HDC dc() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// The main window's caption as the skinned frame lays it out: icon, text, the command
// buttons with their separators, the frame's own buttons and the progress bar of a job.
struct CaptionLayout {
    RECT icon;
    RECT text;
    std::vector<std::pair<RECT, int>> buttons;  // rectangle and glyph
    RECT progress;
};

CaptionLayout MainWindowCaption(int width) {
    // At 96 pixels per inch, w is 29, h is 25, s is 15 and bottom is 26. The "| 1" keeps s odd: at
    // 144 it gives 23.
    const int w = Px(29), h = Px(25), s = Px(15) | 1, top = 1, bottom = h + 1;
    CaptionLayout layout{};
    layout.icon = RECT{1, top, 1 + h + 1, bottom};
    // Right to left: close, maximise, minimise, spacer, mono, information, theme, spacer.
    const int rightToLeft[] = {1002, 1003, 1005, 1000, 1008, 1007, 1006, 1000};
    // Walks leftwards from the right edge. The eight entries are six buttons of width w and two
    // spacers of width s, 204 pixels at 96.
    int right = width;
    for (int glyph : rightToLeft) {
        const int buttonWidth = glyph == 1000 ? s : w;
        layout.buttons.push_back({RECT{right - buttonWidth, top, right, bottom}, glyph});
        right -= buttonWidth;
    }
    // At 96 the bar starts 3*29 + 45/4 = 98 pixels from the right edge and reaches one pixel below
    // the buttons.
    layout.progress = RECT{width - 3 * w - 3 * s / 4, top, width, bottom + 1};
    // Left to right after the text: open, save | load, discard | start, release, home, stop |
    // machine settings, two blank buttons.
    const int leftToRight[] = {1031, 1032, 1000, 1029, 1012, 1000, 1019,
                               1016, 1014, 1013, 1000, 1011, -1,   -1};
    // The fourteen command entries are three spacers and eleven buttons, two of them blank with
    // glyph -1. With the eight frame entries they make the 22 buttons of the frame row.
    int left = Px(320);
    for (int glyph : leftToRight) {
        const int buttonWidth = glyph == 1000 ? s : w;
        layout.buttons.push_back({RECT{left, top, left + buttonWidth, bottom}, glyph});
        left += buttonWidth;
    }
    // The text fills the gap from two pixels right of the icon to where the command buttons start.
    layout.text = RECT{layout.icon.right + 2, top, Px(320), bottom};
    return layout;
}

// PaintFrame's callback: owner is the CaptionLayout that main passes in. Every button is painted
// with state 0, unlike the hot button below.
void __stdcall PaintMainCaption(void* owner, HDC dc) {
    const auto* layout = static_cast<const CaptionLayout*>(owner);
    PaintCaptionIcon(dc, nullptr, layout->icon.left, layout->icon.top, layout->icon.right,
                     layout->icon.bottom, 1074);
    PaintCaptionText(dc, L"Lumacarve - drawing.emf", layout->text.left, layout->text.top,
                     layout->text.right, layout->text.bottom);
    for (const auto& [rect, glyph] : layout->buttons)
        PaintGlyph(dc, rect.left, rect.top, rect.right, rect.bottom, -1, -1, 0, glyph);
    PaintCaptionProgress(dc, nullptr, layout->progress.left, layout->progress.top,
                         layout->progress.right, layout->progress.bottom, 40);
}

void PrintRow(const char* what, double milliseconds, const char* goal) {
    // One Markdown table row: the piece padded to 52 characters, the time with three decimals.
    std::printf("| %-52s | %8.3f ms | %s |\n", what, milliseconds, goal);
}

// The context is the button's RECT, painted with glyph 1011 in state 3.
void __stdcall DrawHotButton(void* button, HDC dc, BOOL) {
    const RECT* rect = static_cast<const RECT*>(button);
    PaintGlyph(dc, rect->left, rect->top, rect->right, rect->bottom, -1, -1, 3, 1011);
}

}  // namespace

int main() {
    const int dpi = ScreenPixelsPerInch(0);
    std::printf("VADEVA32 painting at %d pixels per inch (best of %d batches, per call)\n\n", dpi,
                kBatches);
    // The 11-wide header matches the 8.3f value plus " ms", so the columns line up with the rows.
    std::printf("| %-52s | %11s | %s |\n", "piece", "time", "goal");
    std::printf("|---|---|---|\n");

    // Only the first byte is 1; every other byte stays zero except the three fields copied in at
    // offsets 4, 12 and 24.
    unsigned char layer[40] = {1};
    const COLORREF red = RGB(230, 30, 30);
    const int tenths = 450;
    const double speed = 250.0;
    std::memcpy(layer + 4, &red, 4);
    std::memcpy(layer + 12, &tenths, 4);
    std::memcpy(layer + 24, &speed, 8);
    const int column = SidePanelColumnWidth(Px(288), dpi / 4);
    {
        PaintWindow list(Px(286), Px(200));
        PrintRow("layer item",
                 PerCall(500,
                         [&](int call) {
                             // The last argument alternates between 8 on odd calls and 0 on even
                             // ones, so calls do not repeat identical output.
                             PaintLayerItem(list.dc(), layer, 0, 0, Px(286), Px(21), column,
                                            (call & 1) ? 8 : 0);
                         }),
                 "well under 1 ms");
    }

    // Rounds dpi/4 up to an even number: 24 at 96, 36 at 144, 26 at 100.
    const int panelWidth = Px(288), panelHeight = Px(250), captionHeight = (dpi / 4 + 1) & ~1;
    // The same bits TORVPanelWnd::KindBits gives for kCommandPanel: kind 2 shifted left by 21.
    const int panelKind = 2 << 21;
    {
        PaintWindow panel(panelWidth, panelHeight);
        PrintRow("side-panel area (start, hot)",
                 PerCall(500,
                         [&](int call) {
                             // The code from bit 12 alternates between 9 and 9 + 0x20, so
                             // successive calls switch between two looks of the same area.
                             PaintSidePanelArea(panel.window(), panelWidth, panelHeight,
                                                captionHeight, 10.0, 2.5,
                                                panelKind | ((call & 1 ? 9 : 9 + 0x20) << 12));
                         }),
                 "well under 1 ms");
        PrintRow("side-panel area (job progress, code 31)",
                 PerCall(500,
                         [&](int call) {
                             // Combines the kind with code 31 (kProgressRedrawCode) and a top byte
                             // that runs through 0 to 99 over the calls.
                             PaintSidePanelArea(
                                 panel.window(), panelWidth, panelHeight, captionHeight, 10.0, 2.5,
                                 panelKind | (31 << 12) | 0x180000 | ((call % 100) << 24));
                         }),
                 "well under 1 ms");
        PrintRow("whole command panel",
                 PerCall(100,
                         [&](int) {
                             // Paints the whole panel into a DC together with its caption text, as
                             // TORVPanelWnd's erase handler does, rather than one area.
                             PaintSidePanel(panel.dc(), L"Machine|Rotary", panelWidth, panelHeight,
                                            captionHeight, 10.0, 2.5, panelKind | (9 << 12));
                         }),
                 "(for reference)");
    }

    // A bordered popup keeps a frame under Wine without a window manager.
    const int windowWidth = Px(1100);
    PaintWindow main(windowWidth, Px(700), WS_POPUP | WS_BORDER | WS_VISIBLE);
    const CaptionLayout layout = MainWindowCaption(windowWidth);
    // The machine settings button.
    RECT button = layout.buttons[layout.buttons.size() - 3].first;
    PrintRow("caption button (hot, through RepaintCaptionButton)",
             PerCall(500,
                     [&](int) {
                         // The library calls DrawHotButton back with &button as its context.
                         RepaintCaptionButton(main.window(), button.left, button.top, button.right,
                                              button.bottom, 0, DrawHotButton, &button);
                     }),
             "well under 1 ms");
    PrintRow("whole frame (icon, text, 22 buttons, progress)",
             PerCall(100,
                     [&](int) {
                         // The const_cast only fits the void* parameter; PaintMainCaption reads
                         // the layout through a const pointer.
                         PaintFrame(main.window(), reinterpret_cast<HRGN>(1), PaintMainCaption,
                                    const_cast<CaptionLayout*>(&layout));
                     }),
             "under 2 ms");
    return 0;
}
