// The true-offset pass of a row: what the joined offsets draw is kept only where it lies at
// least the row's distance from the chain. A piece that comes nearer (an offset turned inside
// out, a leg of a narrow U drawn across its other leg) is cut where its distance from the chain
// passes the row's, and only its parts that keep the distance are drawn; what lies twice is
// drawn once.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "myfunc/GeometryTypes.h"
#include "offset/Offset.h"

namespace kelvo {

// A line from a to b, or the arc of an ellipse (a circle when its flatness is 1) from eccentric
// angle sa counter-clockwise by sweep degrees, whose ends are a (at sa) and b.
struct Curve {
    bool arc = false;
    Point a, b;
    EllipseDeg e;
    double sa = 0, sweep = 0;
};

Curve LineCurve(Point a, Point b);
Curve ArcCurve(const EllipseDeg& e, double sa, double ea);
// The point at t of the way along the curve (0 at a, 1 at b; along the sweep for an arc).
Point CurvePoint(const Curve& c, double t);
// Where the curves cross or touch within both, each crossing as its places t along a and u
// along b; tol is the distance within which two curves count as touching and a crossing as
// lying on a curve. Lines on one line share no crossing.
struct CurveCrossing {
    double t = 0, u = 0;
};
void CurveCrossings(const Curve& a, const Curve& b, double tol, std::vector<CurveCrossing>& out);
// The shortest distance between two curves; both are lines or circular arcs.
double CurveDistance(const Curve& a, const Curve& b, double tol);

// An axis-aligned box.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Box CurveBox(const Curve& c);

// The boxes of a sequence of curves in a binary tree over their order: curves that follow
// each other in a chain lie near each other, so a query visits a few branches.
class BoxTree {
  public:
    explicit BoxTree(std::vector<Box> boxes);
    // Calls visit(i) for every box nearer to q than reach (each axis); visit returns false to
    // stop the search, and then Visit does too.
    template <typename Visit> bool Near(const Box& q, double reach, Visit&& visit) const;

  private:
    static constexpr std::size_t kLeaf = 8;
    std::vector<Box> boxes_;
    std::vector<Box> nodes_; // node 1 the root, node i has children 2i and 2i + 1
    std::size_t leaves_ = 1;
    bool Reaches(const Box& b, const Box& q, double reach) const {
        return b.x0 - reach < q.x1 && q.x0 < b.x1 + reach && b.y0 - reach < q.y1 &&
               q.y0 < b.y1 + reach;
    }
    template <typename Visit> bool NearIn(std::size_t node, const Box& q, double reach,
                                          Visit& visit) const;
};

// The chain as the pass measures it: its elements in chain order, in the chain's frame.
struct TrueOffsetChain {
    std::vector<Curve> elements;
    std::vector<Point> vertices;     // element k's first and last points in chain order: 2k, 2k + 1
    std::vector<bool> startsAtBreak; // element k starts away from where element k - 1 ends
    BoxTree tree{{}};
    double positionTol = 0; // the chain's position tolerance in its frame
    bool closed = false;
};
TrueOffsetChain TrueOffsetChainOf(const ChainElements& elements, const PositionFrame& frame,
                                  double largestCoordinate, bool closed);

// The pass entry by entry, at signed distance d: each entry of the output list comes in once
// the passes before no longer change it, in list order; what stays of it goes on to out. An
// entry that keeps its distance and lies on no other goes on as it came.
class TTrueOffsetFilter final : public TOutputSink {
  public:
    TTrueOffsetFilter(const TrueOffsetChain& chain, double d, TOutputSink& out);
    ~TTrueOffsetFilter();
    void Add(const TOutputField& entry) override;
    void Finish();

  private:
    struct Fate;
    struct Drawn;
    const TrueOffsetChain& chain_;
    double d_;
    TOutputSink& out_;
    std::unique_ptr<Drawn> drawn_; // entries that may lie on another, as drawn so far
    TOutputField last_{};
    std::unique_ptr<Fate> lastFate_;
    bool hasLast_ = false;
    TOutputField gap_{}; // a gap line of the user's, waiting for the entry after it
    bool hasGap_ = false, gapPending_ = false;
    std::vector<std::size_t> near_; // the elements near the entry at hand, kept between entries

    Fate FateOf(const TOutputField& f);
    bool IsUsersGap(const TOutputField& f) const;
    bool KeptAtEnd(const TOutputField& f, const Fate& fate, double x, double y) const;
    bool DrawnBefore(const TOutputField& f);
    void Emit(const TOutputField& f, const Fate& fate);
};

// The pass over one row's output list at signed distance d, in place. A list whose pieces all
// keep the distance, with nothing twice, stays as it was.
void TrueOffsetPass(std::vector<TOutputField>& out, const TrueOffsetChain& chain, double d);

template <typename Visit> bool BoxTree::Near(const Box& q, double reach, Visit&& visit) const {
    if (boxes_.empty()) return true;
    return NearIn(1, q, reach, visit);
}

template <typename Visit>
bool BoxTree::NearIn(std::size_t node, const Box& q, double reach, Visit& visit) const {
    if (!Reaches(nodes_[node], q, reach)) return true;
    if (node >= leaves_) {
        const std::size_t first = (node - leaves_) * kLeaf;
        const std::size_t last = std::min(first + kLeaf, boxes_.size());
        for (std::size_t i = first; i < last; ++i) {
            if (Reaches(boxes_[i], q, reach) && !visit(i)) return false;
        }
        return true;
    }
    return NearIn(2 * node, q, reach, visit) && NearIn(2 * node + 1, q, reach, visit);
}

} // namespace kelvo
