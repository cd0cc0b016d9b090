// The offset run: rows, modes, distance scaling, closed curves, and the three output passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "exchange/EntityCommandBuffer.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"
#include "offset/OutputPasses.h"

namespace kelvo {
namespace {

using testing::AddArc;
using testing::AddCircle;
using testing::AddLine;
using testing::BuildOutputList;
using testing::SetPickAndSide;

std::vector<std::string> Answer(const TAnswerLines& answer) {
    std::vector<std::string> lines;
    for (const std::u16string& line : answer.Lines()) lines.push_back(ToUtf8(line));
    return lines;
}
std::vector<std::string> Answer(const TJGdata& jg) { return Answer(jg.t_Mem); }
std::vector<std::string> Answer(const EntityCommandBuffer& answer) { return Answer(answer.lines); }

std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    std::string tok;
    while (in >> tok) v.push_back(std::strtod(tok.c_str(), nullptr));
    return v;
}

// A geometry line: its command word (empty for a plain segment) and numbers within tol.
void ExpectGeometry(const std::string& line, const std::string& word,
                    const std::vector<double>& expected, double tol = 1e-9) {
    SCOPED_TRACE(line);
    ASSERT_EQ(line.rfind(word, 0), 0u);
    const std::vector<double> got = Numbers(line.substr(word.size()));
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol) << i;
}

TLineRow Row(double dist, int col = 0, int ltp = 0, int wid = -1, bool zusunF = false) {
    TLineRow r;
    r.Use = true;
    r.Dist = dist;
    r.ZusunF = zusunF;
    r.Col = col;
    r.Ltp = ltp;
    r.Wid = wid;
    return r;
}

class OffsetRunTest : public ::testing::Test {
  protected:
    void SetUp() override { jg.S_Init(); }
    void Run(int mode) { OffsetProc(jg, tab, mode); }
    TJGdata jg;
    TLineTable tab;
};

// ---- Rows and modes

TEST_F(OffsetRunTest, ModeOneDrawsEveryActiveRowWithItsOwnAttributes) {
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    tab.pa[1] = Row(2, 2, 3);
    tab.pa[3] = Row(4, 5, 3);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], "lc2");
    EXPECT_EQ(a[1], "lt3");
    ExpectGeometry(a[2], "", {0, 2, 10, 2});
    EXPECT_EQ(a[3], "lc5"); // the unchanged line type is not written again
    ExpectGeometry(a[4], "", {0, 4, 10, 4});
}

TEST_F(OffsetRunTest, SidePointBelowDrawsBelow) {
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, -5);
    tab.pa[1] = Row(2);
    tab.pa[3] = Row(4);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 4u);
    ExpectGeometry(a[2], "", {0, -2, 10, -2});
    ExpectGeometry(a[3], "", {0, -4, 10, -4});
}

TEST_F(OffsetRunTest, ModeTwoRowOneGoesThroughTheSidePointWithCurrentAttributes) {
    jg.CurCol = 4;
    jg.CurLtp = 2;
    jg.WidF = true;
    jg.CurWid = 25;
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 3);
    tab.pa[1] = Row(7, 8, 9, 40);
    tab.pa[3] = Row(4);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], "lc4");
    EXPECT_EQ(a[1], "lt2");
    EXPECT_EQ(a[2], "lw25");
    ExpectGeometry(a[3], "", {0, 3, 10, 3});
}

// The U of 1,500 by 2,000, drawn leg, bottom, leg.
void DrawU(TJGdata& u, Point pick, Point side) {
    u.S_Init();
    AddLine(u, 0, 2000, 0, 0);
    AddLine(u, 0, 0, 1500, 0);
    AddLine(u, 1500, 0, 1500, 2000);
    SetPickAndSide(u, pick.x, pick.y, side.x, side.y);
}

