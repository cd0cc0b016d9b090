#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "myfunc/MyFunc.h"

using namespace kelvo;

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
        {u"2.5 ", 0},
        {u"", 0},
        {u"0.1", 0.1},
        {u"1E-5", 1e-5},
        {u"-0.0025", -0.0025},
    };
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

TEST(RealToText, ReadsBackWithinFifteenDigits) {
    for (double v : {3.14159265358979, -1234.5678, 1e-9, 6.02214076e23, 0.30000000000000004,
                     1.0 / 7.0, 12.0 / 11.0, 1.7976931348623157e308, -1e308, 1e-320}) {
        const double back = TextToReal(RealToText(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}
