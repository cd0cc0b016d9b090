// The arc offset and the crossing choice: the offset of one partial arc element, and the
// crossing of a line or an ellipse with an ellipse nearest to a reference point.
#include <algorithm>
#include <cmath>

#include "myfunc/Crossings.h"
#include "myfunc/Geometry.h"
#include "myfunc/EngineAngles.h"
#include "offset/Offset.h"

namespace kelvo {

namespace {

// Direction of a chord reduced into [0, 180): both directions of one chord give one frame.
double ChordFrameDeg(double dx, double dy) {
    double c = VectorAngleDeg(dx, dy);
    if (c >= 180.0) c -= 180.0;
    return c;
}

// Signed height of the vector (x, y) over the chord whose frame turns by the angle of the sine
// and cosine given.
double HeightOverChord(double x, double y, const ArcChords& h) {
    return RotateY(x, y, 0, 0, h.chordSin, h.chordCos);
}

bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

} // namespace

ArcChords ArcChordsOf(const ArcDeg& arc, Point s, Point e) {
    const EllipseDeg& c = arc.curve;
    ArcChords h;
    // Middle point M, halfway along the sweep in eccentric angle, whatever the chain direction.
    const double sweep = NormalisedSweep(arc.sa, arc.ea);
    h.m = EllipsePointTurnedAtOrigin(c, DegToRad(arc.sa + sweep / 2));
    const double a1 = VectorAngle(h.m.x - s.x, h.m.y - s.y);
    h.u1 = {std::cos(a1 + kHalfPi), std::sin(a1 + kHalfPi)};
    const double a2 = VectorAngle(e.x - h.m.x, e.y - h.m.y);
    h.u2 = {std::cos(a2 + kHalfPi), std::sin(a2 + kHalfPi)};
    // Bulges of source and offset are both measured in the frame of the source chord, so that
    // a chord near 180 degrees cannot put the two heights into frames half a turn apart
    // (ArcOffset test ChordNearHalfATurnDoesNotFlipTheBulgeTest).
    const double turn = -DegToRad(ChordFrameDeg(e.x - s.x, e.y - s.y));
    h.chordSin = std::sin(turn);
    h.chordCos = std::cos(turn);
    h.h1 = HeightOverChord(h.m.x - s.x, h.m.y - s.y, h);
    CircleRadius3P(h.r1, s.x, s.y, h.m.x, h.m.y, e.x, e.y);
    return h;
}

OffsetArcResult OffsetArc(double d, const ArcDeg& arc, Point s, Point e) {
    return OffsetArc(d, arc, ArcChordsOf(arc, s, e), s, e);
}

OffsetArcResult OffsetArc(double d, const ArcDeg& arc, const ArcChords& h, Point s, Point e) {
    const EllipseDeg& c = arc.curve;
    // The two half-chords s-M and M-e, each moved by d along its left normal.
    OffsetArcResult o;
    const Point m = h.m;
    o.S = s + h.u1 * d;
    const Point m1 = m + h.u1 * d;
    const Point m2 = m + h.u2 * d;
    o.E = e + h.u2 * d;

    // Parallel half-chords (a degenerate arc): the auxiliary point is the midpoint of M1, M2
    // (ArcOffset test HalfChordsInOneLineUseTheMidpointOfTheirOffsets).
    const LineCrossing aux = CrossLineLine(Segment{o.S, m1}, Segment{m2, o.E});
    o.M = aux.found ? aux.p : (m1 + m2) / 2;

    const double h1 = h.h1;
    const double h2 = HeightOverChord(o.M.x - o.S.x, o.M.y - o.S.y, h);
    const double r1 = h.r1;
    double r2 = 0;
    CircleRadius3P(r2, o.S.x, o.S.y, o.M.x, o.M.y, o.E.x, o.E.y);

    o.curve.c = c.c;
    o.curve.tiltDeg = c.tiltDeg;

    // The three-point radii, not the sign of d, tell whether the offset lies inside (ArcOffset
    // test DirectionOfTheRadiusChangeFollowsTheChainDirection). An inward offset reaching the
    // radius is clamped (ArcOffset test InwardOffsetAtOrBeyondTheRadiusIsClampedWithoutCollapse).
    double r = 0;
    if (r1 > r2) {
        r = c.r - std::abs(d);
        if (r < kCollapsedRadius) r = kCollapsedRadius;
    } else {
        r = c.r + std::abs(d);
    }
    // Both semi-axes change by the same amount.
    double& ocr = o.curve.r;
    double& ohe = o.curve.f;
    ohe = (c.r * c.f - c.r) / r + 1;
    ocr = r;

    // A semi-axis that vanished or turned over: the offset shrinks to its centre, as a circular
    // arc offset beyond its centre does (ArcOffset test EllipticArcPastItsMinorSemiAxisCollapses).
    // For a circle this changes nothing: its clamped radius already gives the same point.
    if (!(std::min(ocr, ocr * ohe) > kCollapsedRadius)) {
        ocr = kCollapsedRadius;
        ohe = 1;
        return o;
    }

    // The offset bulges to the other side of its chord: the arc was offset beyond its centre
    // and shrinks to a point there (ArcOffset test ArcOffsetBeyondItsCentreCollapses). An
    // elliptic one too: keeping the difference of its semi-axes would leave a curve 1e-10 wide
    // and as long as that difference, to which its neighbours would still be joined (ChainOffset
    // test EllipticArcCollapsedByItsBulgeIsBridgedAroundItsCentre).
    if (OppositeSigns(h1, h2)) {
        ocr = kCollapsedRadius;
        ohe = 1;
    }
    return o;
}

namespace {

// The crossings take tilts in radians; the engine converts its own with the full pi.
EllipseRad InRadians(const EllipseDeg& e) { return {e.c, e.r, e.f, DegToRad(e.tiltDeg)}; }

} // namespace

NearCrossing NearCrossLineEllipse(Point l1, Point l2, const EllipseDeg& e, Point ref,
                                  double touch) {
    const CrossingPoints c = CrossLineEllipse(Segment{l1, l2}, InRadians(e), touch);
    if (c.count == 0) return {false, ref};
    const Point p1 = c.p[0];
    const Point p2 = c.p[1];
    if (c.count == 1) return {true, p1};
    // Equal distances take the second crossing (ArcOffset test
    // EqualDistancesTakeTheSecondCrossing).
    const bool firstNearer =
        Distance(ref.x, ref.y, p1.x, p1.y) < Distance(ref.x, ref.y, p2.x, p2.y);
    return {true, firstNearer ? p1 : p2};
}

NearCrossing NearCrossEllipseEllipse(const EllipseDeg& e1, const EllipseDeg& e2, Point ref,
                                     double touch) {
    // Two circles in closed form, touching within touch; two ellipses by the sampled search,
    // which has no closed form to test touching in and takes a gap below 1e-8 as a crossing.
    const bool circles = SameReal(e1.f, 1.0) && SameReal(e2.f, 1.0);
    const CrossingPoints c = circles
                                 ? CrossCircleCircle(Circle{e1.c, e1.r}, Circle{e2.c, e2.r}, touch)
                                 : CrossEllipseEllipse(InRadians(e1), InRadians(e2));
    if (c.count == 0) return {false, ref};
    // Each later crossing replaces the choice only when strictly nearer (ArcOffset test
    // EqualDistancesKeepTheFirstCrossing).
    Point best = c.p[0];
    double bestDist = Distance(ref.x, ref.y, best.x, best.y);
    for (int i = 1; i < c.count; ++i) {
        const Point p = c.p[static_cast<std::size_t>(i)];
        const double di = Distance(ref.x, ref.y, p.x, p.y);
        if (di < bestDist) {
            best = p;
            bestDist = di;
        }
    }
    return {true, best};
}

} // namespace kelvo
