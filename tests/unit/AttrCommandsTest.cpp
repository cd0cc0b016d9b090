// The attribute commands: the lines they write, their caches and force flags, and the code
// mappings of the settings lists.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "TestSupport.h"

namespace kelvo {
namespace {

using test::Lines;
using test::Take;

// Each test starts from its own freshly initialised object, so the first call of a writer is
// forced out. Tests that must set a current value before S_Init build their own TJGdata instead.
class AttrCommands : public ::testing::Test {
  protected:
    void SetUp() override { jg.S_Init(); }
    TJGdata jg;
};

// ---- Caches and force flags ------------------------------------------------------------

struct FirstWriteCase {
    const char* name;
    std::function<void(TJGdata&)> call;
    const char* line;
};

TEST_F(AttrCommands, FirstCallAfterInitWritesEvenTheStartValueThenTheCacheHolds) {
    // Every call passes the value the cache starts with after S_Init.
    const FirstWriteCase cases[] = {
        {"lgrp", [](TJGdata& j) { j.S_LGrp(0); }, "lg0"},
        {"lay", [](TJGdata& j) { j.S_Lay(0); }, "ly0"},
        {"col", [](TJGdata& j) { j.S_Col(1, 0); }, "lc1"},
        {"ltp", [](TJGdata& j) { j.S_Ltp(1, 0); }, "lt1"},
        {"wid", [](TJGdata& j) { j.S_Wid(0); }, "lw0"},
        {"mjs", [](TJGdata& j) { j.S_Mjs(1, 2, 2, 0, 1, 0); }, "cn1"},
        {"mbs", [](TJGdata& j) { j.S_Mbs(0); }, "cc0"},
        {"font", [](TJGdata& j) { j.S_Font(kDefaultFont); }, "cn\"$<ＭＳ ゴシック>"},
        {"pcol", [](TJGdata& j) { j.S_PCol(1, 0); }, "pn1"},
        {"scol", [](TJGdata& j) { j.S_SCol(0); }, "lc10 0"},
    };
    for (const auto& c : cases) {
        // A new object per case keeps one writer from disturbing the next: S_Col and S_SCol share
        // a cache, so reusing the object would change which lines appear.
        TJGdata fresh;
        // S_Wid writes nothing unless this flag is set, and the flag has to survive S_Init for the
        // "wid" case to give lw0.
        fresh.WidF = true;
        fresh.S_Init();
        c.call(fresh);
        EXPECT_EQ(Take(fresh), Lines{c.line}) << c.name;
        c.call(fresh);
        // Take also empties the output, so the first line is gone and an empty result proves that
        // the second call wrote nothing.
        EXPECT_EQ(Take(fresh), Lines{}) << c.name << " repeated";
    }
}

TEST_F(AttrCommands, InitReArmsEveryWriter) {
    jg.S_Col(1, 0);
    jg.S_LGrp(0);
    jg.S_Lay(0);
    // Discards the first round. The same values follow after S_Init, so only re-armed force flags
    // can make them appear again.
    Take(jg);
    jg.S_Init();
    jg.S_LGrp(0);
    jg.S_Lay(0);
    jg.S_Col(1, 0);
    EXPECT_EQ(Take(jg), (Lines{"lg0", "ly0", "lc1"}));
}

TEST_F(AttrCommands, LayerGroupForcesTheNextLayerOnlyWhenItIsWritten) {
    jg.S_LGrp(2);
    jg.S_Lay(3);
    // Group 2 is already in force, so nothing is written and the layer is not forced either; the
    // repeated layer 3 stays silent. Group 4 below is written, and so brings out ly3 although the
    // layer has not changed.
    jg.S_LGrp(2);
    jg.S_Lay(3);
    EXPECT_EQ(Take(jg), (Lines{"lg2", "ly3"}));
    jg.S_LGrp(4);
    jg.S_Lay(3);
    EXPECT_EQ(Take(jg), (Lines{"lg4", "ly3"}));
    jg.S_Lay(5);
    jg.S_Lay(5);
    EXPECT_EQ(Take(jg), (Lines{"ly5"}));
}

// Values are not limited to one digit: 16 gives "10". Negative values appear as their 32-bit two's
// complement pattern, so -16 gives FFFFFFF0.
TEST(AttrCommandsHex, LayerGroupAndLayerAreUpperCaseHexadecimal) {
    const struct {
        int value;
        const char* digits;
    } cases[] = {{0, "0"},   {9, "9"},    {10, "A"},        {15, "F"},
                 {16, "10"}, {255, "FF"}, {-1, "FFFFFFFF"}, {-16, "FFFFFFF0"}};
    for (const auto& c : cases) {
        TJGdata jg;
        jg.S_Init();
        jg.S_LGrp(c.value);
        jg.S_Lay(c.value);
        EXPECT_EQ(Take(jg), (Lines{std::string("lg") + c.digits, std::string("ly") + c.digits}))
            << c.value;
    }
}

// ---- Colour and line-type codes --------------------------------------------------------

struct MappedCase {
    int value, mode;
    const char* line;
};

// In mode 1 a value of 0 or below takes CurCol, 1 to 9 stay as they are, and from 10 on 91 is
// added: 12 gives 103, 265 gives 356. In the other modes used here the value goes out unchanged,
// even when negative.
TEST(AttrCommandsCodes, ColourMapsSettingsNumbersOnlyInMode1) {
    const MappedCase cases[] = {
        {0, 1, "lc5"},    {-3, 1, "lc5"},   {1, 1, "lc1"},    {9, 1, "lc9"},
        {10, 1, "lc101"}, {12, 1, "lc103"}, {25, 1, "lc116"}, {265, 1, "lc356"},
        {12, 0, "lc12"},  {0, 0, "lc0"},    {-3, 2, "lc-3"},  {400, 0, "lc400"},
    };
    for (const auto& c : cases) {
        TJGdata jg;
        // Set before S_Init, which must leave it alone: the cases with 0 and -3 in mode 1 expect
        // lc5.
        jg.CurCol = 5;
        jg.S_Init();
        jg.S_Col(c.value, c.mode);
        EXPECT_EQ(Take(jg), Lines{c.line}) << c.value << " mode " << c.mode;
    }
}

TEST(AttrCommandsCodes, PointColourUsesTheSameMapping) {
    TJGdata jg;
    jg.CurCol = 5;
    jg.S_Init();
    jg.S_PCol(0, 1);
    jg.S_PCol(12, 1);
    // The same argument as the call before, but now unmapped. The cache has to compare the
    // resulting code, 103 against 12, or pn12 would be missing.
    jg.S_PCol(12, 0);
    jg.S_PCol(12, 0);
    EXPECT_EQ(Take(jg), (Lines{"pn5", "pn103", "pn12"}));
}

// Mode 1 has two offsets: 10 to 18 move up by 1 and from 19 on by 12, so 18 gives 19 but 19 gives
// 31. Values of 0 or below take CurLtp.
TEST(AttrCommandsCodes, LineTypeMapsSettingsNumbersOnlyInMode1) {
    const MappedCase cases[] = {
        {0, 1, "lt7"},   {-1, 1, "lt7"},  {1, 1, "lt1"},   {9, 1, "lt9"},   {10, 1, "lt11"},
        {14, 1, "lt15"}, {18, 1, "lt19"}, {19, 1, "lt31"}, {20, 1, "lt32"}, {19, 0, "lt19"},
    };
    for (const auto& c : cases) {
        TJGdata jg;
        jg.CurLtp = 7;
        jg.S_Init();
        jg.S_Ltp(c.value, c.mode);
        EXPECT_EQ(Take(jg), Lines{c.line}) << c.value << " mode " << c.mode;
    }
}

// A code without a colour gives 0, which is also the result for codes 2, 101 and 108, so a caller
// cannot tell an unknown code from black.
TEST(AttrCommandsCodes, DisplayColours) {
    // Expected values as 0xBBGGRR.
    const struct {
        int code, rgb;
    } cases[] = {{1, 0xC0C000},   {2, 0},          {3, 0x00C000},   {6, 0xFF0000}, {8, 0x8000FF},
                 {9, 0xFF80FF},   {101, 0},        {102, 0x0000FF}, {108, 0},      {110, 0x4080C0},
                 {113, 0xFF8000}, {115, 0xC0C0C0}, {116, 0x808080}, {0, 0},        {10, 0},
                 {100, 0},        {117, 0},        {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(TJGdata::GetColorDisp(c.code), c.rgb) << c.code;
}

// ---- Width ----------------------------------------------------------------------------

TEST_F(AttrCommands, WidthIsNeverWrittenWithoutAWidthInTheInput) {
    jg.CurWid = 25;
    // The list includes -1, which would stand for CurWid, so a width of 25 would show up if the
    // flag were not checked.
    for (int wid : {-1, 0, 5, 40000}) jg.S_Wid(wid);
    EXPECT_EQ(Take(jg), Lines{});
    EXPECT_TRUE(jg.w_FlgWid); // untouched: the first width after the flag is set still writes
}

TEST_F(AttrCommands, WidthTakesTheCurrentForMinusOneAndZeroOutsideItsRange) {
    jg.WidF = true;
    jg.CurWid = 25;
    jg.S_Wid(-1);
    jg.S_Wid(25);
    jg.S_Wid(40000);
    // Resolves to 0 like 40000 before it, so the cache suppresses it. The upper limit is
    // inclusive: 30000 is kept and 30001 becomes 0.
    jg.S_Wid(-5);
    jg.S_Wid(30000);
    jg.S_Wid(30001);
    EXPECT_EQ(Take(jg), (Lines{"lw25", "lw0", "lw30000", "lw0"}));
    jg.CurWid = 40000;
    // Moves the cache away from 0; otherwise the lw0 of the next call would be suppressed. That
    // call shows that the range check also applies to the substituted CurWid.
    jg.S_Wid(7);
    jg.S_Wid(-1);
    EXPECT_EQ(Take(jg), (Lines{"lw7", "lw0"}));
}

// ---- Text type, text code, font --------------------------------------------------------

TEST_F(AttrCommands, FreeSizeTextTypeIsWrittenWithItsSizesAndCached) {
    jg.S_Mjs(0, 3.5, 3.5, 0, 2, 0);
    jg.S_Mjs(0, 3.5, 3.5, 0, 2, 0);
    EXPECT_EQ(Take(jg), Lines{"cn0 3.5 3.5 0 2"});
    // From here each call changes a single value against the one before, so every field has to
    // take part in the cache comparison. The last one also fixes the number format: 1E-5, with a
    // capital E and no padded exponent.
    jg.S_Mjs(0, 3.5, 4.25, 0, 2, 0);
    jg.S_Mjs(0, 3.5, 4.25, 0.5, 2, 0);
    jg.S_Mjs(0, 3.5, 4.25, 0.5, 6, 0);
    jg.S_Mjs(0, 1e-5, 4.25, 0.5, 6, 0);
    EXPECT_EQ(Take(jg), (Lines{"cn0 3.5 4.25 0 2", "cn0 3.5 4.25 0.5 2", "cn0 3.5 4.25 0.5 6",
                               "cn0 1E-5 4.25 0.5 6"}));
}

TEST_F(AttrCommands, PresetTextTypeIgnoresSizesAndKeepsTheCachedFreeSize) {
    jg.S_Mjs(0, 3.5, 3.5, 0, 2, 0);
    jg.S_Mjs(3, 9, 9, 9, 9, 0);
    // Other sizes with the same preset type write nothing, because only the type counts for a
    // preset.
    jg.S_Mjs(3, 1, 1, 1, 1, 0);
    EXPECT_EQ(Take(jg), (Lines{"cn0 3.5 3.5 0 2", "cn3"}));
    // Back to the same free size: the type changed, so it is written again.
    jg.S_Mjs(0, 3.5, 3.5, 0, 2, 0);
    EXPECT_EQ(Take(jg), Lines{"cn0 3.5 3.5 0 2"});
}

// The colour goes through the same mode 1 mapping as S_Col: 12 becomes 103 and 0 becomes CurCol.
TEST_F(AttrCommands, FreeSizeColourIsMappedInMode1) {
    jg.CurCol = 4;
    jg.S_Mjs(0, 2, 2, 0, 12, 1);
    jg.S_Mjs(0, 2, 2, 0, 0, 1);
    EXPECT_EQ(Take(jg), (Lines{"cn0 2 2 0 103", "cn0 2 2 0 4"}));
}

TEST_F(AttrCommands, TextTypeOutOfRangeTakesTheCurrentType) {
    jg.CurMjs = 4;
    jg.S_Mjs(-1, 1, 1, 1, 1, 0);
    // Both -1 and 11 resolve to type 4, so the second call finds it cached. The sizes passed are
    // dropped because type 4 is a preset.
    jg.S_Mjs(11, 1, 1, 1, 1, 0);
    EXPECT_EQ(Take(jg), Lines{"cn4"});
}

TEST_F(AttrCommands, TextTypeOutOfRangeWithCurrentFreeSizeTakesTheCurrentSizes) {
    jg.CurMjs = 0;
    jg.CurMjsW = 1.5;
    jg.CurMjsH = 2.5;
    jg.CurMjsD = 0.25;
    jg.CurMjsC = 3;
    // The colour mapped by mode 1 is replaced as well.
    jg.S_Mjs(11, 9, 9, 9, 12, 1);
    // Passes the current values explicitly. Silence here proves that the cache holds the
    // substituted sizes and colour, not the arguments of the call before.
    jg.S_Mjs(0, 1.5, 2.5, 0.25, 3, 0);
    EXPECT_EQ(Take(jg), Lines{"cn0 1.5 2.5 0.25 3"});
}

TEST_F(AttrCommands, TextCodeOutsideZeroToEightIsZero) {
    jg.S_Mbs(9);
    // Becomes 0 like the 9 before it and is therefore cached; 8 is the highest code that passes
    // through.
    jg.S_Mbs(-1);
    jg.S_Mbs(8);
    jg.S_Mbs(8);
    jg.S_Mbs(0);
    EXPECT_EQ(Take(jg), (Lines{"cc0", "cc8", "cc0"}));
}

// The current font is substituted before the cache is compared, so the first three calls all mean
// <Arial> and give one line.
TEST_F(AttrCommands, EmptyOrBareFontMeansTheCurrentFont) {
    jg.CurFont = u"<Arial>";
    jg.S_Font(u"<>");
    jg.S_Font(u"");
    jg.S_Font(u"<Arial>");
    jg.S_Font(u"<ＭＳ 明朝>");
    EXPECT_EQ(Take(jg), (Lines{"cn\"$<Arial>", "cn\"$<ＭＳ 明朝>"}));
}

// ---- SXF colour against line colour ---------------------------------------------------

TEST_F(AttrCommands, SxfColourAndLineColourShareTheColourCache) {
    jg.S_SCol(500);
    jg.S_SCol(500);
    EXPECT_EQ(Take(jg), Lines{"lc10 500"});
    jg.S_SCol(501);
    EXPECT_EQ(Take(jg), Lines{"lc10 501"});
    jg.S_Col(3, 0);
    jg.S_SCol(501); // same RGB value, but the line colour is no longer 10
    // Colour 3 was written two calls earlier, but the SXF colour in between set the line colour to
    // 10, so it has to be written again.
    jg.S_Col(3, 0);
    EXPECT_EQ(Take(jg), (Lines{"lc3", "lc10 501", "lc3"}));
}

// On a fresh object S_SCol(0) writes "lc10 0". Here the line colour has already been written as
// 10, so the same call stays silent.
TEST_F(AttrCommands, LineColourWrittenFirstClearsTheSxfForce) {
    jg.S_Col(10, 0);
    jg.S_SCol(0); // colour 10 in force, SXF value equals the start value: nothing forced
    EXPECT_EQ(Take(jg), Lines{"lc10"});
}

TEST_F(AttrCommands, SxfValuesOutOfRangeAreZero) {
    jg.S_SCol(-1);
    EXPECT_EQ(Take(jg), Lines{"lc10 0"});
    jg.S_SCol(0xFFFFFF);
    jg.S_SCol(0x1000000);
    EXPECT_EQ(Take(jg), (Lines{"lc10 16777215", "lc10 0"}));
}

// The value is red + 256 * green + 65536 * blue: 1, 2, 3 gives 1 + 512 + 196608 = 197121. A
// component outside 0 to 255 counts as 0 and is not clamped, so 300 adds nothing. The last two
// calls both give 65280, hence a single line.
TEST_F(AttrCommands, SxfColourFromComponents) {
    jg.S_SColRGB(255, 0, 300);
    jg.S_SColRGB(1, 2, 3);
    jg.S_SColRGB(-1, 255, 0);
    jg.S_SColRGB(0, 255, 256);
    EXPECT_EQ(Take(jg), (Lines{"lc10 255", "lc10 197121", "lc10 65280"}));
}

// ---- Attribute flags -------------------------------------------------------------------

TEST_F(AttrCommands, AttributeFlagsWriteOneLinePerBitAndZ5HidesZ4) {
    // Bits 1, 2, 4, 8 and 16 stand for z1 to z5. With 24 both z4 and z5 are set and only z5 is
    // written; bit 32 has no line, so 34 gives just z2.
    const struct {
        int bits;
        Lines lines;
    } cases[] = {{0, {}},      {7, {"z1", "z2", "z3"}},        {8, {"z4"}},     {16, {"z5"}},
                 {24, {"z5"}}, {31, {"z1", "z2", "z3", "z5"}}, {32 + 2, {"z2"}}};
    for (const auto& c : cases) {
        jg.S_Attr(c.bits);
        EXPECT_EQ(Take(jg), c.lines) << c.bits;
    }
    jg.S_Attr(1);
    jg.S_Attr(1); // no cache
    EXPECT_EQ(Take(jg), (Lines{"z1", "z1"}));
}

TEST_F(AttrCommands, AttributeFlagsFromFiveArguments) {
    jg.S_Attr(true, false, false, true, false);
    EXPECT_EQ(Take(jg), (Lines{"z1", "z4"}));
    // Any nonzero argument here counts as set, including -1. The fourth one would give z4, but the
    // fifth hides it as in the bit form.
    jg.S_Attr(0, 5, 0, -1, 1);
    EXPECT_EQ(Take(jg), (Lines{"z2", "z5"}));
}

} // namespace
} // namespace kelvo
