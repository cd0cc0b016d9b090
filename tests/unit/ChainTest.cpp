// Selection records and chain building: the pick, the chain order, closed curves and the
// side flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"
#include "offset/OutputPasses.h"
#include "offset/Positions.h"

namespace kelvo {
namespace {

using testing::AddArc;
using testing::AddCircle;
using testing::AddLine;
using testing::SetPickAndSide;

struct End {
    double x, y;
    int t1, t2, n;
};

// The chain's elements as their ends in chain order: kind (0 line, 1 arc), which end of the
// source entity (0 its start, 1 its end) and the source's index.
std::vector<End> EndsOf(const TSelection& sel) {
    std::vector<End> ends;
    for (const ChainElement& e : sel.chain) {
        const int kind = e.IsArc() ? 1 : 0;
        const int from = e.travel == Travel::AgainstSource ? 1 : 0;
        ends.push_back(End{e.first.x, e.first.y, kind, from, e.source});
        ends.push_back(End{e.last.x, e.last.y, kind, 1 - from, e.source});
    }
    return ends;
}

void ExpectChain(const TSelection& sel, const std::vector<End>& ends) {
    ASSERT_EQ(sel.outcome, SelectionOutcome::Chain);
    const std::vector<End> got = EndsOf(sel);
    ASSERT_EQ(got.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, ends[i].x, 1e-12);
        EXPECT_NEAR(got[i].y, ends[i].y, 1e-12);
        EXPECT_EQ(got[i].t1, ends[i].t1);
        EXPECT_EQ(got[i].t2, ends[i].t2);
        EXPECT_EQ(got[i].n, ends[i].n);
    }
}

// Lines A (0,0)-(10,0), B (10,0)-(10,10), C (0,10)-(10,10), in this order.
void AddThreeLines(TJGdata& jg) {
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 10);
    AddLine(jg, 0, 10, 10, 10);
}

TEST(ChainBuilding, SingleLinePickedNearItsEndIsReversed) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 9, 1, 5, 5);
    ExpectChain(BuildSelection(jg), {{10, 0, 0, 1, 0}, {0, 0, 0, 0, 0}});
}

TEST(ChainBuilding, PickedEndComesFirstAndTheOthersAreFoundThroughTheirEnds) {
    TJGdata jg;
    AddThreeLines(jg);
    SetPickAndSide(jg, 0, 10, 5, 5);
    // C is brought to the front unchanged, then B and A are found through their second ends.
    ExpectChain(BuildSelection(jg), {{0, 10, 0, 0, 2},
                                     {10, 10, 0, 1, 2},
                                     {10, 10, 0, 1, 1},
                                     {10, 0, 0, 0, 1},
                                     {10, 0, 0, 1, 0},
                                     {0, 0, 0, 0, 0}});
}

TEST(ChainBuilding, PickNearTheFirstLineKeepsListOrder) {
    TJGdata jg;
    AddThreeLines(jg);
    SetPickAndSide(jg, 1, 0, 5, 5);
    ExpectChain(BuildSelection(jg), {{0, 0, 0, 0, 0},
                                     {10, 0, 0, 1, 0},
                                     {10, 0, 0, 0, 1},
                                     {10, 10, 0, 1, 1},
                                     {10, 10, 0, 1, 2},
                                     {0, 10, 0, 0, 2}});
}

// The branch left over has one free end, (20, 0), nearer to the chain's first point than to
// its last: it is bridged in front of the chain, running to that free end.
TEST(ChainBuilding, AtABranchTheEarlierLineIsLinkedAndTheOtherBridgedAtTheNearerEnd) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 0, 10, 10); // branch 1, earlier in the list
    AddLine(jg, 10, 0, 20, 0);  // branch 2
    AddLine(jg, 10, 10, 0, 10); // continues branch 1
    SetPickAndSide(jg, 0, 0, 5, 5);
    const TSelection sel = BuildSelection(jg);
    ExpectChain(sel, {{10, 0, 0, 0, 2},
                      {20, 0, 0, 1, 2},
                      {0, 0, 0, 0, 0},
                      {10, 0, 0, 1, 0},
                      {10, 0, 0, 0, 1},
                      {10, 10, 0, 1, 1},
                      {10, 10, 0, 0, 3},
                      {0, 10, 0, 1, 3}});
    EXPECT_EQ(sel.sideElement, 1); // the picked line
}

