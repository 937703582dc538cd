/*
 * Finds the first single "&" in the caption and compares the character after it with the key, in
 * upper case, so "Save && &Load" matches 'l'.
 */
#include "controls/CaptionAccelerator.h"

#include <windows.h>

namespace {

// With a high word of zero, CharUpperW treats its argument as one character and returns that
// character in upper case.
wchar_t Upper(wchar_t c) {
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(
        CharUpperW(reinterpret_cast<wchar_t*>(static_cast<UINT_PTR>(c)))));
}

}  // namespace

bool IsCaptionAccelerator(wchar_t key, const std::wstring& caption) {
    // A trailing "&" has no character after it and is ignored, and "&&" is passed over; only the
    // first single "&" decides.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        ++i;
        if (caption[i] != L'&')
            return key != 0 && Upper(caption[i]) == Upper(key);
    }
    return false;
}
