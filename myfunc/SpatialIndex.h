// A packed tree of boxes for "which items lie near this curve" queries. The items are sorted
// along a Hilbert curve through their boxes' centres and grouped bottom-up into nodes of a
// fixed number of children, so items that lie near each other share nodes whatever the order
// they came in: a query's cost follows what lies near it, not the shape of a chain (a spiral's
// turns, a drawing's order of lines).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "myfunc/GeometryTypes.h"

namespace kelvo {

// The distance from a point to a box (0 inside it).
double BoxDistance(const Box& b, Point p);
// The distance between two boxes (0 where they overlap).
double BoxDistance(const Box& a, const Box& b);
// The distance from the segment a-b to a box (0 where it enters the box).
double SegmentBoxDistance(Point a, Point b, const Box& box);
// Whether an index keeps the box: one that holds something, with finite sides.
bool Indexable(const Box& b);
// The smallest box holding both.
Box Union(const Box& a, const Box& b);

class PackedBoxIndex {
  public:
    PackedBoxIndex() = default;
    // Items are named by their place in boxes; an empty box (x0 > x1) or one that is not
    // finite is left out.
    explicit PackedBoxIndex(const std::vector<Box>& boxes);
    // An item may come as several boxes, each of a part of it (a long line in short stretches,
    // so that a box bounds what lies near it tightly): boxes[j] belongs to item owners[j].
    PackedBoxIndex(const std::vector<Box>& boxes, const std::vector<std::uint32_t>& owners);

    // Calls visit(i) for every item whose box passes mayHold, looking only into nodes whose
    // boxes pass it too (mayHold must pass a node that holds a passing box), once for each of
    // its boxes that passes; visit returns false to stop the search, and Search then returns
    // false.
    template <typename Test, typename Visit> bool Search(Test&& mayHold, Visit&& visit) const;

    // The items nearest to p: every item whose distance (given by distance(i), never less
    // than the distance of the nearest of its boxes) lies within slack of the least, with that
    // distance, found box by box from the nearest box on; each item once.
    template <typename Distance>
    void Nearest(Point p, Distance&& distance, double slack,
                 std::vector<std::pair<double, std::size_t>>& out) const;

    // An item whose distance from p (as Nearest takes it) is less than below, found box by box
    // from the nearest box on, in item; false when there is none.
    template <typename Distance>
    bool FirstNearer(Point p, Distance&& distance, double below, std::size_t& item) const;

  private:
    // Looks at the boxes from the nearest to p on, going into each node whose box's distance
    // passes open (asked again of the nearest left, which stops the walk when it fails), and
    // calls leaf(item) for each item's box met; leaf returns false to stop.
    template <typename Open, typename Leaf>
    void NearestFirst(Point p, Open&& open, Leaf&& leaf) const;

    static constexpr std::size_t kFanout = 16;
    std::vector<std::uint32_t> items_;     // the boxes' items, in Hilbert order of the boxes
    std::vector<std::vector<Box>> levels_; // levels_[0] the items' boxes in that order; each
                                           // next level one box per kFanout of the level below
};

template <typename Test, typename Visit>
bool PackedBoxIndex::Search(Test&& mayHold, Visit&& visit) const {
    if (levels_.empty()) return true;
    struct Step {
        std::size_t level, index;
    };
    std::vector<Step> stack;
    stack.reserve(8 * levels_.size());
    const std::size_t top = levels_.size() - 1;
    for (std::size_t i = 0; i < levels_[top].size(); ++i) stack.push_back({top, i});
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        if (!mayHold(levels_[s.level][s.index])) continue;
        if (s.level == 0) {
            if (!visit(static_cast<std::size_t>(items_[s.index]))) return false;
            continue;
        }
        const std::vector<Box>& below = levels_[s.level - 1];
        const std::size_t first = s.index * kFanout;
        const std::size_t last = std::min(first + kFanout, below.size());
        // Pushed last first, so children are looked at in their order.
        for (std::size_t i = last; i-- > first;) stack.push_back({s.level - 1, i});
    }
    return true;
}

template <typename Open, typename Leaf>
void PackedBoxIndex::NearestFirst(Point p, Open&& open, Leaf&& leaf) const {
    if (levels_.empty()) return;
    struct Step {
        double bound;
        std::size_t level, index;
    };
    auto later = [](const Step& a, const Step& b) { return a.bound > b.bound; };
    // Kept from one query to the next: a query is often one of very many.
    thread_local std::vector<Step> queue;
    queue.clear();
    const std::size_t top = levels_.size() - 1;
    for (std::size_t i = 0; i < levels_[top].size(); ++i) {
        const double bound = BoxDistance(levels_[top][i], p);
        if (open(bound)) queue.push_back({bound, top, i});
    }
    std::make_heap(queue.begin(), queue.end(), later);
    while (!queue.empty()) {
        const Step s = queue.front();
        if (!open(s.bound)) break;
        std::pop_heap(queue.begin(), queue.end(), later);
        queue.pop_back();
        if (s.level == 0) {
            if (!leaf(static_cast<std::size_t>(items_[s.index]))) return;
            continue;
        }
        const std::vector<Box>& below = levels_[s.level - 1];
        const std::size_t first = s.index * kFanout;
        const std::size_t last = std::min(first + kFanout, below.size());
        for (std::size_t i = first; i < last; ++i) {
            const double bound = BoxDistance(below[i], p);
            if (!open(bound)) continue;
            queue.push_back({bound, s.level - 1, i});
            std::push_heap(queue.begin(), queue.end(), later);
        }
    }
}

template <typename Distance>
bool PackedBoxIndex::FirstNearer(Point p, Distance&& distance, double below,
                                 std::size_t& item) const {
    bool any = false;
    NearestFirst(
        p, [&](double bound) { return bound < below; },
        [&](std::size_t k) {
            if (!(distance(k) < below)) return true;
            item = k;
            any = true;
            return false;
        });
    return any;
}

template <typename Distance>
void PackedBoxIndex::Nearest(Point p, Distance&& distance, double slack,
                             std::vector<std::pair<double, std::size_t>>& out) const {
    out.clear();
    thread_local std::vector<std::pair<double, std::size_t>> found;
    found.clear();
    double least = std::numeric_limits<double>::infinity();
    NearestFirst(
        p, [&](double bound) { return !(bound > least + slack); },
        [&](std::size_t item) {
            const double d = distance(item);
            found.push_back({d, item});
            least = std::min(least, d);
            return true;
        });
    // An item met through several of its boxes is given once.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0 && found[i].second == found[i - 1].second) continue;
        if (found[i].first <= least + slack) out.push_back(found[i]);
    }
}

} // namespace kelvo