// A U of 1,500 by 2,000 drawn leg, bottom, leg, clicked anywhere but at a free end: the chain
// is the whole U. Clicked on its bottom, the pick takes the inner corner (0, 0) and the left leg
// there; the bottom and the right leg are linked backward from that corner and put in front,
// and the left leg keeps its direction away from the corner. The side is judged on the element
// clicked: the inside lies right of the chain.
TEST(ChainBuilding, PickOnAnInteriorElementTakesTheWholeRun) {
    const struct {
        const char* name;
        double px, py;
        int sideElement;
    } picks[] = {
        {"bottom", 750, 0, 1},
        {"left leg near its inner end", 0, 300, 2},
        {"right leg near its inner end", 1500, 300, 0},
    };
    for (const auto& c : picks) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        AddLine(jg, 0, 2000, 0, 0);
        AddLine(jg, 0, 0, 1500, 0);
        AddLine(jg, 1500, 0, 1500, 2000);
        SetPickAndSide(jg, c.px, c.py, 750, 500);
        const TSelection sel = BuildSelection(jg);
        ExpectChain(sel, {{1500, 2000, 0, 1, 2},
                          {1500, 0, 0, 0, 2},
                          {1500, 0, 0, 1, 1},
                          {0, 0, 0, 0, 1},
                          {0, 0, 0, 1, 0},
                          {0, 2000, 0, 0, 0}});
        EXPECT_EQ(sel.sideElement, c.sideElement);
        EXPECT_FALSE(sel.side);
    }
}

// Picked at a free end, or on a closed outline, the chain is linked forward from the picked end.
TEST(ChainBuilding, PickAtAFreeEndOrOnAClosedOutlineLinksForwardOnly) {
    TJGdata u;
    AddLine(u, 0, 2000, 0, 0);
    AddLine(u, 0, 0, 1500, 0);
    AddLine(u, 1500, 0, 1500, 2000);
    SetPickAndSide(u, 0, 1900, 750, 500);
    TSelection sel = BuildSelection(u);
    ExpectChain(sel, {{0, 2000, 0, 0, 0},
                      {0, 0, 0, 1, 0},
                      {0, 0, 0, 0, 1},
                      {1500, 0, 0, 1, 1},
                      {1500, 0, 0, 0, 2},
                      {1500, 2000, 0, 1, 2}});
    EXPECT_EQ(sel.sideElement, 0);
    EXPECT_TRUE(sel.side);

    // A square clicked on the middle of a side: it starts at the nearer corner of that side.
    TJGdata square;
    AddLine(square, 0, 0, 10, 0);
    AddLine(square, 10, 0, 10, 10);
    AddLine(square, 10, 10, 0, 10);
    AddLine(square, 0, 10, 0, 0);
    SetPickAndSide(square, 10, 4, 5, 5);
    sel = BuildSelection(square);
    ExpectChain(sel, {{10, 0, 0, 1, 0},
                      {0, 0, 0, 0, 0},
                      {0, 0, 0, 1, 3},
                      {0, 10, 0, 0, 3},
                      {0, 10, 0, 1, 2},
                      {10, 10, 0, 0, 2},
                      {10, 10, 0, 1, 1},
                      {10, 0, 0, 0, 1}});
    // The side is judged on the side clicked, which the chain holds last.
    EXPECT_EQ(sel.sideElement, 3);
}

// The line apart is bridged from the chain's last point, to which its first point lies nearer
// than to the chain's first point.
TEST(ChainBuilding, UnconnectedElementStartsANewRun) {
    TJGdata jg;
    AddLine(jg, 50, 50, 60, 50); // unconnected, first in the list
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 20, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 5, 5);
    // The picked line comes first; the third follows reversed; the unconnected line is
    // bridged from (20, 0) to its nearer end (50, 50).
    ExpectChain(BuildSelection(jg), {{0, 0, 0, 0, 1},
                                     {10, 0, 0, 1, 1},
                                     {10, 0, 0, 1, 2},
                                     {20, 0, 0, 0, 2},
                                     {50, 50, 0, 0, 0},
                                     {60, 50, 0, 1, 0}});
}

