/*
 * Converts spin edit text to a double by value type. ParseSpinText dispatches to a float reader, a
 * range-checked decimal integer reader or a 32-bit hex reader, and each returns nothing unless the
 * whole text matches. The float reader rebuilds the text in the locale-free form std::from_chars
 * reads. The integer path falls back to a truncated float when the text holds a dot.
 */
#include "controls/SpinTextParsing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

int HexDigitValue(wchar_t c) {
    if (IsDigit(c))
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

std::optional<double> ParseFloat(std::wstring_view text, wchar_t separator) {
    // Rewritten in the form from_chars reads, which knows no locale and no leading "+".
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        if (text[i] == L'-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
        plain += static_cast<char>(text[i]);
    // For example, "+1,5e3" with separator ',' becomes "1.5e3" and reads as 1500.
    if (i < text.size() && text[i] == separator) {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
            plain += static_cast<char>(text[i]);
    }
    // Digits before and after the separator count together, so ".5" passes but "." or "-e3" do
    // not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            plain += static_cast<char>(text[i++]);
        int exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += static_cast<char>(text[i]);
        // An exponent marker needs digits, so "1e" or "1e+" is rejected.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports out-of-range text as an error and isfinite drops any infinity, so text
    // such as 1e999 gives nothing.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalInt32(std::wstring_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    if (i == text.size())
        return std::nullopt;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - L'0');
        // Checking after each digit keeps the magnitude small. The limit 2^31 itself is let
        // through so that "-2147483648" is accepted while "2147483648" fails the INT32_MAX test
        // below.
        if (magnitude > int64_t{1} << 31)
            return std::nullopt;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<double>(value);
}

std::optional<double> ParseHexInt32(std::wstring_view text) {
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (wchar_t c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    // The 32-bit pattern is read as signed, so "FFFFFFFF" gives -1 and "7FFFFFFF" gives
    // 2147483647.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

std::optional<double> ParseTruncatedFloat(std::wstring_view text, wchar_t separator) {
    std::optional<double> value = ParseFloat(text, separator);
    if (!value)
        return std::nullopt;
    double truncated = std::trunc(*value);
    // Outside 64 bits the truncation has no integer to give.
    if (truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0)
        return std::nullopt;
    return truncated;
}

}  // namespace

std::optional<double> ParseSpinText(std::wstring_view text,
                                    TValueType type,
                                    wchar_t decimalSeparator) {
    switch (type) {
        case vtInteger:
            // Only a literal '.' selects the truncating path; the float itself is still read with
            // decimalSeparator.
            if (text.find(L'.') != std::wstring_view::npos)
                return ParseTruncatedFloat(text, decimalSeparator);
            return ParseDecimalInt32(text);
        case vtHex:
            return ParseHexInt32(text);
        case vtFloat:
        default:
            return ParseFloat(text, decimalSeparator);
    }
}