// Clicked on its bottom or on a leg near its inner end, the U is offset whole and inside, as
// when it is picked at a free end; mode 2 goes through the side point, 500 inside the element
// clicked. Before, the chain ran from the inner corner along one leg only: the other legs
// followed as loose pieces, the side was judged on that leg, and mode 2 measured from it.
TEST(OffsetProc, UClickedInsideARunIsOffsetWhole) {
    TLineTable tab;
    tab.pa[1] = Row(100);
    tab.pa[2] = Row(300);
    TJGdata atFreeEnd;
    DrawU(atFreeEnd, {1500, 1900}, {750, 500});
    OffsetProc(atFreeEnd, tab, 1);
    const auto expected = Answer(atFreeEnd);
    ASSERT_EQ(expected.size(), 8u);
    ExpectGeometry(expected[3], "", {1400, 100, 100, 100});
    const struct {
        const char* name;
        Point pick, side;
    } clicks[] = {
        {"bottom", {750, 0}, {750, 500}},
        {"left leg", {0, 300}, {500, 1000}},
        {"right leg", {1500, 300}, {1000, 1000}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        TJGdata clicked;
        DrawU(clicked, c.pick, c.side);
        OffsetProc(clicked, tab, 1);
        EXPECT_EQ(Answer(clicked), expected);

        TJGdata throughSidePoint;
        DrawU(throughSidePoint, c.pick, c.side);
        OffsetProc(throughSidePoint, tab, 2);
        const auto a = Answer(throughSidePoint);
        ASSERT_EQ(a.size(), 5u);
        ExpectGeometry(a[2], "", {1000, 2000, 1000, 500});
        ExpectGeometry(a[3], "", {1000, 500, 500, 500});
        ExpectGeometry(a[4], "", {500, 500, 500, 2000});
    }
}

TEST_F(OffsetRunTest, ModeTwoWithRowOneInactiveDrawsTheFirstActiveRowOnly) {
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, -1);
    tab.pa[2] = Row(7, 3, 4);
    tab.pa[5] = Row(9, 3, 4);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], "lc3");
    EXPECT_EQ(a[1], "lt4");
    ExpectGeometry(a[2], "", {0, -7, 10, -7});
}

TEST_F(OffsetRunTest, WidthIsWrittenOnlyWhenTheInputHadOne) {
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    tab.pa[1] = Row(1, 1, 1, 7);
    Run(1);
    EXPECT_EQ(Answer(jg).size(), 3u);

    TJGdata withWidth;
    withWidth.S_Init();
    withWidth.WidF = true;
    AddLine(withWidth, 0, 0, 10, 0);
    SetPickAndSide(withWidth, 0, 0, 5, 5);
    OffsetProc(withWidth, tab, 1);
    const auto a = Answer(withWidth);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[2], "lw7");
}

TEST_F(OffsetRunTest, NothingSelectedWritesNothing) {
    SetPickAndSide(jg, 0, 0, 5, 5);
    tab.pa[1] = Row(2);
    Run(1);
    EXPECT_EQ(jg.t_MemN, 0);
}

TEST_F(OffsetRunTest, NoActiveRowWritesNothing) {
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    Run(1);
    EXPECT_EQ(jg.t_MemN, 0);
}

// ---- Distance scaling

struct ScaleCase {
    bool zusun, zusunF;
    double dist, expected;
};

class DistanceScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DistanceScaling, RowDistanceFollowsTheUnitsOfTheDrawing) {
    const ScaleCase c = GetParam();
    TJGdata jg;
    jg.S_Init();
    jg.Zusun = c.zusun;
    jg.CurLGrp = 3;
    jg.LGrpScale[3] = 50; // the scale of the current layer group counts, not group 0
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    TLineTable tab;
    tab.pa[1] = Row(c.dist, 1, 1, -1, c.zusunF);
    OffsetProc(jg, tab, 1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    ExpectGeometry(a[2], "", {0, c.expected, 10, c.expected});
}

INSTANTIATE_TEST_SUITE_P(Units, DistanceScaling,
                         ::testing::Values(ScaleCase{false, false, 2, 2},
                                           ScaleCase{false, true, 2, 100},
                                           ScaleCase{true, false, 100, 2},
                                           ScaleCase{true, true, 2, 2}));

// ---- Closed curves

struct CircleCase {
    double sx, sy, dist;
    bool drawn;
    double radius;
};

class CircleOffset : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleOffset, RadiusGrowsOutsideAndShrinksInside) {
    const CircleCase c = GetParam();
    TJGdata jg;
    jg.S_Init();
    AddCircle(jg, 0, 0, 10);
    SetPickAndSide(jg, 10, 0, c.sx, c.sy);
    TLineTable tab;
    tab.pa[1] = Row(c.dist, 1, 1);
    OffsetProc(jg, tab, 1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), c.drawn ? 3u : 2u); // the row's attributes are written regardless
    if (c.drawn) {
        EXPECT_EQ(a[2], "ci 0 0 " + std::to_string(static_cast<int>(c.radius)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, CircleOffset,
                         ::testing::Values(CircleCase{20, 0, 2, true, 12},
                                           CircleCase{10, 0, 2, true, 12}, // on it: outside
                                           CircleCase{3, 4, 2, true, 8},
                                           CircleCase{3, 4, 10, false, 0},
                                           CircleCase{3, 4, 12, false, 0}));

TEST_F(OffsetRunTest, WholeEllipseChangesBothSemiAxesAndKeepsItsTiltInDegrees) {
    AddArc(jg, 1, 2, 10, 0, 360, 0.5, 30);
    SetPickAndSide(jg, 11, 2, 40, 40);
    tab.pa[1] = Row(1, 1, 1);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2], "ci 1 2 11 0 360 0.545454545454545 30");
}

TEST_F(OffsetRunTest, ModeTwoOnACircleTakesTheSidePointsRadius) {
    AddCircle(jg, 0, 0, 10);
    SetPickAndSide(jg, 10, 0, 0, 4);
    tab.pa[1] = Row(7);
    Run(2);
    auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2], "ci 0 0 4");
}

TEST_F(OffsetRunTest, ModeTwoOnAnArcTakesTheSidePointsRadiusOnItsSide) {
    AddArc(jg, 0, 0, 10, 0, 90);
    SetPickAndSide(jg, 10, 0, 12, 16); // 20 from the centre: outside, the right of the chain
    tab.pa[1] = Row(3);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    const std::vector<double> arc = Numbers(a[2].substr(3));
    ASSERT_EQ(arc.size(), 7u);
    EXPECT_DOUBLE_EQ(arc[2], 20);
}

// A rounded corner clicked on its arc: mode 2 measures from the arc, so the offset arc goes
// through the side point, 3 from the arc's centre, and the lines follow at 2.
TEST_F(OffsetRunTest, ModeTwoClickedOnAnArcInsideARunGoesThroughTheSidePoint) {
    AddLine(jg, -10, 0, 0, 0);
    AddArc(jg, 0, 5, 5, 270, 360);
    AddLine(jg, 5, 5, 5, 15);
    const double c = std::cos(300 * kPi / 180), s = std::sin(300 * kPi / 180);
    SetPickAndSide(jg, 5 * c, 5 + 5 * s, 3 * c, 5 + 3 * s);
    tab.pa[1] = Row(7);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 5u);
    // The pick takes the corner (0, 0) and the first line there; the arc and the second line
    // are linked backward, so the chain runs from the second line's free end.
    ExpectGeometry(a[2], "", {3, 15, 3, 5});
    const std::vector<double> arc = Numbers(a[3].substr(3));
    ASSERT_EQ(arc.size(), 7u);
    EXPECT_NEAR(arc[0], 0, 1e-9);
    EXPECT_NEAR(arc[1], 5, 1e-9);
    EXPECT_NEAR(arc[2], 3, 1e-9);
    ExpectGeometry(a[4], "", {0, 2, -10, 2});
}

TEST_F(OffsetRunTest, EllipseWhoseMinorSemiAxisVanishesIsNotDrawn) {
    AddArc(jg, 0, 0, 10, 0, 360, 0.5);
    SetPickAndSide(jg, 10, 0, 0, 1); // inside
    tab.pa[1] = Row(6);
    tab.pa[2] = Row(4.5);
    Run(1);
    const auto a = Answer(jg);
    // Row 1 writes its attributes only; row 2 draws the 5.5 x 0.5 ellipse.
    ASSERT_EQ(a.size(), 3u);
    ExpectGeometry(a[2], "ci", {0, 0, 5.5, 0, 360, 0.5 / 5.5, 0});
}