TEST(ChainBuilding, SquarePickedNearAVertexStartsAndEndsThere) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10, 10, 10, 0);
    AddLine(jg, 0, 10, 10, 10);
    AddLine(jg, 0, 10, 0, 0);
    SetPickAndSide(jg, 10.5, 10.2, 5, 5);
    const TSelection sel = BuildSelection(jg);
    ExpectChain(sel, {{10, 10, 0, 0, 1},
                      {10, 0, 0, 1, 1},
                      {10, 0, 0, 1, 0},
                      {0, 0, 0, 0, 0},
                      {0, 0, 0, 1, 3},
                      {0, 10, 0, 0, 3},
                      {0, 10, 0, 0, 2},
                      {10, 10, 0, 1, 2}});
    EXPECT_TRUE(IsClosedChain(sel.chain));
}

TEST(ChainBuilding, EqualEndDistancesKeepTheEarlierEntry) {
    TJGdata jg;
    AddLine(jg, -1, 0, -10, 0);
    AddLine(jg, 1, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, 0, 5);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(sel.outcome, SelectionOutcome::Chain);
    // The picked line runs from the picked end; the other is bridged in front of it.
    const ChainElement& picked = sel.chain[static_cast<std::size_t>(sel.sideElement)];
    EXPECT_EQ(picked.source, 0);
    EXPECT_EQ(picked.first.x, -1);
}

TEST(ChainBuilding, ArcEndsFollowTheLinesAndUseTheArcAngles) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 90);
    AddLine(jg, 10, -10, 10, 0);
    SetPickAndSide(jg, 10, -10, 20, 0);
    // The line, then the arc from its start point (10, 0) to its end point (0, 10).
    const TSelection sel = BuildSelection(jg);
    ExpectChain(sel, {{10, -10, 0, 0, 0}, {10, 0, 0, 1, 0}, {10, 0, 1, 0, 0}, {0, 10, 1, 1, 0}});
    EXPECT_FALSE(IsClosedChain(sel.chain));
}

TEST(ChainBuilding, ElementsAreLinkedWithinTheSamePointTolerance) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    AddLine(jg, 10 + 5e-11, 0, 10, 10); // within 1e-10: linked
    AddLine(jg, 10, 10 + 3e-10, 0, 10); // beyond: a new run, unchanged
    SetPickAndSide(jg, 0, 0, 5, 5);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(EndsOf(sel).size(), 6u);
    EXPECT_EQ(EndsOf(sel)[2].n, 1);
    EXPECT_EQ(EndsOf(sel)[2].t2, 0);
    EXPECT_EQ(EndsOf(sel)[4].n, 2);
    EXPECT_EQ(EndsOf(sel)[4].t2, 0);
}

// Far from the origin an arc's end, recomputed from its written centre, radius and angles,
// misses its neighbour's written end (15 digits) by more than 1e-10; the same-point tolerance
// grows with the coordinates, 4e-14 of the larger one.
TEST(ChainBuilding, FarFromTheOriginAnArcIsLinkedToItsWrittenNeighbour) {
    const double cx = 123456.789, cy = -98765.4321, r = 10, ea = 52.7;
    const double t = ea * 3.14159265358979323846 / 180;
    char x[40], y[40];
    std::snprintf(x, sizeof x, "%.15g", cx + r * std::cos(t));
    std::snprintf(y, sizeof y, "%.15g", cy + r * std::sin(t));
    TJGdata jg;
    AddLine(jg, std::strtod(x, nullptr), std::strtod(y, nullptr), cx + 20, cy + 20);
    AddArc(jg, cx, cy, r, 0, ea);
    SetPickAndSide(jg, cx + r, cy, cx, cy);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(EndsOf(sel).size(), 4u);
    // The arc comes first (picked at its start), the line follows from its written end.
    EXPECT_EQ(EndsOf(sel)[0].t1, 1);
    const double gap = std::max(std::fabs(EndsOf(sel)[1].x - EndsOf(sel)[2].x),
                                std::fabs(EndsOf(sel)[1].y - EndsOf(sel)[2].y));
    EXPECT_GT(gap, 1e-10); // the plain tolerance would break the chain here
    EXPECT_EQ(EndsOf(sel)[2].t1, 0);
    EXPECT_EQ(EndsOf(sel)[2].t2, 0);
}

