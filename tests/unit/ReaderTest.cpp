// The reader of JWC_TEMP.TXT: tokens, header and attribute lines with the current values,
// polyline and dimension blocks, indicated points, entities, solids, file encodings, and
// hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace kelvo {
namespace {

// Feeds each line (a UTF-8 literal) to the reader.
void Read(TJGdata& jg, const std::vector<std::string>& lines) {
    // The lines go in one at a time without a line break, and everything they set stays in the
    // same TJGdata. A test can therefore split its input over several calls and later lines still
    // see the earlier state.
    for (const std::string& line : lines) jg.ReadTempData(FromUtf8(line));
}

// KELVO_TEST_DATA has to be a string literal supplied by the build. The fixtures for this file sit
// in its "reader" folder, so a wrong definition shows up as files that fail to open.
std::u16string FixturePath(const char* name) {
    return FromUtf8(std::string(KELVO_TEST_DATA) + "/reader/" + name);
}

// EntLine holds spare entries beyond EntLineN, as ArraysGrowInBlocksAndKeepOrder shows. An index
// past the count can therefore return a blank entry instead of failing, which is why callers check
// EntLineN first.
const TJwwEntLine& Line(const TJGdata& jg, int i) {
    return jg.EntLine[static_cast<std::size_t>(i)];
}

// ---- Tokens ------------------------------------------------------------------------------

struct TextCase {
    const char* line;
    // An empty string and no value mean different things here: u"" expects one text entity whose
    // string is empty, while nullopt expects that no text entity is added at all.
    std::optional<std::u16string> st; // the text read, or none when no text is added
};

TEST(ReaderTokens, TextLinesSplitUpToTheFirstQuote) {
    // The sixth token decides. "ch 10 20 1 0" has five tokens and adds nothing, but one trailing
    // blank or tab opens a sixth, empty token and so adds an empty text. A quote makes the rest of
    // the line one token; without it only the next word is taken, so "abc def" gives "abc".
    const TextCase cases[] = {
        {"ch 10 20 1 0 \"A B", u"A B"},
        {"ch\t10\t20\t1\t0\t\"A\tB", u"A\tB"},                // tabs separate, then stay
        {"  ch  10   20 1 0 \"x", u"x"},                      // runs of blanks are one
        {"ch 10 20 1 0 \"say \"hi\" = x", u"say \"hi\" = x"}, // later quotes are kept
        {"ch 10 20 1 0 \"", u""},                             // six tokens, last empty
        {"ch 10 20 1 0 ", u""},                               // a trailing blank too
        {"ch 10 20 1 0 abc def", u"abc"},                     // no quote: one word
        {"ch 10 20 1 0 \"\u3000全角", u"\u3000全角"},
        {"ch 10 20 1 0", std::nullopt}, // five tokens: no text
        {"ch 10 20 1 0\t", u""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.line);
        TJGdata jg;
        Read(jg, {c.line});
        // The count must be right before EntText[0] is read below. ASSERT leaves the whole test,
        // so after a failure here the remaining cases are not run.
        ASSERT_EQ(jg.EntTextN, c.st ? 1 : 0);
        if (!c.st) continue;
        const TJwwEntText& x = jg.EntText[0];
        EXPECT_EQ(x.st, *c.st);
        EXPECT_EQ(x.x1, 10);
        EXPECT_EQ(x.y1, 20);
        EXPECT_EQ(x.x2, 1);
        EXPECT_EQ(x.y2, 0);
    }
}

TEST(ReaderTokens, EqualsSignKeepsTheRestOfTheLineInOneToken) {
    TJGdata jg;
    // The equals sign stops the splitting at the token it stands in. In the first line that is the
    // keyword token, so the blank in "My Drawings" survives; in the second it is the fourth token,
    // which then keeps its blank and its quote as well.
    Read(jg, {"file=C:\\jww\\My Drawings\\plan 1.jww", "BL 1 2 a=b c\"d"});
    EXPECT_EQ(jg.ZumenFile, u"C:\\jww\\My Drawings\\plan 1.jww");
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(jg.EntBlk[0].nam, u"a=b c\"d");
}

TEST(ReaderTokens, QuoteInsideTheFirstTokenJoinsTheFontName) {
    TJGdata jg;
    // The quote sits inside the first token and protects the blank in the font name. Neither the
    // quote nor the dollar sign becomes part of the name, and as this is the first font seen, it
    // is both the one in force and the current one.
    Read(jg, {"cn\"$ＭＳ 明朝"});
    EXPECT_EQ(jg.w_Font, u"ＭＳ 明朝");
    EXPECT_EQ(jg.CurFont, u"ＭＳ 明朝");
}

TEST(ReaderTokens, FullWidthSpaceSeparatesNothing) {
    TJGdata jg;
    // The escape takes exactly four hex digits, so the 1 after it is a separate character. The
    // second line splits into three tokens, the first being "ci", the wide space and "1" together,
    // and so it is not the four-token form of a circle.
    Read(jg, {"BL 1 2 名前\u3000X", "ci\u30001 2 3"});
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(jg.EntBlk[0].nam, u"名前\u3000X");
    EXPECT_EQ(jg.EntCircN, 0);
}

TEST(ReaderTokens, TokenCountDecidesCircleOrArc) {
    struct Case {
        const char* line;
        int circles, arcs;
    };
    // The keyword counts as a token. Four tokens make a circle and eight or more an arc; five to
    // seven make nothing. The trailing blank in "ci 1 2 3 " adds an empty fifth token and so loses
    // the circle, while a leading blank adds none.
    const Case cases[] = {
        {"ci 1 2 3", 1, 0},         {"ci\t1\t2\t3", 1, 0},        {"ci 1 2 3 ", 0, 0},
        {"ci 1 2 3 4", 0, 0},       {"ci 1 2 3 4 5", 0, 0},       {"ci 1 2 3 4 5 6", 0, 0},
        {"ci 1 2 3 4 5 6 7", 0, 1}, {"ci 1 2 3 4 5 6 7 8", 0, 1}, {" ci 1 2 3", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TJGdata jg;
        Read(jg, {c.line});
        EXPECT_EQ(jg.EntCircN, c.circles);
        EXPECT_EQ(jg.EntArcN, c.arcs);
        // The total must match too, so that a line with the wrong count is not quietly stored as
        // some other kind of entity.
        EXPECT_EQ(jg.EntN, c.circles + c.arcs);
    }
}

TEST(ReaderTokens, EmptyAndBlankLinesChangeNothing) {
    TJGdata jg;
    // The last line is a lone quote, which is not blank but still has no keyword. The flag checked
    // at the end stays true until a layer group line is read, as
    // FirstValueBecomesCurrentLastValueStaysInForce shows by finding it false.
    Read(jg, {"", "   ", "\t \t", "\""});
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.EntLineN, 0);
    EXPECT_TRUE(jg.w_FlgLGrp);
}

TEST(ReaderTokens, TokensAfterTheFourHundredthAreDropped) {
    // The keyword with the start of the name is token 1 and w1 is token 2, so the four hundredth
    // token is w399. The line has 1000 tokens; w400 to w999 must vanish.
    std::string line = "lgnName";
    for (int k = 1; k < 1000; ++k) line += " w" + std::to_string(k);
    TJGdata jg;
    Read(jg, {line});
    std::u16string expected = u"Name";
    // The name is put together again from its tokens with one blank between them, which is why the
    // expected text can be built word by word.
    for (int k = 1; k < 400; ++k) expected += u" w" + IntToText(k);
    EXPECT_EQ(jg.LGrpName[0], expected);
}

// ---- Header lines ------------------------------------------------------------------------

TEST(ReaderHeader, HeaderLinesSetTheDrawingSettings) {
    TJGdata jg;
    Read(jg, {
                 "file=D:\\a.jww",
                 "hk 30.5",
                 "hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
                 "hzs 420 297",
                 "hcw 1 2 3 4 5 6 7 8 9 10",
                 "hch 11 12 13 14 15 16 17 18 19 20",
                 "hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.5",
                 "hcc 1 2 3 4 5 6 7 8 9 $A",
                 "bz",
                 "hn -1 -2 3 4",
                 "hrgb 10 20 30 40 50 60 70 80",
             });
    EXPECT_EQ(jg.ZumenFile, u"D:\\a.jww");
    EXPECT_EQ(jg.Jikukaku, 30.5);
    // Group scales are stored from index 0, while the text types and the RGB values below start at
    // index 1. The first number of "hs" is thus LGrpScale[0], but the first of "hrgb" is RGB[1].
    for (int g = 0; g < 16; ++g) EXPECT_EQ(jg.LGrpScale[static_cast<std::size_t>(g)], g + 1);
    EXPECT_EQ(jg.ZumenXsize, 420);
    EXPECT_EQ(jg.ZumenYsize, 297);
    // Each text type is gathered from one column of four lines: type 1 takes the first numbers of
    // hcw, hch, hcd and hcc, giving 1, 11, 0.1 and 1. In type 10 the colour "$A" is read as
    // hexadecimal ten.
    EXPECT_EQ(jg.Mojisyu[1], (TJwwMojisyu{1, 11, 0.1, 1}));
    EXPECT_EQ(jg.Mojisyu[10], (TJwwMojisyu{10, 20, 1.5, 10}));
    EXPECT_TRUE(jg.Zusun);
    EXPECT_EQ(jg.AreaX1, -1);
    EXPECT_EQ(jg.AreaY1, -2);
    EXPECT_EQ(jg.AreaX2, 3);
    EXPECT_EQ(jg.AreaY2, 4);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(jg.RGB[k], 10 * k);
    EXPECT_EQ(jg.RGB[9], 0);
    // No header line may end up as a segment. "hn" with all four numbers has five tokens, so it
    // misses the four-token form that the next test runs into.
    EXPECT_EQ(jg.EntN, 0);
}

TEST(ReaderHeader, ShortHeaderLinesAreIgnoredOrFallThrough) {
    TJGdata jg;
    Read(jg, {
                 "hk", "hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", "hzs 420", "hcw 1 2 3 4 5 6 7 8 9",
                 "hrgb 1 2 3 4 5 6 7",
                 "hn 1 2 3", // four tokens: a segment from (0, 1) to (2, 3)
             });
    // The checks down to AreaX1 expect the values a fresh TJGdata starts with, so a short line
    // must not store even the numbers it does have: "hs" with 15 numbers leaves the first scale at
    // 1.
    EXPECT_EQ(jg.Jikukaku, 0);
    EXPECT_EQ(jg.LGrpScale[0], 1.0);
    EXPECT_EQ(jg.ZumenXsize, 1189);
    EXPECT_EQ(jg.Mojisyu[1], (TJwwMojisyu{3, 3, 0, 2}));
    EXPECT_EQ(jg.RGB[1], 0);
    EXPECT_EQ(jg.AreaX1, 0);
    ASSERT_EQ(jg.EntLineN, 1);
    EXPECT_EQ(Line(jg, 0).x1, 0);
    EXPECT_EQ(Line(jg, 0).y1, 1);
    EXPECT_EQ(Line(jg, 0).x2, 2);
    EXPECT_EQ(Line(jg, 0).y2, 3);
}

TEST(ReaderHeader, NamesGoToTheGroupAndLayerInForce) {
    TJGdata jg;
    // "lgnTop" comes before any layer group line and so names group 0. The other two names follow
    // "lg3" and "ly5" and go there. Moving a name line in this list changes the slot it fills.
    Read(jg, {"lgnTop", "lg3", "ly5", "lgn基礎 伏図", "lyn壁  2F"});
    EXPECT_EQ(jg.LGrpName[0], u"Top");
    EXPECT_EQ(jg.LGrpName[3], u"基礎 伏図");
    // Layers of all groups share one array with 16 slots for each group, so group 3, layer 5 is
    // slot 53. The two blanks in the input come back as one, because the name is joined from its
    // tokens.
    EXPECT_EQ(jg.LayName[3 * 16 + 5], u"壁 2F");
}

TEST(ReaderHeader, HrgbKeepsTheFirst356Values) {
    std::string line = "hrgb";
    // 500 numbers run into two limits. The limit of 400 tokens alone would still let 399 numbers
    // through after the keyword, so the stop at 356 has to be a bound of its own.
    for (int k = 1; k <= 500; ++k) line += " " + std::to_string(k);
    TJGdata jg;
    Read(jg, {line});
    EXPECT_EQ(jg.RGB[1], 1);
    EXPECT_EQ(jg.RGB[356], 356);
}

// ---- Attribute lines and current values --------------------------------------------------

TEST(ReaderAttributes, FirstValueBecomesCurrentLastValueStaysInForce) {
    TJGdata jg;
    // Every attribute is set twice before the only entity. The Cur fields must hold the first
    // value of each pair and the w_ fields the second, and the segment at the end takes the second
    // set.
    Read(jg, {"lg3", "ly2", "lc4", "lt2", "lw1", "cn$First", "cn2", "cc1", "lg5", "ly7", "lc6",
              "lt3", "lw4", "cn$Second", "cn5", "cc2", "0 0 1 1"});
    EXPECT_EQ(jg.CurLGrp, 3);
    EXPECT_EQ(jg.CurLay, 2);
    EXPECT_EQ(jg.CurCol, 4);
    EXPECT_EQ(jg.CurLtp, 2);
    EXPECT_EQ(jg.CurWid, 1);
    EXPECT_EQ(jg.CurFont, u"First");
    EXPECT_EQ(jg.CurMjs, 2);
    EXPECT_EQ(jg.w_LGrp, 5);
    EXPECT_EQ(jg.w_Lay, 7);
    EXPECT_EQ(jg.w_Col, 6);
    EXPECT_EQ(jg.w_Ltp, 3);
    EXPECT_EQ(jg.w_Wid, 4);
    EXPECT_EQ(jg.w_Font, u"Second");
    EXPECT_EQ(jg.w_Mjs, 5);
    EXPECT_EQ(jg.w_Mbs, 2);
    EXPECT_TRUE(jg.WidF);
    // Each of these flags is true until the first line of its sort arrives. That is how the reader
    // tells the value that becomes current from later ones, so a flag left true would let the
    // second value overwrite the Cur field.
    EXPECT_FALSE(jg.w_FlgLGrp || jg.w_FlgLay || jg.w_FlgCol || jg.w_FlgLtp || jg.w_FlgWid ||
                 jg.w_FlgMjs);
    ASSERT_EQ(jg.EntLineN, 1);
    // The order in the braces is indicated point number, layer group, layer, colour, line type,
    // width and attribute bits. Expectations further down use the same order.
    EXPECT_EQ(Line(jg, 0).att, (TJwwEntAttr{0, 5, 7, 6, 3, 4, 0}));
}

TEST(ReaderAttributes, LayerDigitIsTheThirdCharacterInHex) {
    // Just one character after the keyword counts. "lg12" is group 1, not 12, and "lg-1" is 0
    // because the minus sign is no hexadecimal digit. A missing or unreadable digit selects 0 and
    // is not ignored.
    const std::pair<const char*, int> cases[] = {{"lgA", 10}, {"lga", 10}, {"lgF", 15},
                                                 {"lg9", 9},  {"lgz", 0},  {"lg", 0},
                                                 {"lg12", 1}, {"lg-1", 0}, {"lg$", 0}};
    for (const auto& [line, group] : cases) {
        SCOPED_TRACE(line);
        TJGdata jg;
        // Adding 2 to the pointer skips "lg", so the same suffix is tried on a layer line: "lgA"
        // is followed by "lyA". One expected number then serves both.
        Read(jg, {line, std::string("ly") + (line + 2)});
        EXPECT_EQ(jg.w_LGrp, group);
        EXPECT_EQ(jg.CurLGrp, group);
        EXPECT_EQ(jg.w_Lay, group);
    }
}

TEST(ReaderAttributes, LayerStatesUseTheGroupInForce) {
    TJGdata jg;
    // A layer state is stored under the group of the latest "lg" line. "ly5 2" after "lg3" lands
    // in slot 3 * 16 + 5 = 53, and "lyF 4" after "lgF" in slot 15 * 16 + 15 = 255.
    Read(jg, {"lg3 7", "ly5 2", "lgF 1", "lyF 4"});
    EXPECT_EQ(jg.LGrpStat[3], 7);
    EXPECT_EQ(jg.LayStat[3 * 16 + 5], 2);
    EXPECT_EQ(jg.LGrpStat[15], 1);
    EXPECT_EQ(jg.LayStat[255], 4);
}

TEST(ReaderAttributes, ColourTenCarriesTheSolidRgbValue) {
    TJGdata jg;
    // The second number is taken with colour 10 and with no other colour tried here: "lc5 99"
    // leaves the solid's value at 0. Once set, 255 stays in force, so the third solid still stores
    // it although its colour is 3.
    Read(jg, {"lc5 99", "sl 0 0 1 1", "lc10 255", "sl 0 0 1 1", "lc3", "sl 0 0 1 1"});
    EXPECT_EQ(jg.w_Col, 3);
    EXPECT_EQ(jg.w_SlCol, 255);
    ASSERT_EQ(jg.EntSld2N, 3);
    EXPECT_EQ(jg.EntSld2[0].Color, 0);
    EXPECT_EQ(jg.EntSld2[1].Color, 255);
    EXPECT_EQ(jg.EntSld2[1].att.Col, 10);
    EXPECT_EQ(jg.EntSld2[2].Color, 255);
}

TEST(ReaderAttributes, TextTypesPresetAndFreeSize) {
    TJGdata jg;
    // "cn0" needs all four values to change the free size. "cn0 9 9" has three tokens, so the
    // third text goes back to type 0 with the sizes of the first "cn0" line, not with 9 by 9.
    Read(jg, {"hcw 1 2 3 4 5 6 7 8 9 10", "hcc 1 2 3 4 5 6 7 8 9 10", "cn0 2.5 3.5 0.5 4",
              "ch 0 0 1 0 \"free", "cn3", "ch 0 0 1 0 \"preset", "cn0 9 9", "ch 0 0 1 0 \"kept"});
    EXPECT_EQ(jg.CurMjs, 0);
    EXPECT_EQ(jg.CurMjsW, 2.5);
    EXPECT_EQ(jg.CurMjsH, 3.5);
    EXPECT_EQ(jg.CurMjsD, 0.5);
    EXPECT_EQ(jg.CurMjsC, 4);
    ASSERT_EQ(jg.EntTextN, 3);
    const TJwwEntText& free = jg.EntText[0];
    EXPECT_EQ(free.cn, 0);
    EXPECT_EQ(free.mw, 2.5);
    EXPECT_EQ(free.mh, 3.5);
    EXPECT_EQ(free.md, 0.5);
    EXPECT_EQ(free.att.Col, 4);
    const TJwwEntText& preset = jg.EntText[1];
    EXPECT_EQ(preset.cn, 3);
    EXPECT_EQ(preset.mw, 3);
    // No "hch" line was read, so this height is what Mojisyu[3] held from the start. Width and
    // colour come from the third numbers of "hcw" and "hcc".
    EXPECT_EQ(preset.mh, 3);
    EXPECT_EQ(preset.att.Col, 3);
    // Free size with too few tokens changes only the type, not the sizes.
    const TJwwEntText& kept = jg.EntText[2];
    EXPECT_EQ(kept.cn, 0);
    EXPECT_EQ(kept.mw, 2.5);
    EXPECT_EQ(kept.att.Col, 4);
}

TEST(ReaderAttributes, TextCodeOutsideZeroToEightIsZero) {
    // One decimal digit is read after the keyword: "cc12" gives 1, and "ccA" gives 0, unlike the
    // layer digits, which are hexadecimal. 8 is the highest code kept, so 9 falls back to 0.
    const std::pair<const char*, int> cases[] = {{"cc5", 5}, {"cc8", 8},  {"cc9", 0}, {"cc", 0},
                                                 {"ccA", 0}, {"cc-1", 0}, {"cc12", 1}};
    for (const auto& [line, code] : cases) {
        SCOPED_TRACE(line);
        TJGdata jg;
        // The leading "cc3" puts a code other than 0 in force first. An expected 0 then proves
        // that the line under test overwrote it and was not merely skipped.
        Read(jg, {"cc3", line, "ch 0 0 1 0 \"t"});
        EXPECT_EQ(jg.w_Mbs, code);
        EXPECT_EQ(jg.EntText[0].cc, code);
    }
}

TEST(ReaderAttributes, FontAndTextFieldsTravelWithTheText) {
    TJGdata jg;
    // "cn$" carries an empty name. It must not use up the chance to set the current font, or the
    // next name would come too late to become current.
    Read(jg, {"cn$", "cn$Gothic", "cc4", "cv 1 2 0 1 \"up"});
    EXPECT_EQ(jg.CurFont, u"Gothic"); // the first font name that is not empty
    ASSERT_EQ(jg.EntTextN, 1);
    const TJwwEntText& x = jg.EntText[0];
    EXPECT_EQ(x.no, 1);
    EXPECT_EQ(x.cc, 4);
    EXPECT_EQ(x.fo, u"Gothic");
    EXPECT_EQ(x.st, u"up");
}

TEST(ReaderAttributes, TextLineKindCodes) {
    // The position in this list is the expected kind code, from 0 for "ch" to 9 for "c2", so the
    // order must not change. Outside a dimension block "cs" is an ordinary text with code 2.
    const char* words[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
    TJGdata jg;
    for (const char* w : words) Read(jg, {std::string(w) + " 0 0 1 0 \"t"});
    ASSERT_EQ(jg.EntTextN, 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(jg.EntText[static_cast<std::size_t>(k)].no, k);
}

// ---- Blocks ------------------------------------------------------------------------------

TEST(ReaderBlocks, PolylineBlocksNumberTheirSegments) {
    TJGdata jg;
    Read(jg, {"pl", "0 0 1 0", "1 0 1 1", "1 1 0 1", "#", "5 5 6 6", "pl", "7 7 8 8"});
    ASSERT_EQ(jg.EntLineN, 5);
    // "#" closes the first block, so the fourth segment carries 0 for no curve. The next "pl" goes
    // on counting and gives 2; numbers are not used again within one TJGdata.
    const int expected[] = {1, 1, 1, 0, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Line(jg, i).CrvNo, expected[i]) << i;
}

TEST(ReaderBlocks, WhatEndsAPolylineBlock) {
    // The number is the curve number expected on the segment after the line under test: 1 if the
    // block is still open, 0 if that line closed it.
    const std::pair<const char*, int> cases[] = {
        // Attribute lines, "pn", "#" and entities end it...
        {"lg1", 0},
        {"ly1", 0},
        {"lc2", 0},
        {"lt2", 0},
        {"lw2", 0},
        {"cn$F", 0},
        {"cn2", 0},
        {"cc1", 0},
        {"pn3", 0},
        {"#", 0},
        {"ci 0 0 1", 0},
        {"ch 0 0 1 0 \"t", 0},
        {"pt 1 1", 0},
        // ...header lines, attribute bits and indicated points do not.
        {"hk 5", 1},
        {"bz", 1},
        {"lgnName", 1},
        {"z1", 1},
        {"hp1 0 0", 1},
        {"hhp2", 1},
        {"unknown", 1},
    };
    for (const auto& [line, crvNo] : cases) {
        SCOPED_TRACE(line);
        TJGdata jg;
        Read(jg, {"pl", "0 0 1 0", line, "1 0 2 0"});
        ASSERT_GE(jg.EntLineN, 2);
        EXPECT_EQ(Line(jg, 0).CrvNo, 1);
        EXPECT_EQ(Line(jg, jg.EntLineN - 1).CrvNo, crvNo);
    }
}

TEST(ReaderBlocks, DimensionBlockEndsAPolylineBlock) {
    TJGdata jg;
    // "msg" closes the polyline block, and the "#" after it ends the dimension block. The last
    // segment must belong to neither, so it is stored as a line with curve number 0.
    Read(jg, {"pl", "0 0 1 0", "msg", "#", "1 0 2 0"});
    ASSERT_EQ(jg.EntLineN, 2);
    EXPECT_EQ(Line(jg, 0).CrvNo, 1);
    EXPECT_EQ(Line(jg, 1).CrvNo, 0);
}

TEST(ReaderBlocks, DimensionTakesTheLastLineOfItsBlock) {
    TJGdata jg;
    // The segment "9 9 9 9" is replaced by the later one and leaves no line behind. Attribute,
    // "hhp" and "z" lines may stand in between without closing the block; the "cs" text completes
    // the dimension.
    Read(jg, {"msg", "9 9 9 9", "lc3", "hhp4", "z2", "0 0 100 0", "cs 50 1 1 0 \"100"});
    EXPECT_EQ(jg.EntLineN, 0);
    EXPECT_EQ(jg.EntTextN, 0);
    ASSERT_EQ(jg.EntDimN, 1);
    ASSERT_EQ(jg.EntN, 1);
    EXPECT_EQ(jg.EntNo[0].yn, kKindDim);
    const TJwwEntDim& d = jg.EntDim[0];
    EXPECT_EQ(d.lin.x1, 0);
    EXPECT_EQ(d.lin.x2, 100);
    EXPECT_EQ(d.lin.CrvNo, 0);
    // The pending number and bits went to the dimension line, not to the dimension.
    EXPECT_EQ(d.lin.att, (TJwwEntAttr{4, 0, 0, 3, 1, 0, 2}));
    EXPECT_EQ(d.att, (TJwwEntAttr{0, 0, 0, 3, 1, 0, 0}));
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.x1, 50);
    EXPECT_EQ(d.txt.st, u"100");
    EXPECT_FALSE(jg.w_DimFl);
}

TEST(ReaderBlocks, WhatEndsADimensionBlock) {
    struct Case {
        const char* ender;
        int dims, texts, lines;
    };
    // The line under test stands between the segment and a final "cs" text. If the block is still
    // open, the two become one dimension. If it was closed, the waiting segment is dropped, so the
    // line count stays 0, and "cs" is stored as a plain text.
    const Case cases[] = {
        {"ch 0 0 1 0 \"a", 0, 2, 0}, // a text of another kind, then "cs" is a text as well
        {"#", 0, 1, 0},
        {"ci 0 0 1", 0, 1, 0},
        {"pl", 0, 1, 0},
        {"lc2", 1, 0, 0},        // attribute lines keep it open
        {"cs 1 2 3 4", 1, 0, 0}, // five tokens: no text and no segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ender);
        TJGdata jg;
        Read(jg, {"msg", "0 0 1 0", c.ender, "cs 0 0 1 0 \"1"});
        EXPECT_EQ(jg.EntDimN, c.dims);
        EXPECT_EQ(jg.EntTextN, c.texts);
        EXPECT_EQ(jg.EntLineN, c.lines);
    }
}

TEST(ReaderBlocks, SegmentsAfterAnEndedDimensionBlockAreSegments) {
    TJGdata jg;
    // The segment waiting for its text is lost when "pl" closes the block. The one line left must
    // be "1 1 2 2", which the check of x1 tells apart from the dropped "0 0 1 0".
    Read(jg, {"msg", "0 0 1 0", "pl", "1 1 2 2"});
    ASSERT_EQ(jg.EntLineN, 1);
    EXPECT_EQ(Line(jg, 0).CrvNo, 1);
    EXPECT_EQ(Line(jg, 0).x1, 1);
}

// ---- Indicated points --------------------------------------------------------------------

TEST(ReaderIndicatedPoints, NumberSuffixAndPosition) {
    struct Case {
        const char* line;
        int no, sta;
    };
    // What follows the number gives the state: nothing 0, a minus sign 1, "ln" 2, "ci" 3 and "ch"
    // 4. The minus sign in "hp2-" ends the number and does not make it negative. Further numbers
    // after the two coordinates are ignored.
    const Case cases[] = {{"hp1ln 3 4", 1, 2},    {"hp2- 3 4", 2, 1}, {"hp3ci 3 4", 3, 3},
                          {"hp4ch 3 4", 4, 4},    {"hp5 3 4", 5, 0},  {"hp99 3 4", 99, 0},
                          {"hp12ln 3 4 5", 12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TJGdata jg;
        Read(jg, {c.line});
        // Points are stored under their own number, so slot 0 is never a valid target; the next
        // test has "hp0" rejected.
        const TJwwIndPoint& p = jg.IPoints[static_cast<std::size_t>(c.no)];
        EXPECT_TRUE(p.flg);
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
        EXPECT_EQ(p.sta, c.sta);
        EXPECT_EQ(jg.IPointN, 1);
    }
}

TEST(ReaderIndicatedPoints, NumbersOutsideOneTo99AndShortLinesAreIgnored) {
    for (const char* line : {"hp0 3 4", "hp100 3 4", "hp-1 3 4", "hpx 3 4", "hp1 3"}) {
        SCOPED_TRACE(line);
        TJGdata jg;
        Read(jg, {line});
        EXPECT_EQ(jg.IPointN, 0);
        EXPECT_TRUE(std::none_of(jg.IPoints.begin(), jg.IPoints.end(),
                                 [](const TJwwIndPoint& p) { return p.flg; }));
        EXPECT_EQ(jg.EntN, 0);
    }
}

TEST(ReaderIndicatedPoints, RepeatedNumberCountsAgain) {
    TJGdata jg;
    Read(jg, {"hp1 1 1", "hp1 2 2"});
    // The count goes up with each accepted line and is not the number of different points. Two
    // lines for point 1 give 2 here, while slot 1 holds the later position.
    EXPECT_EQ(jg.IPointN, 2);
    EXPECT_EQ(jg.IPoints[1].x, 2);
}

TEST(ReaderIndicatedPoints, PendingNumberGoesToTheNextEntityOnly) {
    const std::pair<const char*, int> cases[] = {
        {"hhp2ci", 2}, {"hhp12ln", 12}, {"hhp7", 7}, {"hhp3ch", 3}, {"hhp", 0}};
    for (const auto& [line, no] : cases) {
        SCOPED_TRACE(line);
        TJGdata jg;
        // The "hp1" line between the pending number and the circles must not use the number up.
        // The first circle takes it and clears it, so the second one gets 0. "hhp" without digits
        // leaves 0 pending.
        Read(jg, {line, "hp1 0 0", "ci 0 0 1", "ci 0 0 2"});
        ASSERT_EQ(jg.EntCircN, 2);
        EXPECT_EQ(jg.EntCirc[0].att.IPNo, no);
        EXPECT_EQ(jg.EntCirc[1].att.IPNo, 0);
    }
}

// ---- Entities ----------------------------------------------------------------------------

TEST(ReaderEntities, EachKindWithItsFieldsAttributesAndOrder) {
    TJGdata jg;
    // The attribute lines come once at the top, and all eleven entities share them. The order of
    // the entity lines matters, because EntNo must list them in this order over all kinds.
    Read(jg, {
                 "lg2",
                 "ly3",
                 "lc4",
                 "lt5",
                 "lw6",
                 "pn7",
                 "ci 1 2 3",
                 "ci 1 2 3 10 20 0.5 30",
                 "pt 4 5",
                 "pt 4 5 2 45 3",
                 "BL 6 7 部品 A",
                 "sc 1 2 3 4 5 6 7 8",
                 "se 1 2 3 4 5 6 7 9",
                 "so 1 2 3 4 5 6 7 0.5",
                 "sg 1 2 3 4 5 6 7 0.25",
                 "10 11 12 13",
                 "ci 9 9 9",
             });
    const TJwwEntAttr att{0, 2, 3, 4, 5, 6, 0};
    ASSERT_EQ(jg.EntN, 11);
    const int kinds[] = {kKindCircle, kKindArc,    kKindPoint,  kKindMark, kKindBlock, kKindSolidC,
                         kKindSolidE, kKindSolidO, kKindSolidG, kKindLine, kKindCircle};
    // yn names the kind and no is the index within the array of that kind. The second circle comes
    // last of all but has index 1, because circles are counted on their own.
    const int indices[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].yn, kinds[i]) << i;
        EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].no, indices[i]) << i;
    }

    const TJwwEntCircle& c = jg.EntCirc[0];
    EXPECT_EQ(c.att, att);
    EXPECT_EQ(c.cx, 1);
    EXPECT_EQ(c.cy, 2);
    EXPECT_EQ(c.cr, 3);

    const TJwwEntArc& a = jg.EntArc[0];
    EXPECT_EQ(a.att, att);
    EXPECT_EQ(a.sa, 10);
    EXPECT_EQ(a.ea, 20);
    EXPECT_EQ(a.he, 0.5);
    EXPECT_EQ(a.ka, 30);

    // Points and marks take the point colour.
    const TJwwEntPnt& p = jg.EntPnt[0];
    EXPECT_EQ(p.att, (TJwwEntAttr{0, 2, 3, 7, 5, 6, 0}));
    EXPECT_EQ(p.px, 4);
    EXPECT_EQ(p.py, 5);
    const TJwwEntMark& m = jg.EntMark[0];
    EXPECT_EQ(m.att.Col, 7);
    EXPECT_EQ(m.bai, 2);
    EXPECT_EQ(m.ang, 45);
    EXPECT_EQ(m.cod, 3);

    const TJwwEntBlk& b = jg.EntBlk[0];
    EXPECT_EQ(b.att, att);
    EXPECT_EQ(b.px, 6);
    // Just the fourth token is the name, so the "A" after the blank is dropped. A name keeps its
    // blanks only when an equals sign stops the splitting, as in the token test above.
    EXPECT_EQ(b.nam, u"部品");

    EXPECT_EQ(jg.EntSldC[0].cr, 3);
    // The seven numbers before the last one are laid out alike in all four of these solids. The
    // last is the whole number fl for "sc" and "se" but the real number ri for "so" and "sg".
    EXPECT_EQ(jg.EntSldC[0].da, 7);
    EXPECT_EQ(jg.EntSldC[0].fl, 8);
    EXPECT_EQ(jg.EntSldE[0].fl, 9);
    EXPECT_EQ(jg.EntSldO[0].he, 4);
    EXPECT_EQ(jg.EntSldO[0].ri, 0.5);
    EXPECT_EQ(jg.EntSldG[0].ka, 5);
    EXPECT_EQ(jg.EntSldG[0].ri, 0.25);
    EXPECT_EQ(jg.EntSldG[0].att, att);

    EXPECT_EQ(Line(jg, 0).att, att);
    EXPECT_EQ(Line(jg, 0).x1, 10);
    EXPECT_EQ(Line(jg, 0).y2, 13);
}

