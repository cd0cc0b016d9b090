// Linking the point list into a chain: each element is followed by the first later element, in
// list order, that has an end at its last point (SamePosition), turned so that this end comes
// first. Two searches give the same order: the plain pairwise one, whose work grows with the
// square of the number of elements, and the one through an index of end points.
#pragma once

#include <vector>

namespace kelvo {

// One end of a line or partial arc of the selection, as chain building orders them.
struct TPntField {
    double x = 0, y = 0;
    int t1 = 0; // 0 line, 1 partial arc
    int t2 = 0; // 0 the source entity's start, 1 its end
    int n = 0;  // index into EntLine (t1 = 0) or EntArc (t1 = 1)
};

// Exchanges the ends of element e (turns its direction); t1 and n are the same in both ends.
void TurnElement(std::vector<TPntField>& P, int e);
// Exchanges the positions of elements e and f.
void ExchangeElements(std::vector<TPntField>& P, int e, int f);

// Links elements 1, 2, ... after element 0, which stays where it is.
void LinkChain(std::vector<TPntField>& P);
// The same by comparing each last point with every later end point.
void LinkChainPairwise(std::vector<TPntField>& P);

// Bridges the breaks of an open chain: P holds the chain's linked run (its first `linked`
// elements) and then the rest of the selection. A free end is an end that no other end of P
// meets. While a free end of the rest is left, the chain goes on from whichever of its own two
// ends lies nearer to its nearest free end (by Euclidean distance; on a tie from its last
// point; of equally near free ends, the first in the selection's order: lines before arcs, by
// index, an element's start before its end), across a gap to that end, and then along the
// elements linked to it through shared ends (the first in P's order at each point).
// What no bridge reaches is dropped. Returns the number of elements put in front of the run.
int BridgeBreaks(std::vector<TPntField>& P, int linked);

// The closed outlines of P, each in the order of its linking: from the first element not yet
// taken (in P's order), from its first point, the elements linked through shared ends (the
// first in P's order at each point); a run that ends where it started is a closed outline.
std::vector<std::vector<TPntField>> ClosedRuns(const std::vector<TPntField>& P);

} // namespace kelvo