struct SamePositionCase {
    double x, dx;
    bool same;
};

class SamePositionTolerance : public ::testing::TestWithParam<SamePositionCase> {};

TEST_P(SamePositionTolerance, GrowsWithTheLargerCoordinateFrom2500On) {
    const SamePositionCase c = GetParam();
    EXPECT_EQ(SamePosition(c.x, 1, c.x + c.dx, 1), c.same);
    EXPECT_EQ(SamePosition(1, -c.x, 1, -c.x - c.dx), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SamePositionTolerance,
    ::testing::Values(SamePositionCase{10, 0.9e-10, true}, SamePositionCase{10, 1.5e-10, false},
                      SamePositionCase{2000, 1.5e-10, false}, SamePositionCase{1e5, 3.9e-9, true},
                      SamePositionCase{1e5, 4.1e-9, false}, SamePositionCase{1e6, 3.9e-8, true},
                      SamePositionCase{1e6, 4.1e-8, false}));

// ---- Closed curves

struct FullSweepCase {
    double sa, ea;
    bool full;
};

class FullSweep : public ::testing::TestWithParam<FullSweepCase> {};

TEST_P(FullSweep, ArcIsAClosedCurveOnlyForANullOrFullSweep) {
    const FullSweepCase c = GetParam();
    TJGdata jg;
    AddArc(jg, 0, 0, 10, c.sa, c.ea, 0.5, 30);
    SetPickAndSide(jg, 10, 0, 20, 0);
    const TSelection sel = BuildSelection(jg);
    if (c.full) {
        ASSERT_EQ(sel.outcome, SelectionOutcome::ClosedCurve);
        EXPECT_EQ(sel.curve.ty, 1);
        EXPECT_EQ(sel.curve.ch, 0.5);
        EXPECT_EQ(sel.curve.ka, 30 * 3.14159265358979323846 / 180);
    } else {
        EXPECT_EQ(sel.outcome, SelectionOutcome::Chain);
        EXPECT_EQ(EndsOf(sel).size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, FullSweep,
                         ::testing::Values(FullSweepCase{30, 390, true},
                                           FullSweepCase{30, 30, true}, FullSweepCase{0, 360, true},
                                           FullSweepCase{30, 30 + 5e-11, true},
                                           FullSweepCase{30, 389.9, false},
                                           FullSweepCase{30, 30 + 1e-9, false},
                                           FullSweepCase{90, -180, false}));

TEST(ClosedCurvePick, CircleChosenOnlyWhenStrictlyNearer) {
    TJGdata jg;
    AddCircle(jg, 0, 0, 10);
    AddLine(jg, 12, 0, 20, 0);
    SetPickAndSide(jg, 11, 0, 0, 0); // 1 from the circle and 1 from the line's end
    EXPECT_EQ(BuildSelection(jg).outcome, SelectionOutcome::Chain);

    SetPickAndSide(jg, 10.9, 0, 0, 0);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(sel.outcome, SelectionOutcome::ClosedCurve);
    EXPECT_EQ(sel.curve.ty, 0);
    EXPECT_EQ(sel.curve.cr, 10);
    EXPECT_EQ(sel.curve.ch, 1);
    EXPECT_EQ(sel.curve.ka, 0);
    EXPECT_TRUE(EndsOf(sel).empty());
}

TEST(ClosedCurvePick, CirclesComeBeforeFullArcsAndTiesKeepTheEarlier) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 360);
    AddCircle(jg, 0, 0, 10);
    SetPickAndSide(jg, 0, 12, 0, 0);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(sel.outcome, SelectionOutcome::ClosedCurve);
    EXPECT_EQ(sel.curve.ty, 0);
}

TEST(ClosedCurvePick, EllipseDistanceUsesThePointAtTheDirectionsEccentricAngle) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 360, 0.5, 90); // the long axis is vertical
    AddCircle(jg, 0, 0, 7);
    // Seen from the centre the pick lies on the ellipse's own x axis: the ellipse point
    // (0, 10) is 0.5 away, the circle 2.5.
    SetPickAndSide(jg, 0, 9.5, 0, 0);
    const TSelection sel = BuildSelection(jg);
    ASSERT_EQ(sel.outcome, SelectionOutcome::ClosedCurve);
    EXPECT_EQ(sel.curve.ty, 1);
}

