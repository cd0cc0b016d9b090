// Curve crossings: results, point order, grid edges, untouched outputs, and the ellipse-ellipse
// search checked against closed-form crossings and bounded in cost.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "myfunc/CrossingsProbe.h"
#include "myfunc/MyFunc.h"

namespace kelvo {
namespace {

constexpr double kUnset = 99; // an output preset with this must stay so
constexpr double kExact = 1e-12;

// ---- CrossLineLine -------------------------------------------------------------------------

struct LineLineCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int result;
    double ox, oy; // kUnset when the outputs stay unwritten
};

TEST(CrossLineLine, ResultsAndPoints) {
    const LineLineCase cases[] = {
        {"within both", 0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},
        {"outside one", 0, 0, 10, 0, 15, -5, 15, 5, 2, 15, 0},
        {"outside both", 0, 0, 1, 1, 3, 0, 4, -1, 2, 1.5, 1.5},
        {"oblique", 0, 0, 4, 4, 0, 4, 4, 0, 1, 2, 2},
        {"A vertical", 2, -1, 2, 5, 0, 0, 4, 4, 1, 2, 2},
        {"B vertical", 0, 0, 4, 4, 2, 5, 2, -1, 1, 2, 2},
        {"touching at an end", 0, 0, 10, 0, 10, 0, 10, 7, 1, 10, 0},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, 0, kUnset, kUnset},
        {"parallel oblique", 0, 0, 1, 2, 5, 0, 6, 2, 0, kUnset, kUnset},
        {"collinear overlapping", 0, 0, 10, 10, 5, 5, 15, 15, 0, kUnset, kUnset},
        {"both vertical", 1, 0, 1, 5, 3, 0, 3, 5, 0, kUnset, kUnset},
    };
    for (const auto& c : cases) {
        double ox = kUnset;
        double oy = kUnset;
        EXPECT_EQ(CrossLineLine(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, ox, oy), c.result)
            << c.name;
        EXPECT_NEAR(ox, c.ox, kExact) << c.name;
        EXPECT_NEAR(oy, c.oy, kExact) << c.name;
    }
}

TEST(CrossLineLine, VerticalOnTheAsymmetricGrid) {
    // A nearly vertical segment A crossing the horizontal y = 5; taken as vertical, the
    // crossing is exactly at x1 = 0, otherwise at the true x.
    struct Case {
        double x2; // A runs from (0, 0) to (x2, 10), so x1 - x2 = -x2
        bool vertical;
    };
    const Case cases[] = {
        {1e-8, true},    // x1 - x2 = -1e-8
        {1.4e-8, true},  // -1.4e-8, still inside -1.5e-8 < v
        {1.6e-8, false}, // -1.6e-8
        {-1e-8, false},  // +1e-8
        {-0.4e-8, true}, // +0.4e-8, inside v < 0.5e-8
    };
    for (const auto& c : cases) {
        double ox = kUnset;
        double oy = kUnset;
        EXPECT_EQ(CrossLineLine(0, 0, c.x2, 10, -5, 5, 5, 5, ox, oy), 1) << c.x2;
        EXPECT_EQ(oy, 5) << c.x2;
        if (c.vertical) {
            EXPECT_EQ(ox, 0) << c.x2;
        } else {
            EXPECT_NEAR(ox, c.x2 / 2, 1e-15) << c.x2;
            EXPECT_NE(ox, 0) << c.x2;
        }
    }
    // Both segments vertical on the grid: no crossing, outputs unwritten.
    double ox = kUnset;
    double oy = kUnset;
    EXPECT_EQ(CrossLineLine(0, 0, 1e-8, 10, 5, 0, 5 + 1e-8, 10, ox, oy), 0);
    EXPECT_EQ(ox, kUnset);
    EXPECT_EQ(oy, kUnset);
}

TEST(CrossLineLine, SlopesEqualOnTheGridAreParallel) {
    double ox = kUnset;
    double oy = kUnset;
    // Slopes 1 and 1 + 1e-8 differ by -1e-8: parallel.
    EXPECT_EQ(CrossLineLine(0, 0, 1, 1, 0, 1, 1, 2 + 1e-8, ox, oy), 0);
    EXPECT_EQ(ox, kUnset);
    // Slopes 1 and 1 - 1e-8 differ by +1e-8: they cross, far away.
    EXPECT_EQ(CrossLineLine(0, 0, 1, 1, 0, 1, 1, 2 - 1e-8, ox, oy), 2);
    EXPECT_NEAR(ox, 1e8, 1);
}

TEST(CrossLineLine, SegmentEndsAllowASlack) {
    struct Case {
        double beyond;
        int result;
    };
    for (const Case c : {Case{0.5e-8, 1}, Case{2e-8, 2}}) {
        double ox = kUnset;
        double oy = kUnset;
        // Past the end of A along x.
        EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 10 + c.beyond, -5, 10 + c.beyond, 5, ox, oy), c.result)
            << c.beyond;
        // Past the start of A, which runs right to left.
        EXPECT_EQ(CrossLineLine(10, 0, 0, 0, -c.beyond, -5, -c.beyond, 5, ox, oy), c.result)
            << c.beyond;
        // Before the start of the vertical B along y.
        EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 5, c.beyond, 5, 7, ox, oy), c.result) << c.beyond;
        // Beyond the end of B, which runs downwards.
        EXPECT_EQ(CrossLineLine(0, 0, 10, 0, 5, 7, 5, c.beyond, ox, oy), c.result) << c.beyond;
    }
}

