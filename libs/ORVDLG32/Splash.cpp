// The splash: the program's name and a progress line that moves with start-up's steps. It
// never runs a message loop of its own; it paints at once on every step.
#include "engine/ORVDLG32.h"

#include <algorithm>
#include <string>

#include "libs/ORVDLG32/DialogTexts.h"
#include "libs/ORVDLG32/ModuleInstance.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueFont;
using lumacarve::dialogs::Text;

constexpr wchar_t kSplashClass[] = L"LumacarveSplash";
// The step that fills the progress line; step 4 fills half of it.
constexpr int kLastStep = 8;
constexpr COLORREF kAccent = RGB(0x1E, 0x6F, 0xC8);
constexpr COLORREF kTrack = RGB(0xE4, 0xE8, 0xEE);

// One global state. window is cleared on WM_NCDESTROY, so a null window means no splash, and every
// entry point then returns early.
struct SplashState {
    HWND window = nullptr;
    std::wstring languageFile;
    int step = 0;
    UniqueFont titleFont;
    UniqueFont textFont;
};

SplashState splash;  // main thread only

// Falls back to 96 dpi when no screen device context is available.
int ScreenDpi() {
    lumacarve::WindowDC screen(nullptr);
    return screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
}

void MakeFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW text = metrics.lfMessageFont;
    splash.textFont.Reset(CreateFontIndirectW(&text));
    LOGFONTW title = text;
    // 26 points in pixels, e.g. MulDiv(26, 96, 72) = 35 at 96 dpi. The negative height asks for
    // that character height.
    title.lfHeight = -MulDiv(26, ScreenDpi(), 72);
    title.lfWeight = FW_SEMIBOLD;
    splash.titleFont.Reset(CreateFontIndirectW(&title));
}

// Steps share texts in pairs; 7 and above, and any negative step, show "Ready".
std::wstring StepText(int step) {
    const wchar_t* file = splash.languageFile.c_str();
    switch (step) {
        case 0:
        case 1:
            return Text(file, L"SplashStep1", L"Building the commands...");
        case 2:
            return Text(file, L"SplashStep2", L"Preparing the panel...");
        case 3:
        case 4:
            return Text(file, L"SplashStep3", L"Reading the settings...");
        case 5:
        case 6:
            return Text(file, L"SplashStep5", L"Applying the language...");
        default:
            return Text(file, L"SplashStep7", L"Ready");
    }
}

