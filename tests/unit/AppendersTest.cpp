// The appenders: attribute clamps and mappings, which entities are accepted, the fields they
// are stamped with, and the explicit-attribute overloads.
#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

namespace kelvo {
namespace {

// One value per attribute, in the order pen number, layer group, layer, colour, line type, width
// and attribute. All seven differ, so two fields swapped on the way into an entity would break the
// comparison with this constant.
const TJwwEntAttr kGiven{7, 3, 4, 5, 6, 9, 2};

// ---- Attribute appenders ---------------------------------------------------------------

TEST(AppendersAttributes, ColoursMapInMode1AndSetTheDisplayColour) {
    TJGdata jg;
    jg.CurCol = 5;
    // With 1 as second argument the number is a settings value and is mapped before it is stored:
    // 12 becomes drawing colour 103, and 0 becomes CurCol, here 5. The display colour aCol follows
    // the mapped number.
    jg.A_Col(12, 1);
    EXPECT_EQ(jg.w_Col, 103);
    EXPECT_EQ(jg.aCol, MakeRGB(0, 255, 0));
    jg.A_Col(0, 1);
    EXPECT_EQ(jg.w_Col, 5);
    EXPECT_EQ(jg.aCol, MakeRGB(192, 0, 192));
    // With 0 as second argument the number is stored as it is. 12 then stays 12, and aCol is
    // expected to drop to 0 and not keep the colour of the call before.
    jg.A_Col(12, 0);
    EXPECT_EQ(jg.w_Col, 12);
    EXPECT_EQ(jg.aCol, 0);

    // The point colour has its own field, w_PtCol, but shares aCol with the line colour, so the
    // last call of either kind decides what aCol holds.
    jg.A_PCol(3, 1);
    EXPECT_EQ(jg.w_PtCol, 3);
    EXPECT_EQ(jg.aCol, MakeRGB(0, 192, 0));
    jg.A_PCol(0, 1);
    EXPECT_EQ(jg.w_PtCol, 5);
    EXPECT_EQ(jg.w_Col, 12); // the point colour leaves the line colour alone

    // CurLtp plays the part for line types that CurCol plays for colours: a mapped 0 becomes 7, a
    // mapped 19 becomes 31, and an unmapped 19 is left alone.
    jg.CurLtp = 7;
    jg.A_Ltp(19, 1);
    EXPECT_EQ(jg.w_Ltp, 31);
    jg.A_Ltp(0, 1);
    EXPECT_EQ(jg.w_Ltp, 7);
    jg.A_Ltp(19, 0);
    EXPECT_EQ(jg.w_Ltp, 19);
    EXPECT_EQ(jg.t_MemN, 0); // appenders never write
}

// Each row makes one call on a fresh object and reads back one field, so the limits of the
// appenders stand side by side: a value at the limit is kept, and one step beyond it gives 0.
TEST(AppendersAttributes, ClampsAndDefaults) {
    struct Case {
        const char* name;
        std::function<void(TJGdata&)> call;
        std::function<int(const TJGdata&)> field;
        int want;
    };
    auto wid = [](const TJGdata& j) { return j.w_Wid; };
    auto mbs = [](const TJGdata& j) { return j.w_Mbs; };
    auto scol = [](const TJGdata& j) { return j.w_SlCol; };
    auto attr = [](const TJGdata& j) { return j.w_Attr; };
    // An SXF colour holds red in the lowest byte, and a component outside 0 to 255 counts as 0:
    // (1, 2, 300) gives 1 + 2 * 256 = 513. The attribute keeps its low bits, loses 32, and loses 8
    // when 16 is also set: 24 = 16 + 8 gives 16, and 63 gives 16 + 7 = 23.
    const Case cases[] = {
        {"wid -1 takes the current width without a width record", [](TJGdata& j) { j.A_Wid(-1); },
         wid, 25},
        {"wid 30000", [](TJGdata& j) { j.A_Wid(30000); }, wid, 30000},
        {"wid 30001", [](TJGdata& j) { j.A_Wid(30001); }, wid, 0},
        {"wid -5", [](TJGdata& j) { j.A_Wid(-5); }, wid, 0},
        {"mbs 8", [](TJGdata& j) { j.A_Mbs(8); }, mbs, 8},
        {"mbs 9", [](TJGdata& j) { j.A_Mbs(9); }, mbs, 0},
        {"mbs -1", [](TJGdata& j) { j.A_Mbs(-1); }, mbs, 0},
        {"scol 255", [](TJGdata& j) { j.A_SCol(255); }, scol, 255},
        {"scol FFFFFF", [](TJGdata& j) { j.A_SCol(0xFFFFFF); }, scol, 0xFFFFFF},
        {"scol 1000000", [](TJGdata& j) { j.A_SCol(0x1000000); }, scol, 0},
        {"scol -1", [](TJGdata& j) { j.A_SCol(-1); }, scol, 0},
        {"rgb 255 0 0", [](TJGdata& j) { j.A_SColRGB(255, 0, 0); }, scol, 255},
        {"rgb 1 2 300", [](TJGdata& j) { j.A_SColRGB(1, 2, 300); }, scol, 1 + 2 * 256},
        {"rgb -1 0 255", [](TJGdata& j) { j.A_SColRGB(-1, 0, 255); }, scol, 255 * 65536},
        {"attr 24", [](TJGdata& j) { j.A_Attr(24); }, attr, 16},
        {"attr 7", [](TJGdata& j) { j.A_Attr(7); }, attr, 7},
        {"attr 8", [](TJGdata& j) { j.A_Attr(8); }, attr, 8},
        {"attr 63", [](TJGdata& j) { j.A_Attr(63); }, attr, 23},
        {"attr 32", [](TJGdata& j) { j.A_Attr(32); }, attr, 0},
    };
    for (const auto& c : cases) {
        TJGdata jg;
        jg.CurWid = 25;
        // No row wants 77, so a call that leaves its field alone cannot pass, least of all in the
        // rows that want 0.
        jg.w_Wid = jg.w_Mbs = jg.w_SlCol = jg.w_Attr = 77;
        c.call(jg);
        EXPECT_EQ(c.field(jg), c.want) << c.name;
    }
}

// SXF colours have a display value of their own, aSCol. The line colour set first must come
// through both SXF calls unchanged, in w_Col as well as in aCol.
TEST(AppendersAttributes, SxfColourSetsTheDisplayValueAndLeavesTheLineColour) {
    TJGdata jg;
    jg.A_Col(3, 0);
    jg.A_SColRGB(255, 0, 0);
    EXPECT_EQ(jg.aSCol, 255);
    jg.A_SCol(-1);
    EXPECT_EQ(jg.aSCol, 0);
    EXPECT_EQ(jg.w_Col, 3);
    EXPECT_EQ(jg.aCol, MakeRGB(0, 192, 0));
}

TEST(AppendersAttributes, TextTypeFallsBackToTheCurrentTypeAndStoresTheSizesAnyway) {
    TJGdata jg;
    jg.CurCol = 4;
    // The arguments are type, width, height, spacing, colour and the mapping mode.
    jg.A_Mjs(3, 1.5, 2.5, 0.5, 0, 1);
    EXPECT_EQ(jg.w_Mjs, 3);
    EXPECT_EQ(jg.w_MjsW, 1.5);
    EXPECT_EQ(jg.w_MjsH, 2.5);
    EXPECT_EQ(jg.w_MjsD, 0.5);
    EXPECT_EQ(jg.w_MjsC, 4); // mapped: settings 0 is the current colour
    EXPECT_EQ(jg.aCol, MakeRGB(192, 192, 0));

    jg.CurMjs = 6;
    // Type 11 is out of range, so the current type 6 is taken. The sizes and the colour still come
    // from the call, because only a current type of 0 replaces them.
    jg.A_Mjs(11, 1, 1, 0, 9, 0);
    EXPECT_EQ(jg.w_Mjs, 6);
    EXPECT_EQ(jg.w_MjsW, 1);
    EXPECT_EQ(jg.w_MjsC, 9);

    // The current type is free size: its sizes and colour replace the given ones.
    jg.CurMjs = 0;
    jg.CurMjsW = 4;
    jg.CurMjsH = 5;
    jg.CurMjsD = 6;
    jg.CurMjsC = 7;
    jg.A_Mjs(-1, 1, 1, 0, 9, 0);
    EXPECT_EQ(jg.w_Mjs, 0);
    EXPECT_EQ(jg.w_MjsW, 4);
    EXPECT_EQ(jg.w_MjsH, 5);
    EXPECT_EQ(jg.w_MjsD, 6);
    EXPECT_EQ(jg.w_MjsC, 7);
    // The display colour is worked out after the replacement: it belongs to colour 7 of the
    // current type and not to the 9 that was passed.
    EXPECT_EQ(jg.aCol, MakeRGB(0, 128, 128));
}

TEST(AppendersAttributes, FontFallsBackToTheCurrentFont) {
    TJGdata jg;
    jg.CurFont = u"<Current>";
    jg.A_Font(u"Mincho");
    EXPECT_EQ(jg.w_Font, u"Mincho");
    jg.A_Font(u"<>");
    EXPECT_EQ(jg.w_Font, u"<Current>");
    // Sets another font again first; otherwise w_Font would still hold the current font from the
    // "<>" call and the empty name would prove nothing.
    jg.A_Font(u"Mincho");
    jg.A_Font(u"");
    EXPECT_EQ(jg.w_Font, u"<Current>");
}

// ---- Acceptance ------------------------------------------------------------------------

TEST(AppendersAcceptance, EachEntityIsAppendedOnlyWhenItsGeometryHolds) {
    struct Case {
        const char* name;
        std::function<void(TJGdata&)> call;
        int kind; // 0: rejected
    };
    const std::u16string ab = u"ab";
    // A space, an ideographic space and a tab. A text made of these alone is rejected, but a
    // dimension accepts it, since it can show its measured length.
    const std::u16string blank = u" \u3000\t";
    const Case cases[] = {
        {"line", [](TJGdata& j) { j.A_Line(0, 0, 1, 0); }, kKindLine},
        {"line zero", [](TJGdata& j) { j.A_Line(0, 0, 0, 0); }, 0},
        {"line 1e-11", [](TJGdata& j) { j.A_Line(5, 5, 5 + 1e-11, 5); }, 0},
        {"line 1e-10 apart", [](TJGdata& j) { j.A_Line(0, 0, 1e-10, 0); }, kKindLine},
        {"point", [](TJGdata& j) { j.A_Ten(0, 0); }, kKindPoint},
        {"mark", [](TJGdata& j) { j.A_Mark(0, 0, 0, 0, 99); }, kKindMark},
        {"circle", [](TJGdata& j) { j.A_Circle(0, 0, 1); }, kKindCircle},
        {"circle zero", [](TJGdata& j) { j.A_Circle(0, 0, 1e-10); }, 0},
        {"circle negative", [](TJGdata& j) { j.A_Circle(0, 0, -5); }, 0},
        {"arc", [](TJGdata& j) { j.A_Arc(0, 0, 5, 0, 90, 0.5, 0); }, kKindArc},
        {"arc flat kept", [](TJGdata& j) { j.A_Arc(0, 0, 5, 0, 90, 0, 0); }, kKindArc},
        {"arc zero radius", [](TJGdata& j) { j.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
        {"text", [&](TJGdata& j) { j.A_Text(0, 0, 0, 0, 1, ab); }, kKindText},
        {"text null direction", [&](TJGdata& j) { j.A_Text(0, 5, 5, 1e-10, -1e-10, ab); }, 0},
        {"text blank", [&](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, blank); }, 0},
        {"dim", [&](TJGdata& j) { j.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, blank); }, kKindDim},
        {"dim zero line", [&](TJGdata& j) { j.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, ab); }, 0},
        {"dim null direction", [&](TJGdata& j) { j.A_Dim(0, 0, 1, 0, 3, 3, 0, 0, ab); }, 0},
        {"solid2", [](TJGdata& j) { j.A_Solid2(0, 0, 1, 1); }, kKindSolid2},
        {"solid2 zero", [](TJGdata& j) { j.A_Solid2(1, 1, 1, 1); }, 0},
        {"solid3", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 0, 1); }, kKindSolid3},
        {"solid3 P3=P1", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 0, 0); }, 0},
        {"solid3 P2=P3", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 1, 0); }, 0},
        {"solid4", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, kKindSolid4},
        {"solidC 100", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 90, 100); }, kKindSolidC},
        {"solidC 5", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 90, 5); }, kKindSolidC},
        {"solidC -1", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 90, -1); }, kKindSolidC},
        {"solidC 3", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 90, 3); }, 0},
        {"solidC flat", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1e-10, 0, 0, 90, 0); }, 0},
        {"solidC no radius", [](TJGdata& j) { j.A_SolidC(0, 0, 0, 1, 0, 0, 90, 0); }, 0},
        {"solidD 0", [](TJGdata& j) { j.A_SolidD(0, 0, 1, -1, 0, 0, 90, 0); }, kKindSolidE},
        {"solidD 5", [](TJGdata& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 90, 5); }, 0},
        {"solidO", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1); }, kKindSolidO},
        {"solidO ri = r", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 90, 2); }, 0},
        {"solidO no ri", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 90, 0); }, 0},
        {"solidO flat", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 0, 0, 0, 90, 1); }, 0},
        {"solidG", [](TJGdata& j) { j.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1); }, kKindSolidG},
        {"solidG ri > r", [](TJGdata& j) { j.A_SolidG(0, 0, 2, 1, 0, 0, 90, 3); }, 0},
    };
    for (const auto& c : cases) {
        // A new object for each row keeps the counts independent: EntN is then 0 or 1 for this
        // call alone.
        TJGdata jg;
        c.call(jg);
        if (c.kind == 0) {
            EXPECT_EQ(jg.EntN, 0) << c.name;
            continue;
        }
        // ASSERT and not EXPECT, because the lines below read EntNo[0], which means something only
        // when an entry was made.
        ASSERT_EQ(jg.EntN, 1) << c.name;
        EXPECT_EQ(jg.EntNo[0].yn, c.kind) << c.name;
        EXPECT_EQ(jg.EntNo[0].no, 0) << c.name;
        // Appending only collects the entity in its array and in the index; the output stays
        // empty.
        EXPECT_EQ(jg.t_MemN, 0) << c.name;
    }
}

