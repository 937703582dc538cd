// Real mouse and keyboard input for control tests: the system turns it into the messages a user
// would cause, in the order a user would cause them.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "toolkit/Application.h"
#include "toolkit/WinControl.h"

namespace testinput {

// Runs the message loop until `done` or about three seconds have passed.
template <typename Condition>
bool PumpUntil(Condition done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

inline void SendMouse(DWORD flags, POINT screen = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    SendInput(1, &input, sizeof(input));
    Application->ProcessMessages();
}

// Moves the mouse to a point of the control's client area (or outside it).
inline void MoveMouseTo(const TControl& control, int x, int y) {
    TPoint screen = control.ClientToScreen(TPoint(x, y));
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    PumpUntil([&] {
        POINT now;
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
    Application->ProcessMessages();
}

// Moves the mouse into the screen's top-left corner, away from every test window.
inline void ParkMouse() {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, POINT{1, 1});
}

inline void LeftButtonDown() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

inline void LeftButtonUp() {
    SendMouse(MOUSEEVENTF_LEFTUP);
}

inline void ClickAt(const TControl& control, int x, int y) {
    MoveMouseTo(control, x, y);
    LeftButtonDown();
    LeftButtonUp();
}

inline void Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

// Presses and releases a key, with the given modifier keys held around it.
inline void PressKey(WORD key, std::initializer_list<WORD> held = {}) {
    for (WORD modifier : held)
        Key(modifier, false);
    Key(key, false);
    Key(key, true);
    for (WORD modifier : held)
        Key(modifier, true);
    for (int i = 0; i < 5; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
}

// The colour on the screen at a client point of the control, after it painted what was due.
inline COLORREF ScreenColorAt(TControl& control, int x, int y) {
    if (TWinControl* parent = control.Parent())
        RedrawWindow(parent->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
    TPoint screen = control.ClientToScreen(TPoint(x, y));
    HDC dc = GetDC(nullptr);
    COLORREF color = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return color;
}

}  // namespace testinput
