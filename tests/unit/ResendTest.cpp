// The re-send of the entities read: attribute lines before each entity as far as they change,
// the overrides, the solid colour, polyline regrouping, the Esc cancel, and a round trip of a
// file holding every entity kind through the reader.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "TestSupport.h"

namespace kelvo {
namespace {

using test::Lines;
using test::Take;

// -1 keeps an entity's own value. In order the slots replace layer group, layer, colour, line
// type, width, text colour, text code and the RGB value for colour 10. Cases below fill them from
// the left, as in {5, 15} for group 5 and layer 15.
struct Overrides {
    int a1 = -1, a2 = -1, a3 = -1, a4 = -1, a5 = -1, a6 = -1, a7 = -1, a8 = -1;
};

// Plain functions of one signature for both ways of re-sending, so that the cancel test can loop
// over pointers to them.
void EntAll(TJGdata& jg, const Overrides& o) {
    jg.S_EntAll(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
}

void EntAllp(TJGdata& jg, const Overrides& o) {
    jg.S_EntAllp(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
}

class Resend : public ::testing::Test {
  protected:
    void SetUp() override {
        jg.WidF = true;
        // S_Init forgets which attribute lines have been written. Without it a line whose value is
        // thought to be in force would be left out, and the expected lists would depend on what
        // ran before.
        jg.S_Init();
    }
    // The Esc state is not part of jg, so a fresh fixture does not clear it. Resetting it here
    // keeps a test that stops early from cancelling the re-send in the next one.
    void TearDown() override { SetEscPressedForTest(false); }
    TJGdata jg;
};

// ---- Attribute lines -------------------------------------------------------------------

TEST_F(Resend, AttributesComeBeforeEachEntityOnlyWhenTheyChange) {
    jg.A_LGrp(1);
    jg.A_Lay(2);
    jg.A_Col(3, 0);
    jg.A_Ltp(2, 0);
    jg.A_Wid(5);
    // 9 is 1 + 8, bits 0 and 3, and comes out as "z1" and "z4". The circle after it has no bits
    // and needs no line to cancel them, because such bits hold for one entity only.
    jg.A_Attr(9);
    jg.A_Line(0, 0, 1, 0);
    jg.A_Attr(0);
    jg.A_Circle(0, 0, 2);
    jg.A_Col(4, 0);
    jg.A_Arc(0, 0, 3, 0, 90, 0.5, 30);
    jg.Zusun = true;
    EntAll(jg, {});
    // The circle repeats every attribute of the line and so follows without any of them; the arc
    // needs just its new colour. The closing "lg0" and "ly0" go back to the drawing's current
    // group and layer.
    EXPECT_EQ(Take(jg), (Lines{"bz", "lg1", "ly2", "lc3", "lt2", "lw5", "z1", "z4", "0 0 1 0",
                               "ci 0 0 2", "lc4", "ci 0 0 3 0 90 0.5 30", "lg0", "ly0"}));
}

TEST_F(Resend, WithNoEntitiesOnlyTheLayerLinesTheCachesLetThrough) {
    jg.Zusun = true;
    EntAll(jg, {});
    EXPECT_EQ(Take(jg), (Lines{"bz", "lg0", "ly0"}));
    // Without S_Init in between, group 0 and layer 0 still count as written, so "bz" alone is
    // left. It depends on Zusun and not on what was written earlier, and with Zusun off the answer
    // is empty.
    EntAll(jg, {});
    EXPECT_EQ(Take(jg), (Lines{"bz"}));
    jg.Zusun = false;
    EntAllp(jg, {});
    EXPECT_EQ(Take(jg), Lines{});
}

TEST_F(Resend, OverridesReplaceTheEntitiesOwnAttributes) {
    // These match the entities' own group and layer. With no override nothing needs restoring at
    // the end, so "own" has no closing layer lines, whereas the case with group 5 and layer 15
    // must end on "lg1" and "ly2".
    jg.CurLGrp = 1;
    jg.CurLay = 2;
    jg.A_LGrp(1);
    jg.A_Lay(2);
    jg.A_Col(3, 0);
    jg.A_Ltp(2, 0);
    jg.A_Wid(5);
    jg.A_PCol(4, 0);
    jg.A_Line(0, 0, 1, 0);
    jg.A_Circle(0, 0, 2);
    jg.A_Ten(1, 1);
    jg.A_Mark(1, 1, 2, 0, 1);
    struct Case {
        const char* name;
        Overrides o;
        Lines want;
    };
    const Lines own{"lg1",     "ly2",      "lc3", "lt2",    "lw5",
                    "0 0 1 0", "ci 0 0 2", "pn4", "pt 1 1", "pt 1 1 2 0 1"};
    // Group 16 and layer -5 lie outside 0 to 15 and are treated like -1. Layer 15 is written as
    // the hexadecimal digit F. A colour override reaches both "lc" and "pn", although lines and
    // points keep separate colours.
    const Case cases[] = {
        {"own", {}, own},
        {"layer group 16 and layer -5 select the own", {16, -5}, own},
        {"layer group and layer",
         {5, 15},
         {"lg5", "lyF", "lc3", "lt2", "lw5", "0 0 1 0", "ci 0 0 2", "pn4", "pt 1 1", "pt 1 1 2 0 1",
          "lg1", "ly2"}},
        {"colour for lines and points alike",
         {-1, -1, 5},
         {"lg1", "ly2", "lc5", "lt2", "lw5", "0 0 1 0", "ci 0 0 2", "pn5", "pt 1 1",
          "pt 1 1 2 0 1"}},
        {"line type and width",
         {-1, -1, -1, 9, 0},
         {"lg1", "ly2", "lc3", "lt9", "lw0", "0 0 1 0", "ci 0 0 2", "pn4", "pt 1 1",
          "pt 1 1 2 0 1"}},
        {"text overrides leave lines alone", {-1, -1, -1, -1, -1, 3, 5}, own},
    };
    for (const auto& c : cases) {
        jg.S_Init();
        EntAll(jg, c.o);
        EXPECT_EQ(Take(jg), c.want) << c.name;
    }
}

TEST_F(Resend, TextsKeepTheirTypeOrBecomeFreeSizeWithTheTextColour) {
    // Text type 3 gets sizes and a colour that differ from the usual ones, so the second case can
    // show where its free size comes from.
    jg.Mojisyu[3] = TJwwMojisyu{2.5, 2.5, 0, 4};
    jg.A_Mjs(3, 0, 0, 0, 0, 0);
    jg.A_Mbs(2);
    jg.A_Font(u"Mincho");
    jg.A_Attr(2);
    jg.A_Text(3, 0, 0, 10, 0, u"ab");
    jg.A_Mjs(0, 1.5, 2, 0.25, 7, 0);
    jg.A_Text(0, 1, 1, 0, 1, u" c");
    struct Case {
        const char* name;
        Overrides o;
        Lines want;
    };
    // A preset type cannot carry another colour, so a text colour override turns "cn3" into "cn0"
    // with the preset's own sizes, 2.5 by 2.5 with gap 0, and colour 3. The 9s in the second case
    // are for colour, line type and width, and leave texts alone.
    const Case cases[] = {
        {"own",
         {},
         {"lg0", "ly0", "cn3", "cc2", "cn\"$Mincho", "z2", "cr 0 0 10 0 \"ab", "cn0 1.5 2 0.25 7",
          "z2", "ch 1 1 0 1 \" c"}},
        {"text colour 3 and text code 5",
         {-1, -1, 9, 9, 9, 3, 5},
         {"lg0", "ly0", "cn0 2.5 2.5 0 3", "cc5", "cn\"$Mincho", "z2", "cr 0 0 10 0 \"ab",
          "cn0 1.5 2 0.25 3", "z2", "ch 1 1 0 1 \" c"}},
    };
    for (const auto& c : cases) {
        jg.S_Init();
        EntAll(jg, c.o);
        EXPECT_EQ(Take(jg), c.want) << c.name;
    }
}

TEST_F(Resend, DimensionTakesLineAttributesFromItsLineAndTextAttributesFromItsText) {
    jg.A_Attr(2);
    // The text is empty, so the length of the line is written instead: 300 across and 400 up give
    // 500.
    jg.A_Dim(0, 0, 300, 400, 0, 0, 10, 0, u"");
    TJwwEntDim& d = jg.EntDim[0];
    d.att.Col = 8; // not used: the colour is the line's
    d.lin.att.Col = 6;
    d.lin.att.Ltp = 3;
    d.lin.att.Wid = 4;
    d.lin.att.Attr = 0; // not used: the flags are the dimension's
    d.txt.cn = 0;
    d.txt.att.Col = 5;
    d.txt.cc = 1;
    EntAll(jg, {});
    // All attribute lines, the "z2" bits included, come before "msg", and the line and its text
    // follow directly. Colour 8 must not appear, since the line's own 6 is used.
    EXPECT_EQ(Take(jg),
              (Lines{"lg0", "ly0", "lc6", "lt3", "lw4", "cn0 3 3 0 5", "cc1",
                     "cn\"$<ＭＳ ゴシック>", "z2", "msg", "0 0 300 400", "cs 0 0 10 0 \"500"}));
}

TEST_F(Resend, SolidsWriteTheirRgbColourOnlyWhenTheirColourIs10) {
    jg.A_Col(10, 0);
    jg.A_SCol(255);
    // Width 5 belongs to the two-point solid and 7 to the three that follow. The three-corner
    // solid writes no width, so "lw7" first turns up before the "se" solid.
    jg.A_Wid(5);
    jg.A_Solid2(0, 0, 1, 1);
    jg.A_Col(3, 0);
    jg.A_Wid(7);
    jg.A_Solid3(0, 0, 1, 0, 0, 1);
    jg.A_Col(10, 0);
    jg.A_SCol(65280);
    jg.A_SolidD(0, 0, 5, 0.5, 30, 0, 360, 100);
    jg.A_SolidO(0, 0, 5, 1, 0, 0, 360, 2);
    const std::string sl2 = "sl 0 0 1 1", sl3 = "sl 0 0 1 0 0 1", se = "se 0 0 5 0.5 30 0 360 100",
                      so = "so 0 0 5 1 0 0 360 2";
    struct Case {
        const char* name;
        Overrides o;
        Lines want;
    };
    // With a8 the two RGB values 255 and 65280 both become 99, so a single "lc10 99" serves all
    // four solids. For an override colour other than 10 the 99 is ignored and no RGB value is
    // written.
    const Case cases[] = {
        {"own colours; width only for two-point and 'se' solids",
         {},
         {"lg0", "ly0", "lc10 255", "lw5", sl2, "lc3", sl3, "lc10 65280", "lw7", se, so}},
        {"colour 10 gives every solid the value a8",
         {-1, -1, 10, -1, -1, -1, -1, 99},
         {"lg0", "ly0", "lc10 99", "lw5", sl2, sl3, "lw7", se, so}},
        {"another colour is a plain colour",
         {-1, -1, 5, -1, 0, -1, -1, 99},
         {"lg0", "ly0", "lc5", "lw0", sl2, sl3, se, so}},
    };
    for (const auto& c : cases) {
        jg.S_Init();
        EntAll(jg, c.o);
        EXPECT_EQ(Take(jg), c.want) << c.name;
    }
}

TEST_F(Resend, BlockInsertsUnknownKindsAndDanglingEntriesWriteNothing) {
    jg.A_Line(0, 0, 1, 0);
    // SetEntNo adds an entry to the order list without an entity behind it. This one gets its
    // block from the next line; the later ones have a kind outside the known range or an index
    // with nothing stored there, and the re-send must pass over them.
    jg.SetEntNo(kKindBlock, 0);
    GrowAppend(jg.EntBlk, jg.EntBlkN);
    jg.SetEntNo(0, 0);
    jg.SetEntNo(16, 0);
    jg.SetEntNo(-1, 0);
    jg.SetEntNo(kKindLine, 1);   // past the last line
    jg.SetEntNo(kKindCircle, 0); // no circle at all
    jg.SetEntNo(kKindLine, -1);
    EntAll(jg, {});
    EXPECT_EQ(Take(jg), (Lines{"lg0", "ly0", "lc1", "lt1", "lw0", "0 0 1 0"}));
    EntAllp(jg, {});
    // The caches still hold from the first re-send, so only the line itself is written again.
    EXPECT_EQ(Take(jg), (Lines{"0 0 1 0"}));
}

// ---- Polylines -------------------------------------------------------------------------

void AppendCurveLine(TJGdata& jg, int curve, double x1, double y1, double x2, double y2) {
    jg.A_Line(x1, y1, x2, y2);
    jg.EntLine[static_cast<size_t>(jg.EntLineN - 1)].CrvNo = curve;
}

TEST_F(Resend, CurveAroundACircleComesAfterItAsOnePolyline) {
    // With WidF off no "lw" lines are written, which keeps the expected lists of the polyline
    // tests shorter.
    jg.WidF = false;
    AppendCurveLine(jg, 1, 0, 0, 1, 0);
    jg.A_Circle(0, 0, 5);
    AppendCurveLine(jg, 1, 1, 0, 1, 1);
    EntAllp(jg, {});
    // The circle cuts curve 1 in two. Leaving the pieces in place would need two "pl" blocks,
    // which a reader would number as two curves, so the curve is written whole after the circle.
    EXPECT_EQ(Take(jg),
              (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 5", "pl", "0 0 1 0", "1 0 1 1", "#"}));
    // Without regrouping the lines stay in place and carry no brackets.
    jg.S_Init();
    EntAll(jg, {});
    EXPECT_EQ(Take(jg), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "ci 0 0 5", "1 0 1 1"}));
}

TEST_F(Resend, InterleavedCurvesFollowTheFreeEntitiesInAscendingCurveNumber) {
    jg.WidF = false;
    jg.A_Col(5, 0);
    AppendCurveLine(jg, 2, 5, 0, 6, 0);
    jg.A_Col(1, 0);
    AppendCurveLine(jg, 1, 0, 0, 1, 0);
    jg.A_Line(2, 0, 3, 0);
    jg.A_Col(5, 0);
    AppendCurveLine(jg, 2, 6, 0, 6, 1);
    jg.A_Col(1, 0);
    jg.A_Attr(1);
    AppendCurveLine(jg, 1, 1, 0, 1, 1);
    jg.A_Attr(0);
    AppendCurveLine(jg, 3, 9, 9, 10, 9);
    // The end point is moved after the line was added, which makes the segment zero-length. It is
    // then not written, but its curve still gets an empty pair of brackets.
    jg.EntLine[static_cast<size_t>(jg.EntLineN - 1)].x2 = 9; // a curve of one zero-length segment
    EntAllp(jg, {});
    // A colour line would end a polyline block when read back, so "lc5" and "lc1" stand before
    // "pl". Attribute bits do not end one, so "z1" may stand inside, just before its segment.
    EXPECT_EQ(Take(jg), (Lines{"lg0", "ly0", "lc1", "lt1", "2 0 3 0",  // free line
                               "pl", "0 0 1 0", "z1", "1 0 1 1", "#",  // curve 1
                               "lc5", "pl", "5 0 6 0", "6 0 6 1", "#", // curve 2
                               "lc1", "pl", "#"}));                    // curve 3
}

TEST_F(Resend, CurveNumbersNeedNotFollowEachOther) {
    jg.WidF = false;
    // The largest int as a curve number rules out using the number as an array size or counting up
    // to it. Curve 5 comes first although it was added second.
    AppendCurveLine(jg, 2147483647, 0, 0, 1, 0);
    AppendCurveLine(jg, 5, 2, 0, 3, 0);
    EntAllp(jg, {});
    EXPECT_EQ(Take(jg),
              (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "2 0 3 0", "#", "pl", "0 0 1 0", "#"}));
}

// ---- Cancel ----------------------------------------------------------------------------

TEST_F(Resend, EscAtTheFirstPositionEmptiesTheBufferAndKeepsOnlyTheLayerLines) {
    // Both ways of re-sending are tried on the same jg. Entities from the first pass remain, which
    // does not matter because the cancel comes at the first position.
    for (auto resend : {&EntAll, &EntAllp}) {
        jg.S_Init();
        jg.CurLGrp = 2;
        jg.CurLay = 3;
        jg.S_LGrp(2);
        jg.S_Lay(3);
        jg.S_Col(5, 0);
        // This line and the attributes above are in the buffer before the re-send starts. The
        // cancel must drop them too, not just what the re-send has written.
        jg.SendMem(u"written before");
        jg.A_Line(0, 0, 1, 0);
        AppendCurveLine(jg, 1, 1, 0, 1, 1);
        jg.Zusun = true;
        SetEscPressedForTest(true);
        resend(jg, {});
        SetEscPressedForTest(false);
        // The discarded lines are no longer taken as written: the layer lines come again,
        // and so does the colour that the emptied buffer held.
        EXPECT_EQ(Take(jg), (Lines{"lg2", "ly3"}));
        // The same colour was written before the cancel. If the cache still held it, this call
        // would write nothing and the answer would lack a colour that nobody had received.
        jg.S_Col(5, 0);
        EXPECT_EQ(Take(jg), (Lines{"lc5"}));
    }
}

// ---- Round trip through the reader ------------------------------------------------------

std::string ReadFixture(const char* name) {
    std::string bytes;
    const std::string path = std::string(KELVO_TEST_DATA) + "/resend/" + name;
    // ASSERT cannot be used in a function that returns a value, so a failed read is only recorded
    // here and the caller goes on with whatever bytes there are.
    EXPECT_TRUE(ReadFileBytes(FromUtf8(path), bytes)) << path;
    return bytes;
}

// The attributes the re-send writes for an entity; the others (and the indicated-point
// number, which is never written) are whatever is in force when the answer is read back.
struct Carried {
    bool ltp = false, wid = false;
};

// Line type and width are compared only where the caller says they are written for that kind.
// Otherwise the entity read back holds the value left by some earlier entity, and a comparison
// would fail without a fault.
void ExpectSameAttr(const TJwwEntAttr& want, const TJwwEntAttr& got, Carried carried) {
    EXPECT_EQ(got.LGrp, want.LGrp);
    EXPECT_EQ(got.Lay, want.Lay);
    EXPECT_EQ(got.Col, want.Col);
    EXPECT_EQ(got.Attr, want.Attr);
    if (carried.ltp) {
        EXPECT_EQ(got.Ltp, want.Ltp);
    }
    if (carried.wid) {
        EXPECT_EQ(got.Wid, want.Wid);
    }
}

using Numbers = std::vector<double>;
// One overload for each entity type puts its numbers into a list, so that a single template can
// compare any kind. The comparison is exact, so the fixture's numbers must survive being written
// as text. Colours and attributes are left out and checked separately.
Numbers Geometry(const TJwwEntLine& e) { return {e.x1, e.y1, e.x2, e.y2}; }
Numbers Geometry(const TJwwEntCircle& e) { return {e.cx, e.cy, e.cr}; }
Numbers Geometry(const TJwwEntArc& e) { return {e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka}; }
Numbers Geometry(const TJwwEntPnt& e) { return {e.px, e.py}; }
Numbers Geometry(const TJwwEntMark& e) { return {e.px, e.py, e.bai, e.ang, double(e.cod)}; }
Numbers Geometry(const TJwwEntSld2& e) { return {e.x1, e.y1, e.x2, e.y2}; }
Numbers Geometry(const TJwwEntSld3& e) { return {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3}; }
Numbers Geometry(const TJwwEntSld4& e) { return {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4}; }
// Also used for the "se" solids, and the overload for TJwwEntSldD serves both the "so" and "sg"
// solids.
Numbers Geometry(const TJwwEntSldC& e) {
    return {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, double(e.fl)};
}
Numbers Geometry(const TJwwEntSldD& e) { return {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri}; }

void ExpectSameText(const TJwwEntText& want, const TJwwEntText& got) {
    // The empty braces mean that neither line type nor width is compared, since the re-send writes
    // neither for a text.
    ExpectSameAttr(want.att, got.att, {});
    EXPECT_EQ(got.no, want.no);
    EXPECT_EQ(got.cc, want.cc);
    EXPECT_EQ(got.cn, want.cn);
    EXPECT_EQ((Numbers{got.mw, got.mh, got.md, got.x1, got.y1, got.x2, got.y2}),
              (Numbers{want.mw, want.mh, want.md, want.x1, want.y1, want.x2, want.y2}));
    EXPECT_EQ(got.fo, want.fo);
    EXPECT_EQ(got.st, want.st);
}

// The two indices are separate because regrouping can move an entity to another place within its
// own array.
template <typename T>
void ExpectSame(const std::vector<T>& want, int wi, const std::vector<T>& got, int gi,
                Carried carried) {
    const T& w = want[static_cast<size_t>(wi)];
    const T& g = got[static_cast<size_t>(gi)];
    ExpectSameAttr(w.att, g.att, carried);
    EXPECT_EQ(Geometry(g), Geometry(w));
}

// A solid's RGB value is written only when its colour is 10.
template <typename T>
void ExpectSameSolid(const std::vector<T>& want, int wi, const std::vector<T>& got, int gi,
                     Carried carried) {
    ExpectSame(want, wi, got, gi, carried);
    const T& w = want[static_cast<size_t>(wi)];
    if (w.att.Col == 10) {
        EXPECT_EQ(got[static_cast<size_t>(gi)].Color, w.Color);
    }
}

void ExpectSameEntity(const TJGdata& src, TJwwEntNo s, const TJGdata& back, TJwwEntNo b,
                      bool curvesKept) {
    // Stops this helper when the kinds differ, since the indices would then point into different
    // arrays. The caller goes on with the next position.
    ASSERT_EQ(b.yn, s.yn);
    const Carried all{true, true}, widthOnly{false, true}, neither{};
    switch (s.yn) {
    case kKindLine: {
        ExpectSame(src.EntLine, s.no, back.EntLine, b.no, all);
        const int crv = src.EntLine[static_cast<size_t>(s.no)].CrvNo;
        // Both sides get their curve numbers from the reader, which counts the "pl" lines from 1.
        // Writing the curves in ascending order therefore gives each its old number back. Without
        // regrouping there are no brackets, and each line comes back with 0.
        EXPECT_EQ(back.EntLine[static_cast<size_t>(b.no)].CrvNo, curvesKept ? crv : 0);
        break;
    }
    case kKindCircle:
        return ExpectSame(src.EntCirc, s.no, back.EntCirc, b.no, all);
    case kKindArc:
        return ExpectSame(src.EntArc, s.no, back.EntArc, b.no, all);
    case kKindText:
        return ExpectSameText(src.EntText[static_cast<size_t>(s.no)],
                              back.EntText[static_cast<size_t>(b.no)]);
    case kKindPoint:
        return ExpectSame(src.EntPnt, s.no, back.EntPnt, b.no, widthOnly);
    case kKindMark:
        return ExpectSame(src.EntMark, s.no, back.EntMark, b.no, widthOnly);
    case kKindDim: {
        const TJwwEntDim& w = src.EntDim[static_cast<size_t>(s.no)];
        const TJwwEntDim& g = back.EntDim[static_cast<size_t>(b.no)];
        // The dimension's own colour, line type and width are not compared, because the answer
        // carries those of its line. Group and layer are the dimension's.
        EXPECT_EQ(g.att.LGrp, w.att.LGrp);
        EXPECT_EQ(g.att.Lay, w.att.Lay);
        EXPECT_EQ(g.lin.att.Col, w.lin.att.Col);
        EXPECT_EQ(g.lin.att.Ltp, w.lin.att.Ltp);
        EXPECT_EQ(g.lin.att.Wid, w.lin.att.Wid);
        EXPECT_EQ(Geometry(g.lin), Geometry(w.lin));
        ExpectSameText(w.txt, g.txt);
        break;
    }
    case kKindSolid2:
        return ExpectSameSolid(src.EntSld2, s.no, back.EntSld2, b.no, widthOnly);
    case kKindSolid3:
        return ExpectSameSolid(src.EntSld3, s.no, back.EntSld3, b.no, neither);
    case kKindSolid4:
        return ExpectSameSolid(src.EntSld4, s.no, back.EntSld4, b.no, neither);
    case kKindSolidC:
        return ExpectSameSolid(src.EntSldC, s.no, back.EntSldC, b.no, neither);
    case kKindSolidE:
        return ExpectSameSolid(src.EntSldE, s.no, back.EntSldE, b.no, widthOnly);
    case kKindSolidO:
        return ExpectSameSolid(src.EntSldO, s.no, back.EntSldO, b.no, neither);
    case kKindSolidG:
        return ExpectSameSolid(src.EntSldG, s.no, back.EntSldG, b.no, neither);
    default:
        FAIL() << "unexpected kind " << s.yn;
    }
}

// The entries the answer should hold, in order: every entry but the block inserts; with the
// curves kept, the lines of curves move behind everything else in ascending curve number.
std::vector<TJwwEntNo> ExpectedOrder(const TJGdata& src, bool curvesKept) {
    std::vector<TJwwEntNo> order;
    for (int i = 0; i < src.EntN; ++i) {
        if (src.EntNo[static_cast<size_t>(i)].yn != kKindBlock)
            order.push_back(src.EntNo[static_cast<size_t>(i)]);
    }
    auto curveOf = [&](const TJwwEntNo& e) {
        // Entities other than lines, and lines with a number of 0 or below, count as free and sort
        // to the front.
        return e.yn == kKindLine ? std::max(0, src.EntLine[static_cast<size_t>(e.no)].CrvNo) : 0;
    };
    if (curvesKept) {
        // The sort has to be stable: free entities all compare equal, as do the segments of one
        // curve, and both must keep the order in which they were read. Curve numbers 2, 0, 1, 2
        // become 0, 1, 2, 2 with the two 2s in their old order.
        std::stable_sort(order.begin(), order.end(), [&](const TJwwEntNo& a, const TJwwEntNo& b) {
            return curveOf(a) < curveOf(b);
        });
    }
    return order;
}

class ResendRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(ResendRoundTrip, EveryEntityComesBackWithItsAttributes) {
    const bool curvesKept = GetParam();
    TJGdata src;
    ASSERT_TRUE(src.ReadTempBytes(ReadFixture("every_kind.txt")));
    // The kinds are consecutive numbers, so this loop covers them all. It guards the test itself:
    // a kind absent from the fixture would otherwise pass without being compared.
    for (int kind = kKindLine; kind <= kKindSolidG; ++kind) {
        // The search ends at EntN and not at the end of the vector, which may hold unused entries.
        const bool present = std::any_of(src.EntNo.begin(), src.EntNo.begin() + src.EntN,
                                         [&](const TJwwEntNo& e) { return e.yn == kind; });
        ASSERT_TRUE(present) << "the fixture lacks kind " << kind;
    }
    src.S_Init();
    if (curvesKept)
        src.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    else
        src.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);

    TJGdata back;
    back.Mojisyu = src.Mojisyu; // the preset text types are the drawing's, not the answer's
    ASSERT_TRUE(back.ReadTempBytes(src.AnswerBytes()));
    // The answer is read as UTF-8, so it must begin with the byte-order mark; without it the
    // reader would take the bytes as ANSI.
    EXPECT_TRUE(back.MojiCode);
    EXPECT_TRUE(back.Zusun);
    EXPECT_EQ(back.EntBlkN, 0);
    const std::vector<TJwwEntNo> order = ExpectedOrder(src, curvesKept);
    // Must hold before the loop, which uses the same position in both lists.
    ASSERT_EQ(back.EntN, static_cast<int>(order.size()));
    for (int p = 0; p < back.EntN; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        ExpectSameEntity(src, order[static_cast<size_t>(p)], back,
                         back.EntNo[static_cast<size_t>(p)], curvesKept);
    }
    // The answer ends on the drawing's current layer group and layer.
    const Lines answer = Take(src);
    ASSERT_GE(answer.size(), 2u);
    EXPECT_EQ((Lines{answer[answer.size() - 2], answer.back()}), (Lines{"lg1", "ly2"}));
}

INSTANTIATE_TEST_SUITE_P(AsReadAndRegrouped, ResendRoundTrip, ::testing::Bool(),
                         [](const auto& test) {
                             // The text becomes part of the test's name, for which GoogleTest
                             // allows letters, digits and underscores, and it must differ for the
                             // two values.
                             return std::string(test.param ? "Polylines" : "PlainLines");
                         });

} // namespace
} // namespace kelvo