// Mode 2 on an ellipse: the drawn offset (both semi-axes changed by the distance) passes
// through the side point, inside or outside, tilted or not.
struct ThroughPointCase {
    double cx, cy, r, f, tiltDeg, px, py;
    bool wholeEllipse;
};

class ModeTwoOnAnEllipse : public OffsetRunTest,
                           public ::testing::WithParamInterface<ThroughPointCase> {};

TEST_P(ModeTwoOnAnEllipse, OffsetPassesThroughTheSidePoint) {
    const ThroughPointCase c = GetParam();
    // A whole ellipse, or an elliptic arc as the chain's first element.
    AddArc(jg, c.cx, c.cy, c.r, c.wholeEllipse ? 0 : 20, c.wholeEllipse ? 360 : 160, c.f,
           c.tiltDeg);
    SetPickAndSide(jg, c.cx + 1000, c.cy, c.px, c.py);
    tab.pa[1] = Row(99);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    const std::vector<double> e = Numbers(a[2].substr(3));
    ASSERT_EQ(e.size(), 7u);
    const double k = e[6] * 3.14159265358979323846 / 180;
    const double dx = c.px - e[0], dy = c.py - e[1];
    const double u = (dx * std::cos(k) + dy * std::sin(k)) / e[2];
    const double v = (dy * std::cos(k) - dx * std::sin(k)) / (e[2] * e[5]);
    EXPECT_NEAR(u * u + v * v, 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Points, ModeTwoOnAnEllipse,
                         ::testing::Values(ThroughPointCase{0, 0, 10, 0.5, 0, 0, 8, true},
                                           ThroughPointCase{0, 0, 10, 0.5, 0, 3, 2, true},
                                           ThroughPointCase{5, -7, 10, 0.3, 35, 20, 9, true},
                                           ThroughPointCase{5, -7, 10, 1.6, -120, 6, -6, true},
                                           ThroughPointCase{5, -7, 10, 0.4, 35, 0, 5, false},
                                           ThroughPointCase{123456.789, -98765.4321, 10, 0.4, 35,
                                                            123455, -98762, false}));

TEST_F(OffsetRunTest, ModeTwoOnTheTenByFiveEllipseThroughZeroEight) {
    AddArc(jg, 0, 0, 10, 0, 360, 0.5);
    SetPickAndSide(jg, 10, 0, 0, 8);
    tab.pa[1] = Row(1);
    Run(2);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 3u);
    ExpectGeometry(a[2], "ci", {0, 0, 13, 0, 360, 8.0 / 13, 0}, 1e-12);
}

TEST_F(OffsetRunTest, ArcWithAHugeEndAngleIsAnsweredAtOnce) {
    AddArc(jg, 0, 0, 10, 0, 1e20);
    SetPickAndSide(jg, 10, 0, 20, 0);
    tab.pa[1] = Row(2);
    Run(1);
    EXPECT_GE(Answer(jg).size(), 2u);
}

// A rectangle with rounded corners turned by 17 degrees and moved to (123456.789, -98765.4321),
// written with 15 digits: every line meets its arcs tangentially. The offsets meet there as
// well, with no corner arc of nearly no sweep where a tangent crossing was missed by rounding.
TEST_F(OffsetRunTest, TangentJointFarFromTheOriginHasNoCornerArc) {
    AddLine(jg, 123468.264657072, -98761.9236395433, 123540.943818525, -98739.7033899844);
    AddArc(jg, 123537.435358068, -98728.2277329128, 12, 287, 377);
    AddLine(jg, 123548.91101514, -98724.7192724562, 123538.38563377, -98690.2923012415);
    AddArc(jg, 123526.909976698, -98693.8007616982, 12, 17, 107);
    AddLine(jg, 123523.401516241, -98682.3251046266, 123450.722354788, -98704.5453541856);
    AddArc(jg, 123454.230815245, -98716.0210112571, 12, 107, 197);
    AddLine(jg, 123442.755158173, -98719.5294717138, 123453.280539543, -98753.9564429285);
    AddArc(jg, 123464.756196615, -98750.4479824718, 12, 197, 287);
    SetPickAndSide(jg, 123485.478, -98756.66, 123495.8, -98722.1);
    tab.pa[1] = Row(5);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 10u); // two attribute lines, four lines and four arcs of radius 7
    for (std::size_t i = 2; i < a.size(); i += 2) {
        ASSERT_EQ(a[i + 1].rfind("ci ", 0), 0u) << a[i + 1]; // the arc follows its line
        EXPECT_EQ(Numbers(a[i + 1].substr(3))[2], 7) << a[i + 1];
    }
}