// EntNo keeps the order of the calls across all kinds. In each entry yn is the kind and no the
// position within that kind's own array, so line, circle, line gives the positions 0, 0, 1.
TEST(AppendersAcceptance, EntriesOfDifferentKindsInterleaveInCallOrder) {
    TJGdata jg;
    jg.A_Line(0, 0, 1, 0);
    jg.A_Circle(0, 0, 1);
    jg.A_Line(0, 0, 0, 0); // rejected: no entry
    jg.A_Line(0, 0, 2, 0);
    ASSERT_EQ(jg.EntN, 3);
    EXPECT_EQ(jg.EntLineN, 2);
    EXPECT_EQ(jg.EntNo[0].yn, kKindLine);
    EXPECT_EQ(jg.EntNo[0].no, 0);
    EXPECT_EQ(jg.EntNo[1].yn, kKindCircle);
    EXPECT_EQ(jg.EntNo[1].no, 0);
    EXPECT_EQ(jg.EntNo[2].yn, kKindLine);
    EXPECT_EQ(jg.EntNo[2].no, 1);
    EXPECT_EQ(jg.EntLine[1].x2, 2);
}

// ---- Fields ----------------------------------------------------------------------------

class AppendersFields : public ::testing::Test {
  protected:
    // The first seven values repeat kGiven, so an entity stamped from the state can be compared
    // with it as a whole. The point colour 8 and the SXF colour differ from the line colour 5,
    // which shows which of the three an entity took.
    void SetUp() override {
        jg.w_IPNo = 7;
        jg.w_LGrp = 3;
        jg.w_Lay = 4;
        jg.w_Col = 5;
        jg.w_Ltp = 6;
        jg.w_Wid = 9;
        jg.w_Attr = 2;
        jg.w_PtCol = 8;
        jg.w_SlCol = 0x123456;
    }
    TJGdata jg;
};

