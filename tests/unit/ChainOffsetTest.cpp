// The chain offset: raw offsets, the joints of every element kind, corner arcs, dropped arcs,
// and the properties that hold for any chain of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"
#include "offset/OutputPasses.h"

namespace kelvo {
namespace {

using testing::AddArc;
using testing::AddLine;
using testing::BuildOutputList;
using testing::SetPickAndSide;

constexpr double kTol = 1e-9;

std::vector<TDataField> OffsetPicked(const TJGdata& jg, double d) {
    const TSelection sel = BuildSelection(jg);
    EXPECT_EQ(sel.outcome, SelectionOutcome::Chain);
    return OffsetChain(sel.chain, d);
}

void ExpectLine(const TDataField& f, double x1, double y1, double x2, double y2,
                double tol = kTol) {
    EXPECT_EQ(f.t, PieceKind::Line);
    EXPECT_NEAR(f.x1, x1, tol);
    EXPECT_NEAR(f.y1, y1, tol);
    EXPECT_NEAR(f.x2, x2, tol);
    EXPECT_NEAR(f.y2, y2, tol);
}

// ---- Line joints

struct TwoLinesCase {
    double d;
    double x1, y1, xm, ym, x2, y2; // first start, joint, second end
};

class TwoLines : public ::testing::TestWithParam<TwoLinesCase> {};

TEST_P(TwoLines, OpenChainMeetsAtTheCrossingAndKeepsItsFreeEnds) {
    const TwoLinesCase c = GetParam();
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 10);
    SetPickAndSide(jg, 0, 0, 5, 5);
    const auto list = OffsetPicked(jg, c.d);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], c.x1, c.y1, c.xm, c.ym);
    ExpectLine(list[1], c.xm, c.ym, c.x2, c.y2);
}

INSTANTIATE_TEST_SUITE_P(Distances, TwoLines,
                         ::testing::Values(TwoLinesCase{1, 0, 1, 9, 1, 9, 10},
                                           TwoLinesCase{-1, 0, -1, 11, -1, 11, 10}));

TEST(LineJoints, ClosedSquareStartsAtTheCrossingWithTheLastOffset) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 10);
    AddLine(jg, 10, 10, 0, 10);
    AddLine(jg, 0, 10, 0, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 4u);
    ExpectLine(list[0], 1, 1, 9, 1);
    ExpectLine(list[1], 9, 1, 9, 9);
    ExpectLine(list[2], 9, 9, 1, 9);
    ExpectLine(list[3], 1, 9, 1, 1);
}

TEST(LineJoints, CollinearLinesKeepTheirCoincidingRawEnds) {
    TJGdata jg;
    AddLine(jg, 0, 0, 5, 0);
    AddLine(jg, 5, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    const auto list = OffsetPicked(jg, 2);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], 0, 2, 5, 2);
    ExpectLine(list[1], 5, 2, 10, 2);
}

TEST(LineJoints, UnconnectedElementsAreJoinedWhereTheirOffsetsCross) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 20, 5, 20, 15); // not touching the first
    SetPickAndSide(jg, 0, 0, 5, 5);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], 0, 1, 19, 1);
    ExpectLine(list[1], 19, 1, 19, 15);
}

// ---- Joints with arcs

TEST(ArcJoints, LineIntoATangentArcMeetsOnTheOffsetCurve) {
    TJGdata jg;
    AddLine(jg, -10, 0, 0, 0);
    AddArc(jg, 0, 5, 5, 270, 360); // from (0, 0) counter-clockwise to (5, 5)
    SetPickAndSide(jg, -10, 0, 0, 1);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], -10, 1, 0, 1, 1e-6);
    const TDataField& a = list[1];
    EXPECT_EQ(a.t, PieceKind::Arc);
    EXPECT_EQ(a.x1, list[0].x2);
    EXPECT_EQ(a.y1, list[0].y2);
    EXPECT_DOUBLE_EQ(a.cr, 4);
    EXPECT_NEAR(std::hypot(a.x1 - a.cx, a.y1 - a.cy), 4, 1e-9);
    EXPECT_NEAR(a.sa, 270, 1e-5);
}