TEST_F(OffsetRunTest, InvertedMiddleOfThreeOpenLinesIsRemoved) {
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 1);
    AddLine(jg, 10, 1, 0, 6);
    SetPickAndSide(jg, 0, 0, 5, 1);
    tab.pa[1] = Row(2);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 4u); // two attribute lines and the two neighbours, cut back
    const double x = 10 - 2 * std::sqrt(5.0) - 2; // where y = 2 meets the third offset
    ExpectGeometry(a[2], "", {0, 2, x, 2});
    ExpectGeometry(a[3], "", {x, 2, -2 / std::sqrt(5.0), 6 - 4 / std::sqrt(5.0)});
}

// ---- Output passes

template <typename Field>
Field LineEntry(decltype(Field::t) t, double x1, double y1, double x2, double y2) {
    Field f;
    f.t = t;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    return f;
}

// A line of the offset list.
TDataField OffsetLine(double x1, double y1, double x2, double y2) {
    return LineEntry<TDataField>(PieceKind::Line, x1, y1, x2, y2);
}

// A line of the output list.
TDataField Line(double x1, double y1, double x2, double y2, PieceKind t = PieceKind::Line) {
    return LineEntry<TDataField>(t, x1, y1, x2, y2);
}

TEST(BuildOutputList, GapLinesBridgeOffsetsThatDoNotTouch) {
    TDataField arc;
    arc.t = PieceKind::Arc;
    arc.x1 = 5;
    arc.y1 = 1;
    arc.x2 = 7;
    arc.y2 = 3;
    arc.cx = 5;
    arc.cy = 3;
    arc.cr = 2;
    arc.sa = 270;
    arc.ea = 360;
    arc.ch = 1;
    const std::vector<TDataField> offsets = {
        OffsetLine(0, 1, 4, 1), arc, OffsetLine(7, 3 + 5e-11, 7, 9), OffsetLine(8, 9, 0, 1)};
    const auto out = BuildOutputList(offsets);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].t, PieceKind::Line);
    EXPECT_EQ(out[1].t, PieceKind::Line); // gap from (4, 1) to (5, 1)
    EXPECT_EQ(out[1].x1, 4);
    EXPECT_EQ(out[1].x2, 5);
    EXPECT_EQ(out[2].t, PieceKind::Arc);
    EXPECT_EQ(out[2].cr, 2);
    EXPECT_EQ(out[2].ea, 360);
    EXPECT_EQ(out[3].t, PieceKind::Line); // within 1e-10 of the arc's end: no gap
    EXPECT_EQ(out[3].y2, 9);
    EXPECT_EQ(out[4].t, PieceKind::Line); // gap from (7, 9) to (8, 9)
    EXPECT_EQ(out[4].x1, 7);
    EXPECT_EQ(out[4].x2, 8);
    EXPECT_EQ(out[5].x2, 0); // and none from the last back to the first
}

// A line turned inside out between two that cross: A, then B from A's end, then C back
// across A, then D.
std::vector<TDataField> InvertedInTheMiddle() {
    return {Line(0, 0, 10, 0), Line(10, 0, 8, 2), Line(8, 2, 8, -5), Line(8, -5, 0, -5)};
}

TEST(RemoveInvertedLines, LineBetweenCrossingNeighboursIsRemovedAndTheyAreCutBack) {
    auto out = InvertedInTheMiddle();
    RemoveInvertedLines(out, false);
    EXPECT_EQ(out[0].t, PieceKind::Line);
    EXPECT_EQ(out[0].x2, 8);
    EXPECT_EQ(out[0].y2, 0);
    EXPECT_EQ(out[1].t, PieceKind::Removed);
    EXPECT_EQ(out[2].t, PieceKind::Line);
    EXPECT_EQ(out[2].x1, 8);
    EXPECT_EQ(out[2].y1, 0);
    EXPECT_EQ(out[3].t, PieceKind::Line);
}

