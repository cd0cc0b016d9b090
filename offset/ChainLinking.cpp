// Linking the point list into a chain, by the plain pairwise search and through an index of end
// points that finds the same element in about constant time per link.
#include "offset/ChainLinking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "offset/NearestPoints.h"
#include "offset/Positions.h"

namespace kelvo {

void TurnElement(std::vector<TPntField>& P, int e) {
    TPntField& a = P[static_cast<std::size_t>(2 * e)];
    TPntField& b = P[static_cast<std::size_t>(2 * e + 1)];
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
    std::swap(a.t2, b.t2);
}

namespace {

void ExchangeEntries(TPntField& a, TPntField& b) {
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
    std::swap(a.t1, b.t1);
    std::swap(a.t2, b.t2);
    std::swap(a.n, b.n);
}

} // namespace

void ExchangeElements(std::vector<TPntField>& P, int e, int f) {
    ExchangeEntries(P[static_cast<std::size_t>(2 * e)], P[static_cast<std::size_t>(2 * f)]);
    ExchangeEntries(P[static_cast<std::size_t>(2 * e + 1)], P[static_cast<std::size_t>(2 * f + 1)]);
}

namespace {

// Takes the element whose end at list position j lies at the last point of element i: brings
// it to position i + 1 and turns it so that this end comes first.
template <typename OnExchange, typename OnTurn>
void TakeNext(std::vector<TPntField>& P, int i, int j, OnExchange&& exchanged, OnTurn&& turned) {
    if (j / 2 > i + 1) {
        ExchangeElements(P, j / 2, i + 1);
        exchanged(j / 2, i + 1);
    }
    if (j % 2 == 1) {
        TurnElement(P, i + 1);
        turned(i + 1);
    }
}

} // namespace

void LinkChainPairwise(std::vector<TPntField>& P) {
    const int np = static_cast<int>(P.size());
    for (int i = 0; i <= np / 2 - 2; ++i) {
        const TPntField& last = P[static_cast<std::size_t>(2 * i + 1)];
        for (int j = 2 * i + 2; j < np; ++j) {
            const TPntField& cand = P[static_cast<std::size_t>(j)];
            if (!SamePosition(last.x, last.y, cand.x, cand.y)) continue;
            TakeNext(
                P, i, j, [](int, int) {}, [](int) {});
            break;
        }
        // No match: element i + 1 stays as it is and starts a new run (Chain test
        // UnconnectedElementStartsANewRun).
    }
}

namespace {

// The end points of the list in square cells of 16 times the largest same-position tolerance:
// an end within tolerance of a point lies in the point's cell, or in a neighbouring one when
// the point is near that border. The points never change; the exchanges only move them between
// list positions, which the index follows. An end placed in the chain is no candidate any more.
//
// Within a cell the ends at one position (equal coordinates) form a group, which keeps its ends
// not yet placed in a heap ordered by list position: a search tests each position of the cells
// once and reads the first end of a matching group at its top, and placing or moving an end
// costs the logarithm of its group's size. Where many ends meet at one point, each end is thus
// looked at a bounded number of times (ChainLinking test
// IndexGivesThePairwiseOrderWhereManyEndsMeet).
class EndPointIndex {
  public:
    explicit EndPointIndex(const std::vector<TPntField>& P) {
        const std::size_t np = P.size();
        if (np >= UINT32_MAX / 2) return; // ids and ranges in 32 bits
        double m = 0;
        for (const TPntField& p : P) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return; // not usable
            m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
        }
        cell_ = kLinkCellTolerances * PositionTolerance(m);
        idAt_.resize(np);
        positionOf_.resize(np);
        // More slots than ends, so that a free slot ends every probe.
        std::size_t size = 16;
        while (size < np + np / 4 + 1) size *= 2;
        slots_.assign(size, Slot{});
        // Count the ends per cell (a cell's slot holds one of its ends while counting), give
        // each cell its range, then fill the ranges.
        std::vector<uint32_t> slotOf(np);
        for (std::size_t id = 0; id < np; ++id) {
            idAt_[id] = positionOf_[id] = static_cast<int>(id);
            const Key k = KeyOf(P[id].x, P[id].y);
            std::size_t i = Home(k);
            while (slots_[i].count != 0) {
                const TPntField& held = P[slots_[i].first];
                if (KeyOf(held.x, held.y) == k) break;
                i = (i + 1) & (slots_.size() - 1);
            }
            if (slots_[i].count++ == 0) slots_[i].first = static_cast<uint32_t>(id);
            slotOf[id] = static_cast<uint32_t>(i);
        }
        uint32_t end = 0;
        for (Slot& slot : slots_) {
            end += slot.count;
            slot.first = end;
        }
        heap_.resize(np);
        for (std::size_t id = 0; id < np; ++id) {
            heap_[--slots_[slotOf[id]].first] = static_cast<uint32_t>(id);
        }
        groupOf_.resize(np);
        heapSlot_.resize(np);
        groups_.reserve(np);
        for (Slot& slot : slots_) {
            if (slot.count != 0) GroupCell(P, slot);
        }
        usable_ = true;
    }