// Line (-10, 0)-(0, 0), then the arc about (5, 0) of radius 5 from (0, 0) down to (5, -5).
void AddLineIntoCornerArc(TJGdata& jg) {
    AddLine(jg, -10, 0, 0, 0);
    AddArc(jg, 5, 0, 5, 180, 270);
    SetPickAndSide(jg, -10, 0, -5, 5);
}

TEST(ArcJoints, OffsetsThatMissEachOtherAreBridgedByACornerArc) {
    TJGdata jg;
    AddLineIntoCornerArc(jg);
    const auto list = OffsetPicked(jg, 3);
    ASSERT_EQ(list.size(), 3u);
    ExpectLine(list[0], -10, 3, 0, 3);
    const TDataField& corner = list[1];
    EXPECT_EQ(corner.t, PieceKind::Arc);
    EXPECT_EQ(corner.cx, 0);
    EXPECT_EQ(corner.cy, 0);
    EXPECT_EQ(corner.cr, 3);
    EXPECT_NEAR(corner.sa, 0, kTol);
    EXPECT_NEAR(corner.ea, 90, kTol);
    EXPECT_EQ(corner.ch, 1);
    EXPECT_EQ(corner.ka, 0);
    EXPECT_NEAR(corner.x1, 0, kTol);
    EXPECT_NEAR(corner.y1, 3, kTol);
    EXPECT_NEAR(corner.x2, 3, 1e-7);
    EXPECT_NEAR(corner.y2, 0, 1e-7);
    const TDataField& arc = list[2];
    EXPECT_EQ(arc.t, PieceKind::Arc);
    EXPECT_DOUBLE_EQ(arc.cr, 2);
    EXPECT_EQ(arc.x1, corner.x2); // starts where the corner arc ends
    EXPECT_EQ(arc.y1, corner.y2);
    EXPECT_NEAR(arc.sa, 180, 1e-5);
}

TEST(ArcJoints, ExtendedLineOffsetThatMeetsTheArcOffsetNeedsNoCornerArc) {
    TJGdata jg;
    AddLineIntoCornerArc(jg);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 2u);
    // y = 1 meets the circle of radius 4 about (5, 0) at x = 5 - sqrt(15).
    ExpectLine(list[0], -10, 1, 5 - std::sqrt(15.0), 1);
    EXPECT_DOUBLE_EQ(list[1].cr, 4);
    EXPECT_EQ(list[1].x1, list[0].x2);
}

TEST(ArcJoints, CornerArcAtTheEndOfAnArcRunningAgainstItsDirection) {
    // The corner example turned by 90 degrees and run backwards: the arc about (0, 5) runs
    // clockwise from (5, 5) to its start point (0, 0), then the line goes down. At (0, 0)
    // the chain heads west, so the corner arc on its right runs from north to west.
    TJGdata jg;
    AddArc(jg, 0, 5, 5, 270, 360);
    AddLine(jg, 0, 0, 0, -10);
    SetPickAndSide(jg, 5, 5, 0, 0);
    const auto list = OffsetPicked(jg, -3);
    ASSERT_EQ(list.size(), 3u);
    const TDataField& corner = list[1];
    EXPECT_EQ(corner.cr, 3);
    EXPECT_NEAR(corner.sa, 90, 1e-6);
    EXPECT_NEAR(corner.ea, 180, 1e-6);
    EXPECT_NEAR(corner.x1, 0, 1e-7);
    EXPECT_NEAR(corner.y1, 3, 1e-7);
    ExpectLine(list[2], -3, 0, -3, -10, 1e-7);
}