TEST(GridDecisions, HugeAndNonFiniteValuesKeepTheirSign) {
    // Far beyond any integer's range a value is still negative, zero or positive by its sign.
    double ox = kUnset;
    double oy = kUnset;
    EXPECT_EQ(CrossLineLine(0, 0, 1e301, 0, 5, -5, 5, 5, ox, oy), 1); // A clearly not vertical
    EXPECT_EQ(ox, 5);
    EXPECT_EQ(oy, 0);
    EXPECT_EQ(CrossLineLine(0, 0, HUGE_VAL, 0, 5, -5, 5, 5, ox, oy), 1);
    EXPECT_EQ(ox, 5);

    double x1 = kUnset;
    double y1 = kUnset;
    double x2 = kUnset;
    double y2 = kUnset;
    // Nested by 1e300: positive, so no crossing.
    EXPECT_EQ(CrossCircleCircle(0, 0, 1e300, 1, 0, 1, x1, y1, x2, y2), 0);
    // Apart by 1e300: negative, so no crossing.
    EXPECT_EQ(CrossCircleCircle(0, 0, 1, 1e300, 0, 1, x1, y1, x2, y2), 0);
    EXPECT_EQ(x1, kUnset);
    // A discriminant that overflows to infinity is positive.
    EXPECT_EQ(CrossLineCircle(-1, 0, 1, 0, 0, 0, 1e200, x1, y1, x2, y2), 2);
    // NaN decides nothing definite, but must not crash or wrap.
    const double nan = std::nan("");
    const int r = CrossLineLine(nan, 0, 1, 0, 5, -5, 5, 5, ox, oy);
    EXPECT_TRUE(r >= 0 && r <= 2);
}

// ---- CrossLineCircle -----------------------------------------------------------------------

struct TwoPoints {
    int result;
    Point p1, p2;
};

TwoPoints LineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
    TwoPoints out{0, {kUnset, kUnset}, {kUnset, kUnset}};
    out.result = CrossLineCircle(x1, y1, x2, y2, cx, cy, r, out.p1.x, out.p1.y, out.p2.x, out.p2.y);
    return out;
}

void ExpectPoint(const Point& p, double x, double y, double tol, const char* what) {
    EXPECT_NEAR(p.x, x, tol) << what;
    EXPECT_NEAR(p.y, y, tol) << what;
}

TEST(CrossLineCircle, TwoCrossingsOrderedAlongTheLine) {
    auto t = LineCircle(-10, 0, 10, 0, 0, 0, 5);
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 5, 0, kExact, "ahead");
    ExpectPoint(t.p2, -5, 0, kExact, "behind");

    t = LineCircle(10, 0, -10, 0, 0, 0, 5); // reversed direction swaps them
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, -5, 0, kExact, "ahead reversed");
    ExpectPoint(t.p2, 5, 0, kExact, "behind reversed");

    t = LineCircle(7, -10, 7, 10, 4, 2, 5); // vertical line off the centre
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 7, 6, kExact, "upwards ahead");
    ExpectPoint(t.p2, 7, -2, kExact, "upwards behind");
}

TEST(CrossLineCircle, AnyDirectionPointOneIsAhead) {
    const double cx = 3;
    const double cy = -2;
    const double r = 4;
    for (int deg = 0; deg < 360; deg += 25) {
        const double a = deg * kPi / 180;
        const double dx = std::cos(a);
        const double dy = std::sin(a);
        // A line through (1, -1), near the centre, in direction a.
        const auto t = LineCircle(1, -1, 1 + dx, -1 + dy, cx, cy, r);
        ASSERT_EQ(t.result, 2) << deg;
        for (const Point& p : {t.p1, t.p2}) {
            EXPECT_NEAR(Distance(p.x, p.y, cx, cy), r, 1e-12) << deg;
            EXPECT_NEAR(PointLineDistance(1, -1, 1 + dx, -1 + dy, p.x, p.y), 0, 1e-12) << deg;
        }
        EXPECT_GT((t.p1.x - t.p2.x) * dx + (t.p1.y - t.p2.y) * dy, 0) << deg;
    }
}

TEST(CrossLineCircle, TangentAndMiss) {
    auto t = LineCircle(-10, 5, 10, 5, 0, 0, 5);
    EXPECT_EQ(t.result, 1);
    ExpectPoint(t.p1, 0, 5, kExact, "tangent 1");
    ExpectPoint(t.p2, 0, 5, kExact, "tangent 2");

    t = LineCircle(-10, 6, 10, 6, 0, 0, 5);
    EXPECT_EQ(t.result, 0);
    ExpectPoint(t.p1, kUnset, kUnset, 0, "miss 1 unwritten");
    ExpectPoint(t.p2, kUnset, kUnset, 0, "miss 2 unwritten");
}