TEST_F(AppendersFields, EntitiesTakeTheAttributeStateIncludingThePendingValues) {
    jg.A_Line(1, 2, 3, 4);
    jg.A_Circle(1, 2, 3);
    const TJwwEntLine& l = jg.EntLine[0];
    EXPECT_EQ(l.att, kGiven);
    // Curve number 0: these entities belong to no curve.
    EXPECT_EQ(l.CrvNo, 0);
    EXPECT_EQ(l.x1, 1);
    EXPECT_EQ(l.y1, 2);
    EXPECT_EQ(l.x2, 3);
    EXPECT_EQ(l.y2, 4);
    EXPECT_EQ(jg.EntCirc[0].att, kGiven);
    EXPECT_EQ(jg.EntCirc[0].cr, 3);
    // Unlike the reader, appending does not consume the pending values.
    EXPECT_EQ(jg.w_IPNo, 7);
    EXPECT_EQ(jg.w_Attr, 2);
}

TEST_F(AppendersFields, PointsAndMarksTakeThePointColour) {
    jg.A_Ten(1, 2);
    // The arguments after the point are magnification, angle and code. A magnification of 0 is
    // stored as 1 and the code 99 as -3, while the negative values of the next call, -2 and -7,
    // are kept.
    jg.A_Mark(1, 2, 0, 30, 99);
    jg.A_Mark(1, 2, -2, 30, -7);
    EXPECT_EQ(jg.EntPnt[0].att.Col, 8);
    EXPECT_EQ(jg.EntPnt[0].att.Ltp, 6);
    EXPECT_EQ(jg.EntPnt[0].px, 1);
    EXPECT_EQ(jg.EntPnt[0].py, 2);
    const TJwwEntMark& m = jg.EntMark[0];
    EXPECT_EQ(m.att.Col, 8);
    EXPECT_EQ(m.bai, 1);
    EXPECT_EQ(m.ang, 30);
    EXPECT_EQ(m.cod, -3);
    EXPECT_EQ(jg.EntMark[1].bai, -2);
    EXPECT_EQ(jg.EntMark[1].cod, -7);
}