TEST(ArcJoints, ArcRunningAgainstItsDirectionIsStoredCounterClockwise) {
    // Two arcs in an S: the second is run from its end point (0, 10) to its start (-10, 20).
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 90);
    AddArc(jg, 0, 20, 10, 180, 270);
    SetPickAndSide(jg, 10, 0, 0, 0);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0].cr, 9);
    const TDataField& second = list[1];
    EXPECT_DOUBLE_EQ(second.cr, 11);
    // Its first point in chain direction is where the two offsets touch.
    EXPECT_NEAR(second.x1, 0, 1e-6);
    EXPECT_NEAR(second.y1, 9, 1e-6);
    EXPECT_EQ(second.x1, list[0].x2);
    // The stored angles are exchanged: from the free end (about 182 degrees) to 270.
    EXPECT_NEAR(second.sa, 180 + std::atan2(0.38268343, 10.92387953) * 180 / M_PI, 1e-6);
    EXPECT_NEAR(second.ea, 270, 1e-5);
}

TEST(ArcJoints, ParallelStraightPiecesUseTheApproximateEndAsReference) {
    // The line runs along the arc's first half-chord, so the line offset and that half-chord
    // offset are one line. The crossing with the offset circle taken is the one near the
    // joint, not the one near the origin.
    const double pi = 3.14159265358979323846;
    const double a = 112.5 * pi / 180;
    TJGdata jg;
    AddLine(jg, -90 - 10 * std::cos(a), -100 - 10 * std::sin(a), -90, -100);
    AddArc(jg, -100, -100, 10, 0, 90);
    SetPickAndSide(jg, -90 - 10 * std::cos(a), -100 - 10 * std::sin(a), -100, -100);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0].x2, -91.0021, 1e-4);
    EXPECT_NEAR(list[0].y2, -100.1938, 1e-4);
    EXPECT_EQ(list[1].x1, list[0].x2);
}

TEST(ArcJoints, ArcOffsetBeyondItsCentreIsDroppedAndItsNeighboursKept) {
    // A dip of radius 1 between two lines, offset upwards by 3: the arc vanishes.
    TJGdata jg;
    AddLine(jg, -10, 0, 0, 0);
    AddArc(jg, 1, 0, 1, 180, 360);
    AddLine(jg, 2, 0, 12, 0);
    SetPickAndSide(jg, -10, 0, 0, 5);
    const auto list = OffsetPicked(jg, 3);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], -10, 3, 0, 3);
    ExpectLine(list[1], 2, 3, 12, 3);
}

// An arc offset exactly to its centre is dropped; its end, at the centre, still lies on the
// corner circle of the next vertex, so the corner arc to the next offset is kept.
TEST(ArcJoints, CornerArcIsKeptAfterADroppedArc) {
    // A quarter turn of radius 2 from (0, 0) up to (2, 2), then a line to the east; offset by
    // 2 to the left the arc shrinks to its centre (0, 2).
    TJGdata jg;
    AddLine(jg, -10, 0, 0, 0);
    AddArc(jg, 0, 2, 2, 270, 360);
    AddLine(jg, 2, 2, 10, 2);
    SetPickAndSide(jg, -10, 0, -5, 1);
    const auto list = OffsetPicked(jg, 2);
    ASSERT_EQ(list.size(), 3u);
    ExpectLine(list[0], -10, 2, 0, 2);
    const TDataField& corner = list[1];
    EXPECT_EQ(corner.t, PieceKind::Arc);
    EXPECT_NEAR(corner.cx, 2, 1e-12); // the vertex, the arc's end
    EXPECT_NEAR(corner.cy, 2, 1e-12);
    EXPECT_EQ(corner.cr, 2);
    EXPECT_NEAR(corner.sa, 90, 1e-6);
    EXPECT_NEAR(corner.ea, 180, 1e-6);
    ExpectLine(list[2], 2, 4, 10, 4, 1e-7);
}

