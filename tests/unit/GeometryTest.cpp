// Plane geometry primitives: exact constants, tolerance edges and degenerate inputs.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "myfunc/MyFunc.h"

namespace kelvo {
namespace {

struct AngleCase {
    double dx, dy, expected;
};

TEST(VectorAngle, DirectionsInOneShortenedTurn) {
    const AngleCase cases[] = {
        {1, 0, 0},
        {0, 1, kHalfPi},
        {-1, 0, kPi},
        {0, -1, kShortFullTurn - kHalfPi}, // the shortened full turn, not 2 pi
        {1, -1e-12, 0},                    // within 1e-10 below the axis snaps to 0
        {1, -1e-9, kShortFullTurn - 1e-9}, // just outside the snap
        {1, -1e-10, 0},                    // the snap includes its edge
        {0, 0, 0},                         // null vector
        {1e-15, -1e-15, 0},                // null vector, both components below 1e-14
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VectorAngle(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
    }
    // One component at 1e-14 is no longer a null vector.
    EXPECT_EQ(VectorAngle(1e-14, -1e-14), kShortFullTurn - kPi / 4);
}

TEST(VectorAngle, DegreesUseTheShortenedFactor) {
    // atan2 gives the full pi, the conversion divides by the shortened one.
    EXPECT_EQ(VectorAngleDeg(0, 1), 90.00000000000009);
    EXPECT_EQ(VectorAngleDeg(0, -1), 269.9999999999999);
    EXPECT_EQ(VectorAngleDeg(1, 0), 0.0);
    EXPECT_EQ(VectorAngleDeg(1, -1e-12), 0.0);
}

TEST(Rotation, QuarterTurnAboutACentre) {
    double ox = 0;
    double oy = 0;
    RotatePoint(2, 1, 1, 1, kHalfPi, ox, oy);
    EXPECT_NEAR(ox, 1, 1e-15);
    EXPECT_NEAR(oy, 2, 1e-15);
    EXPECT_EQ(RotateX(2, 1, 1, 1, kHalfPi), ox);
    EXPECT_EQ(RotateY(2, 1, 1, 1, kHalfPi), oy);

    // Degrees are converted with the shortened pi: off by about 3.2e-15 radians.
    RotatePointDeg(2, 1, 1, 1, 90, ox, oy);
    EXPECT_NEAR(ox, 1, 1e-14);
    EXPECT_NEAR(oy, 2, 1e-14);
    EXPECT_NE(ox, RotateX(2, 1, 1, 1, kHalfPi));
}

TEST(Rotation, ResultMayOverwriteItsInput) {
    double x = 2;
    double y = 1;
    RotatePoint(x, y, 1, 1, kPi, x, y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);
}

TEST(Distance, Euclidean) {
    EXPECT_EQ(Distance(1, 2, 4, 6), 5);
    EXPECT_EQ(Distance(4, 6, 1, 2), 5);
}

TEST(SameReal, ToleranceIncludesItsEdge) {
    EXPECT_TRUE(SameReal(1, 1 + 5e-11));
    EXPECT_FALSE(SameReal(1, 1 + 2e-10));
    EXPECT_TRUE(SameReal(0, 1e-10));
    EXPECT_TRUE(SameReal(0, -1e-10));
    EXPECT_FALSE(SameReal(0, 1.0000001e-10));
}

TEST(SamePoint, SquareBoxNotCircle) {
    EXPECT_TRUE(SamePoint(0, 0, 1e-10, -1e-10)); // corner of the box, 1.41e-10 away
    EXPECT_FALSE(SamePoint(0, 0, 2e-10, 0));
    EXPECT_FALSE(SamePoint(0, 0, 0, 2e-10));
}

struct TolCase {
    int n;
    double x2, y2;
    bool same;
};

TEST(SamePointTol, ToleranceTenToTheMinusN) {
    const TolCase cases[] = {
        {3, 0.0005, 0.0009, true}, {3, 0.002, 0, false},
        {3, 0, 0.002, false},      {0, 1, 1, true}, // 10^0 = 1, edge included
        {0, 1.5, 0, false},        {7, 1e-7, -1e-7, true},
        {7, 2e-7, 0, false},       {14, 1e-14, 0, true},
        {14, 1e-13, 0, false},     {15, 1e-11, 0, true}, // outside 0..14: 1e-10
        {20, 1e-11, 0, true},      {20, 2e-10, 0, false},
        {-1, 1e-10, 0, true},      {-1, 1e-9, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SamePointTol(c.n, 0, 0, c.x2, c.y2), c.same)
            << "n=" << c.n << " (" << c.x2 << ", " << c.y2 << ")";
    }
}

TEST(EllipseRadius, OnTheEllipseEqualsR) {
    for (const double f : {0.3, 1.0, 2.5}) {
        EXPECT_DOUBLE_EQ(EllipseRadius(3 + 4, 2, 3, 2, 4, f, 0), 4) << f;
        EXPECT_DOUBLE_EQ(EllipseRadius(3, 2 + 4 * f, 3, 2, 4, f, 0), 4) << f;
    }
    // Tilted by a quarter turn: the own x axis points along +y.
    EXPECT_NEAR(EllipseRadius(0, 4, 0, 0, 4, 0.5, kHalfPi), 4, 1e-14);
    EXPECT_NEAR(EllipseRadius(-2, 0, 0, 0, 4, 0.5, kHalfPi), 4, 1e-14);
    EXPECT_NEAR(EllipseRadiusDeg(0, 4, 0, 0, 4, 0.5, 90), 4, 1e-13);
    EXPECT_NEAR(EllipseRadiusDeg(-2, 0, 0, 0, 4, 0.5, 90), 4, 1e-13);
}

TEST(EllipseRadius, TinyOrNegativeFlatteningIsFloored) {
    // The across offset is divided by 1e-10 instead of the flattening.
    EXPECT_DOUBLE_EQ(EllipseRadius(0, 3e-10, 0, 0, 1, 0, 0), 3);
    EXPECT_DOUBLE_EQ(EllipseRadius(0, 3e-10, 0, 0, 1, -2, 0), 3);
    EXPECT_DOUBLE_EQ(EllipseRadiusDeg(0, 3e-10, 0, 0, 1, 1e-12, 0), 3);
    EXPECT_DOUBLE_EQ(EllipseRadius(0, 3e-10, 0, 0, 1, 1e-10, 0), 3); // the floor itself
    EXPECT_TRUE(std::isfinite(EllipseRadius(1, 1, 0, 0, 1, 0, 0)));
}

TEST(EllipseAngleDeg, EccentricAngleInOwnFrame) {
    // The point (r cos t, r f sin t) has eccentric angle t.
    const double t = 30 * kPi / 180;
    EXPECT_NEAR(EllipseAngleDeg(10 * std::cos(t), 5 * std::sin(t), 0, 0, 10, 0.5, 0), 30, 1e-12);
    // Tilt in degrees: a quarter turn maps the own x axis onto +y.
    EXPECT_EQ(EllipseAngleDeg(5, 7, 5, 5, 2, 0.5, 90), 0.0);
    EXPECT_NEAR(EllipseAngleDeg(4, 5, 5, 5, 2, 0.5, 90), 90, 1e-12);
    // Own point at 45 degrees, (sqrt 2, sqrt 2 / 2), turned onto (-sqrt 2 / 2, sqrt 2).
    EXPECT_NEAR(EllipseAngleDeg(5 - std::sqrt(0.5), 5 + std::sqrt(2.0), 5, 5, 2, 0.5, 90), 45,
                1e-12);
}

TEST(EllipseAngleDeg, NonPositiveFlatteningIsACircle) {
    const double asCircle = EllipseAngleDeg(1, 2, 0, 0, 1, 1, 0);
    EXPECT_EQ(EllipseAngleDeg(1, 2, 0, 0, 1, 0, 0), asCircle);
    EXPECT_EQ(EllipseAngleDeg(1, 2, 0, 0, 1, -2, 0), asCircle);
    EXPECT_NE(EllipseAngleDeg(1, 2, 0, 0, 1, 0.5, 0), asCircle);
}

TEST(PointLineDistance, UnboundedLine) {
    EXPECT_DOUBLE_EQ(PointLineDistance(0, 0, 10, 0, 5, -3), 3);
    EXPECT_DOUBLE_EQ(PointLineDistance(0, 0, 10, 0, 25, 4), 4); // beyond the segment's end
    EXPECT_NEAR(PointLineDistance(0, 0, 1, 1, 1, 0), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(PointLineDistance(3, 1, 3, 9, 0, -50), 3, 1e-14);
}

TEST(PointLineDistance, CoincidingLinePointsMeasureVertically) {
    EXPECT_DOUBLE_EQ(PointLineDistance(1, 1, 1, 1, 5, 4), 3);
    EXPECT_DOUBLE_EQ(PointLineDistance(1, 1, 1 + 1e-15, 1, 5, -2), 3);
}

struct ThreePointCase {
    double x1, y1, x2, y2, x3, y3;
    bool found;
    double r;
};

TEST(CircleRadius3P, CircleThroughThreePoints) {
    const ThreePointCase cases[] = {
        {1, 0, 0, 1, -1, 0, true, 1},         {2, 0, 0, 0, 0, 2, true, std::sqrt(2.0)},
        {101, 50, 100, 51, 99, 50, true, 1},  // away from the origin
        {0, 0, 1, 1, 2, 2, false, 0},         // collinear
        {0, 0, 5, 0, 2, 0, false, 0},         // collinear, third point between
        {1, 1, 1, 1, 3, 0, false, 0},         // P1 = P2
        {0, 0, 1e-11, 0, 0, 1e-11, false, 0}, // too tiny to tell
    };
    for (const auto& c : cases) {
        double r = -7;
        EXPECT_EQ(CircleRadius3P(r, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.found) << c.x1;
        EXPECT_NEAR(r, c.r, 1e-12) << c.x1;
    }
}

TEST(MakeRGB, ComponentsOutOfRangeWrapIn32Bits) {
    EXPECT_EQ(MakeRGB(255, 128, 1), 0x0180FF);
    EXPECT_EQ(MakeRGB(256, 0, 0), 0x000100); // red spills into green
    EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
    EXPECT_EQ(MakeRGB(0, 0, 32768), INT32_MIN); // 2^31 wraps to the sign bit
    EXPECT_EQ(MakeRGB(0, 0, 65536), 0);         // 2^32 wraps to 0
    EXPECT_EQ(MakeRGB(0, -1, 1), 65536 - 256);
}

} // namespace
} // namespace kelvo