TEST(CrossLineCircle, DiscriminantOnTheFinerGrid) {
    // Unit circle, horizontal line at height e with r^2 - e^2 = disc.
    struct Case {
        double disc;
        int result;
    };
    const Case cases[] = {
        {1e-10, 2},    // a 1e-8 grid would call this tangent
        {0.4e-10, 1},  // below 0.5e-10: tangent
        {-1e-10, 1},   // above -1.5e-10: still tangent
        {-1.4e-10, 1}, //
        {-2e-10, 0},   // a miss
    };
    for (const auto& c : cases) {
        const double e = std::sqrt(1 - c.disc);
        const auto t = LineCircle(-2, e, 2, e, 0, 0, 1);
        EXPECT_EQ(t.result, c.result) << c.disc;
        if (c.result == 1) {
            EXPECT_EQ(t.p1.x, t.p2.x) << c.disc;
        } else if (c.result == 2) {
            EXPECT_NEAR(t.p1.x, 1e-5, 1e-9) << c.disc;
        }
    }
}

// ---- CrossCircleCircle ---------------------------------------------------------------------

TwoPoints CircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2) {
    TwoPoints out{0, {kUnset, kUnset}, {kUnset, kUnset}};
    out.result =
        CrossCircleCircle(cx1, cy1, r1, cx2, cy2, r2, out.p1.x, out.p1.y, out.p2.x, out.p2.y);
    return out;
}

TEST(CrossCircleCircle, TwoCrossingsLeftThenRight) {
    // Point 1 lies left of the direction from C2's centre to C1's.
    auto t = CircleCircle(0, 0, 5, 8, 0, 5);
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 4, -3, kExact, "left");
    ExpectPoint(t.p2, 4, 3, kExact, "right");

    t = CircleCircle(8, 0, 5, 0, 0, 5); // the circles exchanged: the order turns over
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 4, 3, kExact, "left exchanged");
    ExpectPoint(t.p2, 4, -3, kExact, "right exchanged");
}

TEST(CrossCircleCircle, UnequalCirclesInAnyPlacement) {
    // Radii 5 and 4 with centres 6 apart, the pair turned and moved.
    for (int deg = 0; deg < 360; deg += 40) {
        const double a = deg * kPi / 180;
        const double cx1 = 100 + 6 * std::cos(a);
        const double cy1 = -50 + 6 * std::sin(a);
        const auto t = CircleCircle(cx1, cy1, 5, 100, -50, 4);
        ASSERT_EQ(t.result, 2) << deg;
        for (const Point& p : {t.p1, t.p2}) {
            EXPECT_NEAR(Distance(p.x, p.y, cx1, cy1), 5, 1e-9) << deg;
            EXPECT_NEAR(Distance(p.x, p.y, 100, -50), 4, 1e-9) << deg;
        }
        const auto side = [&](const Point& p) {
            return (cx1 - 100) * (p.y + 50) - (cy1 + 50) * (p.x - 100);
        };
        EXPECT_GT(side(t.p1), 0) << deg;
        EXPECT_LT(side(t.p2), 0) << deg;
    }
}

TEST(CrossCircleCircle, TouchingGivesOnePointTwice) {
    auto t = CircleCircle(0, 0, 5, 10, 0, 5); // outside
    EXPECT_EQ(t.result, 1);
    ExpectPoint(t.p1, 5, 0, kExact, "outside 1");
    ExpectPoint(t.p2, 5, 0, kExact, "outside 2");

    t = CircleCircle(0, 0, 5, 2, 0, 3); // inside
    EXPECT_EQ(t.result, 1);
    ExpectPoint(t.p1, 5, 0, kExact, "inside 1");
    ExpectPoint(t.p2, 5, 0, kExact, "inside 2");

    t = CircleCircle(0, 0, 5, 10 + 0.4e-8, 0, 5); // a gap on the grid's zero band
    EXPECT_EQ(t.result, 1);
}

TEST(CrossCircleCircle, NoCrossingLeavesOutputsUnwritten) {
    const struct {
        const char* name;
        double cx1, cy1, r1, cx2, cy2, r2;
    } cases[] = {
        {"apart", 0, 0, 5, 11, 0, 5},     {"apart beyond the grid", 0, 0, 5, 10 + 2e-8, 0, 5},
        {"nested", 0, 0, 5, 1, 0, 1},     {"nested other way", 1, 0, 1, 0, 0, 5},
        {"concentric", 0, 0, 5, 0, 0, 3}, {"concentric within 1e-8", 0, 0, 5, 0.9e-8, -0.9e-8, 5},
    };
    for (const auto& c : cases) {
        const auto t = CircleCircle(c.cx1, c.cy1, c.r1, c.cx2, c.cy2, c.r2);
        EXPECT_EQ(t.result, 0) << c.name;
        ExpectPoint(t.p1, kUnset, kUnset, 0, c.name);
        ExpectPoint(t.p2, kUnset, kUnset, 0, c.name);
    }
}

// ---- CrossLineEllipse ----------------------------------------------------------------------

TwoPoints LineEllipse(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                      double f, double tilt) {
    TwoPoints out{0, {kUnset, kUnset}, {kUnset, kUnset}};
    out.result = CrossLineEllipse(x1, y1, x2, y2, cx, cy, r, f, tilt, out.p1.x, out.p1.y, out.p2.x,
                                  out.p2.y);
    return out;
}