// A line, a left quarter turn of radius 14.09 and a right turn of radius 57.94, offset by 20
// to the left: the small arc's offset collapses; the big one starts on its own offset circle
// (radius 77.94), from whichever end the chain is picked.
TEST(ArcJoints, ArcAfterACollapsedNeighbourStartsOnItsOffsetCurve) {
    const double r1 = 14.09, r2 = 57.94;
    auto drawing = [&](TJGdata& jg) {
        AddLine(jg, -50, 0, 0, 0);
        AddArc(jg, 0, r1, r1, 270, 360);
        AddArc(jg, r1 + r2, r1, r2, 120, 180);
    };
    const double kPiFull = 3.14159265358979323846;
    const Point far{r1 + r2 + r2 * std::cos(120 * kPiFull / 180),
                    r1 + r2 * std::sin(120 * kPiFull / 180)};
    auto bigArc = [&](const std::vector<TDataField>& list) {
        for (const TDataField& f : list) {
            if (f.t == PieceKind::Arc && std::abs(f.cr - (r2 + 20)) < 1e-9) return f;
        }
        ADD_FAILURE() << "no offset of the big arc";
        return TDataField{};
    };
    TJGdata fromLine, fromArc;
    drawing(fromLine);
    drawing(fromArc);
    SetPickAndSide(fromLine, -50, 0, -25, 1);
    SetPickAndSide(fromArc, far.x, far.y, -25, 1);
    const TDataField a = bigArc(OffsetPicked(fromLine, 20));
    const TDataField b = bigArc(OffsetPicked(fromArc, -20));
    // Its start beside the collapsed arc lies on the offset circle at the vertex's angle.
    EXPECT_NEAR(a.ea, 180, 1e-9);
    EXPECT_NEAR(std::hypot(a.x1 - (r1 + r2), a.y1 - r1), r2 + 20, 1e-9);
    EXPECT_NEAR(a.sa, b.sa, 1e-9);
    EXPECT_NEAR(a.ea, b.ea, 1e-9);
}

TEST(ArcJoints, SingleArcKeepsTheApproximateEndsOfTheArcOffset) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 90);
    SetPickAndSide(jg, 10, 0, 1, 1);
    const auto list = OffsetPicked(jg, 1);
    ASSERT_EQ(list.size(), 1u);
    const TDataField& a = list[0];
    EXPECT_EQ(a.t, PieceKind::Arc);
    EXPECT_NEAR(a.x1, 9.07612, 1e-5);
    EXPECT_NEAR(a.y1, -0.38268, 1e-5);
    EXPECT_NEAR(a.x2, -0.38268, 1e-5);
    EXPECT_NEAR(a.y2, 9.07612, 1e-5);
    EXPECT_DOUBLE_EQ(a.cr, 9);
    EXPECT_EQ(a.ch, 1);
    // Eccentric angles of the approximate ends on the offset circle.
    EXPECT_NEAR(a.sa, 360 - std::atan2(0.38268343, 9.07612047) * 180 / M_PI, 1e-6);
    EXPECT_NEAR(a.ea, 90 + std::atan2(0.38268343, 9.07612047) * 180 / M_PI, 1e-6);
}

TEST(ArcJoints, ClosedChainOfLineAndArcJoinsAtItsStart) {
    // A half disc: the diameter from (-10, 0) to (10, 0), then the upper half circle back.
    TJGdata jg;
    AddLine(jg, -10, 0, 10, 0);
    AddArc(jg, 0, 0, 10, 0, 180);
    SetPickAndSide(jg, -10, 0, 0, 1);
    const auto list = OffsetPicked(jg, 2);
    ASSERT_EQ(list.size(), 2u);
    // y = 2 meets the circle of radius 8 at x = +-sqrt(60).
    const double x = std::sqrt(60.0);
    ExpectLine(list[0], -x, 2, x, 2, 1e-7);
    EXPECT_DOUBLE_EQ(list[1].cr, 8);
    EXPECT_EQ(list[1].x1, list[0].x2);
    EXPECT_NEAR(list[1].x2, -x, 1e-7);
    EXPECT_NEAR(list[1].y2, 2, 1e-7);
}

