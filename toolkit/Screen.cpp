/*
 * Answers the single process-wide TScreen's questions from the system. Monitor and pixel-density
 * queries ask the system on every call. The three system fonts are built from the system's metrics
 * on their first request and kept for the screen's lifetime. Cursor slots are a map from positive
 * slot numbers to handles that the screen destroys when they are replaced or when it goes. Any
 * slot without an entry falls back to a system cursor, and a slot unknown to the system table
 * falls back to the arrow.
 */
#include "toolkit/Screen.h"

namespace {

TScreen theScreen;

// When GetMonitorInfoW fails, the handle is still filled in but both rectangles keep their default
// TRect values.
TMonitor Describe(HMONITOR monitor) {
    TMonitor result;
    result.Handle = monitor;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        result.BoundsRect = info.rcMonitor;
        result.WorkareaRect = info.rcWork;
    }
    return result;
}

NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

std::unique_ptr<TFont> FontFrom(const LOGFONTW& logFont) {
    auto font = std::make_unique<TFont>();
    font->SetLogFont(logFont);
    return font;
}

}  // namespace

TScreen* const Screen = &theScreen;

TScreen::TScreen() = default;

TScreen::~TScreen() {
    // Only cursors handed to SetCursors are in the map, so system cursors loaded by Cursors are
    // never destroyed here.
    for (auto& [slot, cursor] : cursors_)
        DestroyCursor(cursor);
}

int TScreen::PixelsPerInch() const {
    lumacarve::WindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

TMonitor TScreen::MonitorFromWindow(HWND window) const {
    return Describe(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

TMonitor TScreen::MonitorFromPoint(POINT point) const {
    return Describe(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

HCURSOR TScreen::Cursors(TCursor slot) const {
    static const std::map<TCursor, const wchar_t*> kSystem = {
        {crArrow, IDC_ARROW},          {crCross, IDC_CROSS},    {crIBeam, IDC_IBEAM},
        {crSizeNESW, IDC_SIZENESW},    {crSizeNS, IDC_SIZENS},  {crSizeNWSE, IDC_SIZENWSE},
        {crSizeWE, IDC_SIZEWE},        {crHourGlass, IDC_WAIT}, {crNo, IDC_NO},
        {crAppStart, IDC_APPSTARTING}, {crHandPoint, IDC_HAND}, {crSizeAll, IDC_SIZEALL},
    };
    // A stored positive slot wins. crDefault, negative slots and empty positive slots fall through
    // to the system table, and a slot missing from that table loads the arrow.
    if (slot > 0) {
        auto found = cursors_.find(slot);
        if (found != cursors_.end())
            return found->second;
    }
    auto system = kSystem.find(slot);
    return LoadCursorW(nullptr, system != kSystem.end() ? system->second : IDC_ARROW);
}

void TScreen::SetCursors(TCursor slot, HCURSOR cursor) {
    if (slot <= 0)
        return;
    auto found = cursors_.find(slot);
    if (found != cursors_.end()) {
        // Putting the same handle back must not destroy it, or the map would keep a destroyed
        // cursor.
        if (found->second == cursor)
            return;
        DestroyCursor(found->second);
        cursors_.erase(found);
    }
    // A null cursor just empties the slot, so Cursors returns to its fallback.
    if (cursor)
        cursors_[slot] = cursor;
}

void TScreen::SetCursor(TCursor cursor) {
    // crDefault is remembered as is, but the arrow is what gets shown.
    cursor_ = cursor;
    ::SetCursor(Cursors(cursor == crDefault ? crArrow : cursor));
}

TFont& TScreen::IconFont() {
    // The system is read only on the first call; later calls return the same cached font.
    if (!iconFont_) {
        LOGFONTW logFont{};
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0);
        iconFont_ = FontFrom(logFont);
    }
    return *iconFont_;
}

TFont& TScreen::MenuFont() {
    if (!menuFont_)
        menuFont_ = FontFrom(NonClientMetrics().lfMenuFont);
    return *menuFont_;
}

TFont& TScreen::HintFont() {
    if (!hintFont_) {
        // Hints use the status font, recolored with the info text color.
        hintFont_ = FontFrom(NonClientMetrics().lfStatusFont);
        hintFont_->SetColor(clInfoText);
    }
    return *hintFont_;
}