TEST(CrossLineEllipse, CrossingsOrderedAlongTheLine) {
    auto t = LineEllipse(-20, 0, 20, 0, 0, 0, 10, 0.5, 0);
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 10, 0, kExact, "along x 1");
    ExpectPoint(t.p2, -10, 0, kExact, "along x 2");

    t = LineEllipse(0, -20, 0, 20, 0, 0, 10, 0.5, 0);
    EXPECT_EQ(t.result, 2);
    ExpectPoint(t.p1, 0, 5, kExact, "along y 1");
    ExpectPoint(t.p2, 0, -5, kExact, "along y 2");

    t = LineEllipse(-20, 5, 20, 5, 0, 0, 10, 0.5, 0);
    EXPECT_EQ(t.result, 1);
    ExpectPoint(t.p1, 0, 5, kExact, "tangent 1");
    ExpectPoint(t.p2, 0, 5, kExact, "tangent 2");
}

TEST(CrossLineEllipse, TiltedAndMovedEllipse) {
    const double cx = 30;
    const double cy = -12;
    const double r = 8;
    const double f = 0.4;
    const double tilt = 0.7;
    const double x1 = 25;
    const double y1 = -20;
    const double x2 = 34;
    const double y2 = -5;
    const auto t = LineEllipse(x1, y1, x2, y2, cx, cy, r, f, tilt);
    ASSERT_EQ(t.result, 2);
    for (const Point& p : {t.p1, t.p2}) {
        EXPECT_NEAR(EllipseRadius(p.x, p.y, cx, cy, r, f, tilt), r, 1e-12);
        EXPECT_NEAR(PointLineDistance(x1, y1, x2, y2, p.x, p.y), 0, 1e-12);
    }
    EXPECT_GT((t.p1.x - t.p2.x) * (x2 - x1) + (t.p1.y - t.p2.y) * (y2 - y1), 0);
}

TEST(CrossLineEllipse, NoCrossingGivesTheLinePoints) {
    const struct {
        const char* name;
        double r, f, tol;
    } cases[] = {
        {"miss", 10, 0.5, 1e-12},
        {"radius zero", 0, 0.5, 0},
        {"flattening zero", 10, 0, 0},
        {"flattening tiny", 10, -0.5e-10, 0},
    };
    for (const auto& c : cases) {
        const auto t = LineEllipse(-20, 7, 20, 6, 0, 0, c.r, c.f, 0.3);
        EXPECT_EQ(t.result, 0) << c.name;
        ExpectPoint(t.p1, -20, 7, c.tol, c.name);
        ExpectPoint(t.p2, 20, 6, c.tol, c.name);
    }
}

// ---- Touching within a distance ------------------------------------------------------------

// Curves that touch within the distance give one crossing at the touching point, where the
// grid on the squared distances gives two crossings sqrt(2 r gap) apart, none, or one off the
// centre line; beyond the distance the grid decides as before.
TEST(CrossingsTouching, TouchingWithinTheDistanceIsOneCrossing) {
    const double tol = 1e-10;
    // A horizontal line at height e over the circle of radius 100 about the origin.
    const struct {
        const char* name;
        double e, touch;
        int result;
    } lines[] = {
        {"tangent on the grid as well", 100 + 3e-13, tol, 1},
        {"two crossings on the grid", 100 - 1e-12, tol, 1},
        {"a miss on the grid", 100 + 0.9e-10, tol, 1},
        {"inside, beyond the distance", 100 - 1.1e-10, tol, 2},
        {"outside, beyond the distance", 100 + 1.1e-10, tol, 0},
        {"far from the origin", 100 + 3e-8, 4e-8, 1},
    };
    for (const auto& c : lines) {
        TwoPoints t{0, {kUnset, kUnset}, {kUnset, kUnset}};
        t.result = CrossLineEllipseTouching(-200, c.e, 200, c.e, 0, 0, 100, 1, 0, c.touch, t.p1.x,
                                            t.p1.y, t.p2.x, t.p2.y);
        EXPECT_EQ(t.result, c.result) << c.name;
        if (c.result != 1) {
            EXPECT_EQ(t.result, LineCircle(-200, c.e, 200, c.e, 0, 0, 100).result) << c.name;
            continue;
        }
        ExpectPoint(t.p1, 0, c.e, kExact, c.name); // the foot of the perpendicular
        ExpectPoint(t.p2, 0, c.e, kExact, c.name);
    }
    // An ellipse touches in its unit frame: the 200 x 100 ellipse and a line 2e-11 inside its
    // top (4e-11 in the unit frame), where the grid finds two crossings.
    TwoPoints t{0, {}, {}};
    t.result = CrossLineEllipseTouching(-200, 50 - 2e-11, 200, 50 - 2e-11, 0, 0, 100, 0.5, 0, tol,
                                        t.p1.x, t.p1.y, t.p2.x, t.p2.y);
    EXPECT_EQ(t.result, 1);
    ExpectPoint(t.p1, 0, 50 - 2e-11, kExact, "ellipse");
    EXPECT_EQ(LineEllipse(-200, 50 - 2e-11, 200, 50 - 2e-11, 0, 0, 100, 0.5, 0).result, 2);

    // Two circles about centres on the x axis that touch at (100, 0): one crossing there, on
    // the first circle (at most the gap away).
    const struct {
        const char* name;
        double cx1, r1, cx2, r2;
    } circles[] = {
        {"outside, a gap", 0, 100, 200 + 5e-11, 100},
        {"outside, an overlap", 0, 100, 200 - 5e-11, 100},
        {"the second inside", 0, 100, 30 + 5e-11, 70},
        {"the first inside", 30 - 5e-11, 70, 0, 100},
    };
    for (const auto& c : circles) {
        TwoPoints touching{0, {kUnset, kUnset}, {kUnset, kUnset}};
        touching.result =
            CrossCircleCircleTouching(c.cx1, 0, c.r1, c.cx2, 0, c.r2, tol, touching.p1.x,
                                      touching.p1.y, touching.p2.x, touching.p2.y);
        EXPECT_EQ(touching.result, 1) << c.name;
        ExpectPoint(touching.p1, 100, 0, tol, c.name);
        ExpectPoint(touching.p2, 100, 0, tol, c.name);
        EXPECT_NEAR(Distance(touching.p1.x, touching.p1.y, c.cx1, 0), c.r1, kExact) << c.name;
    }
    // Overlapping by 5e-11, the grid takes them as touching too, but puts its point 7e-5 off
    // the centre line.
    EXPECT_GT(std::abs(CircleCircle(0, 0, 100, 200 - 5e-11, 0, 100).p1.y), 1e-5);
    // Beyond the distance the grid's answer stays, point for point.
    const auto grid = CircleCircle(0, 0, 100, 200 + 2e-10, 0, 100);
    TwoPoints beyond{0, {}, {}};
    beyond.result = CrossCircleCircleTouching(0, 0, 100, 200 + 2e-10, 0, 100, tol, beyond.p1.x,
                                              beyond.p1.y, beyond.p2.x, beyond.p2.y);
    EXPECT_EQ(beyond.result, grid.result);
    EXPECT_EQ(beyond.p1.x, grid.p1.x);
    EXPECT_EQ(beyond.p1.y, grid.p1.y);
    EXPECT_EQ(beyond.p2.y, grid.p2.y);
}

