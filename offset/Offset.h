// The multi-offset engine: selection records and chain building, the arc offset and the
// crossing choice, the chain offset with its joints, and the offset run with its output
// passes. It knows the exchange object and one settings tab, nothing of windows.
#pragma once

#include <vector>

#include "exchange/JwwGaibu.h"
#include "myfunc/GeometryTypes.h"
#include "offset/LineTable.h"
#include "offset/Positions.h"

namespace kelvo {

// One end of a chain element.
struct TPntField {
    double x = 0, y = 0;
    int t1 = 0; // 0 line, 1 partial arc
    int t2 = 0; // 0 the source entity's start, 1 its end
    int n = 0;  // index into EntLine (t1 = 0) or EntArc (t1 = 1)
};

// One closed curve: a circle, or a full arc (whole ellipse or circle).
struct TCircField {
    double cx = 0, cy = 0;
    double cr = 0; // semi-axis along the curve's own x axis
    double ch = 1; // flatness
    double ka = 0; // tilt in radians
    int ty = 0;    // 0 from the circle array, 1 from a full arc
};

// Kind of an entry of the offset list (the chain offset's result).
enum class OffsetKind { Line = 0, Arc = 1 };
// Kind of an entry of the output list (the offset list with gap lines, ready to be written); a
// removed entry is not written.
enum class OutputKind { Removed = 0, Line = 1, Arc = 2 };

// One offset element: a line from (x1, y1) to (x2, y2), or an arc (cx, cy, cr, ch, tilt ka in
// degrees) from sa to ea counter-clockwise; an arc of the offset list keeps its first and last
// points in chain direction in (x1, y1) and (x2, y2). Kind is the kind of the list's entries.
template <typename Kind> struct TDataFieldOf {
    Kind t{};
    int element = -1;    // the chain element it offsets, or (a corner arc) ends at its vertex, or
                         // (a gap line) leads to
    bool corner = false; // a corner arc around the vertex after its element
    bool gap = false;    // a gap line between offsets that do not touch
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, ch = 0, ka = 0;
};
using TDataField = TDataFieldOf<OffsetKind>;   // an entry of the offset list
using TOutputField = TDataFieldOf<OutputKind>; // an entry of the output list

enum class SelectionOutcome { Nothing, ClosedCurve, Chain };

// What the pick chose: a closed curve, or the chain in order with its side flag.
struct TSelection {
    SelectionOutcome outcome = SelectionOutcome::Nothing;
    TCircField curve;
    std::vector<TPntField> points; // NP entries, element k = entries 2k and 2k+1
    bool side = true;              // the side point lies left of the chain (or on it)
    int sideElement = 0;           // the element the side is judged on, and mode 2 measures from
};

// ---- Selection records and chain building
TSelection BuildSelection(const TJGdata& jg);

// ---- Arc offset and crossing choice (tilts in degrees)
inline EllipseDeg EllipseDegOf(const TJwwEntArc& a) { return {{a.cx, a.cy}, a.cr, a.he, a.ka}; }
inline ArcDeg ArcDegOf(const TJwwEntArc& a) { return {EllipseDegOf(a), a.sa, a.ea}; }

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
bool IsClosedChain(const std::vector<TPntField>& P);

// ---- Chain offset: the offset list of one row at signed distance d (left positive); closed
// tells whether the chain ends where it starts (by default decided from P itself)
std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d,
                                    bool closed, const PositionFrame& frame = {});
std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d);
// What the offsets of one arc element share in every row: the arc and its half-chords.
struct TArcFrame {
    ArcDeg arc;
    ArcChords chords;
};
// What the offsets of one element share in every row: the unit normal to the left of a line or
// the place of an arc's frame, and the direction of travel at the element's last point, in
// degrees.
struct TElementFrame {
    double ux = 0, uy = 0;
    double endDir = 0;
    std::size_t arc = 0;
};
// The frames of a chain's elements in chain order, and those of its arcs in the same order:
// a row reads both from front to back.
struct TChainFrames {
    std::vector<TElementFrame> elements;
    std::vector<TArcFrame> arcs;
};
// The points P are taken in the frame whose origin lies at (frame.ox, frame.oy) of the drawing;
// the arcs' centres are moved into it.
TChainFrames ChainFrames(const TJGdata& jg, const std::vector<TPntField>& P,
                         const PositionFrame& frame = {});
// Takes the entries of a list one by one, in list order.
template <typename Entry> class TSink {
  public:
    virtual void Add(const Entry& entry) = 0;

  protected:
    ~TSink() = default;
};
using TOffsetSink = TSink<TDataField>;
using TOutputSink = TSink<TOutputField>;
// The same with the chain's frames, handing each entry to list as it is made: the rows of a run
// share the frames, and no row needs to hold its offset list.
void OffsetChain(const std::vector<TPntField>& P, const TChainFrames& frames, double d, bool closed,
                 const PositionFrame& frame, TOffsetSink& list);

// ---- Offset run and output
// Pass 1: the output list, with gap lines between offsets that do not touch.
std::vector<TOutputField> BuildOutputList(const std::vector<TDataField>& offsets,
                                          const PositionFrame& frame = {});
// Pass 1 entry by entry: each offset entry added goes to out, with the gap line before it.
class TOutputListBuilder final : public TOffsetSink {
  public:
    TOutputListBuilder(TOutputSink& out, const PositionFrame& frame);
    void Add(const TDataField& o) override;

  private:
    TOutputSink& out_;
    PositionFrame frame_;
    bool first_ = true;
    double prevX_ = 0, prevY_ = 0;
};
// Pass 2: removes lines turned inside out; the wrap-around pairs only for a closed chain.
void RemoveInvertedLines(std::vector<TOutputField>& out, bool closedChain);
// Pass 2 at entry k between its neighbours p and q: when the three are lines and the
// neighbours cross within both, k is removed and they meet at the crossing.
void RemoveIfInverted(TOutputField& p, TOutputField& k, TOutputField& q);
// Pass 3: writes lines and arcs, moved from the chain's frame back into the drawing.
void WriteOutputList(TJGdata& jg, const std::vector<TOutputField>& out,
                     const PositionFrame& frame = {});
// Pass 2 of an open chain entry by entry: pass 2 at an entry changes only the entry and its two
// neighbours, so an entry goes on to next as soon as the entry after its successor came.
class TInvertedLineRemover final : public TOutputSink {
  public:
    explicit TInvertedLineRemover(TOutputSink& next);
    void Add(const TOutputField& entry) override;
    // Hands on the entries still held: the chain's last two.
    void Finish();

  private:
    TOutputSink& next_;
    TOutputField held_[3];
    std::size_t count_ = 0; // entries added
};
// Pass 3 entry by entry: writes lines and arcs, moved from the chain's frame back into the
// drawing.
class TOutputWriter final : public TOutputSink {
  public:
    TOutputWriter(TJGdata& jg, const PositionFrame& frame);
    void Add(const TOutputField& entry) override;

  private:
    TJGdata& jg_;
    PositionFrame frame_;
};
// The whole run for one settings tab; mode 2 draws only the first active row. True when some
// row was to be drawn and none drew anything: every distance was too large for the shape.
bool OffsetProc(TJGdata& jg, const TLineTable& tab, int mode);

} // namespace kelvo