TEST(ReaderEntities, CountConditionsOfEntityKeywords) {
    struct Case {
        const char* line;
        int entities;
    };
    // Counting the keyword, "pt" is a point with three tokens and a mark with six. With four it is
    // taken as a segment like any unknown line, and with five it is nothing. Solids given by
    // corners need complete pairs, so five or seven numbers store nothing.
    const Case cases[] = {
        {"pt 1 2", 1},           {"pt 1 2 3", 1 /* four tokens: a segment */},
        {"pt 1 2 3 4", 0},       {"pt 1 2 3 4 5", 1},
        {"BL 1 2", 0},           {"BL 1 2 b", 1},
        {"sc 1 2 3 4 5 6 7", 0}, {"so 1 2 3 4 5 6 7 8", 1},
        {"sl 0 0 5 0 5", 0},     {"sl 0 0 5 0 5 5 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TJGdata jg;
        Read(jg, {c.line});
        EXPECT_EQ(jg.EntN, c.entities);
    }
}

TEST(ReaderEntities, FourUnknownTokensMakeASegmentAtTheOrigin) {
    TJGdata jg;
    // A word that is no number reads as 0, so the first line gives a segment of zero length at the
    // origin. In the second "hn" supplies x1 = 0 and the numbers follow as y1, x2 and y2.
    Read(jg, {"a b c d", "hn 1 2 3"});
    ASSERT_EQ(jg.EntLineN, 2);
    EXPECT_EQ(Line(jg, 0).x1, 0);
    EXPECT_EQ(Line(jg, 0).y1, 0);
    EXPECT_EQ(Line(jg, 0).x2, 0);
    EXPECT_EQ(Line(jg, 0).y2, 0);
    EXPECT_EQ(Line(jg, 1).y1, 1);
}

TEST(ReaderEntities, AttributeBitsArePendingUntilTheNextEntity) {
    struct Case {
        std::vector<std::string> bits;
        int attr;
    };
    // "z" with a digit from 1 to 5 sets bit digit - 1, and repeats change nothing: "z2", "z4",
    // "z2" give 2 + 8 = 10. "z6" and a bare "z" set no bit.
    const Case cases[] = {{{"z1", "z1"}, 1},
                          {{"z1", "z3"}, 5},
                          {{"z5"}, 16},
                          {{"z2", "z4", "z2"}, 10},
                          {{"z6", "z"}, 0}};
    for (const Case& c : cases) {
        TJGdata jg;
        Read(jg, c.bits);
        // The second segment has to come out with 0, because the collected bits are used up by the
        // first entity after them.
        Read(jg, {"0 0 1 1", "0 0 2 2"});
        ASSERT_EQ(jg.EntLineN, 2);
        EXPECT_EQ(Line(jg, 0).att.Attr, c.attr);
        EXPECT_EQ(Line(jg, 1).att.Attr, 0);
    }
}

TEST(ReaderEntities, ArraysGrowInBlocksAndKeepOrder) {
    TJGdata jg;
    for (int i = 0; i < 1001; ++i) jg.ReadTempData(IntToText(i) + u" 0 0 0");
    EXPECT_EQ(jg.EntLineN, 1001);
    // One segment more than a thousand leaves the array at 2000 entries, of which 1001 are in use.
    // Code that walks the array must therefore stop at EntLineN and not at size().
    EXPECT_EQ(jg.EntLine.size(), 2000u);
    EXPECT_EQ(Line(jg, 1000).x1, 1000);
    EXPECT_EQ(jg.EntNo[1000].no, 1000);
}

// ---- Solids ------------------------------------------------------------------------------

struct SolidCase {
    const char* line;
    int kind;
    std::vector<double> corners; // x1 y1 x2 y2 ... of the solid stored
};

// Reads entry 0 of the array for that kind, so it suits a TJGdata holding a single solid. A kind
// that is neither of the first two is taken to be the four-corner one.
std::vector<double> StoredCorners(const TJGdata& jg, int kind) {
    if (kind == kKindSolid2) {
        const TJwwEntSld2& s = jg.EntSld2[0];
        return {s.x1, s.y1, s.x2, s.y2};
    }
    if (kind == kKindSolid3) {
        const TJwwEntSld3& s = jg.EntSld3[0];
        return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    const TJwwEntSld4& s = jg.EntSld4[0];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
}

TEST(ReaderSolids, RepeatedCornersGiveFewerCorners) {
    // Corners that repeat one another are dropped and the first of them is kept, so four corners
    // can shrink to a triangle or a two-point solid. A triangle whose last corner equals its first
    // stays a triangle, but a fourth corner equal to the first is dropped.
    const SolidCase cases[] = {
        {"sl 1 2 3 4", kKindSolid2, {1, 2, 3, 4}},
        {"sl 1 1 1 1", kKindSolid2, {1, 1, 1, 1}},
        // three corners
        {"sl 0 0 0 0 5 5", kKindSolid2, {0, 0, 5, 5}},
        {"sl 0 0 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},
        {"sl 0 0 5 0 5 5", kKindSolid3, {0, 0, 5, 0, 5, 5}},
        {"sl 0 0 5 0 0 0", kKindSolid3, {0, 0, 5, 0, 0, 0}},
        // four corners, rule by rule
        {"sl 1 1 1 1 1 1 1 1", kKindSolid2, {1, 1, 1, 1}},
        {"sl 0 0 0 0 0 0 9 9", kKindSolid2, {0, 0, 9, 9}},
        {"sl 0 0 5 5 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},
        {"sl 0 0 0 0 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},
        {"sl 0 0 5 0 5 5 0 0", kKindSolid3, {0, 0, 5, 0, 5, 5}},
        {"sl 0 0 5 0 5 5 5 5", kKindSolid3, {0, 0, 5, 0, 5, 5}},
        {"sl 0 0 5 0 5 0 0 5", kKindSolid3, {0, 0, 5, 0, 0, 5}},
        {"sl 0 0 5 0 0 0 0 5", kKindSolid3, {0, 0, 5, 0, 0, 5}},
        {"sl 0 0 0 0 5 0 5 5", kKindSolid3, {0, 0, 5, 0, 5, 5}},
        {"sl 0 0 5 0 5 5 0 5", kKindSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
        {"sl 0 0 5 0 5 5 0 5 7", kKindSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
        // equal within 1e-12 per coordinate
        {"sl 0 0 1e-12 0 5 5 0 5", kKindSolid3, {0, 0, 5, 5, 0, 5}},
        {"sl 0 0 2e-12 0 5 5 0 5", kKindSolid4, {0, 0, 2e-12, 0, 5, 5, 0, 5}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.line);
        TJGdata jg;
        Read(jg, {"lc10 4242", c.line});
        ASSERT_EQ(jg.EntN, 1);
        EXPECT_EQ(jg.EntNo[0].yn, c.kind);
        // The sum over the three arrays shows that a reduced solid is not stored a second time
        // under the kind it had before the reduction.
        EXPECT_EQ(jg.EntSld2N + jg.EntSld3N + jg.EntSld4N, 1);
        EXPECT_EQ(StoredCorners(jg, c.kind), c.corners);
        const int colour = c.kind == kKindSolid2   ? jg.EntSld2[0].Color
                           : c.kind == kKindSolid3 ? jg.EntSld3[0].Color
                                                   : jg.EntSld4[0].Color;
        EXPECT_EQ(colour, 4242);
    }
}

// ---- Encodings and files -----------------------------------------------------------------

void ExpectFixtureContent(const TJGdata& jg) {
    EXPECT_EQ(jg.CurLGrp, 3);
    EXPECT_EQ(jg.CurLay, 5);
    EXPECT_EQ(jg.w_Font, u"ＭＳ 明朝");
    EXPECT_EQ(jg.CurFont, u"ＭＳ 明朝");
    ASSERT_EQ(jg.EntTextN, 1);
    // In Shift_JIS the second byte of both 表 and ソ equals the ASCII backslash, and half-width
    // katakana take one byte each. A reader working on raw bytes would split or garble these.
    EXPECT_EQ(jg.EntText[0].st, u"日本語 テキスト ｶﾀｶﾅ 表ソ");
    EXPECT_EQ(jg.EntText[0].fo, u"ＭＳ 明朝");
    EXPECT_EQ(jg.EntText[0].x1, 10);
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(jg.EntBlk[0].nam, u"部品Ａ");
    EXPECT_EQ(jg.EntN, 2);
}

// The fixtures hold the same lines: Shift_JIS (iconv -t CP932), UTF-8 with its byte-order
// mark, and UTF-16 little-endian with its mark.
TEST(ReaderEncodings, FixturesInEachEncodingReadAlike) {
    // The flag is expected to be true just for UTF-8 with its mark. UTF-16 is decoded properly but
    // reports false, the same as Shift_JIS.
    const std::pair<const char*, bool> cases[] = {
        {"sjis.txt", false}, {"utf8bom.txt", true}, {"utf16le.txt", false}};
    for (const auto& [name, utf8] : cases) {
        SCOPED_TRACE(name);
        TJGdata jg;
        EXPECT_TRUE(jg.OpenTempFile(FixturePath(name)));
        EXPECT_EQ(jg.MojiCode, utf8);
        ExpectFixtureContent(jg);
    }
}

TEST(ReaderEncodings, Utf16BigEndian) {
    std::string bytes = "\xFE\xFF";
    // Each unit is written with its high byte first, to match the mark in front. The last line has
    // no line break and must still be read, which the circle count checks.
    for (char16_t c : std::u16string(u"BL 1 2 部品\r\nci 0 0 1")) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    TJGdata jg;
    EXPECT_TRUE(jg.ReadTempBytes(bytes));
    EXPECT_FALSE(jg.MojiCode);
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(jg.EntBlk[0].nam, u"部品");
    EXPECT_EQ(jg.EntCircN, 1);
}

TEST(ReaderEncodings, Utf8WithoutMarkIsReadAsAnsi) {
    TJGdata jg;
    // Setting the flag beforehand shows that reading replaces it and does not just leave it at its
    // starting value.
    jg.MojiCode = true;
    EXPECT_TRUE(jg.ReadTempBytes("BL 1 2 \xE9\x83\xA8\xE5\x93\x81")); // 部品 in UTF-8
    EXPECT_FALSE(jg.MojiCode);
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_NE(jg.EntBlk[0].nam, u"部品");
}

TEST(ReaderEncodings, LineBreaksOfEveryKind) {
    TJGdata jg;
    // A carriage return with a line feed is one break, and either character alone is one as well.
    // The radius counts the lines, so a missed break or a lost line shows up as a wrong number
    // below. Blank lines in between add nothing.
    EXPECT_TRUE(jg.ReadTempBytes("ci 0 0 1\r\nci 0 0 2\rci 0 0 3\nci 0 0 4\r\n\r\n\nci 0 0 5\r\n"));
    ASSERT_EQ(jg.EntCircN, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(jg.EntCirc[static_cast<std::size_t>(i)].cr, i + 1);
}

TEST(ReaderEncodings, MissingFileOrFolderReadsNothing) {
    const auto folder = std::filesystem::temp_directory_path();
    // A folder exists but cannot be read as a file, and the empty path names nothing. Both must
    // give false like a missing file, and the flag set beforehand must still be cleared.
    for (const std::u16string& fn :
         {FixturePath("no-such-file.txt"), FromUtf8(folder.string()), std::u16string()}) {
        TJGdata jg;
        jg.MojiCode = true;
        EXPECT_FALSE(jg.OpenTempFile(fn));
        EXPECT_FALSE(jg.MojiCode);
        EXPECT_EQ(jg.EntN, 0);
    }
}

TEST(ReaderEncodings, EmptyInputKeepsTheDefaults) {
    // Reading succeeds even when there is nothing to read: the result tells whether the bytes
    // could be taken, not whether they held any entity. A mark alone counts as empty input.
    for (const char* bytes : {"", "\xEF\xBB\xBF", "\r\n\r\n", "   \r\n\t\r\n"}) {
        TJGdata jg;
        EXPECT_TRUE(jg.ReadTempBytes(bytes));
        EXPECT_EQ(jg.EntN, 0);
        EXPECT_EQ(jg.CurCol, 1);
        EXPECT_TRUE(jg.w_FlgCol);
        EXPECT_EQ(jg.ZumenXsize, 1189);
    }
}

// ---- Hostile input -----------------------------------------------------------------------

TEST(ReaderHostileInput, ThousandTokenLinesOfEveryKeyword) {
    const char* keywords[] = {"hs",  "hcw", "hcc", "hrgb", "hn", "lgn", "lg", "lc10", "cn0",
                              "hp1", "ci",  "cs",  "ch",   "pt", "BL",  "sl", "sc",   "sg"};
    TJGdata jg;
    jg.ReadTempData(u"msg");
    for (const char* keyword : keywords) {
        std::string line = keyword;
        // Each line has 1000 tokens, far more than the 400 that are kept, and more than any
        // keyword needs. The checks after the loop show that the values in range were still stored
        // correctly: group 16 has scale 16.
        for (int k = 1; k < 1000; ++k) line += " " + std::to_string(k);
        jg.ReadTempData(FromUtf8(line));
    }
    EXPECT_EQ(jg.LGrpScale[15], 16);
    EXPECT_EQ(jg.RGB[356], 356);
    EXPECT_EQ(jg.IPoints[1].y, 2);
}

// Random bytes, with and without each byte-order mark, and random lines assembled from the
// reader's own keywords: nothing may crash or store out of bounds.
TEST(ReaderHostileInput, RandomInputIsReadWithoutHarm) {
    // The same noise is read under each mark, so every decoder meets it, including byte sequences
    // that are not valid in its encoding. The first entry is empty and leads to the ANSI path
    // unless the noise itself begins with a mark.
    const char* boms[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const char* pieces[] = {"hs",  "hrgb",  "lgn",  "lyn",    "lg", "lyF",  "lc10",  "cn$",
                            "cn0", "cc",    "z3",   "pn",     "pl", "msg",  "#",     "hp",
                            "hhp", "ci",    "ch",   "cs",     "pt", "BL",   "sl",    "sc",
                            "so",  "file=", "\"",   "=",      " ",  "\t",   "1e308", "-7",
                            "$FF", "99",    "部品", "\u3000", "ｶﾅ", "\r\n", "\n",    "0.5"};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // Fixed seeds give the same numbers on every run, so a failure can be repeated. Changing
        // the order of the draws below changes the input for that seed.
        std::mt19937 rng(seed);
        std::string noise;
        for (int i = 0; i < 1 << 16; ++i) noise += static_cast<char>(rng() & 0xFF);
        for (const char* bom : boms) {
            TJGdata jg;
            EXPECT_TRUE(jg.ReadTempBytes(bom + noise));
        }
        // The mark makes the Japanese pieces below decode as UTF-8, the encoding of these
        // literals, so they reach the line reader as real characters.
        std::string soup = "\xEF\xBB\xBF";
        for (int i = 0; i < 20000; ++i) soup += pieces[rng() % std::size(pieces)];
        TJGdata jg;
        EXPECT_TRUE(jg.ReadTempBytes(soup));
        // A piece ends at most one line, so 20000 pieces cannot give more than 20000 lines. The
        // bound holds as long as one line adds at most one entity.
        EXPECT_LE(jg.EntN, 20000);
    }
}

// ---- Speed -------------------------------------------------------------------------------

TEST(ReaderSpeed, HundredThousandLinesInWellUnderASecond) {
    // A file of polyline blocks, free segments, texts and circles, as Jw_cad writes them.
    std::string file = "lg1\r\nly2\r\nlc3\r\n";
    int entities = 0;
    // Counting starts at 3 because the three attribute lines are already in the file, which makes
    // 100000 lines in all.
    for (int i = 3; i < 100000; ++i) {
        const std::string a = std::to_string(i), b = std::to_string(i + 1);
        switch (i % 10) {
        case 0:
            file += "pl\r\n";
            continue;
        case 5:
            file += "#\r\n";
            continue;
        case 7:
            file += "ch 123.456 789.012 1 0 \"note " + a + "\r\n";
            break;
        case 8:
            file += "ci 1234.5678 -987.654 " + a + ".25\r\n";
            break;
        default:
            file += a + ".125 -" + a + ".5 " + b + ".125 -" + b + ".5\r\n";
        }
        ++entities;
    }
    std::vector<double> seconds;
    for (int run = 0; run < 5; ++run) {
        TJGdata jg;
        // The TJGdata is built before the clock starts, and the end time is taken before the count
        // is checked, so the figure covers the reading alone.
        const auto start = std::chrono::steady_clock::now();
        jg.ReadTempBytes(file);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ASSERT_EQ(jg.EntN, entities);
    }
    // Sorting puts the median of the five runs at index 2, so one or two slow runs do not fail the
    // test.
    std::sort(seconds.begin(), seconds.end());
    std::printf("100000 lines: median %.3f s\n", seconds[2]);
#ifdef __OPTIMIZE__
    EXPECT_LT(seconds[2], 1.0);
#else
    GTEST_SKIP() << "the time bound holds for the optimised build";
#endif
}

} // namespace
} // namespace kelvo