// ---- EllipseGap ----------------------------------------------------------------------------

TEST(EllipseGap, ZeroOnTheOtherEllipse) {
    // Circle radius 5 against the ellipse (10, 0.3): they cross at angle atan2(y, x).
    const double x = std::sqrt(1600.0 / 91);
    const double y = std::sqrt(675.0 / 91);
    EXPECT_NEAR(EllipseGap(std::atan2(y, x), 0, 0, 5, 1, 0, 0, 0, 10, 0.3, 0), 0, 1e-12);
    // Concentric circles 3 and 5: the gap is 2 all round.
    for (const double t : {0.0, 1.0, 2.5, 4.0}) {
        EXPECT_NEAR(EllipseGap(t, 0, 0, 3, 1, 0.4, 0, 0, 5, 1, 1.2), 2, 1e-12) << t;
    }
    // A's point (4, 0) is B's point at eccentric angle 0: B is turned a quarter about
    // (4, -2), so its own x axis points along +y.
    EXPECT_NEAR(EllipseGap(0, 0, 0, 4, 1, 0, 4, -2, 2, 0.5, kHalfPi), 0, 1e-12);
}

TEST(EllipseGap, TinyTiltIsNoTilt) {
    const double untilted = EllipseGap(0.8, 1, 2, 6, 0.5, 0, 3, 1, 4, 0.7, 0);
    EXPECT_EQ(EllipseGap(0.8, 1, 2, 6, 0.5, 1e-8, 3, 1, 4, 0.7, -1e-8), untilted);
    EXPECT_NE(EllipseGap(0.8, 1, 2, 6, 0.5, 2e-8, 3, 1, 4, 0.7, 0), untilted);
}

TEST(EllipseGap, CollapsedEllipseIsItsAxisSegment) {
    // fB = 0: B is the segment from (-5, 0) to (5, 0) about (1, 1).
    EXPECT_NEAR(EllipseGap(0, 1, 4, 2, 1, 0, 1, 1, 5, 0, 0), 3, 1e-12); // above the middle
    EXPECT_NEAR(EllipseGap(0, 0, 1, 3, 1, 0, 1, 1, 5, 0, 0), 0, 1e-12); // on the segment
    EXPECT_NEAR(EllipseGap(0, 9, 1, 1, 1, 0, 1, 1, 5, 0, 0), 4, 1e-12); // past its end
}

// ---- CrossEllipseEllipse -------------------------------------------------------------------

// The search may not cost more than the coarse scan and 13 samples for each list index up to
// the cap.
constexpr long kSearchCostBound = 74 + 13 * 5001;

struct Ellipse {
    double cx, cy, r, f, tilt;
};

struct Crossings {
    int n;
    Point p[4];
    long gaps;
};

Crossings EllipseEllipse(const Ellipse& a, const Ellipse& b) {
    Crossings out{0, {{kUnset, kUnset}, {kUnset, kUnset}, {kUnset, kUnset}, {kUnset, kUnset}}, 0};
    out.n = CrossEllipseEllipse(out.p[0].x, out.p[0].y, out.p[1].x, out.p[1].y, out.p[2].x,
                                out.p[2].y, out.p[3].x, out.p[3].y, a.cx, a.cy, a.r, a.f, a.tilt,
                                b.cx, b.cy, b.r, b.f, b.tilt);
    out.gaps = LastEllipseSearchGapCount();
    EXPECT_LE(out.gaps, kSearchCostBound);
    return out;
}

void ExpectUnusedZero(const Crossings& c) {
    for (int i = c.n; i < 4; ++i) {
        EXPECT_EQ(c.p[i].x, 0) << i;
        EXPECT_EQ(c.p[i].y, 0) << i;
    }
}