TEST(ClosedCurvePick, EmptySelectionGivesNothing) {
    TJGdata jg;
    SetPickAndSide(jg, 1, 1, 2, 2);
    EXPECT_EQ(BuildSelection(jg).outcome, SelectionOutcome::Nothing);
}

// ---- Side flag

struct SideCase {
    const char* name;
    double sx, sy;
    bool side;
};

class LineSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(LineSide, LeftOfTheFirstLineOrOnItIsTrue) {
    const SideCase c = GetParam();
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 0);
    SetPickAndSide(jg, 0, 0, c.sx, c.sy);
    EXPECT_EQ(BuildSelection(jg).side, c.side);
}

INSTANTIATE_TEST_SUITE_P(Points, LineSide,
                         ::testing::Values(SideCase{"left", 3, 5, true},
                                           SideCase{"right", 5, -5, false},
                                           SideCase{"on", 5, 0, true},
                                           SideCase{"onExtension", -3, 0, true},
                                           SideCase{"justRight", 20, -1e-9, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LineSideDiagonal, SideIsTakenAlongTheChainDirection) {
    TJGdata jg;
    AddLine(jg, 0, 0, 10, 10);
    SetPickAndSide(jg, 0, 0, 0, 5);
    EXPECT_TRUE(BuildSelection(jg).side);
    SetPickAndSide(jg, 10, 10, 0, 5); // picked at the other end: the chain runs back
    EXPECT_FALSE(BuildSelection(jg).side);
}

TEST(ArcSide, InsideIsLeftWhenRunningCounterClockwise) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 90);
    SetPickAndSide(jg, 10, 0, 3, 3); // from sa: counter-clockwise, inside
    EXPECT_TRUE(BuildSelection(jg).side);
    SetPickAndSide(jg, 10, 0, 30, 3);
    EXPECT_FALSE(BuildSelection(jg).side);
    SetPickAndSide(jg, 0, 10, 3, 3); // from ea: clockwise, inside is right
    EXPECT_FALSE(BuildSelection(jg).side);
    SetPickAndSide(jg, 0, 10, 30, 3);
    EXPECT_TRUE(BuildSelection(jg).side);
}

TEST(ArcSide, OnTheArcCountsAsOutside) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, 0, 90, 0.5);
    SetPickAndSide(jg, 0, 5, 0, 5); // picked at ea: the chain runs clockwise
    EXPECT_TRUE(BuildSelection(jg).side);
}

