// A message box that closes itself, for the program and the libraries alike.
#pragma once

#include <windows.h>

#include <string>

namespace lumacarve {

// What the box returns when nobody answered in time.
constexpr int kMessageBoxTimedOut = 32000;

// Shows the box through the system's timed message box and also ends it after the time where
// that time-out is not honoured; returns the button pressed or kMessageBoxTimedOut.
int ShowTimedMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                        UINT style, DWORD milliseconds);

}  // namespace lumacarve
