// Reading a spin edit's text as a number, by value type. No windows involved.
#pragma once

#include <optional>
#include <string_view>

#include "controls/ValueType.h"

// The number the text stands for, or nothing when it does not convert:
// - vtFloat: optional sign, digits, the decimal separator, digits, optional exponent (the
//   whole text, at least one digit before the exponent);
// - vtInteger: with a "." anywhere, read as vtFloat and truncated toward zero (must fit 64
//   bits); otherwise a signed 32-bit decimal integer;
// - vtHex: plain hexadecimal digits of a 32-bit integer (8 digits at most after leading
//   zeros; the top bit makes it negative).
std::optional<double> ParseSpinText(std::wstring_view text,
                                    TValueType type,
                                    wchar_t decimalSeparator);
