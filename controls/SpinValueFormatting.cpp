/*
 * Turns a spin value into text by type and derives an integral arrow step; both rely on
 * RoundHalfEven for the integer types.
 */
#include "controls/SpinValueFormatting.h"

#include <cmath>
#include <cwchar>

#include "app/dllDeclare.h"

int64_t RoundHalfEven(double x) {
    if (std::isnan(x))
        return 0;
    // As a double, 9223372036854775807.0 equals 2^63, so anything from 2^63 up saturates instead
    // of overflowing the cast.
    if (x >= 9223372036854775807.0)
        return INT64_MAX;
    if (x <= -9223372036854775808.0)
        return INT64_MIN;
    // The default rounding mode rounds ties to even.
    return static_cast<int64_t>(std::nearbyint(x));
}

std::wstring FormatSpinValue(double value,
                             TValueType type,
                             int decimals,
                             wchar_t decimalSeparator) {
    switch (type) {
        case vtInteger:
            return std::to_wstring(RoundHalfEven(value));
        case vtHex: {
            wchar_t text[24];
            // A negative value wraps in the unsigned cast, so -1 prints as FFFFFFFFFFFFFFFF; 24
            // characters hold those 16 digits.
            std::swprintf(text, 24, L"%llX", static_cast<unsigned long long>(RoundHalfEven(value)));
            return text;
        }
        case vtFloat:
        default: {
            std::wstring text = NumberToText(value, decimals);
            for (wchar_t& c : text)
                if (c == L'.')
                    c = decimalSeparator;
            return text;
        }
    }
}

double IncrementForValueType(double increment, TValueType type) {
    if (type == vtFloat)
        return increment;
    double rounded = static_cast<double>(RoundHalfEven(increment));
    // For example, 0.4 rounds to 0 and becomes 1, and 2.5 rounds to 2.
    return rounded == 0 ? 1.0 : rounded;
}
