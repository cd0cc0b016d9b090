#include "offset/NearestPoints.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "myfunc/Tolerances.h"

namespace kelvo {

namespace {

// Points per leaf: few enough that a leaf is read at once, enough to keep the tree small.
constexpr int kLeafPoints = 8;

// How far q lies from the box, squared; 0 inside it.
double BoxDistance2(double minX, double minY, double maxX, double maxY, Point q) {
    const double dx = q.x < minX ? minX - q.x : (q.x > maxX ? q.x - maxX : 0);
    const double dy = q.y < minY ? minY - q.y : (q.y > maxY ? q.y - maxY : 0);
    return dx * dx + dy * dy;
}

} // namespace

TNearestPoints::TNearestPoints(std::vector<Point> points)
    : points_(std::move(points)), order_(points_.size()), leafOf_(points_.size()),
      out_(points_.size(), 0) {
    // Squares of coordinates beyond 1e154 overflow, and a search that cannot compare would
    // look everywhere: such points are scaled by a power of two, which keeps their order of
    // distance (NearestPoints test FarPointsAreFoundAsFastAsNearOnes).
    double largest = 0;
    for (const Point& p : points_) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    if (largest > kLargestSquarable) {
        scale_ = std::ldexp(1.0, std::ilogb(kLargestSquarable) - std::ilogb(largest) - 1);
        for (Point& p : points_) p = Point{p.x * scale_, p.y * scale_};
    }
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    nodes_.reserve(2 * (points_.size() / kLeafPoints + 1));
    if (!points_.empty()) Build(0, static_cast<int>(points_.size()), -1);
}

// Splits at the median of the wider side of the box.
int TNearestPoints::Build(int begin, int end, int parent) {
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{});
    Node n;
    n.begin = begin;
    n.end = end;
    n.parent = parent;
    n.live = end - begin;
    n.minX = n.maxX = points_[static_cast<std::size_t>(order_[static_cast<std::size_t>(begin)])].x;
    n.minY = n.maxY = points_[static_cast<std::size_t>(order_[static_cast<std::size_t>(begin)])].y;
    for (int k = begin; k < end; ++k) {
        const Point p = points_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
        n.minX = std::min(n.minX, p.x);
        n.maxX = std::max(n.maxX, p.x);
        n.minY = std::min(n.minY, p.y);
        n.maxY = std::max(n.maxY, p.y);
    }
    if (end - begin <= kLeafPoints) {
        for (int k = begin; k < end; ++k)
            leafOf_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])] = id;
        nodes_[static_cast<std::size_t>(id)] = n;
        return id;
    }
    const bool alongX = n.maxX - n.minX >= n.maxY - n.minY;
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](int a, int b) {
                         const Point pa = points_[static_cast<std::size_t>(a)];
                         const Point pb = points_[static_cast<std::size_t>(b)];
                         return alongX ? pa.x < pb.x : pa.y < pb.y;
                     });
    nodes_[static_cast<std::size_t>(id)] = n;
    const int left = Build(begin, mid, id);
    const int right = Build(mid, end, id);
    nodes_[static_cast<std::size_t>(id)].left = left;
    nodes_[static_cast<std::size_t>(id)].right = right;
    return id;
}

int TNearestPoints::Nearest(Point q) const {
    int best = -1;
    double bestD2 = 0;
    q = Point{q.x * scale_, q.y * scale_};
    if (!nodes_.empty()) Search(0, q, bestD2, best);
    return best;
}

// Boxes as near as the best found are still searched: an equally near point of lower index
// wins the tie.
void TNearestPoints::Search(int node, Point q, double& bestD2, int& best) const {
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    if (n.live == 0) return;
    if (best >= 0 && BoxDistance2(n.minX, n.minY, n.maxX, n.maxY, q) > bestD2) return;
    if (n.left < 0) {
        for (int k = n.begin; k < n.end; ++k) {
            const int i = order_[static_cast<std::size_t>(k)];
            if (out_[static_cast<std::size_t>(i)]) continue;
            const double d2 = SquaredDistance(points_[static_cast<std::size_t>(i)], q);
            if (best < 0 || d2 < bestD2 || (d2 == bestD2 && i < best)) {
                best = i;
                bestD2 = d2;
            }
        }
        return;
    }
    const Node& l = nodes_[static_cast<std::size_t>(n.left)];
    const Node& r = nodes_[static_cast<std::size_t>(n.right)];
    const double dl = BoxDistance2(l.minX, l.minY, l.maxX, l.maxY, q);
    const double dr = BoxDistance2(r.minX, r.minY, r.maxX, r.maxY, q);
    if (dl <= dr) {
        Search(n.left, q, bestD2, best);
        Search(n.right, q, bestD2, best);
    } else {
        Search(n.right, q, bestD2, best);
        Search(n.left, q, bestD2, best);
    }
}

void TNearestPoints::Remove(int i) {
    if (out_[static_cast<std::size_t>(i)]) return;
    out_[static_cast<std::size_t>(i)] = 1;
    for (int node = leafOf_[static_cast<std::size_t>(i)]; node >= 0;
         node = nodes_[static_cast<std::size_t>(node)].parent) {
        --nodes_[static_cast<std::size_t>(node)].live;
    }
}

} // namespace kelvo
