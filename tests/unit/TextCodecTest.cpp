// Decoding of the exchange and settings files: what becomes of bytes the code page lacks, and
// where lines break.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "myfunc/MyFunc.h"

namespace kelvo {
namespace {

TEST(TextCodec, UnconvertibleAnsiBytesBecomeReplacementCharacters) {
    // A hex escape in a literal takes in every hex digit that follows it, so the letter after \xFD
    // must not be one of a to f; z ends the escape.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"undefined byte between letters", "a\xFDz", u"a\uFFFDz"},
        {"lead byte cut off at the end", "ab\x81", u"ab\uFFFD"},
        {"double-byte character kept before a bad byte", "\x93\xFA\xFD", u"日\uFFFD"},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so the check on encoding passes only if DecodeText
        // sets it.
        TextEncoding encoding = TextEncoding::Utf8Bom;
        EXPECT_EQ(DecodeText(c.bytes, encoding), c.text) << c.name;
        EXPECT_EQ(encoding, TextEncoding::Ansi) << c.name;
    }
}

TEST(TextCodec, LinesBreakAtCrLfCrAndLfAndAFinalBreakAddsNoLine) {
    using Lines = std::vector<std::u16string>;
    // A CR directly before an LF makes one break with it: in a\r\r\nb the first CR ends a, the CR
    // LF pair ends an empty line, and b ends with the text.
    const struct {
        std::u16string text;
        Lines lines;
    } cases[] = {
        {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
        {u"a\r\n", {u"a"}},
        {u"a\n\n", {u"a", u""}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\r\n", {u""}},
        {u"", {}},
    };
    for (const auto& c : cases) {
        Lines lines;
        ForEachLine(c.text, [&](const std::u16string& line) { lines.push_back(line); });
        EXPECT_EQ(lines, c.lines) << ToUtf8(c.text);
    }
}

} // namespace
} // namespace kelvo