// Every expected point is found once, in any order.
void ExpectSamePointSet(const Crossings& c, const std::vector<Point>& expected, double tol) {
    ASSERT_EQ(c.n, static_cast<int>(expected.size()));
    for (const Point& e : expected) {
        const int hits = static_cast<int>(std::count_if(c.p, c.p + c.n, [&](const Point& p) {
            return std::fabs(p.x - e.x) <= tol && std::fabs(p.y - e.y) <= tol;
        }));
        EXPECT_EQ(hits, 1) << "(" << e.x << ", " << e.y << ")";
    }
    ExpectUnusedZero(c);
}

Point Turned(Point p, double tilt, double cx, double cy) {
    return {cx + p.x * std::cos(tilt) - p.y * std::sin(tilt),
            cy + p.x * std::sin(tilt) + p.y * std::cos(tilt)};
}

// Circle radius 5 and ellipse (10, 0.3) about one centre cross where x^2 = 1600/91.
const double kQx = std::sqrt(1600.0 / 91);
const double kQy = std::sqrt(675.0 / 91);

TEST(CrossEllipseEllipse, CircleAndEllipseInSamplingOrder) {
    // Sampled on the ellipse, whose radius value is the larger, from eccentric angle 0 on.
    const Ellipse circle{0, 0, 5, 1, 0};
    const Ellipse ellipse{0, 0, 10, 0.3, 0};
    const Point expected[4] = {{kQx, kQy}, {-kQx, kQy}, {-kQx, -kQy}, {kQx, -kQy}};
    for (const auto& [a, b] : {std::pair{circle, ellipse}, std::pair{ellipse, circle}}) {
        const auto c = EllipseEllipse(a, b);
        ASSERT_EQ(c.n, 4);
        for (int i = 0; i < 4; ++i) ExpectPoint(c.p[i], expected[i].x, expected[i].y, 1e-7, "");
    }
}

TEST(CrossEllipseEllipse, TiltedAndMovedPairKeepsItsOrder) {
    const double tilt = 0.6;
    const auto c = EllipseEllipse({-7, 3, 5, 1, 2.0}, {-7, 3, 10, 0.3, tilt});
    ASSERT_EQ(c.n, 4);
    const Point own[4] = {{kQx, kQy}, {-kQx, kQy}, {-kQx, -kQy}, {kQx, -kQy}};
    for (int i = 0; i < 4; ++i) {
        const Point e = Turned(own[i], tilt, -7, 3);
        ExpectPoint(c.p[i], e.x, e.y, 1e-7, "");
    }
}

TEST(CrossEllipseEllipse, AgreesWithTheCircleCrossings) {
    const struct {
        double cx1, cy1, r1, cx2, cy2, r2;
    } cases[] = {
        {0, 0, 5, 8, 0, 5},
        {100, -50, 5, 103, -45, 4},
        {0, 0, 7, 2, 9, 6.5},
    };
    for (const auto& k : cases) {
        const auto exact = CircleCircle(k.cx1, k.cy1, k.r1, k.cx2, k.cy2, k.r2);
        ASSERT_EQ(exact.result, 2);
        // A circle with some tilt is still a circle.
        const auto c = EllipseEllipse({k.cx1, k.cy1, k.r1, 1, 0}, {k.cx2, k.cy2, k.r2, 1, 0.4});
        ExpectSamePointSet(c, {exact.p1, exact.p2}, 1e-7);
    }
}

TEST(CrossEllipseEllipse, AgreesWithTheCircleEllipseCrossings) {
    // Circle (10, 0) radius 3 on the end of the ellipse (0, 0, 10, 0.5):
    // x^2/100 + y^2/25 = 1 and (x - 10)^2 + y^2 = 9 give 0.75 x^2 - 20 x + 116 = 0.
    const double x = (20 - std::sqrt(52.0)) / 1.5;
    const double y = std::sqrt(25 - x * x / 4);
    const auto c = EllipseEllipse({0, 0, 10, 0.5, 0}, {10, 0, 3, 1, 0});
    ASSERT_EQ(c.n, 2);
    ExpectPoint(c.p[0], x, y, 1e-7, "first");
    ExpectPoint(c.p[1], x, -y, 1e-7, "second");
    ExpectUnusedZero(c);

    // The same pair turned about the origin: the crossings turn with it.
    const double tilt = -1.1;
    const auto t =
        EllipseEllipse({0, 0, 10, 0.5, tilt}, {10 * std::cos(tilt), 10 * std::sin(tilt), 3, 1, 0});
    ExpectSamePointSet(t, {Turned({x, y}, tilt, 0, 0), Turned({x, -y}, tilt, 0, 0)}, 1e-7);
}

