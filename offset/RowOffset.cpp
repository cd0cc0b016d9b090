#include "offset/RowOffset.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "offset/OutputPasses.h"

namespace kelvo {

namespace {

// Ends first, then the arc's centre, element after element.
double LargestChainCoordinate(const ChainElements& chain) {
    double m = 0;
    for (const ChainElement& el : chain) {
        for (const Point p : {el.first, el.last}) {
            m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
            if (el.IsArc())
                m = std::max({m, std::fabs(el.arc.curve.c.x), std::fabs(el.arc.curve.c.y)});
        }
    }
    return m;
}

// Moves the chain so that o of the drawing is its origin, arc centres included. Linked
// elements meet exactly there: each one starts where the one before it ends (a closed chain
// ends where it starts). A recomputed arc end and its neighbour's written end differ by up to
// the scaled tolerance, and a line offset that should touch a corner circle would miss it by
// that much (ChainProperties test MovingTheDrawingFarAwayMovesTheAnswer). Whether two ends are
// linked is decided where they lie in the drawing, before either is moved.
void MoveToOrigin(ChainElements& chain, const ChainOrigin& o, bool closed) {
    auto move = [&o](Point& p) {
        p.x -= o.ox;
        p.y -= o.oy;
    };
    const std::size_t n = chain.size();
    move(chain[0].first);
    for (std::size_t k = 0; k < n; ++k) {
        ChainElement& el = chain[k];
        if (el.IsArc()) move(el.arc.curve.c);
        if (k + 1 == n) {
            move(el.last);
            break;
        }
        Point& next = chain[k + 1].first;
        const bool linked = SamePosition(el.last.x, el.last.y, next.x, next.y);
        move(el.last);
        if (linked) {
            next = el.last;
        } else {
            move(next);
        }
    }
    if (closed) chain[n - 1].last = chain[0].first;
}

// Decides the chain's placement and moves the chain there.
ChainPlacement Place(ChainElements& chain) {
    ChainPlacement p;
    p.closed = IsClosedChain(chain);
    p.largest = LargestChainCoordinate(chain);
    p.origin.chainTol = PositionTolerance(p.largest);
    if (!(p.largest > kLocalFrameLimit)) return p;
    p.moved = true;
    p.origin.ox = chain[0].first.x;
    p.origin.oy = chain[0].first.y;
    MoveToOrigin(chain, p.origin, p.closed);
    return p;
}

// The last stage of a row: each piece moved from the chain's origin back into the drawing.
// Without a move the origin adds nothing but the sign of a zero, which is written as 0.
class TBackIntoDrawing final : public TPieceSink {
  public:
    TBackIntoDrawing(TPieceSink& next, const ChainOrigin& origin)
        : next_(next), ox_(origin.ox), oy_(origin.oy) {}
    void Add(const TDataField& entry) override {
        TDataField f = entry;
        f.x1 += ox_;
        f.y1 += oy_;
        f.x2 += ox_;
        f.y2 += oy_;
        f.cx += ox_;
        f.cy += oy_;
        next_.Add(f);
    }

  private:
    TPieceSink& next_;
    double ox_, oy_;
};

} // namespace

PreparedChain PrepareChain(ChainElements chain, double largestDistance) {
    PreparedChain c;
    c.chain = std::move(chain);
    c.placement = Place(c.chain);
    c.constants = ChainConstantsOf(c.chain);
    c.measured = TrueOffsetChainOf(c.chain, c.placement.origin, c.placement.largest,
                                   c.placement.closed, largestDistance);
    return c;
}

void OffsetRow(const PreparedChain& c, double dist, TPieceSink& out,
               std::vector<TDataField>& held) {
    const ChainPlacement& p = c.placement;
    TBackIntoDrawing back(out, p.origin);
    TTrueOffsetFilter filter(c.measured, dist, back);
    TInvertedLineRemover pass2(filter, p.closed, held);
    // Room for the longest list a closed chain's row can make, so that no row copies it into
    // new memory: a chain of n elements has at most n corner arcs, and every offset at most
    // one gap line before it.
    if (p.closed) held.reserve(4 * c.chain.size());
    TOutputListBuilder builder(pass2, p.origin);
    OffsetChain(c.chain, c.constants, dist, p.closed, p.origin, builder);
    pass2.Finish();
    filter.Finish();
}

} // namespace kelvo
