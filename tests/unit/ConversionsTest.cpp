/*
 * Checks the conversions between UTF-16 text and flags, 32-bit integers and doubles. Tables of
 * literal cases pin the accepted spellings and the limits, with bad text expected to read as false
 * or zero. Real numbers are also formatted a second time by a slower, plainer routine built on
 * std::to_chars. The edge-case and random tests pass each double to a helper that demands the same
 * characters from that routine, from the byte writer and from the UTF-16 form.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "myfunc/MyFunc.h"

using namespace kelvo;

// Spaces are not trimmed on either side, so "1 " is false. The full-width digit one counts as
// true, while full-width letters do not.
TEST(TextToFlag, AcceptsOnlyTheTenTrueWordsInAnyAsciiCase) {
    for (const char16_t* s :
         {u"true", u"on", u"t", u"tru", u"On", u"TR", u"1", u"１", u"○", u"真", u"正"}) {
        EXPECT_TRUE(TextToFlag(s)) << ToUtf8(s);
    }
    for (const char16_t* s :
         {u"", u" 1", u"1 ", u"ＴＲＵＥ", u"yes", u"0", u"2", u"OFF", u"TRUE "}) {
        EXPECT_FALSE(TextToFlag(s)) << ToUtf8(s);
    }
}

TEST(TextToFlag, ReadsBackWhatFlagToTextWrites) {
    EXPECT_EQ(FlagToText(true), u"1");
    EXPECT_EQ(FlagToText(false), u"0");
    EXPECT_TRUE(TextToFlag(FlagToText(true)));
    EXPECT_FALSE(TextToFlag(FlagToText(false)));
}

// Leading spaces are skipped but a trailing one spoils the text. A sign goes before the hex
// prefix, so "-$10" is -16. Hex values must fit the signed range too: "$FFFFFFFF" gives 0 and does
// not wrap to -1. Leading zeros do not mean octal. A result of 0 cannot tell bad text from a real
// zero.
TEST(TextToInt, ParsesTheWholeTextOrGivesZero) {
    struct Case {
        const char16_t* text;
        int32_t value;
    } cases[] = {
        {u"42", 42},         {u"  42", 42},
        {u"42 ", 0},         {u"+7", 7},
        {u"-17", -17},       {u"$1F", 31},
        {u"0x1f", 31},       {u"x1F", 31},
        {u"X1f", 31},        {u"0X1F", 31},
        {u"-$10", -16},      {u"2147483647", 2147483647},
        {u"2147483648", 0},  {u"-2147483648", std::numeric_limits<int32_t>::min()},
        {u"-2147483649", 0}, {u"3.0", 0},
        {u"1e3", 0},         {u"", 0},
        {u" ", 0},           {u"-", 0},
        {u"$", 0},           {u"0x", 0},
        {u"１２", 0},        {u"$FFFFFFFF", 0},
        {u"12a", 0},         {u"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << ToUtf8(c.text);
}

TEST(IntToText, WritesPlainDecimal) {
    EXPECT_EQ(IntToText(-17), u"-17");
    EXPECT_EQ(IntToText(0), u"0");
    EXPECT_EQ(IntToText(2147483647), u"2147483647");
    EXPECT_EQ(IntToText(std::numeric_limits<int32_t>::min()), u"-2147483648");
}

// The point is the only decimal separator, and a value out of range gives 0 rather than infinity.
TEST(TextToReal, ParsesInvariantDecimalsOrGivesZero) {
    struct Case {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"1e3", 1000},
        {u" -2.5E-3", -0.0025},
        {u"1,5", 0},
        {u"12a", 0},
        {u"2.5", 2.5},
        {u"+4", 4},
        {u".5", 0.5},
        {u"5.", 5},
        {u".", 0},
        {u"1e", 0},
        {u"1e+", 0},
        {u"INF", 0},
        {u"NAN", 0},
        {u"inf", 0},
        {u"1e400", 0},
        {u"-1e400", 0},
        {u"1e-400", 0}, // below the smallest double
        {u"2.5 ", 0},
        {u"", 0},
        {u"0.1", 0.1},
        {u"1E-5", 1e-5},
        {u"-0.0025", -0.0025},
    };
    // The comparison is exact, so "0.1" must give the same double as the literal. It cannot tell
    // -0.0 from 0.
    for (const auto& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << ToUtf8(c.text);
}

TEST(RealToText, WritesAtMostFifteenSignificantDigits) {
    struct Case {
        double value;
        const char16_t* text;
    } cases[] = {
        {0.1, u"0.1"},
        {-2.5, u"-2.5"},
        {100, u"100"},
        {1.0 / 3.0, u"0.333333333333333"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-5"},
        {1e15, u"1E15"},
        {999999999999999, u"999999999999999"},
        {123456789012345678.0, u"1.23456789012346E17"},
        {0, u"0"},
        {-0.0, u"0"},
        {-0.00012345, u"-0.00012345"},
        {2.0 / 3.0 * 1e-7, u"6.66666666666667E-8"},
        {12345.678, u"12345.678"},
        {1e-300, u"1E-300"},
        {-1e20, u"-1E20"},
        // Rounding to 15 digits can carry into a new leading digit.
        {0.99999999999999999, u"1"},
        {9.9999999999999999e14, u"1E15"},
        // Rounding up would overflow on reading: the largest doubles round down instead.
        {1.7976931348623157e308, u"1.79769313486231E308"},
        {-1.7976931348623155e308, u"-1.79769313486231E308"},
        {1.79769313486231e308, u"1.79769313486231E308"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

namespace {

// The text by the definition: the standard library's correctly rounded 15 digits in
// scientific form, trailing zeros dropped, then fixed or scientific notation by the exponent;
// beyond the largest 15-digit number that a double holds, that number.
std::string RealTextByDefinition(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    // Negative zero compares equal to zero, so it loses its sign here.
    if (v == 0) return "0";
    // Without this, 1.7976931348623157e308 would round to 1.79769313486232e308, which is above the
    // largest double.
    if (std::fabs(v) > 1.79769313486231e308) v = std::copysign(1.79769313486231e308, v);
    char buf[40];
    // Precision 14 counts the digits after the point, which makes 15 with the leading one. The
    // longest result has 22 characters, so the buffer cannot run out.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k) {
        if (sci[k] != '.') digits += sci[k];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // After this, the value is 0.digits times ten to the power e. For 12345.678 the exponent is
    // +04, so e is 5 and the point belongs after the fifth digit.
    const int e = std::stoi(sci.substr(ePos + 1)) + 1;
    std::string out = negative ? "-" : "";
    // 0.0001 has e = -3 and stays fixed, while 0.00001 has e = -4 and becomes 1E-5. At the upper
    // end 999999999999999 has e = 15, and 1e15 has e = 16.
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= e) {
            // Puts back zeros dropped above: 100 leaves the digit 1 with e = 3, so two zeros
            // follow.
            out += digits + std::string(static_cast<std::size_t>(e) - digits.size(), '0');
        } else {
            const auto n = static_cast<std::size_t>(e);
            out += digits.substr(0, n) + "." + digits.substr(n);
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // std::to_string adds neither a plus sign nor padding, hence E15 and E-5 where to_chars
        // writes e+15 and e-05.
        out += "E" + std::to_string(e - 1);
    }
    return out;
}

// A failed ASSERT returns from this helper only, so the calling loops go on to their next value.
void ExpectDefinedText(double v) {
    char buf[kNumberTextBytes];
    const std::string text(buf, WriteRealText(buf, v));
    ASSERT_EQ(text, RealTextByDefinition(v)) << std::hexfloat << v;
    ASSERT_EQ(RealToText(v), std::u16string(text.begin(), text.end()));
}

double FromBits(uint64_t bits) {
    double v = 0;
    // Copying the bytes is well defined, whereas reading the integer through a double pointer
    // would break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

TEST(RealToText, MatchesTheDefinitionOnEdgeCases) {
    for (int k = -30; k <= 30; ++k) {
        const double p = std::pow(10.0, k);
        // Powers of ten and their neighbours, and values that round up to a new digit count.
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), 9.999999999999995 * p,
                         9.999999999999994 * p, 9.9999999999999949 * p, 0.5 * p, 1.5 * p}) {
            ExpectDefinedText(v);
            ExpectDefinedText(-v);
        }
    }
    // Exact ties at the sixteenth digit round to even; integers of every length.
    for (double v : {123456789012345.5, 123456789012344.5, 100000000000000.5, 12345678901234.25,
                     12345678901234.75, 1234567890123.125, 999999999999999.5, 0.5, 2.5,
                     4503599627370497.0, 9007199254740993.0, 1e15 - 1, 1e15 + 1, 1e16 - 2}) {
        ExpectDefinedText(v);
        ExpectDefinedText(-v);
    }
    // Each step grows less than tenfold, so no digit count is skipped. The bound keeps i * 3 + 1
    // below about 6e18, within int64_t.
    for (int64_t i = 1; i < 2000000000000000000; i = i * 3 + 1) {
        ExpectDefinedText(static_cast<double>(i));
    }
    for (double v : {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), 1e-8, 9.99999999999999e-9, 1e-5,
                     1e-4, 0.0001, 0.00099999999999999995, 1e300, 1e-300}) {
        ExpectDefinedText(v);
        ExpectDefinedText(-v);
    }
}

TEST(RealToText, MatchesTheDefinitionOnMillionsOfValues) {
    // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(15);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 1000000; ++i) {
        // Any bit pattern (every exponent, subnormals, non-finite values).
        ExpectDefinedText(FromBits(rng()));
        // Coordinates and angles as drawings have them: 1 to 17 digits, 1e-9 to 1e16.
        const double magnitude = std::pow(10.0, -9 + 25 * unit(rng));
        // Subtracting 0.5 gives both signs.
        const double v = magnitude * (unit(rng) - 0.5);
        ExpectDefinedText(v);
        // The cast yields 1 to 16 decimal places. Rounding to them produces values whose text is
        // often short, which raw random doubles seldom have.
        const double digits = std::pow(10.0, static_cast<int>(1 + 16 * unit(rng)));
        ExpectDefinedText(std::round(v * digits) / digits);
    }
}

TEST(RealToText, ReadsBackWithinFifteenDigits) {
    for (double v : {3.14159265358979, -1234.5678, 1e-9, 6.02214076e23, 0.30000000000000004,
                     1.0 / 7.0, 12.0 / 11.0, 1.7976931348623157e308, -1e308, 1e-320}) {
        const double back = TextToReal(RealToText(v));
        // Rounding to 15 digits moves a value by at most 5e-15 of its size, within the 1e-14
        // allowed. For 1e-320 the tolerance underflows to zero, so that subnormal must come back
        // exactly.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}