TEST(CrossEllipseEllipse, QuickAnswersSearchNothing) {
    const struct {
        const char* name;
        Ellipse a, b;
    } cases[] = {
        {"far apart", {0, 0, 5, 1, 0}, {21, 0, 10, 0.3, 0}},
        {"concentric circles", {0, 0, 5, 1, 0}, {0, 0, 3, 1, 0.2}},
        {"equal concentric ellipses", {1, 1, 10, 0.5, 0.3}, {1, 1, 10, 0.5, 0.3}},
        {"concentric, same shape and tilt", {1, 1, 10, 0.5, 0.3}, {1, 1, 6, 0.5, 0.3}},
        {"tilt a turn apart", {1, 1, 10, 0.5, 0.3}, {1, 1, 10, 0.5, 0.3 + 2 * kPi}},
        {"tilt two turns apart", {1, 1, 10, 0.5, -0.3}, {1, 1, 10, 0.5, -0.3 + 4 * kPi}},
        {"first inside second", {1, 0, 2, 0.5, 0}, {0, 0, 10, 0.5, 0}},
        {"second inside first", {0, 0, 10, 0.5, 0}, {1, 0, 2, 0.5, 0}},
        {"flattening zero", {0, 0, 5, 1, 0}, {1, 0, 10, 0, 0}},
        {"flattening tiny", {0, 0, 5, -0.5e-10, 0}, {1, 0, 10, 0.5, 0}},
    };
    for (const auto& k : cases) {
        const auto c = EllipseEllipse(k.a, k.b);
        EXPECT_EQ(c.n, 0) << k.name;
        EXPECT_EQ(c.gaps, 0) << k.name;
        ExpectUnusedZero(c);
    }
    // Just within reach (larger semi-axes 5 + 10 = 15) the search runs.
    EXPECT_GT(EllipseEllipse({0, 0, 5, 1, 0}, {15, 0, 10, 0.3, 0}).gaps, 0);
    // With a flattening above 1 the larger semi-axis is r f: 2 * 2.5 + 5 reaches 9.
    EXPECT_GT(EllipseEllipse({0, 0, 2, 2.5, 0}, {9, 0, 5, 1, 0}).gaps, 0);
}

TEST(CrossEllipseEllipse, ConcentricDifferentShapesAreSearched) {
    // Same centre and shape, turned a quarter: four crossings on the diagonals.
    const auto c = EllipseEllipse({0, 0, 10, 0.5, 0}, {0, 0, 10, 0.5, kHalfPi});
    ASSERT_EQ(c.n, 4);
    for (const Point& p : c.p) {
        EXPECT_NEAR(EllipseRadius(p.x, p.y, 0, 0, 10, 0.5, 0), 10, 1e-6);
        EXPECT_NEAR(std::fabs(p.x), std::fabs(p.y), 1e-6);
    }
}

TEST(CrossEllipseEllipse, CandidatesWithin1e7AreOneCrossing) {
    // Touching circles: the flat gap at the touch leaves several candidates a few 1e-9
    // apart, which are kept once.
    const auto c = EllipseEllipse({0, 0, 5, 1, 0}, {10, 0, 5, 1, 0});
    ASSERT_EQ(c.n, 1);
    ExpectPoint(c.p[0], 5, 0, 1e-7, "touch");
    ExpectUnusedZero(c);
}

TEST(CrossEllipseEllipse, CleanCrossingIsRefinedOneWindowPerLevel) {
    // The coarse scan, then for each crossing one window of 13 samples at each of the
    // 14 levels from 1 degree down to 1e-13 degrees.
    const auto circleEllipse = EllipseEllipse({0, 0, 5, 1, 0}, {0, 0, 10, 0.3, 0});
    ASSERT_EQ(circleEllipse.n, 4);
    EXPECT_EQ(circleEllipse.gaps, 74 + 13 * 14 * 4);
    const auto twoCircles = EllipseEllipse({0, 0, 5, 1, 0}, {8, 0, 5, 1, 0});
    ASSERT_EQ(twoCircles.n, 2);
    EXPECT_EQ(twoCircles.gaps, 74 + 13 * 14 * 2);
}

TEST(CrossEllipseEllipse, NearlyCoincidentEllipsesStopAtTheCap) {
    // A gap of rounding noise all round breeds candidates until the walk's cap.
    const auto c = EllipseEllipse({0, 0, 10, 1, 0}, {0, 0, 10, 1 - 1e-7, 0});
    EXPECT_GT(c.gaps, 13L * 1000);
    EXPECT_LE(c.gaps, kSearchCostBound);
    EXPECT_LE(c.n, 4);
}

// ---- Value forms ----------------------------------------------------------------------------

// The points of a value form against the outputs of its coordinate form, exactly.
void ExpectSamePoints(const CrossingPoints& value, const std::vector<double>& outputs,
                      const char* name) {
    for (std::size_t i = 0; i < outputs.size() / 2; ++i) {
        EXPECT_EQ(value.p[i].x, outputs[2 * i]) << name << " point " << i;
        EXPECT_EQ(value.p[i].y, outputs[2 * i + 1]) << name << " point " << i;
    }
}

