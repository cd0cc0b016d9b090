// The multi-offset engine on plain values: the chain's elements and the picked closed curve,
// the side point's side and distance, the arc offset and the crossing choice, and the chain
// offset with its joints. Reading the selection and writing the answer are the run's
// (offset/OffsetRun.h); the output passes have a header of their own (offset/OutputPasses.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "myfunc/GeometryTypes.h"
#include "myfunc/Tolerances.h"
#include "offset/Positions.h"

namespace kelvo {

enum class ElementKind : std::uint8_t { Line, Arc };
// Which way the chain runs along an element's source entity: from its start to its end (for an
// arc from sa towards ea, counter-clockwise), or back.
enum class Travel : std::uint8_t { WithSource, AgainstSource };

// One element of the chain, a line or a partial arc, with its first and last points in chain
// direction; an arc keeps its source arc (centre, radius, flatness, tilt and angles).
struct ChainElement {
    Point first, last;
    ArcDeg arc;     // arcs only
    int source = 0; // the index of its source among the selection's lines or arcs
    ElementKind kind = ElementKind::Line;
    Travel travel = Travel::WithSource;

    bool IsArc() const { return kind == ElementKind::Arc; }
};
using ChainElements = std::vector<ChainElement>;

// One closed curve: a circle, or a full arc (whole ellipse or circle).
struct TCircField {
    double cx = 0, cy = 0;
    double cr = 0; // semi-axis along the curve's own x axis
    double ch = 1; // flatness
    double ka = 0; // tilt in radians
    int ty = 0;    // 0 from the circle array, 1 from a full arc
};

// What a piece of a row is: a line, an arc, or a line that the removal of inverted lines took
// out (it is not written).
enum class PieceKind : std::uint8_t { Line, Arc, Removed };
// Why a piece is there: the offset of its element, a corner arc around the vertex after its
// element, or a gap line that bridges to its element's offset from an offset it does not touch.
enum class PieceRole : std::uint8_t { Offset, CornerArc, GapLine };

// A piece of a row, one form from the chain offset to the writer: an entry of the offset list
// and of the output list, which is the offset list with gap lines between. A line from (x1, y1)
// to (x2, y2), or an arc (cx, cy, cr, ch, tilt ka in degrees) from sa to ea counter-clockwise
// that keeps its first and last points in chain direction in (x1, y1) and (x2, y2).
struct TDataField {
    PieceKind t = PieceKind::Line;
    PieceRole role = PieceRole::Offset;
    int element = -1; // the chain element it offsets, or (a corner arc) ends at its vertex, or
                      // (a gap line) leads to
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, ch = 0, ka = 0;
};

// An arc piece: the curve from sa to ea counter-clockwise, its first and last points in chain
// direction, and the element it belongs to.
inline TDataField ArcEntry(int element, Point first, Point last, const EllipseDeg& curve, double sa,
                           double ea) {
    TDataField f;
    f.t = PieceKind::Arc;
    f.element = element;
    f.x1 = first.x;
    f.y1 = first.y;
    f.x2 = last.x;
    f.y2 = last.y;
    f.cx = curve.c.x;
    f.cy = curve.c.y;
    f.cr = curve.r;
    f.sa = sa;
    f.ea = ea;
    f.ch = curve.f;
    f.ka = curve.tiltDeg;
    return f;
}

enum class SelectionOutcome { Nothing, ClosedCurve, Chain };

// Where the side point lies: left of the chain's direction or outside the closed curve (on it
// counts as both), and the distance of the offset through it, which mode 2 draws.
struct PointSide {
    bool left = true;
    double distance = 0;
};
// Of a closed curve, and of one chain element.
PointSide SideOfPoint(const TCircField& curve, Point p);
PointSide SideOfPoint(const ChainElement& element, Point p);

// The selection as the engine takes it: its lines, arcs (partial or whole) and circles, each in
// the selection's order, the pick point (indicated point 1), which chooses what is offset and
// where a chain starts, and the side point (indicated point 2).
struct TSelectionInput {
    std::vector<Segment> lines;
    std::vector<ArcDeg> arcs;
    std::vector<Circle> circles;
    Point pick, side;
};

// What the pick chose: a closed curve, or the chain in order, with the side point's side.
struct TSelection {
    SelectionOutcome outcome = SelectionOutcome::Nothing;
    TCircField curve;
    ChainElements chain;
    int sideElement = 0; // the chain element the side is judged on, and mode 2 measures from
    bool side = true;    // the side point lies left of the chain or outside the curve (or on it)
    double sidePointDistance = 0; // how far the offset through the side point lies
};

// The pick, the chain in order and the side point's side and distance.
TSelection BuildSelection(const TSelectionInput& in);

// Every closed outline, circle and ellipse of the selection, each offset on its own (run mode
// 3): the side point lies inside or outside the one picked by point 1, and every other is
// offset on the same side of its own.
struct TOutline {
    ChainElements chain; // closed, in the order of its linking
    bool left = true;    // the side to offset: left of the chain's direction
};
struct TOutlines {
    std::vector<TOutline> outlines;
    std::vector<TCircField> curves; // circles, then whole ellipses, in the selection's order
    bool inside = false;            // the side point lies inside the picked one
    bool any = false;               // an outline or curve was found
};
TOutlines BuildOutlines(const TSelectionInput& in);

// ---- Arc offset and crossing choice (tilts in degrees)

// The offset of one partial arc: the offset curve (same centre and tilt, new radius and
// flatness), approximate first and last points S and E of the offset, and the auxiliary point
// M where its two offset half-chords meet.
struct OffsetArcResult {
    EllipseDeg curve;
    Point S, E, M;
};
// The arc run from its point s to its point e, offset by d to the left of that direction.
OffsetArcResult OffsetArc(double d, const ArcDeg& arc, Point s, Point e);
// What the offsets of one arc run share at every distance: its middle point M (halfway along
// the sweep in eccentric angle), the unit left normals of its half-chords s-M and M-e, the
// sine and cosine that turn into the frame of the chord s-e, the height of M over that chord,
// and the radius of the circle through s, M and e.
struct ArcChords {
    Point m, u1, u2;
    double chordSin = 0, chordCos = 1;
    double h1 = 0, r1 = 0;
};
ArcChords ArcChordsOf(const ArcDeg& arc, Point s, Point e);
// The same offset from what its distances share.
OffsetArcResult OffsetArc(double d, const ArcDeg& arc, const ArcChords& chords, Point s, Point e);

// The crossing nearest to a reference point; without one, found is false and p the reference.
struct NearCrossing {
    bool found = false;
    Point p;
};
// Curves that touch within touch (a distance in drawing units) give one crossing at their
// touching point; by default only the crossing functions' grid tests decide.
// The unbounded line through l1 and l2 and the ellipse e.
NearCrossing NearCrossLineEllipse(Point l1, Point l2, const EllipseDeg& e, Point ref,
                                  double touch = kNoTouching);
// Two ellipses (two circles when both have flatness 1).
NearCrossing NearCrossEllipseEllipse(const EllipseDeg& e1, const EllipseDeg& e2, Point ref,
                                     double touch = kNoTouching);

// True when the chain (at least two elements) ends where it starts.
bool IsClosedChain(const ChainElements& chain);

// ---- Chain offset: the offset list of one row at signed distance d (left positive); closed
// tells whether the chain ends where it starts (by default decided from the chain itself)
std::vector<TDataField> OffsetChain(const ChainElements& chain, double d, bool closed,
                                    const ChainOrigin& origin = {});
std::vector<TDataField> OffsetChain(const ChainElements& chain, double d);
// What the offsets of one element share in every row: the unit normal to the left of a line or
// the place of an arc's half-chords, and the direction of travel at the element's last point, in
// degrees.
struct ElementConstants {
    double ux = 0, uy = 0;
    double endDir = 0;
    std::size_t arc = 0;
};
// The constants of a chain's elements in chain order, and the half-chords of its arcs in the same
// order: a row reads both from front to back.
struct ChainConstants {
    std::vector<ElementConstants> elements;
    std::vector<ArcChords> arcs;
};
ChainConstants ChainConstantsOf(const ChainElements& chain);
// Takes the pieces of a row one by one, in list order: each stage of a row hands its pieces on
// to the next as they are made.
class TPieceSink {
  public:
    virtual void Add(const TDataField& piece) = 0;

  protected:
    ~TPieceSink() = default;
};
// The same with the chain's constants, handing each entry to list as it is made: the rows of a run
// share the constants, and no row needs to hold its offset list.
void OffsetChain(const ChainElements& chain, const ChainConstants& constants, double d, bool closed,
                 const ChainOrigin& origin, TPieceSink& list);

} // namespace kelvo
