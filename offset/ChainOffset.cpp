// The chain offset: every element of the chain is offset on its own, then its first and last
// points are moved to the crossings with its neighbours' offsets; where an arc's offset misses
// its neighbour's, a corner arc around the joint vertex bridges the two.
#include <cmath>
#include <utility>

#include "myfunc/Crossings.h"
#include "myfunc/Geometry.h"
#include "myfunc/EngineAngles.h"
#include "offset/Offset.h"

namespace kelvo {

namespace {

// The raw offset of one element: first point S, last point E; for an arc also its offset
// curve C and the auxiliary point M where its two offset half-chords meet.
struct RawOffset {
    bool isArc = false;
    Point S, E, M;
    EllipseDeg C;
};

// What the end joint found besides the corrected end point.
struct EndJoint {
    bool joined = false;    // the end lies on the neighbour's offset
    bool cornerArc = false; // a corner arc from the end to Q is needed
    Point Q;                // the neighbour's offset start on the corner circle
};

// Where two offsets are joined: the vertex V of the chain, the corner radius |d| and the
// distance within which two curves touch.
struct JointPlace {
    Point v;
    double ad = 0;
    double touch = kNoTouching;
};

// The corner circle of a joint vertex: radius |d| around it.
EllipseDeg CornerCircle(const JointPlace& j) { return EllipseDeg{j.v, j.ad, 1, 0}; }

RawOffset RawOffsetOf(const ChainElements& chain, const ChainConstants& constants, std::size_t k,
                      double d) {
    const ChainElement& el = chain[k];
    const Point s = el.first, e = el.last;
    const ElementConstants& f = constants.elements[k];
    RawOffset r;
    if (!el.IsArc()) {
        r.S = Point{s.x + d * f.ux, s.y + d * f.uy};
        r.E = Point{e.x + d * f.ux, e.y + d * f.uy};
        return r;
    }
    const OffsetArcResult o = OffsetArc(d, el.arc, constants.arcs[f.arc], s, e);
    r.isArc = true;
    r.S = o.S;
    r.E = o.E;
    r.M = o.M;
    r.C = o.curve;
    return r;
}

// Direction of travel at the element's last point, in degrees.
double EndDirection(const ChainElement& el) {
    const ArcDeg& arc = el.arc;
    const Point s = el.first, e = el.last;
    if (!el.IsArc()) return VectorAngleDeg(e.x - s.x, e.y - s.y);
    const EllipseDeg& A = arc.curve;
    const double v = EllipseAngleDeg(e.x, e.y, A.c.x, A.c.y, A.r, A.f, A.tiltDeg);
    const double w = NormalisedDeg(v - arc.sa);
    const double sweep = NormalisedDeg(arc.ea - arc.sa);
    // Near the start angle the chain runs clockwise. A point a rounding error before sa wraps
    // w to almost 360; it lies nearer to sa than to ea as well.
    const bool atStart = sweep / 2 > w || w > 180.0 + sweep / 2;
    if (atStart) {
        double dir = v - 90.0;
        if (dir < 0) dir += 360.0;
        return dir;
    }
    double dir = v + 90.0;
    if (dir >= 360.0) dir -= 360.0;
    return dir;
}

// The crossing of the lines a1-a2 and b1-b2; when they are parallel, the fallback point
// (ChainOffset test ParallelStraightPiecesUseTheApproximateEndAsReference).
Point LineCrossingOr(Point fallback, Point a1, Point a2, Point b1, Point b2) {
    const LineCrossing t = CrossLineLine(Segment{a1, a2}, Segment{b1, b2});
    return t.found ? t.p : fallback;
}

// The nearest crossing into out when there is one; out stays as it is otherwise.
bool TakeCrossing(Point& out, const NearCrossing& n) {
    if (n.found) out = n.p;
    return n.found;
}

// Curves that touch within the joint's distance meet at their touching point (ChainProperties
// test TangentJointsDoNotDependOnTheWrittenDigits).
bool NearLineCurve(Point& out, Point l1, Point l2, const EllipseDeg& c, Point ref,
                   const JointPlace& j) {
    return TakeCrossing(out, NearCrossLineEllipse(l1, l2, c, ref, j.touch));
}

bool NearCurveCurve(Point& out, const EllipseDeg& a, const EllipseDeg& b, Point ref,
                    const JointPlace& j) {
    return TakeCrossing(out, NearCrossEllipseEllipse(a, b, ref, j.touch));
}

// ---- Start joint of a closed chain: the first element c after the last element n at V.

void StartLineLine(RawOffset& c, const RawOffset& n) {
    const LineCrossing t = CrossLineLine(Segment{c.S, c.E}, Segment{n.S, n.E});
    if (t.found) c.S = t.p;
}

void StartArcLine(RawOffset& c, const RawOffset& n, const JointPlace& j) {
    const Point t = LineCrossingOr(c.S, n.S, n.E, c.S, c.M);
    if (NearLineCurve(c.S, n.S, n.E, c.C, t, j)) return;
    NearCurveCurve(c.S, c.C, CornerCircle(j), c.S, j);
}

void StartLineArc(RawOffset& c, const RawOffset& n, const JointPlace& j) {
    const Point t = LineCrossingOr(c.S, n.M, n.E, c.S, c.E);
    if (NearLineCurve(c.S, c.S, c.E, n.C, t, j)) return;
    NearLineCurve(c.S, c.S, c.E, CornerCircle(j), c.S, j);
}

void StartArcArc(RawOffset& c, const RawOffset& n, const JointPlace& j) {
    const Point t = LineCrossingOr(c.S, n.M, n.E, c.S, c.M);
    if (NearCurveCurve(c.S, c.C, n.C, t, j)) return;
    NearCurveCurve(c.S, c.C, CornerCircle(j), c.S, j);
}

void StartJoint(RawOffset& c, const RawOffset& n, const JointPlace& j) {
    if (!c.isArc && !n.isArc) return StartLineLine(c, n);
    if (c.isArc && !n.isArc) return StartArcLine(c, n, j);
    if (!c.isArc && n.isArc) return StartLineArc(c, n, j);
    StartArcArc(c, n, j);
}

// ---- End joint: the current element c before its neighbour n at V. The first attempt
// crosses the two offsets near the crossing T of their straight pieces; the fallback puts
// both ends on the corner circle of V.

EndJoint EndLineLine(RawOffset& c, const RawOffset& n) {
    EndJoint j;
    const LineCrossing t = CrossLineLine(Segment{c.S, c.E}, Segment{n.S, n.E});
    if (t.found) {
        c.E = t.p;
        j.joined = true;
    }
    return j;
}

EndJoint EndArcLine(RawOffset& c, const RawOffset& n, const JointPlace& at) {
    EndJoint j;
    const Point t = LineCrossingOr(c.E, c.M, c.E, n.S, n.E);
    if (NearLineCurve(c.E, n.S, n.E, c.C, t, at)) {
        j.joined = true;
        return j;
    }
    const EllipseDeg corner = CornerCircle(at);
    if (NearCurveCurve(c.E, c.C, corner, c.E, at)) {
        j.cornerArc = NearLineCurve(j.Q, n.S, n.E, corner, n.S, at);
    }
    return j;
}

EndJoint EndLineArc(RawOffset& c, const RawOffset& n, const JointPlace& at) {
    EndJoint j;
    const Point t = LineCrossingOr(c.E, c.S, c.E, n.S, n.M);
    if (NearLineCurve(c.E, c.S, c.E, n.C, t, at)) {
        j.joined = true;
        return j;
    }
    const EllipseDeg corner = CornerCircle(at);
    if (NearLineCurve(c.E, c.S, c.E, corner, c.E, at)) {
        j.cornerArc = NearCurveCurve(j.Q, n.C, corner, n.S, at);
    }
    return j;
}

EndJoint EndArcArc(RawOffset& c, const RawOffset& n, const JointPlace& at) {
    EndJoint j;
    const Point t = LineCrossingOr(c.E, c.M, c.E, n.S, n.M);
    if (NearCurveCurve(c.E, c.C, n.C, t, at)) {
        j.joined = true;
        return j;
    }
    const EllipseDeg corner = CornerCircle(at);
    if (NearCurveCurve(c.E, c.C, corner, c.E, at)) {
        j.cornerArc = NearCurveCurve(j.Q, n.C, corner, n.S, at);
    }
    return j;
}

EndJoint JoinEnd(RawOffset& c, const RawOffset& n, const JointPlace& at) {
    if (!c.isArc && !n.isArc) return EndLineLine(c, n);
    if (c.isArc && !n.isArc) return EndArcLine(c, n, at);
    if (!c.isArc && n.isArc) return EndLineArc(c, n, at);
    return EndArcArc(c, n, at);
}

// Whether an element's offset shrank to its centre and is dropped.
bool Collapsed(const RawOffset& r) { return r.isArc && r.C.r < kDropRadius; }

// The point of an arc's offset curve at the eccentric angle of the arc's point p: where its
// offset starts or ends when no joint moved it there, beside a neighbour whose offset
// collapsed (ChainOffset test ArcAfterACollapsedNeighbourStartsOnItsOffsetCurve).
Point OnOffsetCurve(const RawOffset& r, const EllipseDeg& source, Point p) {
    const double deg =
        EllipseAngleDeg(p.x, p.y, source.c.x, source.c.y, source.r, source.f, source.tiltDeg);
    return EllipsePoint(r.C, DegToRad(deg));
}

// ---- Storing

void StoreElement(TPieceSink& list, Travel travel, const RawOffset& c, int element) {
    if (!c.isArc) {
        TDataField f;
        f.t = PieceKind::Line;
        f.element = element;
        f.x1 = c.S.x;
        f.y1 = c.S.y;
        f.x2 = c.E.x;
        f.y2 = c.E.y;
        list.Add(f);
        return;
    }
    double sa = EllipseAngleDeg(c.S.x, c.S.y, c.C.c.x, c.C.c.y, c.C.r, c.C.f, c.C.tiltDeg);
    double ea = EllipseAngleDeg(c.E.x, c.E.y, c.C.c.x, c.C.c.y, c.C.r, c.C.f, c.C.tiltDeg);
    // Against its arc the element runs clockwise; the stored arc stays counter-clockwise
    // (ChainOffset test ArcRunningAgainstItsDirectionIsStoredCounterClockwise).
    if (travel == Travel::AgainstSource) std::swap(sa, ea);
    // An arc offset at or beyond its centre is dropped (ChainOffset test
    // ArcOffsetBeyondItsCentreIsDroppedAndItsNeighboursKept).
    if (c.C.r < kDropRadius) return;
    list.Add(ArcEntry(element, c.S, c.E, c.C, sa, ea));
}

// The corner arc from the current end CE to Q around the vertex V, turning the way the chain
// turns there.
TDataField CornerArc(Point ce, Point q, Point v, double ad, double endDir, int element) {
    double csa = EllipseAngleDeg(ce.x, ce.y, v.x, v.y, ad, 1, 0);
    double cea = EllipseAngleDeg(q.x, q.y, v.x, v.y, ad, 1, 0);
    double turn = VectorAngleDeg(q.x - ce.x, q.y - ce.y) - endDir;
    if (turn < 0) turn += 360.0;
    if (turn > 180.0) std::swap(csa, cea);
    // A chain turns by less than half a turn at a vertex, so its corner arc is the shorter of
    // the two; near an ellipse, whose offset is no parallel curve, the turn test can pick the
    // longer (ChainProperties test PickingTheOtherEndGivesTheSameOffsets).
    if (NormalisedSweep(csa, cea) > 180.0) std::swap(csa, cea);
    TDataField f = ArcEntry(element, ce, q, EllipseDeg{v, ad, 1, 0}, csa, cea);
    f.role = PieceRole::CornerArc;
    return f;
}

} // namespace

ChainConstants ChainConstantsOf(const ChainElements& chain) {
    ChainConstants constants;
    constants.elements.resize(chain.size());
    std::size_t arcCount = 0;
    for (const ChainElement& el : chain) arcCount += el.IsArc();
    constants.arcs.reserve(arcCount);
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const ChainElement& el = chain[k];
        ElementConstants& f = constants.elements[k];
        if (!el.IsArc()) {
            const double a = VectorAngle(el.last.x - el.first.x, el.last.y - el.first.y);
            f.ux = std::cos(a + kHalfPi);
            f.uy = std::sin(a + kHalfPi);
        } else {
            f.arc = constants.arcs.size();
            constants.arcs.push_back(ArcChordsOf(el.arc, el.first, el.last));
        }
        f.endDir = EndDirection(el);
    }
    return constants;
}

