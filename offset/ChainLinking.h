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

} // namespace kelvo