TEST(RemoveInvertedLines, ThreeEntriesAreLeftAlone) {
    auto out = InvertedInTheMiddle();
    out.pop_back();
    const auto before = out;
    RemoveInvertedLines(out, true);
    for (std::size_t k = 0; k < out.size(); ++k) {
        EXPECT_EQ(out[k].t, before[k].t);
        EXPECT_EQ(out[k].x1, before[k].x1);
        EXPECT_EQ(out[k].x2, before[k].x2);
    }
}

TEST(RemoveInvertedLines, NeighboursCrossingOnlyOnTheirExtensionsOrParallelKeepTheLine) {
    // B's neighbours A and C would cross at (12, 0), beyond A; C's neighbours B and D are
    // parallel.
    std::vector<TDataField> out = {Line(0, 0, 10, 0), Line(10, 0, 12, 2), Line(12, 2, 12, 8),
                                   Line(14, 8, 16, 10)};
    RemoveInvertedLines(out, false);
    for (const TDataField& f : out) EXPECT_EQ(f.t, PieceKind::Line);
}

TEST(RemoveInvertedLines, ArcNeighbourKeepsTheLine) {
    auto out = InvertedInTheMiddle();
    out[2].t = PieceKind::Arc;
    RemoveInvertedLines(out, false);
    EXPECT_EQ(out[1].t, PieceKind::Line);
}

// Only the wrap-around pair (last, second) crosses.
std::vector<TDataField> CrossingAcrossTheEnds() {
    return {Line(0, 0, 1, 0), Line(50, -10, 50, 10), Line(100, 100, 101, 100),
            Line(200, 200, 201, 200), Line(40, 0, 60, 0)};
}

TEST(RemoveInvertedLines, OpenChainDoesNotTestAcrossItsEnds) {
    auto out = CrossingAcrossTheEnds();
    RemoveInvertedLines(out, false);
    for (const TDataField& f : out) EXPECT_EQ(f.t, PieceKind::Line);
    EXPECT_EQ(out[4].x2, 60);
}

TEST(RemoveInvertedLines, ClosedChainTestsAcrossItsEnds) {
    auto out = CrossingAcrossTheEnds();
    RemoveInvertedLines(out, true);
    EXPECT_EQ(out[0].t, PieceKind::Removed);
    EXPECT_EQ(out[4].x2, 50);
    EXPECT_EQ(out[4].y2, 0);
    EXPECT_EQ(out[1].x1, 50);
    EXPECT_EQ(out[1].y1, 0);
}

TEST(WritePiece, WritesLinesAndArcsAndSkipsRemovedEntries) {
    EntityCommandBuffer answer;
    TDataField arc;
    arc.t = PieceKind::Arc;
    arc.cx = 1;
    arc.cy = 2;
    arc.cr = 3;
    arc.sa = 10;
    arc.ea = 100;
    arc.ch = 0.5;
    arc.ka = 45;
    for (const TDataField& f : {Line(0, 0, 1, 1), Line(5, 5, 6, 6, PieceKind::Removed), arc})
        WritePiece(answer, f);
    EXPECT_EQ(answer.count, 2);
    const auto a = Answer(answer);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], "0 0 1 1");
    EXPECT_EQ(a[1], "ci 1 2 3 10 100 0.5 45");
}

