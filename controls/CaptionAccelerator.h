// The accelerator of a caption: the character after a single "&" ("&&" is a plain "&").
#pragma once

#include <string>

// True when `key` is the caption's accelerator, ignoring case.
bool IsCaptionAccelerator(wchar_t key, const std::wstring& caption);