    bool usable() const { return usable_; }

    // The smallest list position of an end not yet placed at the same position as (x, y),
    // or -1.
    int FirstSameEnd(double x, double y) const {
        int best = -1;
        ForEachGroupAt(x, y, [&](const Group& group) {
            const int pos = positionOf_[heap_[group.first]];
            if (best < 0 || pos < best) best = pos;
        });
        return best;
    }

    // How many ends not yet placed lie at the same position as (x, y).
    int EndsAt(double x, double y) const {
        int count = 0;
        ForEachGroupAt(x, y, [&](const Group& group) { count += static_cast<int>(group.live); });
        return count;
    }

    // Placed ends stay at their position in the list, out of the index's sight.
    void Place(int position) {
        const uint32_t id = static_cast<uint32_t>(Id(position));
        Group& group = groups_[groupOf_[id]];
        const uint32_t last = group.first + --group.live;
        const uint32_t at = heapSlot_[id];
        positionOf_[id] = kPlaced;
        if (at == last) return;
        PutAt(heap_[last], at);
        Restore(heap_[at]);
    }

    void ExchangeElements(int e, int f) {
        SwapPositions(2 * e, 2 * f);
        SwapPositions(2 * e + 1, 2 * f + 1);
    }

    void TurnElement(int e) { SwapPositions(2 * e, 2 * e + 1); }

  private:
    struct Key {
        int64_t qx = 0, qy = 0;
        bool operator==(const Key&) const = default;
    };
    static constexpr int kPlaced = -1;

    // The ends of a cell at one position: heap_[first .. first + live - 1] are those not yet
    // placed, a heap by list position.
    struct Group {
        double x = 0, y = 0;
        uint32_t first = 0, live = 0;
    };
    // A cell's positions are groups first .. first + count - 1; count 0: an empty slot. The
    // cell's key is that of its positions.
    struct Slot {
        uint32_t first = 0, count = 0;
    };

    // Calls visit for each group with ends not yet placed at the same position as (x, y).
    template <typename Visit> void ForEachGroupAt(double x, double y, Visit&& visit) const {
        const double ux = x / cell_, uy = y / cell_;
        const double fx = std::floor(ux), fy = std::floor(uy);
        // Rounding in x / cell is far below the reach of a border.
        const int64_t dxLow = ux - fx < kLinkBorderReach ? -1 : 0;
        const int64_t dxHigh = ux - fx > 1 - kLinkBorderReach ? 1 : 0;
        const int64_t dyLow = uy - fy < kLinkBorderReach ? -1 : 0;
        const int64_t dyHigh = uy - fy > 1 - kLinkBorderReach ? 1 : 0;
        const Key k{static_cast<int64_t>(fx), static_cast<int64_t>(fy)};
        for (int64_t dx = dxLow; dx <= dxHigh; ++dx) {
            for (int64_t dy = dyLow; dy <= dyHigh; ++dy) {
                const Slot* slot = Find(Key{k.qx + dx, k.qy + dy});
                if (slot == nullptr) continue;
                for (uint32_t g = slot->first; g < slot->first + slot->count; ++g) {
                    const Group& group = groups_[g];
                    if (group.live != 0 && SamePosition(x, y, group.x, group.y)) visit(group);
                }
            }
        }
    }

    // |coordinate| / cell is at most 1 / (16 * 4e-14), far inside 64 bits.
    Key KeyOf(double x, double y) const {
        return Key{static_cast<int64_t>(std::floor(x / cell_)),
                   static_cast<int64_t>(std::floor(y / cell_))};
    }

