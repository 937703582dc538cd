// Machine operations and the texts that describe the machine. No exception leaves these.
#include <cwchar>
#include <string>

#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"
#include "libs/shared/TimedMessageBox.h"

using namespace lumacarve;

namespace {

// Uses the owner window's caption as the message box's title.
int TimedMessageBox(HWND owner, const std::wstring& text) {
    wchar_t title[256] = L"";
    GetWindowTextW(owner, title, 256);
    return ShowTimedMessageBox(owner, text, title, MB_OK | MB_ICONINFORMATION, 5000);
}

// %g drops trailing zeros: 600.0 gives "600" and 297.5 gives "297.5".
std::wstring FormatMm(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", value);
    return text;
}

}  // namespace

// Homing is refused while a job is in the engine, when no machine is ready, or when the settings
// say the machine has no home switches.
BOOL __stdcall InitializeEngraver(int32_t, int32_t) {
    try {
        Engine& e = TheEngine();
        if (e.status.Get(StatusJobInEngine) || !e.status.Get(StatusReady) ||
            !e.settings.Block().homeSwitches)
            return FALSE;
        e.machine.Home();
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// When no machine is ready, the user is told before the refusal, but only if a valid window was
// given.
BOOL __stdcall JobMayStart(HWND window) {
    try {
        Engine& e = TheEngine();
        if (e.status.Get(StatusReady))
            return TRUE;
        if (window && IsWindow(window))
            TimedMessageBox(window, e.texts.Get(TextNoMachine));
        return FALSE;
    } catch (...) {
        return FALSE;
    }
}

void __stdcall RelocateDevice() {
    try {
        TheEngine().machine.Reconnect();
    } catch (...) {
    }
}

// The outline runs only when a machine is ready, its head position is known and nothing is
// executing. Only the width and height are used.
BOOL __stdcall RunOutline(double widthMm, double heightMm, double, double, int32_t, int32_t,
                          int32_t, int32_t) {
    try {
        Engine& e = TheEngine();
        if (!e.status.Get(StatusReady) || !e.status.Get(StatusHeadKnown) ||
            e.status.Get(StatusExecuting))
            return FALSE;
        e.machine.RunOutline(widthMm, heightMm);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Codes 0 to 3 choose a text, and code 1 is built from the bed size. Any other code gives an empty
// string. Up to 261 characters are copied and index 261 is then set to zero, so the buffer must
// hold 262 wide characters.
wchar_t* __stdcall BoardDescription(int32_t code, wchar_t* buffer) {
    if (!buffer)
        return buffer;
    try {
        Engine& e = TheEngine();
        std::wstring text;
        switch (code) {
            case 0: text = e.texts.Get(TextMachineLabel); break;
            case 1:
                text = e.texts.Get(TextBedLabel) + L" " + FormatMm(e.settings.Block().bedMm[0]) +
                       L" x " + FormatMm(e.settings.Block().bedMm[1]) + L" mm";
                break;
            case 2: text = e.texts.Get(TextBoardName); break;
            case 3: text = e.texts.Get(TextBoardDetail); break;
            default: break;
        }
        wcsncpy(buffer, text.c_str(), 261);
        buffer[261] = 0;
    } catch (...) {
        buffer[0] = 0;
    }
    return buffer;
}
