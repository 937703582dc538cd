// TScreen: the display's size and pixels per inch, monitors' work areas, cursor slots and the
// system fonts.
#pragma once

#include <map>
#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Graphics.h"

struct TMonitor {
    HMONITOR Handle = nullptr;
    TRect BoundsRect;
    TRect WorkareaRect;
};

// One instance, `Screen`, for the process; not meant to be derived from.
class TScreen {
  public:
    TScreen();
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    int PixelsPerInch() const;
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    TMonitor MonitorFromWindow(HWND window) const;
    TMonitor MonitorFromPoint(POINT point) const;

    // The cursor of a slot: negative slots and crDefault are the system's; positive slots hold
    // what SetCursors put there (arrow while empty).
    HCURSOR Cursors(TCursor slot) const;
    // Puts a cursor into a positive slot; the screen owns it from then on.
    void SetCursors(TCursor slot, HCURSOR cursor);
    // A cursor for the whole application (crDefault: each control's own).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    TFont& IconFont();
    TFont& MenuFont();
    TFont& HintFont();

  private:
    std::map<TCursor, HCURSOR> cursors_;
    TCursor cursor_ = crDefault;
    std::unique_ptr<TFont> iconFont_;
    std::unique_ptr<TFont> menuFont_;
    std::unique_ptr<TFont> hintFont_;
};

extern TScreen* const Screen;