bool IsClosedChain(const ChainElements& chain) {
    if (chain.size() < 2) return false;
    const Point s = chain.front().first, e = chain.back().last;
    return SamePosition(s.x, s.y, e.x, e.y);
}

std::vector<TDataField> OffsetChain(const ChainElements& chain, double d) {
    return OffsetChain(chain, d, IsClosedChain(chain));
}

std::vector<TDataField> OffsetChain(const ChainElements& chain, double d, bool closed,
                                    const ChainOrigin& origin) {
    // Every element and a corner arc after each.
    struct ListSink final : TPieceSink {
        std::vector<TDataField> list;
        void Add(const TDataField& entry) override { list.push_back(entry); }
    } sink;
    sink.list.reserve(2 * chain.size());
    OffsetChain(chain, ChainConstantsOf(chain), d, closed, origin, sink);
    return std::move(sink.list);
}

void OffsetChain(const ChainElements& chain, const ChainConstants& constants, double d, bool closed,
                 const ChainOrigin& origin, TPieceSink& list) {
    const std::size_t n = chain.size();
    const double ad = std::abs(d);
    const auto At = [ad, &origin](Point v) { return JointPlace{v, ad, origin.chainTol}; };
    Point prevEnd;
    bool joined = false, prevCollapsed = false;
    // Each raw offset is computed once: the next element's serves its end joint first, and
    // the first element's (before its joints) the last joint of a closed chain.
    RawOffset next = n >= 1 ? RawOffsetOf(chain, constants, 0, d) : RawOffset{};
    const RawOffset first = next;
    for (std::size_t k = 0; k < n; ++k) {
        RawOffset cur = next;
        const ChainElement& el = chain[k];
        const int element = static_cast<int>(k);

        if (k == 0) {
            if (closed) StartJoint(cur, RawOffsetOf(chain, constants, n - 1, d), At(el.first));
        } else if (joined) {
            cur.S = prevEnd;
        } else if (cur.isArc && prevCollapsed) {
            cur.S = OnOffsetCurve(cur, el.arc.curve, el.first);
        }

        EndJoint end;
        if (k + 1 < n) {
            next = RawOffsetOf(chain, constants, k + 1, d);
            end = JoinEnd(cur, next, At(el.last));
            joined = end.joined;
            if (!end.joined && !end.cornerArc && cur.isArc && Collapsed(next)) {
                cur.E = OnOffsetCurve(cur, el.arc.curve, el.last);
            }
        } else if (closed) {
            // The last element of a closed chain meets the first; joined is not needed again.
            end = JoinEnd(cur, first, At(chain[0].first));
            if (!end.joined && !end.cornerArc && cur.isArc && Collapsed(first)) {
                cur.E = OnOffsetCurve(cur, el.arc.curve, el.last);
            }
        }

        StoreElement(list, el.travel, cur, element);
        // A corner arc is stored also when the element itself was dropped (ChainOffset test
        // CornerArcIsKeptAfterADroppedArc), but not when its ends are one point: far from the
        // origin a tangent joint can miss its crossing by a rounding error and fall back to the
        // corner circle (OffsetRun test TangentJointFarFromTheOriginHasNoCornerArc).
        if (end.cornerArc) {
            if (!origin.Same(cur.E.x, cur.E.y, end.Q.x, end.Q.y)) {
                list.Add(
                    CornerArc(cur.E, end.Q, el.last, ad, constants.elements[k].endDir, element));
            }
            cur.E = end.Q;
            joined = true;
        }
        prevEnd = cur.E;
        prevCollapsed = Collapsed(cur);
    }
}

} // namespace kelvo
