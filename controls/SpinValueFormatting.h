// Showing a spin edit's number as text, and the rounding that integer types share.
#pragma once

#include <cstdint>
#include <string>

#include "controls/ValueType.h"

// Nearest integer, ties to even; saturated at the ends of 64 bits, 0 for NaN.
int64_t RoundHalfEven(double x);

// The text of a value by type:
// - vtInteger: RoundHalfEven as a signed decimal;
// - vtFloat: fixed point, at most 15 significant digits, no thousands separators; with
//   decimals above 0 exactly that many digits after the separator, with 0 the trimmed form
//   (2.5 as "2.50", 3 as "3.0");
// - vtHex: RoundHalfEven in upper-case hexadecimal without prefix; a negative value as the 16
//   digits of its 64-bit two's complement.
std::wstring FormatSpinValue(double value, TValueType type, int decimals, wchar_t decimalSeparator);

// The step an arrow press makes once the value type is integral: rounded to the nearest
// integer (ties to even), and 1 instead of 0. Floating types keep the increment.
double IncrementForValueType(double increment, TValueType type);
