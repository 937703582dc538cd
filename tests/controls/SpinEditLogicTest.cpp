// The spin edit's number handling without a window: parsing by type, range, formatting,
// the character filter and the increment of integral types.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "controls/SpinKeyFilter.h"
#include "controls/SpinTextParsing.h"
#include "controls/SpinValueFormatting.h"
#include "controls/SpinValueRange.h"

namespace {

// One parsing case; an empty expected value means the text must be refused.
struct ParseCase {
    const wchar_t* text;
    TValueType type;
    wchar_t separator;
    std::optional<double> expected;
};

// Per the table, a float takes only the separator given, an optional sign and exponent, and
// nothing before or after; an integer without a point must fit 32 bits, while one with a point is
// truncated toward zero and may reach 64 bits; hex reads up to a 32-bit value, leading zeros
// allowed, with no sign or prefix.
TEST(SpinTextParsing, ReadsEachTypeAndRefusesAnythingElse) {
    const ParseCase cases[] = {
        {L"12.5", vtFloat, L'.', 12.5},
        {L"-0.25", vtFloat, L'.', -0.25},
        {L"+3", vtFloat, L'.', 3},
        {L".5", vtFloat, L'.', 0.5},
        {L"5.", vtFloat, L'.', 5},
        {L"1e3", vtFloat, L'.', 1000},
        {L"2.5E-1", vtFloat, L'.', 0.25},
        {L"12,5", vtFloat, L',', 12.5},
        {L"12.5", vtFloat, L',', std::nullopt},  // the locale's separator only
        {L"", vtFloat, L'.', std::nullopt},
        {L"-", vtFloat, L'.', std::nullopt},
        {L".", vtFloat, L'.', std::nullopt},
        {L"1e", vtFloat, L'.', std::nullopt},
        {L"1.2.3", vtFloat, L'.', std::nullopt},
        {L" 4", vtFloat, L'.', std::nullopt},
        {L"4mm", vtFloat, L'.', std::nullopt},
        {L"1e999", vtFloat, L'.', std::nullopt},  // no infinite values
        {L"12\r\n", vtFloat, L'.', std::nullopt},

        {L"42", vtInteger, L'.', 42},
        {L"-2147483648", vtInteger, L'.', -2147483648.0},
        {L"2147483648", vtInteger, L'.', std::nullopt},  // beyond 32 bits without a point
        {L"12.7", vtInteger, L'.', 12},                  // truncated toward zero
        {L"-12.7", vtInteger, L'.', -12},
        {L"5000000000.0", vtInteger, L'.', 5000000000.0},
        {L"1e30.", vtInteger, L'.', std::nullopt},  // no 64-bit integer to truncate to
        {L"12.7", vtInteger, L',',
         std::nullopt},  // "." means float even where "," is the separator
        {L"12,7", vtInteger, L',', std::nullopt},
        {L"+", vtInteger, L'.', std::nullopt},
        {L"0x10", vtInteger, L'.', std::nullopt},

        {L"ff", vtHex, L'.', 255},
        {L"7FFFFFFF", vtHex, L'.', 2147483647},
        {L"FFFFFFFF", vtHex, L'.', -1},  // 32 bits, the top one the sign
        {L"000000001", vtHex, L'.', 1},
        {L"100000000", vtHex, L'.', std::nullopt},
        {L"-A", vtHex, L'.', std::nullopt},
        {L"$A", vtHex, L'.', std::nullopt},
        {L"", vtHex, L'.', std::nullopt},
    };
    // SCOPED_TRACE names the failing case in gtest's output, since one loop checks every row.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text) << "\" type "
                                        << int(c.type) << " separator " << char(c.separator));
        EXPECT_EQ(ParseSpinText(c.text, c.type, c.separator), c.expected);
    }
}

// ClampSpinValue takes value, minimum and maximum; equal bounds, 0 and 0 here, leave any value
// alone, even 1e9 or -5, while otherwise a value outside the bounds is pulled to the bound it
// crossed.
TEST(SpinValueRange, EqualBoundsMeanNoRangeAndTheMinimumIsTestedFirst) {
    EXPECT_EQ(ClampSpinValue(1e9, 0, 0), 1e9);
    EXPECT_EQ(ClampSpinValue(-5, 0, 0), -5);
    EXPECT_EQ(ClampSpinValue(-5, -1, 1), -1);
    EXPECT_EQ(ClampSpinValue(5, -1, 1), 1);
    EXPECT_EQ(ClampSpinValue(0.5, -1, 1), 0.5);
    // Crossed bounds: the minimum wins below it, the maximum above it.
    EXPECT_EQ(ClampSpinValue(0, 10, 5), 10);
    EXPECT_EQ(ClampSpinValue(20, 10, 5), 5);
}

