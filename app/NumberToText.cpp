// Numbers as the program shows them: fixed point, at most 15 significant digits.
#include "app/dllDeclare.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSignificantDigits = 15;

// The digits of |value| rounded to 15 significant digits and the power of ten of the first.
void SignificantDigits(double value, std::string& digits, int& exponent) {
    char text[40];
    std::snprintf(text, sizeof(text), "%.*e", kSignificantDigits - 1, std::fabs(value));
    digits.clear();
    const char* c = text;
    for (; *c && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9')
            digits += *c;
    }
    exponent = *c ? std::atoi(c + 1) : 0;
}

// Rounds the decimal digit string (value 0.d1d2... x 10^(exponent+1)) so that it keeps only
// `keep` digits; a carry may add a leading digit.
void RoundDigits(std::string& digits, int& exponent, int keep) {
    if (keep >= static_cast<int>(digits.size()))
        return;
    if (keep < 0) {
        digits.assign(1, '0');
        exponent = 0;
        return;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) {
        if (digits.empty()) {
            digits.assign(1, '0');
            exponent = 0;
        }
        return;
    }
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i >= 0) {
        ++digits[i];
    } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
    }
}

}  // namespace

std::wstring NumberToText(double value, int decimals) {
    if (std::isnan(value))
        return L"NAN";
    if (std::isinf(value))
        return value < 0 ? L"-INF" : L"INF";
    const bool trim = decimals == 0;
    if (decimals <= 0)
        decimals = kSignificantDigits;

    std::string digits;
    int exponent = 0;
    SignificantDigits(value, digits, exponent);
    if (exponent >= kSignificantDigits) {
        // Too large for fixed point with 15 significant digits: scientific notation.
        wchar_t text[48];
        std::swprintf(text, 48, L"%.*E", kSignificantDigits - 1, value);
        return text;
    }
    // Keep the digits down to the last decimal place, then place the point.
    RoundDigits(digits, exponent, exponent + 1 + decimals);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        integerPart = digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
        integerPart.append(exponent + 1 - integerPart.size(), '0');
        if (static_cast<int>(digits.size()) > exponent + 1)
            fraction = digits.substr(exponent + 1);
    } else {
        integerPart = "0";
        fraction.assign(-exponent - 1, '0');
        fraction += digits;
    }
    fraction.resize(decimals, '0');

    std::string text = (value < 0 && !zero ? "-" : "") + integerPart + "." + fraction;
    if (trim) {
        while (text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0)
            text.pop_back();
    }
    return std::wstring(text.begin(), text.end());
}