TEST(ValueForms, LineLineAgreesWithTheCoordinateForm) {
    const struct {
        const char* name;
        Segment one, other;
    } cases[] = {
        {"within both", {{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}},
        {"outside one", {{0, 0}, {10, 0}}, {{15, -5}, {15, 5}}},
        {"one vertical", {{2, -1}, {2, 5}}, {{0, 0}, {4, 4}}},
        {"parallel", {{0, 0}, {1, 2}}, {{5, 0}, {6, 2}}},
        {"both vertical", {{1, 0}, {1, 5}}, {{3, 0}, {3, 5}}},
    };
    for (const auto& c : cases) {
        double ox = kUnset;
        double oy = kUnset;
        const int result = CrossLineLine(c.one.a.x, c.one.a.y, c.one.b.x, c.one.b.y, c.other.a.x,
                                         c.other.a.y, c.other.b.x, c.other.b.y, ox, oy);
        const LineCrossing v = CrossLineLine(c.one, c.other);
        EXPECT_EQ(v.found, result != 0) << c.name;
        EXPECT_EQ(v.withinSegments, result == 1) << c.name;
        if (v.found) {
            EXPECT_EQ(v.p.x, ox) << c.name;
            EXPECT_EQ(v.p.y, oy) << c.name;
        }
    }
}

TEST(ValueForms, CurveCrossingsAgreeWithTheCoordinateForms) {
    const double tol = 1e-10;
    // Line and circle: two crossings, a tangent, a miss.
    const struct {
        const char* name;
        Segment l;
        Circle c;
    } lineCircles[] = {
        {"two", {{-10, 0}, {10, 0}}, {{0, 0}, 5}},
        {"tangent", {{-10, 5}, {10, 5}}, {{0, 0}, 5}},
        {"miss", {{-10, 6}, {10, 6}}, {{0, 0}, 5}},
    };
    for (const auto& k : lineCircles) {
        const CrossingPoints v = CrossLineCircle(k.l, k.c);
        std::vector<double> out(4, kUnset);
        const int n = CrossLineCircle(k.l.a.x, k.l.a.y, k.l.b.x, k.l.b.y, k.c.c.x, k.c.c.y, k.c.r,
                                      out[0], out[1], out[2], out[3]);
        EXPECT_EQ(v.count, n) << k.name;
        if (n > 0) ExpectSamePoints(v, out, k.name);
    }

    // Two circles: crossing, touching, apart, concentric, touching within the distance.
    const struct {
        const char* name;
        Circle c1, c2;
        double touch;
    } circles[] = {
        {"two", {{0, 0}, 5}, {{8, 0}, 5}, kNoTouching},
        {"touching", {{0, 0}, 5}, {{10, 0}, 5}, kNoTouching},
        {"apart", {{0, 0}, 5}, {{11, 0}, 5}, kNoTouching},
        {"concentric", {{0, 0}, 5}, {{0, 0}, 3}, kNoTouching},
        {"within the distance", {{0, 0}, 100}, {{200 - 5e-11, 0}, 100}, tol},
    };
    for (const auto& k : circles) {
        const CrossingPoints v = CrossCircleCircle(k.c1, k.c2, k.touch);
        std::vector<double> out(4, kUnset);
        const int n = CrossCircleCircleTouching(k.c1.c.x, k.c1.c.y, k.c1.r, k.c2.c.x, k.c2.c.y,
                                                k.c2.r, k.touch, out[0], out[1], out[2], out[3]);
        EXPECT_EQ(v.count, n) << k.name;
        if (n > 0) ExpectSamePoints(v, out, k.name);
    }

    // Line and ellipse: the points are written with and without crossings.
    const struct {
        const char* name;
        Segment l;
        EllipseRad e;
        double touch;
    } lineEllipses[] = {
        {"two, tilted", {{25, -20}, {34, -5}}, {{30, -12}, 8, 0.4, 0.7}, kNoTouching},
        {"miss", {{-20, 7}, {20, 6}}, {{0, 0}, 10, 0.5, 0.3}, kNoTouching},
        {"radius zero", {{-20, 7}, {20, 6}}, {{0, 0}, 0, 0.5, 0.3}, kNoTouching},
        {"touching", {{-200, 50 - 2e-11}, {200, 50 - 2e-11}}, {{0, 0}, 100, 0.5, 0}, tol},
    };
    for (const auto& k : lineEllipses) {
        const CrossingPoints v = CrossLineEllipse(k.l, k.e, k.touch);
        std::vector<double> out(4, kUnset);
        const int n =
            CrossLineEllipseTouching(k.l.a.x, k.l.a.y, k.l.b.x, k.l.b.y, k.e.c.x, k.e.c.y, k.e.r,
                                     k.e.f, k.e.tiltRad, k.touch, out[0], out[1], out[2], out[3]);
        EXPECT_EQ(v.count, n) << k.name;
        ExpectSamePoints(v, out, k.name);
    }

    // Two ellipses: four crossings, and none; unused points are zero in both forms.
    const struct {
        const char* name;
        EllipseRad e1, e2;
    } ellipses[] = {
        {"four", {{-7, 3}, 5, 1, 2.0}, {{-7, 3}, 10, 0.3, 0.6}},
        {"two", {{0, 0}, 10, 0.5, 0}, {{10, 0}, 3, 1, 0}},
        {"far apart", {{0, 0}, 5, 1, 0}, {{21, 0}, 10, 0.3, 0}},
    };
    for (const auto& k : ellipses) {
        const CrossingPoints v = CrossEllipseEllipse(k.e1, k.e2);
        const long gaps = LastEllipseSearchGapCount();
        std::vector<double> out(8, kUnset);
        const int n = CrossEllipseEllipse(out[0], out[1], out[2], out[3], out[4], out[5], out[6],
                                          out[7], k.e1.c.x, k.e1.c.y, k.e1.r, k.e1.f, k.e1.tiltRad,
                                          k.e2.c.x, k.e2.c.y, k.e2.r, k.e2.f, k.e2.tiltRad);
        EXPECT_EQ(v.count, n) << k.name;
        EXPECT_EQ(gaps, LastEllipseSearchGapCount()) << k.name;
        ExpectSamePoints(v, out, k.name);
    }
}

} // namespace
} // namespace kelvo
