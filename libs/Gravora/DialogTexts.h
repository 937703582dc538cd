// Texts of the engine's dialogs: the "Gravora" section of the language pack the caller
// passes, English built in for every key that is missing (keys listed in README.md).
#pragma once

#include <string>

#include "libs/shared/PackText.h"

namespace lumacarve {

struct DialogTexts {
    const wchar_t* languageFile;
    std::wstring Get(const wchar_t* key, const wchar_t* english) const {
        return PackText(languageFile, L"Gravora", key, english);
    }
};

}  // namespace lumacarve
