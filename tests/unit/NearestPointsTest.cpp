// The nearest free end: the tree of boxes finds what a scan of every point finds, ties to the
// lowest index, while points are taken out, at any scale.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "offset/NearestPoints.h"

namespace kelvo {
namespace {

// The nearest point still in, by scanning; ties to the lowest index.
int NearestByScan(const std::vector<Point>& points, const std::vector<bool>& out, Point q) {
    int best = -1;
    double bestD2 = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (out[i]) continue;
        const double d2 = SquaredDistance(points[i], q);
        if (best < 0 || d2 < bestD2) {
            best = static_cast<int>(i);
            bestD2 = d2;
        }
    }
    return best;
}

// Points on a coarse grid (many equally near), taken out one by one in the order a walk from
// nearest to nearest takes them, at scales whose squared distances overflow; the scan measures
// in coordinates scaled by a power of two, which changes no comparison.
TEST(NearestPoints, FindsWhatAScanFindsWhilePointsAreTakenOut) {
    std::mt19937 rng(29);
    for (const double scale : {1.0, 0x1p-30, 0x1p600, 0x1p1000}) {
        for (int c = 0; c < 40; ++c) {
            SCOPED_TRACE(std::to_string(scale) + " case " + std::to_string(c));
            const int n = 1 + static_cast<int>(rng() % 300);
            const int grid = 1 + static_cast<int>(rng() % 20);
            std::vector<Point> points, scanned;
            for (int i = 0; i < n; ++i) {
                const Point p{static_cast<double>(static_cast<int>(rng() % grid)) - grid / 2,
                              static_cast<double>(static_cast<int>(rng() % grid))};
                points.push_back(Point{p.x * scale, p.y * scale});
                scanned.push_back(p);
            }
            TNearestPoints tree(points);
            std::vector<bool> out(points.size(), false);
            Point q{0.5, 0.25};
            for (int k = 0; k < n; ++k) {
                const int want = NearestByScan(scanned, out, q);
                ASSERT_EQ(tree.Nearest(Point{q.x * scale, q.y * scale}), want) << k;
                tree.Remove(want);
                out[static_cast<std::size_t>(want)] = true;
                q = scanned[static_cast<std::size_t>(want)];
            }
            EXPECT_EQ(tree.Nearest(Point{0, 0}), -1);
        }
    }
}

// Far from the origin a search compares distances as near the origin: 100,000 points at 1e200
// walked from nearest to nearest answer at once (a search that could not compare would look at
// every point each time).
TEST(NearestPoints, FarPointsAreFoundAsFastAsNearOnes) {
    std::mt19937 rng(30);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Point> points;
    for (int i = 0; i < 100000; ++i) points.push_back(Point{1e200 * unit(rng), 1e200 * unit(rng)});
    TNearestPoints tree(points);
    Point q{0, 0};
    for (int k = 0; k < 100000; ++k) {
        const int i = tree.Nearest(q);
        ASSERT_GE(i, 0);
        tree.Remove(i);
        q = points[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(tree.Nearest(q), -1);
}

} // namespace
} // namespace kelvo
