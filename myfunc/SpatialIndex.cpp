#include "myfunc/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "myfunc/Tolerances.h"

namespace kelvo {

namespace {

constexpr int kHilbertOrder = 16; // a grid of 2^16 cells a side over the items' centres

// The place of cell (x, y) along the Hilbert curve through a grid of 2^order cells a side.
std::uint64_t HilbertPlace(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t n = 1u << kHilbertOrder;
    std::uint64_t d = 0;
    for (std::uint32_t s = n / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = n - 1 - x;
                y = n - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

} // namespace

bool Indexable(const Box& b) {
    return b.x0 <= b.x1 && b.y0 <= b.y1 && std::isfinite(b.x0) && std::isfinite(b.x1) &&
           std::isfinite(b.y0) && std::isfinite(b.y1);
}

namespace {

// Where v lies in [lo, hi] on a grid of 2^16 cells.
std::uint32_t Cell(double v, double lo, double hi) {
    if (!(hi > lo)) return 0;
    const double cells = static_cast<double>((1u << kHilbertOrder) - 1);
    const double c = std::clamp((v - lo) / (hi - lo) * cells, 0.0, cells);
    return static_cast<std::uint32_t>(c);
}

} // namespace

double BoxDistance(const Box& b, Point p) {
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    // Beyond 1e150 the square overflows to infinity, which still orders boxes far away last.
    return std::sqrt(dx * dx + dy * dy);
}

double BoxDistance(const Box& a, const Box& b) {
    const double dx = std::max({a.x0 - b.x1, 0.0, b.x0 - a.x1});
    const double dy = std::max({a.y0 - b.y1, 0.0, b.y0 - a.y1});
    if (dx == 0 || dy == 0) return dx + dy;
    // The square root of the sum of squares where the squares cannot overflow (hypot is slow).
    return dx < kLargestSquarable && dy < kLargestSquarable ? std::sqrt(dx * dx + dy * dy)
                                                            : std::hypot(dx, dy);
}

double SegmentBoxDistance(Point a, Point b, const Box& box) {
    // Clipped to the box (Liang-Barsky), the segment enters it or not; outside, the nearest
    // approach is at an end of the segment or at a corner of the box.
    double t0 = 0, t1 = 1;
    const Point d = b - a;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (clip(-d.x, a.x - box.x0) && clip(d.x, box.x1 - a.x) && clip(-d.y, a.y - box.y0) &&
        clip(d.y, box.y1 - a.y) && t0 <= t1) {
        return 0;
    }
    double m = std::min(BoxDistance(box, a), BoxDistance(box, b));
    const double l2 = Dot(d, d);
    if (l2 > 0) {
        for (const Point c : {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x0, box.y1},
                              Point{box.x1, box.y1}}) {
            const double t = std::clamp(Dot(c - a, d) / l2, 0.0, 1.0);
            m = std::min(m, Dist(c, a + d * t));
        }
    }
    return m;
}

Box Union(const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
               std::max(a.y1, b.y1)};
}

PackedBoxIndex::PackedBoxIndex(const std::vector<Box>& boxes)
    : PackedBoxIndex(boxes, [&] {
          std::vector<std::uint32_t> owners(boxes.size());
          std::iota(owners.begin(), owners.end(), 0u);
          return owners;
      }()) {}

PackedBoxIndex::PackedBoxIndex(const std::vector<Box>& boxes,
                               const std::vector<std::uint32_t>& owners) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (!Indexable(b)) continue;
        const double cx = b.x0 / 2 + b.x1 / 2, cy = b.y0 / 2 + b.y1 / 2;
        if (!any) {
            x0 = x1 = cx;
            y0 = y1 = cy;
            any = true;
        }
        x0 = std::min(x0, cx);
        x1 = std::max(x1, cx);
        y0 = std::min(y0, cy);
        y1 = std::max(y1, cy);
        items_.push_back(static_cast<std::uint32_t>(i));
    }
    if (items_.empty()) return;
    // One scale for both axes: a grid stretched over a long thin drawing would group items
    // from thin slices across all of it.
    const double side = std::max(x1 - x0, y1 - y0);
    std::vector<std::uint64_t> place(boxes.size());
    for (const std::uint32_t i : items_) {
        const Box& b = boxes[i];
        place[i] = HilbertPlace(Cell(b.x0 / 2 + b.x1 / 2, x0, x0 + side),
                                Cell(b.y0 / 2 + b.y1 / 2, y0, y0 + side));
    }
    // Ties keep the items' order, so the tree does not depend on the sort's whims.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](std::uint32_t p, std::uint32_t q) { return place[p] < place[q]; });
    std::vector<Box> level;
    level.reserve(items_.size());
    for (std::uint32_t& i : items_) {
        level.push_back(boxes[i]);
        i = owners[i];
    }
    levels_.push_back(std::move(level));
    while (levels_.back().size() > kFanout) {
        const std::vector<Box>& below = levels_.back();
        std::vector<Box> up;
        up.reserve((below.size() + kFanout - 1) / kFanout);
        for (std::size_t first = 0; first < below.size(); first += kFanout) {
            Box b = below[first];
            const std::size_t last = std::min(first + kFanout, below.size());
            for (std::size_t i = first + 1; i < last; ++i) b = Union(b, below[i]);
            up.push_back(b);
        }
        levels_.push_back(std::move(up));
    }
}

} // namespace kelvo