    std::size_t Home(const Key& k) const {
        const uint64_t h = static_cast<uint64_t>(k.qx) * 0x9E3779B97F4A7C15ull ^
                           static_cast<uint64_t>(k.qy) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 31)) & (slots_.size() - 1);
    }

    // The slot of a cell (open addressing, linear probing), or null.
    const Slot* Find(const Key& k) const {
        for (std::size_t i = Home(k); slots_[i].count != 0; i = (i + 1) & (slots_.size() - 1)) {
            const Group& held = groups_[slots_[i].first];
            if (KeyOf(held.x, held.y) == k) return &slots_[i];
        }
        return nullptr;
    }

    // Turns the cell's range of ends into its groups: ends at one position together, each
    // group in list order, which is a heap by position.
    void GroupCell(const std::vector<TPntField>& P, Slot& slot) {
        uint32_t* const begin = heap_.data() + slot.first;
        if (slot.count > 1) {
            std::sort(begin, begin + slot.count, [&P](uint32_t a, uint32_t b) {
                if (P[a].x != P[b].x) return P[a].x < P[b].x;
                if (P[a].y != P[b].y) return P[a].y < P[b].y;
                return a < b;
            });
        }
        const auto firstGroup = static_cast<uint32_t>(groups_.size());
        for (uint32_t i = slot.first; i < slot.first + slot.count; ++i) {
            const TPntField& p = P[heap_[i]];
            if (groups_.size() == firstGroup || groups_.back().x != p.x ||
                groups_.back().y != p.y) {
                groups_.push_back(Group{p.x, p.y, i, 0});
            }
            ++groups_.back().live;
            groupOf_[heap_[i]] = static_cast<uint32_t>(groups_.size() - 1);
            heapSlot_[heap_[i]] = i;
        }
        slot.first = firstGroup;
        slot.count = static_cast<uint32_t>(groups_.size()) - firstGroup;
    }

    std::size_t Id(int position) const {
        return static_cast<std::size_t>(idAt_[static_cast<std::size_t>(position)]);
    }

    void PutAt(uint32_t id, uint32_t at) {
        heap_[at] = id;
        heapSlot_[id] = at;
    }

    // Moves the end up or down its group's heap until its parent comes earlier in the list
    // and its children later.
    void Restore(uint32_t id) {
        const Group& group = groups_[groupOf_[id]];
        const int pos = positionOf_[id];
        uint32_t i = heapSlot_[id] - group.first;
        while (i > 0) {
            const uint32_t parent = (i - 1) / 2;
            const uint32_t above = heap_[group.first + parent];
            if (positionOf_[above] < pos) break;
            PutAt(above, group.first + i);
            i = parent;
        }
        for (;;) {
            uint32_t child = 2 * i + 1;
            if (child >= group.live) break;
            const auto posAt = [&](uint32_t c) { return positionOf_[heap_[group.first + c]]; };
            if (child + 1 < group.live && posAt(child + 1) < posAt(child)) ++child;
            if (posAt(child) > pos) break;
            PutAt(heap_[group.first + child], group.first + i);
            i = child;
        }
        PutAt(id, group.first + i);
    }

    // Only ends not yet placed are exchanged.
    void SwapPositions(int a, int b) {
        const std::size_t ia = Id(a), ib = Id(b);
        std::swap(idAt_[static_cast<std::size_t>(a)], idAt_[static_cast<std::size_t>(b)]);
        positionOf_[ia] = b;
        positionOf_[ib] = a;
        Restore(static_cast<uint32_t>(ia));
        Restore(static_cast<uint32_t>(ib));
    }

    bool usable_ = false;
    double cell_ = 0;
    std::vector<int> idAt_;          // by list position: the id (the position before linking)
    std::vector<int> positionOf_;    // by id: the list position, or kPlaced
    std::vector<Slot> slots_;        // the cells that hold ends, by hash
    std::vector<Group> groups_;      // the positions of the cells, grouped by cell
    std::vector<uint32_t> heap_;     // the ids, grouped by position
    std::vector<uint32_t> groupOf_;  // by id: its group
    std::vector<uint32_t> heapSlot_; // by id: its place in heap_
};

} // namespace

void LinkChain(std::vector<TPntField>& P) {
    EndPointIndex index(P);
    // An infinite coordinate is within the (infinite) tolerance of everything: only the plain
    // search gives that answer (ChainLinking test IndexGivesThePairwiseOrderOnHardSelections).
    if (!index.usable()) return LinkChainPairwise(P);
    const int np = static_cast<int>(P.size());
    if (np >= 2) {
        index.Place(0);
        index.Place(1);
    }
    for (int i = 0; i <= np / 2 - 2; ++i) {
        const TPntField& last = P[static_cast<std::size_t>(2 * i + 1)];
        const int j = index.FirstSameEnd(last.x, last.y);
        if (j >= 0) {
            TakeNext(
                P, i, j, [&index](int e, int f) { index.ExchangeElements(e, f); },
                [&index](int e) { index.TurnElement(e); });
        }
        // Element i + 1, taken or left where it was, is in the chain now.
        index.Place(2 * i + 2);
        index.Place(2 * i + 3);
    }
}

namespace {

// Appends element e to run, from its end at list position j to its other end.
void AppendFrom(std::vector<TPntField>& run, const std::vector<TPntField>& P, int j) {
    run.push_back(P[static_cast<std::size_t>(j)]);
    run.push_back(P[static_cast<std::size_t>(j ^ 1)]);
}

Point At(const TPntField& p) { return Point{p.x, p.y}; }

} // namespace

