// The packed box index against a plain scan: segments in one box each or cut into several
// boxes, long and short, crowded at one centre, over drawings of several scales. Search must
// visit every item a box test lets through; Nearest must give every item within the slack of
// the least distance, each once; FirstNearer an item nearer than a bound where there is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "myfunc/SpatialIndex.h"

using namespace kelvo;

namespace {

struct Segment {
    Point a, b;
};

double SegmentDistance(const Segment& s, Point p) {
    const Point d = s.b - s.a;
    const double l2 = Dot(d, d);
    const double t = l2 > 0 ? std::clamp(Dot(p - s.a, d) / l2, 0.0, 1.0) : 0.0;
    return Dist(p, s.a + d * t);
}

Box BoxOf(Point a, Point b) {
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Segments of three kinds: short ones strewn about, long ones across the drawing, and spokes
// from one centre; each cut into `parts` boxes.
struct Drawing {
    std::vector<Segment> segments;
    std::vector<Box> boxes;
    std::vector<std::uint32_t> owners;
};

Drawing MakeDrawing(unsigned seed, double scale, int parts) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-scale, scale);
    Drawing d;
    for (int i = 0; i < 400; ++i) {
        const Point a{u(rng), u(rng)};
        Point b;
        if (i % 4 == 0) {
            b = Point{u(rng), u(rng)}; // across the drawing
        } else if (i % 4 == 1) {
            const double angle = 6.283185307179586 * i / 400;
            d.segments.push_back(
                {Point{0, 0}, Point{scale * std::cos(angle), scale * std::sin(angle)}});
            continue;
        } else {
            b = a + Point{u(rng), u(rng)} * 0.01;
        }
        d.segments.push_back({a, b});
    }
    for (std::uint32_t k = 0; k < d.segments.size(); ++k) {
        const Segment& s = d.segments[k];
        for (int i = 0; i < parts; ++i) {
            const Point p = s.a + (s.b - s.a) * (static_cast<double>(i) / parts);
            const Point q = s.a + (s.b - s.a) * (static_cast<double>(i + 1) / parts);
            d.boxes.push_back(BoxOf(p, q));
            d.owners.push_back(k);
        }
    }
    return d;
}

TEST(SpatialIndex, NearestAndSearchAgreeWithAScan) {
    for (double scale : {1e-3, 1.0, 1e5}) {
        for (int parts : {1, 3}) {
            const Drawing d = MakeDrawing(static_cast<unsigned>(scale * 7 + parts), scale, parts);
            const PackedBoxIndex index(d.boxes, d.owners);
            std::mt19937 rng(11);
            std::uniform_real_distribution<double> u(-1.2 * scale, 1.2 * scale);
            for (int q = 0; q < 200; ++q) {
                const Point p = q % 10 == 0 ? Point{0, scale * 1e-3} : Point{u(rng), u(rng)};
                const double slack = (q % 3) * 0.01 * scale;
                auto distance = [&](std::size_t k) { return SegmentDistance(d.segments[k], p); };

                std::vector<std::pair<double, std::size_t>> found;
                index.Nearest(p, distance, slack, found);
                double least = INFINITY;
                for (std::size_t k = 0; k < d.segments.size(); ++k)
                    least = std::min(least, distance(k));
                std::set<std::size_t> expected, got;
                for (std::size_t k = 0; k < d.segments.size(); ++k) {
                    if (distance(k) <= least + slack) expected.insert(k);
                }
                for (const auto& [dist, k] : found) {
                    EXPECT_TRUE(got.insert(k).second) << "item " << k << " given twice";
                    EXPECT_EQ(dist, distance(k));
                }
                EXPECT_EQ(got, expected)
                    << "scale " << scale << ", parts " << parts << ", query " << q;

                // FirstNearer finds an item nearer than a bound exactly when there is one.
                const double below = least + slack;
                std::size_t first = d.segments.size();
                const bool any = index.FirstNearer(p, distance, below, first);
                EXPECT_EQ(any, slack > 0);
                if (any) {
                    EXPECT_LT(distance(first), below);
                }

                // Every item with a box within r of p is visited; none is visited that has none.
                const double r = 0.05 * scale;
                std::set<std::size_t> searched, boxed;
                index.Search([&](const Box& b) { return BoxDistance(b, p) <= r; },
                             [&](std::size_t k) { return searched.insert(k), true; });
                for (std::size_t j = 0; j < d.boxes.size(); ++j) {
                    if (BoxDistance(d.boxes[j], p) <= r) boxed.insert(d.owners[j]);
                }
                EXPECT_EQ(searched, boxed);
            }
        }
    }
}

TEST(SpatialIndex, SearchStopsWhenTheVisitSaysSo) {
    const Drawing d = MakeDrawing(3, 1.0, 2);
    const PackedBoxIndex index(d.boxes, d.owners);
    int visits = 0;
    const bool whole =
        index.Search([](const Box&) { return true; }, [&](std::size_t) { return ++visits < 5; });
    EXPECT_FALSE(whole);
    EXPECT_EQ(visits, 5);
    const PackedBoxIndex empty(std::vector<Box>{});
    std::vector<std::pair<double, std::size_t>> found{{1.0, 1}};
    empty.Nearest(
        Point{0, 0}, [](std::size_t) { return 0.0; }, 0, found);
    EXPECT_TRUE(found.empty());
    std::size_t item = 0;
    EXPECT_FALSE(empty.FirstNearer(
        Point{0, 0}, [](std::size_t) { return 0.0; }, 1.0, item));
}

} // namespace