TEST_F(AppendersFields, ArcKeepsItsFieldsAndANearZeroFlatnessBecomesOne) {
    jg.A_Arc(1, 2, 5, 10, 90, 1e-10, 30);
    // Only a flatness near zero is replaced. A negative one is a real value and keeps its sign.
    jg.A_Arc(1, 2, 5, 10, 90, -0.5, 30);
    const TJwwEntArc& a = jg.EntArc[0];
    EXPECT_EQ(a.cx, 1);
    EXPECT_EQ(a.cy, 2);
    EXPECT_EQ(a.cr, 5);
    EXPECT_EQ(a.sa, 10);
    EXPECT_EQ(a.ea, 90);
    EXPECT_EQ(a.he, 1);
    EXPECT_EQ(a.ka, 30);
    EXPECT_EQ(jg.EntArc[1].he, -0.5);
}

TEST_F(AppendersFields, TextOfAPresetTypeTakesThePresetSizesAndColour) {
    // Width, height, spacing and colour of preset type 3. Its colour 4 must win over the line
    // colour 5 of the state, while the layer still comes from the state.
    jg.Mojisyu[3] = TJwwMojisyu{2.5, 2.5, 0, 4};
    jg.w_Mjs = 3;
    jg.w_Mbs = 6;
    jg.w_Font = u"Mincho";
    jg.A_Text(0, 1, 2, 10, 0, u" a b ");
    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(t.no, 0);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.cc, 6);
    EXPECT_EQ(t.mw, 2.5);
    EXPECT_EQ(t.mh, 2.5);
    EXPECT_EQ(t.md, 0);
    EXPECT_EQ(t.att.Col, 4);
    EXPECT_EQ(t.att.Lay, 4);
    EXPECT_EQ(t.fo, u"Mincho");
    EXPECT_EQ(t.x1, 1);
    EXPECT_EQ(t.y1, 2);
    EXPECT_EQ(t.x2, 10);
    EXPECT_EQ(t.y2, 0);
    EXPECT_EQ(t.st, u" a b "); // stored unchanged
}