TEST(ArcJoints, EllipticArcOffsetPastItsMinorSemiAxisIsDroppedAndBridged) {
    // East along y = 5, clockwise over the 10 x 5 ellipse's quarter to (10, 0), then south;
    // offset by 6 to the right, into the ellipse, whose minor semi-axis is 5.
    TJGdata jg;
    AddLine(jg, -10, 5, 0, 5);
    AddArc(jg, 0, 0, 10, 0, 90, 0.5);
    AddLine(jg, 10, 0, 10, -10);
    SetPickAndSide(jg, -10, 5, 0, 0);
    const auto list = OffsetPicked(jg, -6);
    ASSERT_EQ(list.size(), 2u);
    ExpectLine(list[0], -10, -1, 0, -1);
    ExpectLine(list[1], 4, 0, 4, -10);
    // The two lines are bridged by a gap line; no arc, and no flatness of 0 or below.
    const auto out = BuildOutputList(list);
    ASSERT_EQ(out.size(), 3u);
    for (const TDataField& f : out) EXPECT_EQ(f.t, PieceKind::Line);
}

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// An elliptic arc offset beyond its centre, so that its offset bulges the other way, while
// both semi-axes stay positive (6 x 7.2 offset inwards by 4): the arc shrinks to its centre and
// its neighbours are joined around it. Joined to the curve 1e-10 wide and 1.2 long that the
// collapse left before, the second line's offset ran out to about 600 from the chain.
TEST(ArcJoints, EllipticArcCollapsedByItsBulgeIsBridgedAroundItsCentre) {
    const EllipseDeg ellipse{{0, 0}, 6, 1.2, 0};
    const Point s = EllipsePoint(ellipse, 340 * M_PI / 180);
    const Point e = EllipsePoint(ellipse, 300 * M_PI / 180);
    const Point p0{-1.3873, -1.9967}, p3{3.1173, -16.5728};
    TJGdata jg;
    AddLine(jg, p0.x, p0.y, s.x, s.y);
    AddArc(jg, 0, 0, 6, 340, 300, 1.2);
    AddLine(jg, e.x, e.y, p3.x, p3.y);
    SetPickAndSide(jg, p0.x, p0.y, 0, 0);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(sel.outcome, SelectionOutcome::Chain);
    const double d = sel.side ? 4 : -4;
    // Every drawn point lies within the distance plus the arc's larger semi-axis of the chain.
    const auto nearChain = [&](Point p) {
        double m = std::min(SegmentDistance(p, p0, s), SegmentDistance(p, e, p3));
        for (int k = 0; k <= 720; ++k) {
            const Point q = EllipsePoint(ellipse, (340 + 320.0 * k / 720) * M_PI / 180);
            m = std::min(m, Distance(p.x, p.y, q.x, q.y));
        }
        return m <= 4 + 7.2;
    };
    for (const TDataField& f : BuildOutputList(OffsetChain(sel.chain, d))) {
        if (f.t == PieceKind::Line) {
            EXPECT_TRUE(nearChain({f.x1, f.y1})) << f.x1 << " " << f.y1;
            EXPECT_TRUE(nearChain({f.x2, f.y2})) << f.x2 << " " << f.y2;
        } else if (f.t == PieceKind::Arc) {
            for (int k = 0; k <= 64; ++k) {
                const double sweep = std::fmod(f.ea - f.sa + 720, 360);
                const Point q = EllipsePoint(EllipseDeg{{f.cx, f.cy}, f.cr, f.ch, f.ka},
                                             (f.sa + sweep * k / 64) * M_PI / 180);
                EXPECT_TRUE(nearChain(q)) << q.x << " " << q.y;
            }
        }
    }
}

// A tilted elliptic arc into a line, offset so that the two offsets miss each other: the
// corner arc between them is the shorter one. The turn test, which takes the direction at the
// arc's end as its eccentric angle plus or minus 90 degrees, chose the 210-degree arc here.
TEST(ArcJoints, CornerArcAfterATiltedEllipseIsTheShorterArc) {
    TJGdata jg;
    AddArc(jg, 6.4434309709800504, 5.78994274083764, 7.2019427436074102, 13.330609176889901,
           130.068150127396, 0.68534239200124203, -150.474213313006);
    AddLine(jg, 3.91863039618719, -5.6379125710148896, 0.90647136948726104, 1.3460953027664);
    SetPickAndSide(jg, 12.3387591980977, 4.78784911926234, 0, 0);
    const auto list = OffsetPicked(jg, -0.5);
    ASSERT_EQ(list.size(), 3u);
    const TDataField& corner = list[1];
    EXPECT_EQ(corner.cr, 0.5);
    double sweep = corner.ea - corner.sa;
    if (sweep < 0) sweep += 360;
    EXPECT_NEAR(sweep, 149.45, 0.01);
}

