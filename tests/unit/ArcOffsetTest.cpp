// The arc offset and the nearest-crossing choice.
#include <gtest/gtest.h>

#include <cmath>

#include "myfunc/MyFunc.h"
#include "myfunc/EngineAngles.h"
#include "offset/Offset.h"

namespace kelvo {
namespace {

using ArcOut = OffsetArcResult;

ArcOut Offset(double d, double cx, double cy, double cr, double he, double sa, double ea, double ka,
              double sx, double sy, double ex, double ey) {
    return OffsetArc(d, ArcDeg{{{cx, cy}, cr, he, ka}, sa, ea}, {sx, sy}, {ex, ey});
}

// Quarter circle of radius 10 about the origin, from (10, 0) to (0, 10).
ArcOut QuarterCircle(double d) { return Offset(d, 0, 0, 10, 1, 0, 90, 0, 10, 0, 0, 10); }
ArcOut QuarterCircleBackwards(double d) { return Offset(d, 0, 0, 10, 1, 0, 90, 0, 0, 10, 10, 0); }

constexpr double kFive = 1e-5; // the worked values are given to five decimals

TEST(OffsetArc, QuarterCircleInwards) {
    const ArcOut o = QuarterCircle(1);
    EXPECT_DOUBLE_EQ(o.curve.r, 9);
    EXPECT_DOUBLE_EQ(o.curve.f, 1);
    EXPECT_NEAR(o.S.x, 9.07612, kFive);
    EXPECT_NEAR(o.S.y, -0.38268, kFive);
    EXPECT_NEAR(o.E.x, -0.38268, kFive);
    EXPECT_NEAR(o.E.y, 9.07612, kFive);
    EXPECT_NEAR(o.M.x, 6.30570, kFive);
    EXPECT_NEAR(o.M.y, 6.30570, kFive);
    // Centre and tilt stay.
    EXPECT_EQ(o.curve.c.x, 0);
    EXPECT_EQ(o.curve.c.y, 0);
    EXPECT_EQ(o.curve.tiltDeg, 0);
}

TEST(OffsetArc, QuarterCircleOutwards) {
    const ArcOut o = QuarterCircle(-1);
    EXPECT_DOUBLE_EQ(o.curve.r, 11);
    EXPECT_DOUBLE_EQ(o.curve.f, 1);
    EXPECT_NEAR(o.S.x, 10.92388, kFive);
    EXPECT_NEAR(o.S.y, 0.38268, kFive);
    EXPECT_NEAR(o.E.x, 0.38268, kFive);
    EXPECT_NEAR(o.E.y, 10.92388, kFive);
}

TEST(OffsetArc, DirectionOfTheRadiusChangeFollowsTheChainDirection) {
    // Running clockwise, left is outside: d = 1 grows the radius, d = -1 shrinks it.
    EXPECT_DOUBLE_EQ(QuarterCircleBackwards(1).curve.r, 11);
    EXPECT_DOUBLE_EQ(QuarterCircleBackwards(-1).curve.r, 9);
    // The offset's first point is still beside s, on the left of the travel.
    const ArcOut o = QuarterCircleBackwards(1);
    EXPECT_NEAR(o.S.x, 0.38268, kFive);
    EXPECT_NEAR(o.S.y, 10.92388, kFive);
}

TEST(OffsetArc, InwardOffsetAtOrBeyondTheRadiusIsClampedWithoutCollapse) {
    for (double d : {10.0, 12.0}) {
        SCOPED_TRACE(d);
        const ArcOut o = QuarterCircle(d);
        EXPECT_EQ(o.curve.r, 1e-10);
        EXPECT_DOUBLE_EQ(o.curve.f, 1);
    }
}

TEST(OffsetArc, ArcOffsetBeyondItsCentreCollapses) {
    // 270 degrees from (10, 0) to (0, -10): with d = 8 the offset bulges the other way.
    const double ex = 10 * std::cos(270 * 3.14159265358979323846 / 180);
    const ArcOut collapsed = Offset(8, 0, 0, 10, 1, 0, 270, 0, 10, 0, ex, -10);
    EXPECT_EQ(collapsed.curve.r, 1e-10);
    const ArcOut kept = Offset(3, 0, 0, 10, 1, 0, 270, 0, 10, 0, ex, -10);
    EXPECT_DOUBLE_EQ(kept.curve.r, 7);
}

TEST(OffsetArc, EllipseOutwardsChangesBothSemiAxesByTheDistance) {
    // Ellipse 10 x 5 from (10, 0) to (0, 5), offset outwards (right of the travel) by 1.
    const ArcOut o = Offset(-1, 0, 0, 10, 0.5, 0, 90, 0, 10, 0, 0, 5);
    EXPECT_DOUBLE_EQ(o.curve.r, 11);
    EXPECT_DOUBLE_EQ(o.curve.f, 6.0 / 11.0);
}

TEST(OffsetArc, TiltedArcKeepsItsTilt) {
    // The quarter circle turned by 90 degrees: the same offsets turned with it.
    const double e = 10 * std::cos(90 * 3.14159265358979323846 / 180);
    const ArcOut o = Offset(1, 0, 0, 10, 1, 0, 90, 90, e, 10, -10, e);
    EXPECT_EQ(o.curve.tiltDeg, 90);
    EXPECT_DOUBLE_EQ(o.curve.r, 9);
    EXPECT_NEAR(o.S.x, 0.38268, kFive);
    EXPECT_NEAR(o.S.y, 9.07612, kFive);
}

TEST(OffsetArc, ChordNearHalfATurnDoesNotFlipTheBulgeTest) {
    // Lower half circle run clockwise from (10, 0) to (-10, 0): the source chord and the
    // offset chord point within rounding of 180 degrees, on the two sides of the wrap.
    const double pi = 3.14159265358979323846;
    const ArcOut o =
        Offset(-1, 0, 0, 10, 1, 180, 360, 0, 10, 10 * std::sin(2 * pi), -10, 10 * std::sin(pi));
    EXPECT_DOUBLE_EQ(o.curve.r, 9);
}

TEST(OffsetArc, HalfChordsInOneLineUseTheMidpointOfTheirOffsets) {
    // A flattened arc (he = 0) whose middle point lies on its chord.
    const ArcOut o = Offset(2, 0, 0, 10, 0, 0, 180, 0, 10, 0, -10, 0);
    EXPECT_NEAR(o.M.x, 0, 1e-12);
    EXPECT_NEAR(o.M.y, -2, 1e-12);
}

// ---- Nearest crossings

// An ellipse with its tilt in degrees.
EllipseDeg E(double cx, double cy, double r, double f, double tiltDeg) {
    return {{cx, cy}, r, f, tiltDeg};
}

TEST(NearCrossLineEllipse, TakesTheCrossingNearestTheReference) {
    const EllipseDeg unit = E(0, 0, 1, 1, 0);
    NearCrossing n = NearCrossLineEllipse({-2, 0}, {2, 0}, unit, {0.5, 0});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, 1, 1e-12);
    EXPECT_NEAR(n.p.y, 0, 1e-12);
    n = NearCrossLineEllipse({-2, 0}, {2, 0}, unit, {-0.5, 0});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, -1, 1e-12);
}