// Type 0 has no preset, so sizes and colour come from w_MjsW, w_MjsH, w_MjsD and w_MjsC; the text
// therefore gets colour 9 and not the line colour 5. Line kinds run from 0 to 9, and both 10 and
// -1 are stored as 0.
TEST_F(AppendersFields, FreeSizeTextTakesTheFreeSizeInForceAndBadLineKindsBecomeZero) {
    jg.w_Mjs = 0;
    jg.w_MjsW = 1.5;
    jg.w_MjsH = 2.5;
    jg.w_MjsD = 0.25;
    jg.w_MjsC = 9;
    jg.A_Text(9, 0, 0, 1, 0, u"x");
    jg.A_Text(10, 0, 0, 1, 0, u"x");
    jg.A_Text(-1, 0, 0, 1, 0, u"x");
    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(t.no, 9);
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ(t.mw, 1.5);
    EXPECT_EQ(t.mh, 2.5);
    EXPECT_EQ(t.md, 0.25);
    EXPECT_EQ(t.att.Col, 9);
    EXPECT_EQ(jg.EntText[1].no, 0);
    EXPECT_EQ(jg.EntText[2].no, 0);
}

TEST_F(AppendersFields, DimensionHoldsItsLineAndItsMeasuredText) {
    // The first four numbers are the dimension line, then come the text position and its
    // direction. The text is blank, so the length is written instead: 300 across and 400 up give
    // 500.
    jg.A_Dim(0, 0, 300, 400, 5, 6, 10, 0, u" ");
    jg.A_Dim(0, 0, 1, 0, 5, 6, 10, 0, u"12 m");
    jg.A_Dim(0, 0, 1, 1, 5, 6, 10, 0, u"");
    ASSERT_EQ(jg.EntDimN, 3);
    const TJwwEntDim& d = jg.EntDim[0];
    EXPECT_EQ(d.att, kGiven);
    EXPECT_EQ(d.lin.att, kGiven);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(d.lin.x2, 300);
    EXPECT_EQ(d.lin.y2, 400);
    // The dimension text gets line kind 2, and with the text type left at its initial value it is
    // of type 1.
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.cn, 1);
    EXPECT_EQ(d.txt.att.Col, 2); // preset type 1 keeps its colour
    EXPECT_EQ(d.txt.att.Lay, 4);
    EXPECT_EQ(d.txt.x1, 5);
    EXPECT_EQ(d.txt.y1, 6);
    EXPECT_EQ(d.txt.x2, 10);
    EXPECT_EQ(d.txt.st, u"500");
    EXPECT_EQ(jg.EntDim[1].txt.st, u"12 m");
    EXPECT_EQ(jg.EntDim[2].txt.st, u"1.4142135624"); // rounded to 1e-10
    // The line and the text live inside the dimension entry and are not counted as entities of
    // their own.
    EXPECT_EQ(jg.EntTextN, 0);
    EXPECT_EQ(jg.EntLineN, 0);
}

