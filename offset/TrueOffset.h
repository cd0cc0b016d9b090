// The true-offset pass of a row: what the joined offsets draw is kept only where it lies at
// least the row's distance from the chain and on the row's side of it. A piece that comes
// nearer (an offset turned inside out, a leg of a narrow U drawn across its other leg) is cut
// where its distance from the chain passes the row's, and only its parts that keep the
// distance are drawn; what lies on a piece drawn before is drawn once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "myfunc/Curve.h"
#include "myfunc/GeometryTypes.h"
#include "myfunc/SpatialIndex.h"
#include "offset/Offset.h"

namespace kelvo {

// The chain as the pass measures it, shared by the rows of a run: its elements in chain
// order, in the chain's frame, and an index of their boxes.
struct TrueOffsetChain {
    std::vector<Curve> elements;
    std::vector<Point> vertices;     // element k's first and last points in chain order: 2k, 2k + 1
    std::vector<bool> startsAtBreak; // element k starts away from where element k - 1 ends
    std::vector<bool> againstCurve;  // element k runs from its curve's end b back to a
    PackedBoxIndex index;            // the elements' boxes; an exact copy of one is left out
    // The copies left out, by the first element they copy: element k's are
    // copies[copiesFirst[k] .. copiesFirst[k + 1]); both empty when there are none.
    std::vector<std::uint32_t> copiesFirst;
    std::vector<std::uint32_t> copies;
    double positionTol = 0; // the chain's position tolerance in its frame
    bool closed = false;
    // Each element's boxes as the index holds them: element k's are
    // stretchBoxes[stretchFirst[k] .. stretchFirst[k + 1]).
    std::vector<std::uint32_t> stretchFirst;
    std::vector<Box> stretchBoxes;
    // What lies near each element, found once for the rows of a run up to its largest distance:
    // every element with an indexed box within reach of the element's box, element k's being
    // nearList[nearFirst[k] .. nearFirst[k + 1]) when nearListed[k]. A piece whose box lies
    // within pieceReach of element k's box (in each direction) finds the elements near it
    // among those; any other piece asks the index, with the same answer.
    std::vector<Box> elementBoxes;
    std::vector<bool> nearListed;
    std::vector<std::uint32_t> nearFirst;
    std::vector<std::uint32_t> nearList;
    double pieceReach = -1;
    // Every element's PointDistance is a distance to its points: no arc of the selection has a
    // radius or flatness that is not positive. The side's search leans on that to look at
    // fewer elements; without it, it looks at them all, as it always did.
    bool distancesHold = true;
};
// largestDistance: the largest |d| of the run's rows; 0 lists nothing near the elements.
TrueOffsetChain TrueOffsetChainOf(const ChainElements& elements, const ChainOrigin& frame,
                                  double largestCoordinate, bool closed,
                                  double largestDistance = 0);

// The pass entry by entry, at signed distance d (left of the chain positive): each entry of the
// output list comes in once the passes before no longer change it, in list order; what stays
// of it goes on to out. An entry that keeps its distance and lies on no piece drawn before
// goes on as it came.
class TTrueOffsetFilter final : public TPieceSink {
  public:
    TTrueOffsetFilter(const TrueOffsetChain& chain, double d, TPieceSink& out);
    ~TTrueOffsetFilter();
    void Add(const TDataField& entry) override;
    void Finish();

  private:
    struct Fate;
    class DrawnOnce;
    struct PendingGap {
        TDataField line;
        bool keptBefore = false; // the entry before it keeps its end where it starts
    };
    const TrueOffsetChain& chain_;
    double d_;
    TPieceSink& out_;
    std::unique_ptr<DrawnOnce> drawn_; // what the row drew so far
    std::unique_ptr<Fate> lastFate_;
    bool hasLast_ = false;
    std::vector<PendingGap> gaps_;  // gap lines of the user's, waiting for the entry after them
    std::vector<std::size_t> near_; // the elements near the entry at hand, kept between entries

    Fate FateOf(const TDataField& f);
    bool IsUsersGap(const TDataField& f) const;
    static bool KeptAtEnd(const Fate& fate, Point p);
    void Emit(const TDataField& f, const Fate& fate);
};

} // namespace kelvo