TEST(NearCrossLineEllipse, EqualDistancesTakeTheSecondCrossing) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(CrossLineEllipse(-2, 0, 2, 0, 0, 0, 1, 1, 0, x1, y1, x2, y2), 2);
    const NearCrossing n = NearCrossLineEllipse({-2, 0}, {2, 0}, E(0, 0, 1, 1, 0), {0, 5});
    ASSERT_TRUE(n.found);
    EXPECT_EQ(n.p.x, x2);
    EXPECT_EQ(n.p.y, y2);
}

TEST(NearCrossLineEllipse, TangentGivesItsOnePoint) {
    const NearCrossing n = NearCrossLineEllipse({-20, 5}, {20, 5}, E(0, 0, 10, 0.5, 0), {7, 7});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, 0, 1e-9);
    EXPECT_NEAR(n.p.y, 5, 1e-9);
}

TEST(NearCrossLineEllipse, TiltIsGivenInDegrees) {
    // Ellipse 10 x 5 turned by 90 degrees: its long axis is vertical.
    const NearCrossing n = NearCrossLineEllipse({0, -20}, {0, 20}, E(0, 0, 10, 0.5, 90), {0, 8});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, 0, 1e-9);
    EXPECT_NEAR(n.p.y, 10, 1e-9);
}

TEST(NearCrossLineEllipse, MissReturnsTheReference) {
    const NearCrossing n = NearCrossLineEllipse({-2, 3}, {2, 3}, E(0, 0, 1, 1, 0), {7, 8});
    EXPECT_FALSE(n.found);
    EXPECT_EQ(n.p.x, 7);
    EXPECT_EQ(n.p.y, 8);
}

TEST(NearCrossEllipseEllipse, EqualDistancesKeepTheFirstCrossing) {
    // Centres on the x axis, the first to the right: the two crossings are exact mirror
    // images, so the reference on the common chord is exactly as far from both.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(CrossCircleCircle(8, 0, 5, 0, 0, 5, x1, y1, x2, y2), 2);
    ASSERT_EQ(y1, -y2);
    const NearCrossing n = NearCrossEllipseEllipse(E(8, 0, 5, 1, 0), E(0, 0, 5, 1, 0), {4, 0});
    ASSERT_TRUE(n.found);
    EXPECT_EQ(n.p.x, x1);
    EXPECT_EQ(n.p.y, y1);
}