// Zigzags of short and long lines, with arcs between some, make inverted lines and removals
// that cascade; pass 2 entry by entry must hand on what it does to the whole list.
TEST(TInvertedLineRemover, HandsOnWhatTheListPassGives) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> step(-3, 3);
    int removed = 0;
    for (int run = 0; run < 500; ++run) {
        std::vector<TDataField> list;
        const int m = static_cast<int>(rng() % 16);
        double x = 0, y = 0;
        for (int k = 0; k < m; ++k) {
            if (rng() % 5 == 0) {
                TDataField arc;
                arc.t = PieceKind::Arc;
                arc.cx = x;
                arc.cy = y;
                arc.cr = 1 + k;
                arc.ea = 90;
                arc.ch = 1;
                list.push_back(arc);
                continue;
            }
            const double nx = x + step(rng), ny = y + step(rng);
            list.push_back(Line(x, y, nx, ny));
            x = nx;
            y = ny;
        }
        std::vector<TDataField> whole = list;
        RemoveInvertedLines(whole, false);
        for (const TDataField& f : whole) removed += f.t == PieceKind::Removed;
        std::vector<TDataField> streamed, held;
        TPieceList sink{streamed};
        TInvertedLineRemover pass2(sink, false, held);
        for (const TDataField& f : list) pass2.Add(f);
        pass2.Finish();
        EntityCommandBuffer byList, byStream;
        for (const TDataField& f : whole) WritePiece(byList, f);
        for (const TDataField& f : streamed) WritePiece(byStream, f);
        ASSERT_EQ(Answer(byStream), Answer(byList)) << "run " << run;
    }
    EXPECT_GT(removed, 100); // the zigzags do turn lines inside out
}

TEST_F(OffsetRunTest, ClosedChainOfLinesIsDrawnCornerToCorner) {
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 10);
    AddLine(jg, 10, 10, 0, 10);
    AddLine(jg, 0, 10, 0, 0);
    SetPickAndSide(jg, 0, 0, 5, -5); // outside: right of the counter-clockwise chain
    tab.pa[1] = Row(1, 1, 1);
    Run(1);
    const auto a = Answer(jg);
    ASSERT_EQ(a.size(), 6u);
    ExpectGeometry(a[2], "", {-1, -1, 11, -1});
    ExpectGeometry(a[3], "", {11, -1, 11, 11});
    ExpectGeometry(a[4], "", {11, 11, -1, 11});
    ExpectGeometry(a[5], "", {-1, 11, -1, -1});
}

// The rows of a run are offset on more than one thread: the answer must be the one a single
// thread writes, rows and their attributes in order, for open and closed chains in both modes.
TEST(OffsetProc, RowsOnSeveralThreadsAnswerAsOneThreadDoes) {
    auto staircase = [](TJGdata& jg) { // open: lines and quarter arcs, far from the origin
        for (int k = 0; k < 300; ++k) {
            const double x = 123456 + 15.0 * k, y = 5.0 * k;
            AddLine(jg, x, y, x + 10, y);
            AddArc(jg, x + 10, y + 5, 5, 270, 360);
        }
        SetPickAndSide(jg, 123456, 0, 123461, -5);
    };
    auto roundedRectangle = [](TJGdata& jg) { // closed, with a line turned inside out inside
        AddLine(jg, 2, 0, 18, 0);
        AddArc(jg, 18, 2, 2, 270, 360);
        AddLine(jg, 20, 2, 20, 8);
        AddArc(jg, 18, 8, 2, 0, 90);
        AddLine(jg, 18, 10, 2, 10);
        AddArc(jg, 2, 8, 2, 90, 180);
        AddLine(jg, 0, 8, 0, 2);
        AddArc(jg, 2, 2, 2, 180, 270);
        SetPickAndSide(jg, 2, 0, 10, 5);
    };
    TLineTable tab;
    for (int r = 1; r <= kRowCount; ++r) tab.pa[r] = Row(0.5 * r, r % 3, r % 4, r % 2);
    for (const auto& drawing : {+staircase, +roundedRectangle}) {
        for (const int mode : {1, 2}) {
            std::vector<std::vector<std::string>> answers;
            for (const std::optional<int> threads : {std::optional<int>(1), std::optional<int>()}) {
                LimitThreadsForTest(threads);
                TJGdata jg;
                drawing(jg);
                jg.WidF = true;
                jg.S_Init();
                OffsetProc(jg, tab, mode);
                answers.push_back(Answer(jg));
            }
            LimitThreadsForTest(std::nullopt);
            EXPECT_GT(answers[0].size(), mode == 1 ? 30u : 3u);
            EXPECT_EQ(answers[1], answers[0]) << "mode " << mode;
        }
    }
}

} // namespace
} // namespace kelvo
