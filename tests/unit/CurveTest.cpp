// The curve library's tests that no other suite covers: whether a segment lies beyond a
// line's carrier, the pruning rule of the true-offset pass's search for near elements.
#include <gtest/gtest.h>

#include <random>

#include "myfunc/Curve.h"

using namespace kelvo;

namespace {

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
    EXPECT_FALSE(BeyondCarrier(LineCurve({1, 1}, {1, 1}), {0, 5}, {1, 5}, 1)) << "no length";
}

// Whenever one segment lies beyond the other's carrier, the two are farther apart than that.
TEST(BeyondCarrier, NeverPrunesASegmentThatComesNear) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-50, 50);
    int beyond = 0;
    for (int i = 0; i < 20000; ++i) {
        const Curve a = LineCurve({u(rng), u(rng)}, {u(rng), u(rng)});
        const Curve b = LineCurve({u(rng), u(rng)}, {u(rng), u(rng)});
        const double d = std::abs(u(rng)) / 5;
        if (!BeyondCarrier(a, b.a, b.b, d)) continue;
        ++beyond;
        EXPECT_GT(CurveDistance(a, b, 1e-12), d);
    }
    EXPECT_GT(beyond, 1000); // the property was put to the test
}

} // namespace