// The side rule on plain values: left of a line in chain direction (on it counts as left),
// outside an arc or closed curve (on it counts as outside; an arc run from sa towards ea has
// its inside on the left), with the distance of the offset through the point.
TEST(SideOfPoint, OneRuleForLinesArcsAndClosedCurves) {
    ChainElement line;
    line.first = {0, 0};
    line.last = {10, 0};
    ChainElement arc;
    arc.kind = ElementKind::Arc;
    arc.arc = ArcDeg{EllipseDeg{{0, 0}, 5, 1, 0}, 0, 90};
    arc.first = {5, 0};
    arc.last = {0, 5};
    ChainElement back = arc;
    back.travel = Travel::AgainstSource;
    std::swap(back.first, back.last);
    const TCircField circle{0, 0, 5, 1, 0, 0};
    const double nan = std::nan("");
    struct Case {
        const char* what;
        PointSide side;
        bool left;
        double distance;
    } cases[] = {
        {"above the line", SideOfPoint(line, {3, 2}), true, 2},
        {"below the line", SideOfPoint(line, {3, -2}), false, 2},
        {"on the line", SideOfPoint(line, {3, 0}), true, 0},
        {"outside the arc, with it", SideOfPoint(arc, {6, 6}), false, std::hypot(6, 6) - 5},
        {"inside the arc, with it", SideOfPoint(arc, {1, 1}), true, 5 - std::hypot(1, 1)},
        {"on the arc, with it", SideOfPoint(arc, {3, 4}), false, 0},
        {"outside the arc, against it", SideOfPoint(back, {6, 6}), true, std::hypot(6, 6) - 5},
        {"outside the circle", SideOfPoint(circle, {0, 7}), true, 2},
        {"inside the circle", SideOfPoint(circle, {0, 1}), false, 4},
        {"on the circle", SideOfPoint(circle, {0, 5}), true, 0},
        // A radius that cannot be measured is not inside: the same for curves and arcs.
        {"nowhere, circle", SideOfPoint(circle, {nan, 0}), true, nan},
        {"nowhere, arc", SideOfPoint(back, {nan, 0}), true, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.side.left, c.left);
        if (std::isnan(c.distance)) {
            EXPECT_TRUE(std::isnan(c.side.distance));
        } else {
            EXPECT_NEAR(c.side.distance, c.distance, 1e-12);
        }
    }
}

// ---- The selection as users make it: a closed outline ends the chain, breaks are bridged in
// the order the pieces lie

// Lines of a room 3,640 by 2,730, from its bottom left corner round counter-clockwise.
void AddRoom(TJGdata& jg, double x0 = 0, double y0 = 0) {
    AddLine(jg, x0, y0, x0 + 3640, y0);
    AddLine(jg, x0 + 3640, y0, x0 + 3640, y0 + 2730);
    AddLine(jg, x0 + 3640, y0 + 2730, x0, y0 + 2730);
    AddLine(jg, x0, y0 + 2730, x0, y0);
}

// Whatever else the box caught, listed before or after the room, the chain is the room alone:
// a line far away, the next room, a counter touching a wall in its middle, an arc crossing a
// wall, an open run touching nothing.
TEST(ChainBuilding, ClosedOutlineEndsTheChain) {
    const struct {
        const char* name;
        void (*add)(TJGdata&);
    } extras[] = {
        {"a line 4,000 away", [](TJGdata& jg) { AddLine(jg, 7640, -500, 7640, 3230); }},
        {"the next room", [](TJGdata& jg) { AddRoom(jg, 3760, 0); }},
        {"a counter",
         [](TJGdata& jg) {
             AddLine(jg, 2400, 0, 2400, 650);
             AddLine(jg, 2400, 650, 3640, 650);
         }},
        {"an arc across a wall", [](TJGdata& jg) { AddArc(jg, 3640, 1000, 300, 90, 270); }},
        {"an open run",
         [](TJGdata& jg) {
             AddLine(jg, 100, 100, 200, 300);
             AddLine(jg, 200, 300, 900, 300);
         }},
    };
    for (const auto& extra : extras) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(extra.name) + (before ? ", listed first" : ", listed last"));
            TJGdata jg;
            if (before) extra.add(jg);
            const int first = jg.EntLineN;
            AddRoom(jg);
            if (!before) extra.add(jg);
            SetPickAndSide(jg, 30, 20, 1820, 1365);
            const TSelection sel = BuildSelection(jg);
            ASSERT_EQ(sel.chain.size(), 4u);
            for (const ChainElement& el : sel.chain) {
                EXPECT_FALSE(el.IsArc());
                EXPECT_GE(el.source, first);
                EXPECT_LT(el.source, first + 4);
            }
            EXPECT_TRUE(IsClosedChain(sel.chain));
            EXPECT_EQ(sel.chain[static_cast<std::size_t>(sel.sideElement)].source, first);
        }
    }
}