TEST_F(AppendersFields, SolidsTakeTheSxfColour) {
    jg.A_Solid2(0, 0, 1, 1);
    jg.A_Solid3(0, 0, 1, 0, 0, 1);
    jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    // The arguments are centre, radius, flatness, tilt, start angle, sweep and the flag, each with
    // its own value here so that a mix-up shows.
    jg.A_SolidC(1, 2, 3, 0.5, 30, 10, 90, 5);
    // A_SolidD fills EntSldE, not an array named after itself. It takes the flag 100, though it
    // rejects the 5 that A_SolidC accepts.
    jg.A_SolidD(1, 2, 3, 0.5, 30, 10, 90, 100);
    jg.A_SolidO(1, 2, 3, 0.5, 30, 10, 90, 2);
    jg.A_SolidG(1, 2, 3, 0.5, 30, 10, 90, 2);
    EXPECT_EQ(jg.EntSld2[0].Color, 0x123456);
    EXPECT_EQ(jg.EntSld3[0].Color, 0x123456);
    EXPECT_EQ(jg.EntSld3[0].y3, 1);
    EXPECT_EQ(jg.EntSld4[0].Color, 0x123456);
    EXPECT_EQ(jg.EntSld4[0].x3, 1);
    EXPECT_EQ(jg.EntSld4[0].y4, 1);
    EXPECT_EQ(jg.EntSld4[0].att.Col, 5); // the line colour, whatever the SXF colour
    const TJwwEntSldC& c = jg.EntSldC[0];
    EXPECT_EQ(c.Color, 0x123456);
    EXPECT_EQ(c.cx, 1);
    EXPECT_EQ(c.cy, 2);
    EXPECT_EQ(c.cr, 3);
    EXPECT_EQ(c.he, 0.5);
    EXPECT_EQ(c.ka, 30);
    EXPECT_EQ(c.sa, 10);
    EXPECT_EQ(c.da, 90);
    EXPECT_EQ(c.fl, 5);
    EXPECT_EQ(jg.EntSldE[0].fl, 100);
    EXPECT_EQ(jg.EntSldO[0].ri, 2);
    EXPECT_EQ(jg.EntSldO[0].ka, 30);
    EXPECT_EQ(jg.EntSldG[0].ri, 2);
    EXPECT_EQ(jg.EntSldG[0].Color, 0x123456);
}

