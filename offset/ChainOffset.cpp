// The chain offset: every element of the chain is offset on its own, then its first and last
// points are moved to the crossings with its neighbours' offsets; where an arc's offset misses
// its neighbour's, a corner arc around the joint vertex bridges the two.
#include <cmath>
#include <utility>

#include "offset/EngineAngles.h"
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

const TJwwEntArc& ArcOf(const TJGdata& jg, const TPntField& s) {
    return jg.EntArc[static_cast<std::size_t>(s.n)];
}

Point PointOf(const TPntField& p) { return Point{p.x, p.y}; }

// Where two offsets are joined: the vertex V of the chain, the corner radius |d| and the
// distance within which two curves touch.
struct JointPlace {
    Point v;
    double ad = 0;
    double touch = kNoTouching;
};

// The corner circle of a joint vertex: radius |d| around it.
EllipseDeg CornerCircle(const JointPlace& j) { return EllipseDeg{j.v, j.ad, 1, 0}; }

RawOffset RawOffsetOf(const std::vector<TPntField>& P, const TChainFrames& frames, int first,
                      double d) {
    const TPntField& s = P[static_cast<std::size_t>(first)];
    const TPntField& e = P[static_cast<std::size_t>(first + 1)];
    const TElementFrame& f = frames.elements[static_cast<std::size_t>(first / 2)];
    RawOffset r;
    if (s.t1 == 0) {
        r.S = Point{s.x + d * f.ux, s.y + d * f.uy};
        r.E = Point{e.x + d * f.ux, e.y + d * f.uy};
        return r;
    }
    const TArcFrame& a = frames.arcs[f.arc];
    const OffsetArcResult o = OffsetArc(d, a.arc, a.chords, PointOf(s), PointOf(e));
    r.isArc = true;
    r.S = o.S;
    r.E = o.E;
    r.M = o.M;
    r.C = o.curve;
    return r;
}

// Direction of travel at the element's last point, in degrees; arc is the element's arc.
double EndDirection(const TPntField& s, const TPntField& e, const ArcDeg& arc) {
    if (s.t1 == 0) return VectorAngleDeg(e.x - s.x, e.y - s.y);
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
    Point t = fallback;
    CrossLineLine(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, t.x, t.y);
    return t;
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
    Point t;
    if (CrossLineLine(c.S.x, c.S.y, c.E.x, c.E.y, n.S.x, n.S.y, n.E.x, n.E.y, t.x, t.y) != 0) {
        c.S = t;
    }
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
    Point t;
    if (CrossLineLine(c.S.x, c.S.y, c.E.x, c.E.y, n.S.x, n.S.y, n.E.x, n.E.y, t.x, t.y) != 0) {
        c.E = t;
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

// ---- Storing

void StoreElement(TOffsetSink& list, const TPntField& s, const RawOffset& c, int element) {
    TDataField f;
    f.element = element;
    f.x1 = c.S.x;
    f.y1 = c.S.y;
    f.x2 = c.E.x;
    f.y2 = c.E.y;
    if (!c.isArc) {
        f.t = OffsetKind::Line;
        list.Add(f);
        return;
    }
    double sa = EllipseAngleDeg(c.S.x, c.S.y, c.C.c.x, c.C.c.y, c.C.r, c.C.f, c.C.tiltDeg);
    double ea = EllipseAngleDeg(c.E.x, c.E.y, c.C.c.x, c.C.c.y, c.C.r, c.C.f, c.C.tiltDeg);
    // Against its arc the element runs clockwise; the stored arc stays counter-clockwise
    // (ChainOffset test ArcRunningAgainstItsDirectionIsStoredCounterClockwise).
    if (s.t2 == 1) std::swap(sa, ea);
    // An arc offset at or beyond its centre is dropped (ChainOffset test
    // ArcOffsetBeyondItsCentreIsDroppedAndItsNeighboursKept).
    if (c.C.r < kDropRadius) return;
    f.t = OffsetKind::Arc;
    f.cx = c.C.c.x;
    f.cy = c.C.c.y;
    f.cr = c.C.r;
    f.sa = sa;
    f.ea = ea;
    f.ch = c.C.f;
    f.ka = c.C.tiltDeg;
    list.Add(f);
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
    TDataField f;
    f.t = OffsetKind::Arc;
    f.element = element;
    f.corner = true;
    f.x1 = ce.x;
    f.y1 = ce.y;
    f.x2 = q.x;
    f.y2 = q.y;
    f.cx = v.x;
    f.cy = v.y;
    f.cr = ad;
    f.sa = csa;
    f.ea = cea;
    f.ch = 1;
    f.ka = 0;
    return f;
}

} // namespace

TChainFrames ChainFrames(const TJGdata& jg, const std::vector<TPntField>& P,
                         const PositionFrame& frame) {
    TChainFrames frames;
    frames.elements.resize(P.size() / 2);
    std::size_t arcCount = 0;
    for (std::size_t k = 0; k < frames.elements.size(); ++k) arcCount += P[2 * k].t1 != 0;
    frames.arcs.reserve(arcCount);
    for (std::size_t k = 0; k < frames.elements.size(); ++k) {
        const TPntField& s = P[2 * k];
        const TPntField& e = P[2 * k + 1];
        TElementFrame& f = frames.elements[k];
        ArcDeg arc;
        if (s.t1 == 0) {
            const double a = VectorAngle(e.x - s.x, e.y - s.y);
            f.ux = std::cos(a + kHalfPi);
            f.uy = std::sin(a + kHalfPi);
        } else {
            arc = ArcDegOf(ArcOf(jg, s));
            arc.curve.c.x -= frame.ox;
            arc.curve.c.y -= frame.oy;
            f.arc = frames.arcs.size();
            frames.arcs.push_back(TArcFrame{arc, ArcChordsOf(arc, PointOf(s), PointOf(e))});
        }
        f.endDir = EndDirection(s, e, arc);
    }
    return frames;
}

std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d) {
    return OffsetChain(jg, P, d, IsClosedChain(P));
}

