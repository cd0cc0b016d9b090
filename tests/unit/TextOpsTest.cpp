// Text operations on UTF-16 texts: positions 0-based, lengths in code units, and texts cut
// short at the end rather than read past it.
#include <gtest/gtest.h>

#include "myfunc/MyFunc.h"

namespace kelvo {
namespace {

TEST(TextOps, LengthCountsCodeUnits) {
    EXPECT_EQ(TextLength(u""), 0);
    // Two full-width letters, a space and four katakana: each is one unit, however wide it is
    // drawn.
    EXPECT_EQ(TextLength(u"ＭＳ ゴシック"), 7);
    EXPECT_EQ(TextLength(u"\U0002000B"), 2); // outside the basic plane: a surrogate pair
}

TEST(TextOps, CharFromAndMidStayInsideTheText) {
    const std::u16string s = u"hp12ln";
    EXPECT_EQ(TextChar(s, 0), u"h");
    EXPECT_EQ(TextChar(s, 5), u"n");
    // Position 6 equals the length, the first one past the end; it gives empty text, as a negative
    // position does.
    EXPECT_EQ(TextChar(s, 6), u"");
    EXPECT_EQ(TextChar(s, -1), u"");

    EXPECT_EQ(TextFrom(s, 2), u"12ln");
    EXPECT_EQ(TextFrom(s, 6), u"");
    EXPECT_EQ(TextFrom(s, 99), u"");

    EXPECT_EQ(TextMid(s, 2, 2), u"12");
    EXPECT_EQ(TextMid(s, 4, 10), u"ln"); // cut short at the end
    EXPECT_EQ(TextMid(s, 2, 0), u"");
    EXPECT_EQ(TextMid(s, 2, -1), u"");
    EXPECT_EQ(TextMid(s, 6, 1), u"");
}

TEST(TextOps, PosFindsTheFirstOccurrence) {
    // The sought text comes first; ln stands at 4 and again at 6, and the lower position is
    // returned.
    EXPECT_EQ(TextPos(u"ln", u"hhp2lnln"), 4);
    EXPECT_EQ(TextPos(u"ci", u"hhp2ln"), -1);
    EXPECT_EQ(TextPos(u"hp", u"hp1"), 0);
    EXPECT_EQ(TextPos(u"hp1", u"hp"), -1);
}

TEST(TextOps, SingleByteClassIsPrintableAsciiAndHalfWidthKatakana) {
    // The values sit on both sides of each range's edges: 0x1F and space, ~ and 0x7F, 0xFF60 and
    // 0xFF61, 0xFF9F and 0xFFA0.
    const std::pair<char16_t, bool> cases[] = {
        {u'\t', false},  {0x001F, false}, {u' ', true},    {u'"', true},    {u'=', true},
        {u'~', true},    {0x007F, false}, {0x00A5, false}, {0x3000, false}, {u'あ', false},
        {0xFF60, false}, {0xFF61, true},  {u'ｶ', true},    {0xFF9F, true},  {0xFFA0, false},
    };
    for (const auto& [u, single] : cases) {
        EXPECT_EQ(IsSingleByteChar(u), single) << static_cast<int>(u);
        EXPECT_EQ(IsSingleByteChar(std::u16string(1, u)), single) << static_cast<int>(u);
    }
    EXPECT_FALSE(IsSingleByteChar(u""));
    // Each letter would pass alone, but the string form accepts exactly one unit.
    EXPECT_FALSE(IsSingleByteChar(u"ab"));
}

TEST(TextOps, RemoveBlanksDropsControlsBlanksAndIdeographicSpaces) {
    // The no-break space U+00A0 stays while the ideographic space U+3000 goes, so a general
    // Unicode whitespace test would not do.
    EXPECT_EQ(RemoveBlanks(u" a\tb\r\n\u3000c\u00A0 "), u"abc\u00A0");
    EXPECT_EQ(RemoveBlanks(u" \u3000\t"), u"");
    EXPECT_EQ(RemoveBlanks(u"寸法 100"), u"寸法100");
}

} // namespace
} // namespace kelvo