void Paint(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // The layout unit: 4 pixels at 96 dpi, 6 at 144, never below 1. All positions below are
    // multiples of it.
    const int unit = std::max(1, MulDiv(4, ScreenDpi(), 96));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    lumacarve::UniqueBrush accent(CreateSolidBrush(kAccent));
    const RECT band{0, 0, client.right, unit * 2};
    FillRect(dc, &band, accent.Get());

    SetBkMode(dc, TRANSPARENT);
    RECT title{unit * 6, unit * 8, client.right - unit * 6, unit * 22};
    {
        lumacarve::SelectedObject font(dc, splash.titleFont.Get());
        SetTextColor(dc, RGB(0x20, 0x28, 0x34));
        DrawTextW(dc, lumacarve::dialogs::kProgramName, -1, &title,
                  DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
    }
    lumacarve::SelectedObject font(dc, splash.textFont.Get());
    SetTextColor(dc, RGB(0x50, 0x5A, 0x66));
    RECT tagline{title.left, title.bottom, title.right, title.bottom + unit * 6};
    const std::wstring taglineText =
        Text(splash.languageFile.c_str(), L"SplashTagline", L"Laser engraving and cutting");
    DrawTextW(dc, taglineText.c_str(), -1, &tagline, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);

    // The track is one unit high, 12 units above the bottom edge, and the status line ends one
    // unit above it.
    const int trackTop = client.bottom - unit * 12;
    RECT status{title.left, trackTop - unit * 7, title.right, trackTop - unit};
    const std::wstring statusText = StepText(splash.step);
    DrawTextW(dc, statusText.c_str(), -1, &status,
              DT_SINGLELINE | DT_LEFT | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
    lumacarve::UniqueBrush track(CreateSolidBrush(kTrack));
    const RECT trackRect{title.left, trackTop, title.right, trackTop + unit};
    FillRect(dc, &trackRect, track.Get());
    // With a 372-pixel track, step 3 fills 372 * 3 / 8 = 139 pixels; steps past 8 clamp to the
    // full width.
    const int done =
        (trackRect.right - trackRect.left) * std::clamp(splash.step, 0, kLastStep) / kLastStep;
    const RECT progress{trackRect.left, trackRect.top, trackRect.left + done, trackRect.bottom};
    FillRect(dc, &progress, accent.Get());
    FrameRect(dc, &client, track.Get());
}

LRESULT CALLBACK SplashProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Paint(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(window, reinterpret_cast<HDC>(wParam));
            return 0;
        // Claims the erase as done, because Paint fills the whole client area; this avoids a flash
        // of background.
        case WM_ERASEBKGND:
            return 1;
        // Clearing the pointer lets a later ShowSplash create a new window and turns StepSplash
        // into a no-op meanwhile.
        case WM_NCDESTROY:
            if (splash.window == window)
                splash.window = nullptr;
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// When the class already exists in this module, it is reused.
bool RegisterSplashClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(lumacarve::dialogs::ModuleInstance(), kSplashClass, &windowClass))
        return true;
    windowClass.lpfnWndProc = SplashProcedure;
    windowClass.hInstance = lumacarve::dialogs::ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_APPSTARTING);
    windowClass.lpszClassName = kSplashClass;
    return RegisterClassExW(&windowClass) != 0;
}

void Repaint() {
    if (!splash.window)
        return;
    InvalidateRect(splash.window, nullptr, FALSE);
    // UpdateWindow paints at once, and FALSE skips the erase that Paint makes unneeded.
    UpdateWindow(splash.window);  // start-up runs no message loop between the steps
}

void Show(HWND owner, const wchar_t* languageFile) {
    // Only one splash exists at a time; a second Show while it is up does nothing.
    if (splash.window || !RegisterSplashClass())
        return;
    splash.languageFile = languageFile ? languageFile : L"";
    splash.step = 0;
    MakeFonts();
    const int dpi = ScreenDpi();
    const int width = MulDiv(420, dpi, 96);
    const int height = MulDiv(200, dpi, 96);
    // Defaults to the whole screen if the work area cannot be read; the window is centred within
    // it.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    splash.window = CreateWindowExW(
        WS_EX_TOOLWINDOW, kSplashClass, lumacarve::dialogs::kProgramName, WS_POPUP,
        (work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2, width, height,
        owner, nullptr, lumacarve::dialogs::ModuleInstance(), nullptr);
    if (!splash.window)
        return;
    // Shown without activation, so the owner keeps the focus.
    ShowWindow(splash.window, SW_SHOWNOACTIVATE);
    Repaint();
}

}  // namespace

void __stdcall ShowSplash(HWND applicationWindow, const wchar_t* languageFile) {
    try {
        Show(applicationWindow, languageFile);
    } catch (...) {
    }
}

void __stdcall StepSplash(int mode, int step) {
    try {
        if (!splash.window)
            return;
        // Mode -1 destroys the splash.
        if (mode == -1) {
            DestroyWindow(splash.window);
            return;
        }
        // Steps only move forward; an older, smaller step leaves the line where it is.
        splash.step = std::max(splash.step, step);
        Repaint();
    } catch (...) {
    }
}

void __stdcall ORVDLG32DLL_ThemesUpdate() {
    try {
        if (!splash.window)
            return;
        // Fonts are rebuilt from the current system metrics before the repaint.
        MakeFonts();
        Repaint();
    } catch (...) {
    }
}
