// Linking the point list into a chain, by the plain pairwise search and through an index of end
// points that finds the same element in about constant time per link.
#include "offset/ChainLinking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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
        cell_ = kCellTolerances * PositionTolerance(m);
        idAt_.resize(np);
        positionOf_.resize(np);
        // More slots than ends, so that a free slot ends every probe.
        std::size_t size = 16;
        while (size < np + np / 4 + 1) size *= 2;
        slots_.assign(size, Slot{});
        // Count the ends per cell (a cell's slot holds one of its ends while counting), give
        // each cell its range, then fill the ranges from the back.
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
        members_.resize(np);
        for (std::size_t id = 0; id < np; ++id) {
            members_[--slots_[slotOf[id]].first] =
                Member{P[id].x, P[id].y, static_cast<uint32_t>(id)};
        }
        usable_ = true;
    }

    bool usable() const { return usable_; }

    // The smallest list position of an end not yet placed at the same position as (x, y),
    // or -1.
    int FirstSameEnd(double x, double y) const {
        const double ux = x / cell_, uy = y / cell_;
        const double fx = std::floor(ux), fy = std::floor(uy);
        // Rounding in x / cell is far below the reach of a border.
        const int64_t dxLow = ux - fx < kBorderReach ? -1 : 0;
        const int64_t dxHigh = ux - fx > 1 - kBorderReach ? 1 : 0;
        const int64_t dyLow = uy - fy < kBorderReach ? -1 : 0;
        const int64_t dyHigh = uy - fy > 1 - kBorderReach ? 1 : 0;
        const Key k{static_cast<int64_t>(fx), static_cast<int64_t>(fy)};
        int best = -1;
        for (int64_t dx = dxLow; dx <= dxHigh; ++dx) {
            for (int64_t dy = dyLow; dy <= dyHigh; ++dy) {
                const Slot* slot = Find(Key{k.qx + dx, k.qy + dy});
                if (slot == nullptr) continue;
                for (uint32_t i = slot->first; i < slot->first + slot->count; ++i) {
                    const Member& end = members_[i];
                    const int pos = positionOf_[end.id];
                    if (pos == kPlaced || (best >= 0 && pos > best)) continue;
                    if (SamePosition(x, y, end.x, end.y)) best = pos;
                }
            }
        }
        return best;
    }

    // Placed ends stay at their position in the list, out of the index's sight.
    void Place(int position) { positionOf_[Id(position)] = kPlaced; }

    void ExchangeElements(int e, int f) {
        SwapPositions(2 * e, 2 * f);
        SwapPositions(2 * e + 1, 2 * f + 1);
    }

    void TurnElement(int e) { SwapPositions(2 * e, 2 * e + 1); }

  private:
    static constexpr double kCellTolerances = 16;
    // A neighbouring cell can hold a match only when the point lies within 1/16 of a cell
    // from their border; the search reaches twice as far.
    static constexpr double kBorderReach = 0.125;

    struct Key {
        int64_t qx = 0, qy = 0;
        bool operator==(const Key&) const = default;
    };
    static constexpr int kPlaced = -1;

    // An end point in its cell, with its id.
    struct Member {
        double x = 0, y = 0;
        uint32_t id = 0;
    };
    // A cell's ends are members first .. first + count - 1; count 0: an empty slot. The cell's
    // key is that of its members.
    struct Slot {
        uint32_t first = 0, count = 0;
    };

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
            const Member& held = members_[slots_[i].first];
            if (KeyOf(held.x, held.y) == k) return &slots_[i];
        }
        return nullptr;
    }

    std::size_t Id(int position) const {
        return static_cast<std::size_t>(idAt_[static_cast<std::size_t>(position)]);
    }

    // Only ends not yet placed are exchanged.
    void SwapPositions(int a, int b) {
        const std::size_t ia = Id(a), ib = Id(b);
        std::swap(idAt_[static_cast<std::size_t>(a)], idAt_[static_cast<std::size_t>(b)]);
        positionOf_[ia] = b;
        positionOf_[ib] = a;
    }

    bool usable_ = false;
    double cell_ = 0;
    std::vector<int> idAt_;       // by list position: the id (the position before linking)
    std::vector<int> positionOf_; // by id: the list position, or kPlaced
    std::vector<Slot> slots_;     // the cells that hold ends, by hash
    std::vector<Member> members_; // the ends grouped by cell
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

} // namespace kelvo
