// The library's texts: the "ORVDLG32" section of the language pack, English built in.
#pragma once

#include <string>

#include "libs/shared/PackText.h"

namespace lumacarve::dialogs {

inline std::wstring Text(const wchar_t* languageFile, const wchar_t* key, const wchar_t* english) {
    return PackText(languageFile, L"ORVDLG32", key, english);
}

inline constexpr wchar_t kProgramName[] = L"Lumacarve";

}  // namespace lumacarve::dialogs