// One formatting case: value, type, number of decimals, separator and the exact text expected.
struct FormatCase {
    double value;
    TValueType type;
    int decimals;
    wchar_t separator;
    const wchar_t* expected;
};

TEST(SpinValueFormatting, WritesEachTypeWithTheTrimmedFormForZeroDecimals) {
    const FormatCase cases[] = {
        {12.5, vtFloat, 3, L'.', L"12.500"},
        {2.5, vtFloat, 0, L'.', L"2.50"},
        {3, vtFloat, 0, L'.', L"3.0"},
        {0.1, vtFloat, 0, L'.', L"0.10"},
        {-7.125, vtFloat, 0, L'.', L"-7.1250"},
        {0.123456789012345, vtFloat, 0, L'.', L"0.123456789012345"},
        {1.0005, vtFloat, 3, L'.', L"1.001"},
        {12.5, vtFloat, 2, L',', L"12,50"},
        {1234567.5, vtFloat, 1, L'.', L"1234567.5"},  // no thousands separators

        {12.5, vtInteger, 3, L'.', L"12"},  // ties to even
        {13.5, vtInteger, 3, L'.', L"14"},
        {-2.5, vtInteger, 3, L'.', L"-2"},
        {-2.6, vtInteger, 3, L'.', L"-3"},
        {5000000000.0, vtInteger, 3, L'.', L"5000000000"},

        {255, vtHex, 3, L'.', L"FF"},
        {0, vtHex, 3, L'.', L"0"},
        {10.5, vtHex, 3, L'.', L"A"},
        {-1, vtHex, 3, L'.', L"FFFFFFFFFFFFFFFF"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " type " << int(c.type)
                                        << " decimals " << c.decimals);
        EXPECT_EQ(FormatSpinValue(c.value, c.type, c.decimals, c.separator), c.expected);
    }
}

// With zero decimals the trimmed float text has to parse back to exactly the same double, e.g.
// 99.999 and 1e-5, with the comma as separator too.
TEST(SpinValueFormatting, FormattedValuesReadBackAsTheSameValue) {
    for (double value : {0.0, 1.5, -42.25, 99.999, 1e-5, 123456.789}) {
        std::wstring text = FormatSpinValue(value, vtFloat, 0, L',');
        ASSERT_EQ(ParseSpinText(text, vtFloat, L','), value) << value;
    }
    for (double value : {0.0, 7.0, -300.0, 65535.0}) {
        EXPECT_EQ(ParseSpinText(FormatSpinValue(value, vtInteger, 3, L'.'), vtInteger, L'.'),
                  value);
        // Negatives become 0 for hex: -1 formats as 16 hex digits, beyond the 32 bits
        // ParseSpinText accepts, so such a value could not read back.
        EXPECT_EQ(
            ParseSpinText(FormatSpinValue(value < 0 ? 0 : value, vtHex, 3, L'.'), vtHex, L'.'),
            value < 0 ? 0 : value);
    }
}

// RoundHalfEven returns a 64-bit integer: halves go to the even neighbour, -0.5 to 0, values past
// the range stop at INT64_MAX or INT64_MIN, and NaN gives 0.
TEST(SpinValueFormatting, RoundingSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(1e300), INT64_MAX);
    EXPECT_EQ(RoundHalfEven(-1e300), INT64_MIN);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// For integral types the increment is rounded half to even, 2.5 to 2 and 3.5 to 4, and a result of
// 0, as from 0.4 or -0.4, becomes 1; a float increment is kept as given.
TEST(SpinValueFormatting, IntegralTypesRoundTheIncrementAndNeverMakeItZero) {
    EXPECT_EQ(IncrementForValueType(2.5, vtInteger), 2);
    EXPECT_EQ(IncrementForValueType(3.5, vtInteger), 4);
    EXPECT_EQ(IncrementForValueType(0.4, vtInteger), 1);
    EXPECT_EQ(IncrementForValueType(0.4, vtHex), 1);
    EXPECT_EQ(IncrementForValueType(-0.4, vtHex), 1);
    EXPECT_EQ(IncrementForValueType(0.4, vtFloat), 0.4);
}

