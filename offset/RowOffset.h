// A chain made ready for the rows of a run, and one row's offset of it through the output
// passes: what the rows share is worked out once, and each row hands its pieces, back in the
// drawing's coordinates, to a sink of the caller's as they are made.
#pragma once

#include <vector>

#include "offset/Offset.h"
#include "offset/Positions.h"
#include "offset/TrueOffset.h"

namespace kelvo {

// Where the chain offset sees the chain. Far from the origin the chain is moved so that its
// first point is the origin: the crossings compute in the coordinates they are given, and near
// 10^5 their rounding turns a tangent into two crossings 1e-5 apart (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer). Closedness is decided where the chain lies.
struct ChainPlacement {
    bool moved = false;
    ChainOrigin origin; // where the chain's origin lies in the drawing
    bool closed = false;
    double largest = 0; // the chain's largest absolute coordinate in the drawing
};

// The chain in its placement, with what its rows share: the constants of its elements and the
// chain as the true-offset pass measures it.
struct PreparedChain {
    ChainElements chain;
    ChainPlacement placement;
    ChainConstants constants;
    TrueOffsetChain measured;
};
// largestDistance: the largest |d| of the rows to come, for which what lies near each element
// is listed once (0: nothing is listed, and every piece asks the index).
PreparedChain PrepareChain(ChainElements chain, double largestDistance = 0);

// One row at signed distance dist (left of the chain positive): the offset list, its gap
// lines, the removal of inverted lines and the true-offset pass, one entry after another; each
// piece that stays goes to out, moved back into the drawing. held: room for a closed chain's
// list, which a thread may reuse from row to row.
void OffsetRow(const PreparedChain& c, double dist, TPieceSink& out, std::vector<TDataField>& held);

} // namespace kelvo
