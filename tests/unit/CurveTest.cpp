// The curve library's tests that no other suite covers: whether a segment lies beyond a
// line's carrier (the true-offset pass's pruning rule), and how two curves meet.
#include <gtest/gtest.h>

#include <random>

#include "myfunc/Curve.h"

using namespace kelvo;

namespace {

// The carrier is the x axis here, so the y values are the distances from it. Both ends must lie on
// one side and more than the given distance away: y = 3 and y = 1 fail at 2 because 1 is too near,
// and 3 and -3 fail because the segment crosses the axis.
TEST(BeyondCarrier, OneSideFartherThanTheDistance) {
    const Curve line = LineCurve({0, 0}, {10, 0});
    struct Case {
        const char* name;
        Point p, q;
        double beyond;
        bool expected;
    };
    const Case cases[] = {
        {"above, far", {0, 3}, {20, 5}, 2, true},
        {"below, far", {-5, -3}, {5, -2.5}, 2, true},
        {"beyond the line's ends counts too", {100, 3}, {200, 4}, 2, true},
        {"one end too near", {0, 3}, {20, 1}, 2, false},
        {"across the carrier", {0, 3}, {20, -3}, 2, false},
        {"exactly at the distance is not beyond", {0, 2}, {5, 2}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeyondCarrier(line, c.p, c.q, c.beyond), c.expected) << c.name;
    // A line whose two ends coincide has no direction and so no carrier to measure from; the
    // answer must then be false, which prunes nothing.
    EXPECT_FALSE(BeyondCarrier(LineCurve({1, 1}, {1, 1}), {0, 5}, {1, 5}, 1)) << "no length";
}

// Whenever one segment lies beyond the other's carrier, the two are farther apart than that.
TEST(BeyondCarrier, NeverPrunesASegmentThatComesNear) {
    // The fixed seed gives the same pairs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-50, 50);
    int beyond = 0;
    for (int i = 0; i < 20000; ++i) {
        const Curve a = LineCurve({u(rng), u(rng)}, {u(rng), u(rng)});
        const Curve b = LineCurve({u(rng), u(rng)}, {u(rng), u(rng)});
        const double d = std::abs(u(rng)) / 5;
        // A false answer claims nothing: a segment can cross the carrier far past the line's ends
        // and still be distant, so such pairs are passed over.
        if (!BeyondCarrier(a, b.a, b.b, d)) continue;
        ++beyond;
        // The carrier contains the line itself, so the distance to the line can't be less than the
        // distance to the carrier.
        EXPECT_GT(CurveDistance(a, b, 1e-12), d);
    }
    // Without this count, a rule that answered false for each pair would pass.
    EXPECT_GT(beyond, 1000); // the property was put to the test
}

} // namespace

// How two curves meet, with the places of each crossing on both.
TEST(CrossCurves, SaysHowTwoCurvesMeet) {
    const EllipseDeg unit{{0, 0}, 1, 1, 0};
    const EllipseDeg flat{{0, 0}, 2, 0.5, 0};
    struct Case {
        const char* what;
        Curve a, b;
        CrossingCase kind;
        int count;
    };
    // The line x = 1 meets the flat ellipse where 2 cos t = 1, at t = 60 and 300 degrees, both
    // within 30 to 330. That point, (1, 0.433), is seen from the centre at only about 23 degrees,
    // so the count of 2 holds only if arc limits are parameter angles.
    const Case cases[] = {
        {"lines across", LineCurve({-1, 0}, {1, 0}), LineCurve({0, -1}, {0, 1}),
         CrossingCase::Points, 1},
        {"carriers cross beyond a line", LineCurve({-1, 0}, {1, 0}), LineCurve({5, -1}, {5, 1}),
         CrossingCase::Apart, 0},
        {"parallel lines", LineCurve({0, 0}, {1, 0}), LineCurve({0, 1}, {1, 1}),
         CrossingCase::NoSinglePoint, 0},
        {"collinear lines", LineCurve({0, 0}, {2, 0}), LineCurve({1, 0}, {3, 0}),
         CrossingCase::NoSinglePoint, 0},
        {"line through a circle", LineCurve({-2, 0}, {2, 0}), CircleCurve({0, 0}, 1),
         CrossingCase::Points, 2},
        {"line beside an arc", LineCurve({-2, 0}, {2, 0}), ArcCurve(unit, 30, 150),
         CrossingCase::Apart, 0},
        {"concentric arcs", ArcCurve(unit, 0, 90), CircleCurve({0, 0}, 2),
         CrossingCase::NoSinglePoint, 0},
        {"two circles", CircleCurve({0, 0}, 1), CircleCurve({1, 0}, 1), CrossingCase::Points, 2},
        {"line through an elliptic arc", LineCurve({1, -3}, {1, 3}), ArcCurve(flat, 30, 330),
         CrossingCase::Points, 2},
        {"an elliptic arc and a circle", ArcCurve(flat, 30, 330), CircleCurve({0, 0}, 1),
         CrossingCase::NotSolved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CurveCrossings x = CrossCurves(c.a, c.b, 1e-9);
        EXPECT_EQ(x.kind, c.kind);
        ASSERT_EQ(x.count, c.count);
        for (int i = 0; i < x.count; ++i) {
            const CurveCrossing& p = x.x[static_cast<std::size_t>(i)];
            // Position t belongs to the first curve and u to the second; each must lead back to
            // the same reported point.
            EXPECT_LT(Dist(CurvePoint(c.a, p.t), p.p), 1e-9);
            EXPECT_LT(Dist(CurvePoint(c.b, p.u), p.p), 1e-9);
        }
    }
}