// ---- Properties of chains of lines

std::vector<std::vector<double>> Zigzag() {
    return {{0, 0, 10, 0}, {10, 0, 13, 7}, {13, 7, 25, 4}, {25, 4, 27, 20}, {27, 20, 5, 18}};
}

TEST(LineChainProperties, ReversingTheChainAndNegatingTheDistanceReversesTheLines) {
    for (double d : {1.5, -2.0}) {
        SCOPED_TRACE(d);
        TJGdata jg;
        for (const auto& l : Zigzag()) AddLine(jg, l[0], l[1], l[2], l[3]);
        SetPickAndSide(jg, 0, 0, 0, 1);
        const auto forward = OffsetPicked(jg, d);
        SetPickAndSide(jg, 5, 18, 0, 1);
        const auto backward = OffsetPicked(jg, -d);
        ASSERT_EQ(forward.size(), backward.size());
        const std::size_t n = forward.size();
        for (std::size_t k = 0; k < n; ++k) {
            const TDataField& b = backward[n - 1 - k];
            ExpectLine(forward[k], b.x2, b.y2, b.x1, b.y1);
        }
    }
}

TEST(LineChainProperties, EveryOffsetLineLiesAtTheDistanceFromItsSource) {
    TJGdata jg;
    for (const auto& l : Zigzag()) AddLine(jg, l[0], l[1], l[2], l[3]);
    SetPickAndSide(jg, 0, 0, 0, 1);
    const double d = 1.75;
    const auto list = OffsetPicked(jg, d);
    const auto source = Zigzag();
    ASSERT_EQ(list.size(), source.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& s = source[k];
        EXPECT_NEAR(PointLineDistance(s[0], s[1], s[2], s[3], list[k].x1, list[k].y1), d, 1e-9);
        EXPECT_NEAR(PointLineDistance(s[0], s[1], s[2], s[3], list[k].x2, list[k].y2), d, 1e-9);
    }
}

TEST(ChainProperties, MovingTheDrawingMovesTheOffsetByTheSameAmount) {
    const double dx = 123456.5, dy = -654321.25;
    auto build = [](TJGdata& jg, double ox, double oy) {
        for (const auto& l : Zigzag()) AddLine(jg, l[0] + ox, l[1] + oy, l[2] + ox, l[3] + oy);
        AddArc(jg, 5 + ox, 10 + oy, 8, 90, 180); // on from (5, 18) to (-3, 10)
        SetPickAndSide(jg, ox, oy, ox, 1 + oy);
    };
    TJGdata near, far;
    build(near, 0, 0);
    build(far, dx, dy);
    const auto a = OffsetPicked(near, 1.25);
    const auto b = OffsetPicked(far, 1.25);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a[k].t, b[k].t);
        EXPECT_NEAR(b[k].x1 - dx, a[k].x1, 1e-6);
        EXPECT_NEAR(b[k].y1 - dy, a[k].y1, 1e-6);
        EXPECT_NEAR(b[k].x2 - dx, a[k].x2, 1e-6);
        EXPECT_NEAR(b[k].y2 - dy, a[k].y2, 1e-6);
        if (a[k].t == PieceKind::Arc) {
            EXPECT_NEAR(b[k].cx - dx, a[k].cx, 1e-6);
            EXPECT_NEAR(b[k].cr, a[k].cr, 1e-6);
            EXPECT_NEAR(b[k].sa, a[k].sa, 1e-6);
            EXPECT_NEAR(b[k].ea, a[k].ea, 1e-6);
        }
    }
}

} // namespace
} // namespace kelvo
