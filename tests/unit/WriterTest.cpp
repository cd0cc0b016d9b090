/*
 * Pins down how TJGdata turns its line buffer into answer bytes and puts them in a file. Lines go
 * in through SendMem, AnswerBytes encodes them as MojiCode selects, and SaveTempFile writes the
 * same bytes to a path. The tests compare whole byte strings, so line ends, the byte order mark
 * and replacement characters all count. File tests work in a TempFolder and also look for the
 * ".kelvo-tmp" file beside the answer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/JwwGaibu.h"
#include "TestSupport.h"

using namespace kelvo;
using kelvo::test::ReadBytes;
using kelvo::test::TempFolder;
namespace fs = std::filesystem;

TEST(Writer, EmptyBufferAnswersHq) {
    TempFolder dir;
    TJGdata jg;
    ASSERT_TRUE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadBytes(dir.Path("JWC_TEMP.TXT")), "hq\r\n");
}

TEST(Writer, EveryLineEndsInCrLfInBufferOrder) {
    TJGdata jg;
    jg.SendMem(u"lg0");
    jg.SendMem(u"ch 0 0 1 0 \"a\"");
    // An empty line still counts as a line and yields a bare CR LF, unlike an empty buffer, which
    // yields "hq".
    jg.SendMem(u"");
    EXPECT_EQ(jg.AnswerBytes(), "lg0\r\nch 0 0 1 0 \"a\"\r\n\r\n");
}

TEST(Writer, SavingTwiceWritesTheSameAnswerAndReplacesTheOldFile) {
    TempFolder dir;
    const auto fn = dir.File("JWC_TEMP.TXT");
    // The old file is far longer than the 5-byte answer, so any bytes left over from it would show
    // in the comparison.
    ASSERT_TRUE(ReplaceFileAtomically(fn, std::string(5000, 'x')));
    TJGdata jg;
    jg.SendMem(u"ly1");
    jg.SaveTempFile(fn);
    // Saving must not use up the buffer: if it did, the second call would write "hq" instead of
    // "ly1".
    jg.SaveTempFile(fn);
    EXPECT_EQ(ReadBytes(dir.Path("JWC_TEMP.TXT")), "ly1\r\n");
    EXPECT_FALSE(fs::exists(dir.Path("JWC_TEMP.TXT.kelvo-tmp")));
}

TEST(Writer, EncodesUtf8WithMarkOrTheAnsiCodePage) {
    TJGdata jg;
    jg.SendMem(u"ch 0 0 1 0 \"日本");
    jg.MojiCode = true;
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the "c" of "ch" is one.
    EXPECT_EQ(jg.AnswerBytes(), "\xEF\xBB\xBF"
                                "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\r\n");
    jg.MojiCode = false;
    EXPECT_EQ(jg.AnswerBytes(), "ch 0 0 1 0 \"\x93\xfa\x96\x7b\r\n");
}

TEST(Writer, UnrepresentableCharactersBecomeQuestionMarks) {
    TJGdata jg;
    // The last character is a surrogate pair in UTF-16, yet the pair must give one question mark,
    // not two.
    jg.SendMem(u"a\u00e9b\U0001F600c");
    EXPECT_EQ(jg.AnswerBytes(), "a?b?c\r\n");
}

TEST(Writer, LinesReadBackExactlyAndTheAnswerIsTheirEncodedText) {
    // Plain lines, texts beyond ASCII (a lone surrogate and NUL among them) and one line longer
    // than a block of the buffer, across many blocks.
    const std::vector<std::u16string> kinds = {u"12.5 0 -3 1E-5", u"ch 0 0 1 0 \"日本",
                                               std::u16string(u"a\xD83D"
                                                              u"b\0c",
                                                              5),
                                               u""};
    const std::u16string longLine = std::u16string(1500000, u'x') + u"é";
    for (bool plain : {true, false}) {
        TJGdata jg;
        std::u16string text;
        for (int i = 0; i < 60000; ++i) {
            const std::u16string& line = plain ? kinds[0] : i == 100 ? longLine : kinds[i % 4];
            jg.SendMem(line);
            text += line + u"\r\n";
        }
        ASSERT_EQ(jg.t_Mem.Text(), text);
        EXPECT_EQ(jg.t_Mem.IsAscii(), plain);
        EXPECT_EQ(jg.t_Mem[2], kinds[plain ? 0 : 2]);
        for (bool utf8 : {true, false}) {
            jg.MojiCode = utf8;
            EXPECT_EQ(jg.AnswerBytes(), utf8 ? EncodeUtf8Bom(text) : EncodeAnsi(text));
        }
    }
}

TEST(Writer, StopEmptiesTheBuffer) {
    TJGdata jg;
    for (int i = 0; i < 1500; ++i) jg.SendMem(IntToText(i));
    EXPECT_EQ(jg.t_Mem[1000], u"1000");
    jg.StopJwwGaibu();
    EXPECT_EQ(jg.t_MemN, 0);
    EXPECT_EQ(jg.AnswerBytes(), "hq\r\n");
}

TEST(Writer, InitRearmsTheWritingStateAndKeepsBlocksAndData) {
    TJGdata jg;
    // Each field gets a value S_Init would visibly change if it reset it; only the colour flag,
    // colour and font may come back different.
    jg.w_FlgCol = false;
    jg.w_Col = 7;
    jg.w_Font.clear();
    jg.w_CrvNo = 3;
    jg.w_CrvFl = true;
    jg.w_IPNo = 4;
    jg.w_Attr = 2;
    jg.SendMem(u"kept");
    jg.S_Init();
    EXPECT_TRUE(jg.w_FlgCol);
    EXPECT_EQ(jg.w_Col, 1);
    EXPECT_EQ(jg.w_Font, u"<ＭＳ ゴシック>");
    EXPECT_EQ(jg.w_CrvNo, 3);
    EXPECT_TRUE(jg.w_CrvFl);
    EXPECT_EQ(jg.w_IPNo, 4);
    EXPECT_EQ(jg.w_Attr, 2);
    EXPECT_EQ(jg.t_MemN, 1);
}

TEST(Writer, AFailedWriteLeavesNoPartialFile) {
    TempFolder dir;
    // The answer path is a directory: nothing can be written, nothing is left behind.
    fs::create_directories(dir.Path("JWC_TEMP.TXT"));
    TJGdata jg;
    jg.SendMem(u"lg0");
    EXPECT_FALSE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
    EXPECT_TRUE(fs::is_directory(dir.Path("JWC_TEMP.TXT")));
    EXPECT_FALSE(fs::exists(dir.Path("JWC_TEMP.TXT.kelvo-tmp")));
}

TEST(Writer, AFailedWriteDeletesTheInputAnswer) {
    TempFolder dir;
    const auto fn = dir.File("JWC_TEMP.TXT");
    // The old content equals an empty buffer's answer, so if it stayed after the failure a reader
    // could not tell it from a real one.
    ASSERT_TRUE(ReplaceFileAtomically(fn, "hq\r\n"));
    // The temporary file cannot be created: a directory stands at its name.
    fs::create_directories(dir.Path("JWC_TEMP.TXT.kelvo-tmp"));
    TJGdata jg;
    jg.SendMem(u"lg0");
    EXPECT_FALSE(jg.SaveTempFile(fn));
    EXPECT_FALSE(fs::exists(dir.Path("JWC_TEMP.TXT")));
}
