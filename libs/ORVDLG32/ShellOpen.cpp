// Opening web addresses and documents through the shell, never programs.
#include "engine/ORVDLG32.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// Compares only text's first prefix.size() characters, ignoring case; a shorter text never
// matches.
bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

// Accepts only http or https addresses with no blank, control character or double quote, so the
// shell receives one whole address; an address with a space is refused.
bool IsWebAddress(const std::wstring& target) {
    return (StartsWithNoCase(target, L"http://") || StartsWithNoCase(target, L"https://")) &&
           std::none_of(target.begin(), target.end(),
                        [](wchar_t c) { return c <= L' ' || c == L'"'; });
}

// Extensions the shell would run rather than show.
bool IsRunnable(const std::wstring& path) {
    static constexpr std::array<std::wstring_view, 22> kRunnable = {
        L".exe", L".com", L".bat", L".cmd", L".pif", L".scr", L".lnk", L".url",
        L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh", L".msi", L".msp",
        L".ps1", L".hta", L".cpl", L".reg", L".inf", L".jar"};
    // An extension counts only if no separator follows the last dot: "C:\a.b\notes" has none,
    // while "photo.JPG" gives ".JPG".
    const std::size_t dot = path.find_last_of(L".\\/");
    if (dot == std::wstring::npos || path[dot] != L'.')
        return false;
    const std::wstring extension = path.substr(dot);
    return std::any_of(kRunnable.begin(), kRunnable.end(), [&](std::wstring_view runnable) {
        // The whole extension must match, ignoring case: ".EXE" is runnable, but ".exe1" and
        // ".jsx" are not.
        return StartsWithNoCase(extension, runnable) && extension.size() == runnable.size();
    });
}

// Must name an existing file, not a folder, whose extension the shell would not run.
bool IsDocument(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !IsRunnable(target);
}

}  // namespace

BOOL __stdcall ShellOpen(HWND owner, const wchar_t* target) {
    if (!target || !*target)
        return FALSE;
    try {
        const std::wstring text(target);
        if (!IsWebAddress(text) && !IsDocument(text))
            return FALSE;
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(owner, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        // ShellExecuteW signals success with values above 32; smaller values are error codes.
        return result > 32;
    } catch (...) {
        return FALSE;
    }
}