// The pieces of a wall broken by openings, listed out of order and one written backwards, are
// bridged in the order they lie, from whichever end of the chain lies nearer: picked at the
// wall's end, or at a free end of a piece in the middle.
TEST(ChainBuilding, BreaksAreBridgedInTheOrderThePiecesLie) {
    const struct {
        double px;
        int sideElement;
    } picks[] = {{0, 0}, {1800, 1}, {5000, 2}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.px);
        TJGdata jg;
        AddLine(jg, 3900, 0, 5000, 0);
        AddLine(jg, 3000, 0, 1800, 0);
        AddLine(jg, 0, 0, 1000, 0);
        SetPickAndSide(jg, pick.px, 0, 2500, 300);
        const TSelection sel = BuildSelection(jg);
        ASSERT_EQ(sel.chain.size(), 3u);
        // Left to right or right to left, each piece after its neighbour.
        const bool rightward = sel.chain[0].first.x < sel.chain[2].first.x;
        const double xs[] = {0, 1000, 1800, 3000, 3900, 5000};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(sel.chain[k].first.x, xs[rightward ? 2 * k : 5 - 2 * k]) << k;
            EXPECT_EQ(sel.chain[k].last.x, xs[rightward ? 2 * k + 1 : 4 - 2 * k]) << k;
        }
        const ChainElement& clicked = sel.chain[static_cast<std::size_t>(sel.sideElement)];
        EXPECT_TRUE(clicked.first.x == pick.px || clicked.last.x == pick.px);
        EXPECT_EQ(sel.side, rightward);
    }
}

// Of two free ends equally near, the one listed first; a closed outline beside an open chain is
// never bridged into it; a chain whose rest has no free end stops where its run stops.
TEST(ChainBuilding, BridgingTakesTheEarlierOfEquallyNearEndsAndNoOtherOutline) {
    TJGdata tie;
    AddLine(tie, 0, 0, 10, 0);
    AddLine(tie, 10, 5, 20, 5);   // its first point 5 from (10, 0)
    AddLine(tie, 10, -5, 20, -5); // as near, listed later
    SetPickAndSide(tie, 0, 0, 5, 1);
    TSelection sel = BuildSelection(tie);
    ASSERT_EQ(sel.chain.size(), 3u);
    EXPECT_EQ(sel.chain[1].source, 1);

    TJGdata open;
    AddRoom(open, 100, 0);
    AddLine(open, 0, 0, 0, 1000);
    SetPickAndSide(open, 0, 1000, -5, 500);
    sel = BuildSelection(open);
    ASSERT_EQ(sel.chain.size(), 1u);
    EXPECT_EQ(sel.chain[0].source, 4);
}

// A rectangle 20 by 10 clicked near the middle of its bottom edge, the side point just below
// it: outside, whichever edge the selection lists first and whichever way the outline runs.
TEST(ChainBuilding, ClosedChainSideIsJudgedOnTheClickedElement) {
    const Segment edges[] = {
        {{0, 0}, {20, 0}}, {{20, 0}, {20, 10}}, {{20, 10}, {0, 10}}, {{0, 10}, {0, 0}}};
    for (int first = 0; first < 4; ++first) {
        for (const bool backwards : {false, true}) {
            for (const double px : {9.5, 10.5}) {
                SCOPED_TRACE(std::to_string(first) + (backwards ? " backwards " : " ") +
                             std::to_string(px));
                TJGdata jg;
                for (int k = 0; k < 4; ++k) {
                    const Segment& e = edges[(first + (backwards ? 4 - k : k)) % 4];
                    AddLine(jg, e.a.x, e.a.y, e.b.x, e.b.y);
                }
                SetPickAndSide(jg, px, 0.2, 10, -1);
                const TSelection sel = BuildSelection(jg);
                const ChainElement& clicked = sel.chain[static_cast<std::size_t>(sel.sideElement)];
                EXPECT_EQ(clicked.first.y, 0);
                EXPECT_EQ(clicked.last.y, 0);
                // Outside: left of the outline when it runs clockwise.
                const bool clockwise = clicked.first.x > clicked.last.x;
                EXPECT_EQ(sel.side, clockwise);
                EXPECT_NEAR(sel.sidePointDistance, 1, 1e-12);
            }
        }
    }
}

} // namespace
} // namespace kelvo
