// The folder chooser.
#include "engine/ORVDLG32.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

namespace {

// The caller's buffer is taken to hold this many characters, so a path is copied only while it and
// its terminator fit.
constexpr std::size_t kFolderBufferChars = 261;

// On BFFM_INITIALIZED the dialog preselects the start folder passed in lParam. TRUE marks that
// value as a path string.
int CALLBACK StartAt(HWND dialog, UINT message, LPARAM, LPARAM folder) {
    if (message == BFFM_INITIALIZED && folder)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, folder);
    return 0;
}

}  // namespace

BOOL __stdcall ChooseFolder(HWND owner, const wchar_t* caption, wchar_t* folder) {
    if (!folder)
        return FALSE;
    try {
        // Balanced by CoUninitialize only when it succeeded, so a thread already initialised
        // differently is left as it was.
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::wstring start(folder);
        BROWSEINFOW browse{};
        browse.hwndOwner = owner;
        browse.lpszTitle = caption;
        browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        browse.lpfn = StartAt;
        browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
        PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
        BOOL result = FALSE;
        wchar_t path[MAX_PATH];
        if (chosen && SHGetPathFromIDListW(chosen, path) && wcslen(path) < kFolderBufferChars) {
            wcscpy(folder, path);
            result = TRUE;
        }
        // The item list is freed whether or not a path could be read from it.
        if (chosen)
            CoTaskMemFree(chosen);
        if (SUCCEEDED(com))
            CoUninitialize();
        return result;
    } catch (...) {
        return FALSE;
    }
}