// One key case: the text and selection before the key, the type, the key and the expected verdict;
// skip true means the change notice that follows this key is to be swallowed, and an empty skip
// appears in this table only with refused keys.
struct KeyCase {
    const wchar_t* text;
    int selStart;
    int selLength;
    TValueType type;
    wchar_t key;
    bool accepted;
    std::optional<bool> skip;
};

// Every case uses the point as separator with the editor enabled, so a comma is an ordinary
// refused character here.
TEST(SpinKeyFilter, LetsInOnlyWhatCanStandWhereTheCaretIs) {
    const KeyCase cases[] = {
        // A sign right of the caret blocks everything, control characters too.
        {L"-5", 0, 0, vtFloat, L'1', false, std::nullopt},
        {L"-5", 0, 0, vtFloat, L'\r', false, std::nullopt},
        {L"-5", 0, 0, vtFloat, 27, false, std::nullopt},
        {L"-5", 0, 0, vtFloat, L'\b', false, std::nullopt},
        {L"-5", 1, 0, vtFloat, L'1', true, false},
        // Signs: at the start of a text without one, or over a selected sign.
        {L"5", 0, 0, vtFloat, L'-', true, false},
        {L"5", 1, 0, vtFloat, L'-', false, false},
        {L"-5", 0, 1, vtFloat, L'+', true, true},
        {L"-5", 1, 1, vtFloat, L'+', false, false},
        {L"", 0, 0, vtInteger, L'+', true, false},
        // One decimal separator, for floats only.
        {L"12", 2, 0, vtFloat, L'.', true, false},
        {L"1.2", 3, 0, vtFloat, L'.', false, false},
        {L"1.2", 0, 3, vtFloat, L'.', true, true},
        {L"12", 2, 0, vtInteger, L'.', false, false},
        {L"12", 2, 0, vtFloat, L',', false, false},
        // Hex letters for hex only, both cases.
        {L"1", 1, 0, vtHex, L'f', true, false},
        {L"1", 1, 0, vtHex, L'C', true, false},
        {L"1", 1, 0, vtFloat, L'e', false, false},
        {L"1", 1, 0, vtHex, L'g', false, false},
        // Control characters pass; a set character over a selection swallows a notice.
        {L"12", 2, 0, vtFloat, L'\b', true, false},
        {L"12", 0, 2, vtFloat, 0x16, true, false},
        {L"12", 0, 2, vtFloat, L'7', true, true},
        {L"12", 0, 2, vtFloat, L'x', false, false},
        {L"12", 2, 0, vtFloat, 0x3002, false, false},
        {L"12", 2, 0, vtFloat, L' ', false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "text \"" << std::wstring(c.text) << "\" selection " << c.selStart << "+"
                     << c.selLength << " key " << int(c.key));
        // The last field enables the editor; the disabled editor has its own test below.
        SpinKeyContext context{c.text, c.selStart, c.selLength, c.type, L'.', true};
        SpinKeyVerdict verdict = FilterSpinKey(c.key, context);
        EXPECT_EQ(verdict.accepted, c.accepted);
        EXPECT_EQ(verdict.skipNextChange, c.skip);
    }
}

// With the editor disabled, printable keys and backspace are refused, while Enter, Escape and the
// Ctrl+V control character still pass.
TEST(SpinKeyFilter, ADisabledEditorRefusesTypingButLetsControlCharactersThrough) {
    SpinKeyContext context{L"12", 0, 2, vtFloat, L'.', false};
    EXPECT_FALSE(FilterSpinKey(L'7', context).accepted);
    // Refused, it changes no text: the next change notice is not swallowed.
    EXPECT_EQ(FilterSpinKey(L'7', context).skipNextChange, std::nullopt);
    EXPECT_FALSE(FilterSpinKey(L'\b', context).accepted);
    EXPECT_TRUE(FilterSpinKey(L'\r', context).accepted);
    EXPECT_TRUE(FilterSpinKey(27, context).accepted);
    EXPECT_TRUE(FilterSpinKey(0x16, context).accepted);  // paste itself is refused elsewhere
}

// The separator comes from the context, so with a comma given the comma is accepted and the point
// refused.
TEST(SpinKeyFilter, UsesTheLocaleSeparatorGiven) {
    SpinKeyContext context{L"3", 1, 0, vtFloat, L',', true};
    EXPECT_TRUE(FilterSpinKey(L',', context).accepted);
    EXPECT_FALSE(FilterSpinKey(L'.', context).accepted);
}

}  // namespace