int BridgeBreaks(std::vector<TPntField>& P, int linked) {
    const int elements = static_cast<int>(P.size() / 2);
    if (linked >= elements) return 0;
    EndPointIndex index(P);
    // A coordinate that is no finite number: the rest follows as linking left it.
    if (!index.usable()) return 0;
    // Free ends of the rest, before any end is placed: no other end of the selection there.
    // They are kept in the selection's order (lines before arcs, by index, an element's start
    // before its end), which decides between equally near ones.
    std::vector<int> freeEnd;
    for (std::size_t j = 2 * static_cast<std::size_t>(linked); j < P.size(); ++j) {
        if (index.EndsAt(P[j].x, P[j].y) == 1) freeEnd.push_back(static_cast<int>(j));
    }
    const auto selectionOrder = [&P](int a, int b) {
        const TPntField &p = P[static_cast<std::size_t>(a)], &q = P[static_cast<std::size_t>(b)];
        return std::tie(p.t1, p.n, p.t2) < std::tie(q.t1, q.n, q.t2);
    };
    std::sort(freeEnd.begin(), freeEnd.end(), selectionOrder);
    std::vector<Point> free;
    std::vector<int> slotOf(P.size(), -1);
    for (const int j : freeEnd) {
        slotOf[static_cast<std::size_t>(j)] = static_cast<int>(free.size());
        free.push_back(At(P[static_cast<std::size_t>(j)]));
    }
    for (int j = 0; j < 2 * linked; ++j) index.Place(j);
    TNearestPoints nearest(std::move(free));
    auto take = [&](int j) {
        for (const int end : {j, j ^ 1}) {
            index.Place(end);
            if (slotOf[static_cast<std::size_t>(end)] >= 0)
                nearest.Remove(slotOf[static_cast<std::size_t>(end)]);
        }
    };
    std::vector<TPntField> ahead, behind; // behind: each element from its last point back
    Point head = At(P[0]), tail = At(P[2 * static_cast<std::size_t>(linked) - 1]);
    for (;;) {
        const int a = nearest.Nearest(tail);
        if (a < 0) break; // no free end left: the rest is not bridged
        const int b = nearest.Nearest(head);
        // The nearer of the chain's two ends goes on; on a tie, its last point.
        const Point endA = At(P[static_cast<std::size_t>(freeEnd[static_cast<std::size_t>(a)])]);
        const Point endB = At(P[static_cast<std::size_t>(freeEnd[static_cast<std::size_t>(b)])]);
        const bool forward = SquaredDistance(tail, endA) <= SquaredDistance(head, endB);
        std::vector<TPntField>& run = forward ? ahead : behind;
        Point& from = forward ? tail : head;
        // The bridged element's free end meets the gap line; its run goes on through shared ends.
        for (int j = freeEnd[static_cast<std::size_t>(forward ? a : b)]; j >= 0;
             j = index.FirstSameEnd(from.x, from.y)) {
            take(j);
            AppendFrom(run, P, j);
            from = At(P[static_cast<std::size_t>(j ^ 1)]);
        }
    }
    const int before = static_cast<int>(behind.size() / 2);
    std::vector<TPntField> chain;
    chain.reserve(behind.size() + 2 * static_cast<std::size_t>(linked) + ahead.size());
    // The elements bridged behind the front, turned to the chain's direction, nearest last.
    chain.insert(chain.end(), behind.rbegin(), behind.rend());
    chain.insert(chain.end(), P.begin(), P.begin() + 2 * linked);
    chain.insert(chain.end(), ahead.begin(), ahead.end());
    P = std::move(chain);
    return before;
}

std::vector<std::vector<TPntField>> ClosedRuns(const std::vector<TPntField>& P) {
    EndPointIndex index(P);
    const bool indexed = index.usable();
    std::vector<char> placed(P.size(), 0);
    auto place = [&](int j) {
        placed[static_cast<std::size_t>(j)] = 1;
        if (indexed) index.Place(j);
    };
    // Without the index (a coordinate that is no finite number), the plain search.
    auto firstSameEnd = [&](Point p) {
        if (indexed) return index.FirstSameEnd(p.x, p.y);
        for (std::size_t j = 0; j < P.size(); ++j) {
            if (!placed[j] && SamePosition(p.x, p.y, P[j].x, P[j].y)) return static_cast<int>(j);
        }
        return -1;
    };
    std::vector<std::vector<TPntField>> closed;
    for (int start = 0; start < static_cast<int>(P.size()); start += 2) {
        if (placed[static_cast<std::size_t>(start)]) continue;
        std::vector<TPntField> run;
        Point tail{};
        for (int j = start; j >= 0; j = firstSameEnd(tail)) {
            place(j);
            place(j ^ 1);
            AppendFrom(run, P, j);
            tail = At(run.back());
        }
        if (run.size() >= 4 && SamePosition(tail.x, tail.y, run[0].x, run[0].y))
            closed.push_back(std::move(run));
    }
    return closed;
}

} // namespace kelvo