// Two neighbouring corners that coincide leave a triangle of the three remaining corners, in their
// old order. Two opposite corners that coincide leave no area, so nothing is appended.
TEST(AppendersSolid4, DegenerateQuadrilateralsBecomeTrianglesOrNothing) {
    // Corners P1 (0,0), P2 (4,0), P3 (4,3), P4 (0,3); each case moves one corner onto another.
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int kind = 0;                                                // 0: nothing appended
        // The defaults let the rows without a triangle stop after the kind.
        double tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0, tx3 = 0, ty3 = 0; // the triangle
    };
    // In the first row P1 and P2 are both (0,0), so one is dropped and the triangle is (0,0),
    // (4,3), (0,3). With three equal corners the drop still leaves two equal ones, and the
    // triangle's own check then rejects it.
    const Case cases[] = {
        {"P1=P2", 0, 0, 0, 0, 4, 3, 0, 3, kKindSolid3, 0, 0, 4, 3, 0, 3},
        {"P1=P3", 0, 0, 4, 0, 0, 0, 0, 3, 0},
        {"P1=P4", 0, 0, 4, 0, 4, 3, 0, 0, kKindSolid3, 0, 0, 4, 0, 4, 3},
        {"P2=P3", 0, 0, 4, 0, 4, 0, 0, 3, kKindSolid3, 0, 0, 4, 0, 0, 3},
        {"P2=P4", 0, 0, 4, 0, 4, 3, 4, 0, 0},
        {"P3=P4", 0, 0, 4, 0, 4, 3, 4, 3, kKindSolid3, 0, 0, 4, 0, 4, 3},
        {"P1=P2=P3 gives a triangle with two equal corners: nothing", 0, 0, 0, 0, 0, 0, 0, 3, 0},
        {"no coincidence", 0, 0, 4, 0, 4, 3, 0, 3, kKindSolid4},
    };
    for (const auto& c : cases) {
        TJGdata jg;
        jg.A_Solid4(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        if (c.kind == 0) {
            EXPECT_EQ(jg.EntN, 0) << c.name;
            continue;
        }
        ASSERT_EQ(jg.EntN, 1) << c.name;
        EXPECT_EQ(jg.EntNo[0].yn, c.kind) << c.name;
        // EntSld3[0] exists only when the quadrilateral became a triangle.
        if (c.kind != kKindSolid3) continue;
        const TJwwEntSld3& t = jg.EntSld3[0];
        // All six coordinates are compared at once, so a triangle with the right corners in
        // another order fails too.
        EXPECT_EQ((std::array{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
                  (std::array{c.tx1, c.ty1, c.tx2, c.ty2, c.tx3, c.ty3}))
            << c.name;
    }
}

// ---- Explicit attributes ---------------------------------------------------------------

TEST(AppendersExplicit, GivenAttributesReplaceWhatTheStatePutIn) {
    TJGdata jg;
    // The point colour 8 and the preset colour 6 both differ from the given colour 5, so either
    // one left in an entity would be noticed.
    jg.w_PtCol = 8;
    jg.Mojisyu[1].mc = 6;
    jg.A_Line(kGiven, 0, 0, 1, 0);
    jg.A_Ten(kGiven, 0, 0);
    jg.A_Mark(kGiven, 0, 0, 1, 0, 1);
    jg.A_Circle(kGiven, 0, 0, 1);
    jg.A_Arc(kGiven, 0, 0, 1, 0, 90, 1, 0);
    jg.A_Text(kGiven, 0, 0, 0, 1, 0, u"a");
    jg.A_Solid2(kGiven, 0, 0, 1, 1);
    jg.A_Solid3(kGiven, 0, 0, 1, 0, 0, 1);
    jg.A_Solid4(kGiven, 0, 0, 1, 0, 1, 1, 0, 1);
    jg.A_SolidC(kGiven, 0, 0, 1, 1, 0, 0, 90, 0);
    jg.A_SolidD(kGiven, 0, 0, 1, 1, 0, 0, 90, 0);
    jg.A_SolidO(kGiven, 0, 0, 2, 1, 0, 0, 90, 1);
    jg.A_SolidG(kGiven, 0, 0, 2, 1, 0, 0, 90, 1);
    // One entry for each call above: a rejected one would leave its array empty, and the reads of
    // element 0 below would not be valid.
    ASSERT_EQ(jg.EntN, 13);
    EXPECT_EQ(jg.EntLine[0].att, kGiven);
    EXPECT_EQ(jg.EntPnt[0].att, kGiven); // also the colour: not the point colour
    EXPECT_EQ(jg.EntMark[0].att, kGiven);
    EXPECT_EQ(jg.EntCirc[0].att, kGiven);
    EXPECT_EQ(jg.EntArc[0].att, kGiven);
    EXPECT_EQ(jg.EntText[0].att, kGiven); // also the colour: not the preset's
    EXPECT_EQ(jg.EntSld2[0].att, kGiven);
    EXPECT_EQ(jg.EntSld3[0].att, kGiven);
    EXPECT_EQ(jg.EntSld4[0].att, kGiven);
    EXPECT_EQ(jg.EntSldC[0].att, kGiven);
    EXPECT_EQ(jg.EntSldE[0].att, kGiven);
    EXPECT_EQ(jg.EntSldO[0].att, kGiven);
    EXPECT_EQ(jg.EntSldG[0].att, kGiven);
    // The attribute state itself is untouched.
    EXPECT_EQ(jg.w_Col, 1);
    EXPECT_EQ(jg.w_LGrp, 0);
}

// The given attributes may be written only to an entity that this call has appended. If a rejected
// call still stamped the last entry, the earlier line would silently lose its own attributes.
TEST(AppendersExplicit, RejectedEntityChangesNothing) {
    TJGdata jg;
    jg.A_Line(0, 0, 1, 0);
    // A copy, not a reference, since a reference would compare the entry with itself at the end.
    const TJwwEntAttr before = jg.EntLine[0].att;
    jg.A_Line(kGiven, 2, 2, 2, 2);
    jg.A_Solid4(kGiven, 0, 0, 4, 0, 4, 3, 4, 0); // P2 = P4
    EXPECT_EQ(jg.EntN, 1);
    EXPECT_EQ(jg.EntLineN, 1);
    EXPECT_EQ(jg.EntLine[0].att, before);
    EXPECT_EQ(jg.EntSld3N + jg.EntSld4N, 0);
}

TEST(AppendersExplicit, DegenerateQuadrilateralGivesATriangleCarryingTheAttributes) {
    TJGdata jg;
    jg.A_Solid3(0, 0, 9, 0, 0, 9); // an earlier triangle keeps the state's attributes
    // P3 = P4 turns the quadrilateral into a triangle, so the given attributes must go to the
    // newest entry of EntSld3, although the call was for a four-cornered solid.
    jg.A_Solid4(kGiven, 0, 0, 4, 0, 4, 3, 4, 3);
    ASSERT_EQ(jg.EntSld3N, 2);
    EXPECT_EQ(jg.EntSld4N, 0);
    EXPECT_EQ(jg.EntNo[1].yn, kKindSolid3);
    EXPECT_EQ(jg.EntSld3[0].att.Col, 1);
    const TJwwEntSld3& t = jg.EntSld3[1];
    EXPECT_EQ(t.att, kGiven);
    EXPECT_EQ((std::array{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
              (std::array<double, 6>{0, 0, 4, 0, 4, 3}));
}

// Unlike a plain text, where the given colour replaces the preset's, the text inside a dimension
// keeps the colour of its preset type, here 6. The line and the dimension itself take the given
// attributes in full.
TEST(AppendersExplicit, DimensionTextOfAPresetTypeKeepsThePresetColour) {
    TJGdata jg;
    jg.Mojisyu[4].mc = 6;
    jg.w_Mjs = 4;
    jg.A_Dim(kGiven, 0, 0, 1, 0, 0, 0, 1, 0, u"a");
    jg.w_Mjs = 0;
    // Colour 9 of the free size is in the state only to show that the given colour 5 replaces it.
    jg.w_MjsC = 9;
    jg.A_Dim(kGiven, 0, 0, 1, 0, 0, 0, 1, 0, u"a");
    ASSERT_EQ(jg.EntDimN, 2);
    const TJwwEntDim& preset = jg.EntDim[0];
    EXPECT_EQ(preset.att, kGiven);
    EXPECT_EQ(preset.lin.att, kGiven);
    TJwwEntAttr presetText = kGiven;
    presetText.Col = 6;
    EXPECT_EQ(preset.txt.att, presetText);
    EXPECT_EQ(jg.EntDim[1].txt.att, kGiven); // free size: the given colour
}

TEST(AppendersExplicit, AttributesTakenFromTheSameArrayStayValidWhenItGrows) {
    TJGdata jg;
    jg.A_Line(kGiven, 0, 0, 1, 0);
    // The lines in between carry the state's attributes, which differ from kGiven, so a wrong
    // source entry would show in the last line.
    for (int i = 1; i < 1000; ++i) jg.A_Line(0, 0, 1, 0);
    // The 1001st line reallocates EntLine, which holds the attributes passed in.
    jg.A_Line(jg.EntLine[0].att, 0, 0, 2, 0);
    ASSERT_EQ(jg.EntLineN, 1001);
    // The attributes must be taken over before the array moves; read through the old reference
    // afterwards, they would come from freed storage.
    EXPECT_EQ(jg.EntLine[1000].att, kGiven);
    EXPECT_EQ(jg.EntN, 1001);
}

} // namespace
} // namespace kelvo