TEST(NearCrossEllipseEllipse, TakesTheStrictlyNearerCrossing) {
    const EllipseDeg a = E(0, 0, 5, 1, 0), b = E(8, 0, 5, 1, 0);
    NearCrossing n = NearCrossEllipseEllipse(a, b, {4, 2.9});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, 4, 1e-9);
    EXPECT_NEAR(n.p.y, 3, 1e-9);
    n = NearCrossEllipseEllipse(a, b, {4, -2.9});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.y, -3, 1e-9);
}

TEST(NearCrossEllipseEllipse, EllipsesUseTheSampledSearchAmongFourCrossings) {
    // Circle of radius 5 and the ellipse 10 x 3 cross in four points (+-4.1931, +-2.7235).
    const NearCrossing n = NearCrossEllipseEllipse(E(0, 0, 5, 1, 0), E(0, 0, 10, 0.3, 0), {-4, -3});
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.p.x, -4.1931, 1e-4);
    EXPECT_NEAR(n.p.y, -2.7235, 1e-4);
}

TEST(NearCrossEllipseEllipse, NoCrossingReturnsTheReference) {
    NearCrossing n = NearCrossEllipseEllipse(E(0, 0, 5, 1, 0), E(20, 0, 5, 1, 0), {3, 4});
    EXPECT_FALSE(n.found);
    EXPECT_EQ(n.p.x, 3);
    EXPECT_EQ(n.p.y, 4);
    n = NearCrossEllipseEllipse(E(0, 0, 5, 0.5, 0), E(0, 0, 5, 0.5, 0), {1, 2});
    EXPECT_FALSE(n.found);
    EXPECT_EQ(n.p.x, 1);
    EXPECT_EQ(n.p.y, 2);
}

// An elliptic arc whose offset's minor semi-axis vanishes or turns over shrinks to its centre,
// as a circular arc offset beyond its centre does; short of that it keeps both semi-axes.
TEST(OffsetArc, EllipticArcPastItsMinorSemiAxisCollapses) {
    // Quarter of the 10 x 5 ellipse, from (10, 0) to (0, 5), offset inwards.
    const ArcOut past = Offset(6, 0, 0, 10, 0.5, 0, 90, 0, 10, 0, 0, 5);
    EXPECT_EQ(past.curve.r, 1e-10);
    EXPECT_EQ(past.curve.f, 1);
    const ArcOut before = Offset(4.5, 0, 0, 10, 0.5, 0, 90, 0, 10, 0, 0, 5);
    EXPECT_DOUBLE_EQ(before.curve.r, 5.5);
    EXPECT_DOUBLE_EQ(before.curve.r * before.curve.f, 0.5);
    // Flatness above 1: the own x semi-axis is the minor one.
    const ArcOut upright = Offset(6, 0, 0, 5, 2, 0, 90, 0, 5, 0, 0, 10);
    EXPECT_EQ(upright.curve.r, 1e-10);
    EXPECT_EQ(upright.curve.f, 1);
}

struct NormalisedCase {
    double angle, expected;
};

class Normalised : public ::testing::TestWithParam<NormalisedCase> {};

// Below 3600 the angle is brought into [0, 360) by steps of 360 exactly as before; larger
// ones are reduced in one step, so that an angle of 1e20 no longer loops for ever.
TEST_P(Normalised, AngleIsBroughtIntoOneTurn) {
    const NormalisedCase c = GetParam();
    EXPECT_EQ(NormalisedDeg(c.angle), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, Normalised,
                         ::testing::Values(NormalisedCase{725.3, 725.3 - 360.0 - 360.0},
                                           NormalisedCase{3599.9, 3599.9 - 9 * 360.0},
                                           NormalisedCase{-3599.9, -3599.9 + 10 * 360.0},
                                           NormalisedCase{3600, 0},
                                           NormalisedCase{1e20, std::fmod(1e20, 360.0)},
                                           NormalisedCase{-1e20, std::fmod(-1e20, 360.0) + 360.0},
                                           NormalisedCase{-1e-20, 360.0}));

TEST(Normalised, NonFiniteAngleComesBackAsNan) {
    EXPECT_TRUE(std::isnan(NormalisedDeg(INFINITY)));
    EXPECT_TRUE(std::isnan(NormalisedDeg(-INFINITY)));
    EXPECT_TRUE(std::isnan(NormalisedDeg(NAN)));
}

} // namespace
} // namespace kelvo
