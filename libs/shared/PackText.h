// A library's own texts: its section of the language pack in use, English built in.
#pragma once

#include <windows.h>

#include <string>

namespace lumacarve {

// The value of key in section of the pack file, or fallback when the file, the section or
// the key is missing or the value is empty.
inline std::wstring PackText(const wchar_t* packFile, const wchar_t* section, const wchar_t* key,
                             const wchar_t* fallback) {
    if (!packFile || !*packFile)
        return fallback;
    wchar_t text[1024];
    const DWORD length =
        GetPrivateProfileStringW(section, key, L"", text, static_cast<DWORD>(std::size(text)),
                                 packFile);
    return length ? std::wstring(text, length) : std::wstring(fallback);
}

}  // namespace lumacarve