std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d,
                                    bool closed, const PositionFrame& frame) {
    // Every element and a corner arc after each.
    struct ListSink final : TOffsetSink {
        std::vector<TDataField> list;
        void Add(const TDataField& entry) override { list.push_back(entry); }
    } sink;
    sink.list.reserve(P.size());
    OffsetChain(P, ChainFrames(jg, P), d, closed, frame, sink);
    return std::move(sink.list);
}

void OffsetChain(const std::vector<TPntField>& P, const TChainFrames& frames, double d, bool closed,
                 const PositionFrame& frame, TOffsetSink& list) {
    const int np = static_cast<int>(P.size());
    const double ad = std::abs(d);
    const auto At = [ad, &frame](const TPntField& v) {
        return JointPlace{PointOf(v), ad, frame.chainTol};
    };
    Point prevEnd;
    bool joined = false;
    // Each raw offset is computed once: the next element's serves its end joint first, and
    // the first element's (before its joints) the last joint of a closed chain.
    RawOffset next = np >= 2 ? RawOffsetOf(P, frames, 0, d) : RawOffset{};
    const RawOffset first = next;
    for (int i = 0; i + 1 < np; i += 2) {
        RawOffset cur = next;
        const double endDir = frames.elements[static_cast<std::size_t>(i / 2)].endDir;

        if (i == 0) {
            if (closed) StartJoint(cur, RawOffsetOf(P, frames, np - 2, d), At(P[0]));
        } else if (joined) {
            cur.S = prevEnd;
        }

        EndJoint end;
        if (i < np - 2) {
            next = RawOffsetOf(P, frames, i + 2, d);
            end = JoinEnd(cur, next, At(P[static_cast<std::size_t>(i + 1)]));
            joined = end.joined;
        } else if (closed) {
            // The last element of a closed chain meets the first; joined is not needed again.
            end = JoinEnd(cur, first, At(P[0]));
        }

        StoreElement(list, P[static_cast<std::size_t>(i)], cur, i / 2);
        // A corner arc is stored also when the element itself was dropped (ChainOffset test
        // CornerArcIsKeptAfterADroppedArc), but not when its ends are one point: far from the
        // origin a tangent joint can miss its crossing by a rounding error and fall back to the
        // corner circle (OffsetRun test TangentJointFarFromTheOriginHasNoCornerArc).
        if (end.cornerArc) {
            if (!frame.Same(cur.E.x, cur.E.y, end.Q.x, end.Q.y)) {
                list.Add(CornerArc(cur.E, end.Q, PointOf(P[static_cast<std::size_t>(i + 1)]), ad,
                                   endDir, i / 2));
            }
            cur.E = end.Q;
            joined = true;
        }
        prevEnd = cur.E;
    }
}

} // namespace kelvo
