// Selection records and chain building: the engine's own records of the picked lines, arcs
// and closed curves, the pick, the ordering of the chain and its side flag.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "offset/ChainLinking.h"
#include "offset/EngineAngles.h"
#include "offset/Offset.h"
#include "offset/Positions.h"

namespace kelvo {

namespace {

// A sweep of (almost) nothing or (almost) a full turn is a whole curve (Chain test
// ArcIsAClosedCurveOnlyForANullOrFullSweep).
bool IsFullSweep(double sweep) { return SameReal(sweep, 0.0) || SameReal(sweep, 360.0); }

// The eccentric angle converted with the full pi, the tilt turned by RotatePointDeg.
TPntField ArcEnd(const TJwwEntArc& a, double angDeg, int t2, int n) {
    TPntField p;
    const Point q = EllipsePoint(EllipseDegOf(a), DegToRad(angDeg));
    p.x = q.x;
    p.y = q.y;
    p.t1 = 1;
    p.t2 = t2;
    p.n = n;
    return p;
}

TPntField LineEnd(double x, double y, int t2, int n) {
    TPntField p;
    p.x = x;
    p.y = y;
    p.t1 = 0;
    p.t2 = t2;
    p.n = n;
    return p;
}

void CollectRecords(const TJGdata& jg, std::vector<TCircField>& circles,
                    std::vector<TPntField>& points) {
    points.reserve(2 * static_cast<std::size_t>(jg.EntLineN + jg.EntArcN));
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle& c = jg.EntCirc[static_cast<std::size_t>(i)];
        circles.push_back(TCircField{c.cx, c.cy, c.cr, 1.0, 0.0, 0});
    }
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine& l = jg.EntLine[static_cast<std::size_t>(i)];
        points.push_back(LineEnd(l.x1, l.y1, 0, i));
        points.push_back(LineEnd(l.x2, l.y2, 1, i));
    }
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(i)];
        if (IsFullSweep(NormalisedSweep(a.sa, a.ea))) {
            circles.push_back(TCircField{a.cx, a.cy, a.cr, a.he, DegToRad(a.ka), 1});
        } else {
            points.push_back(ArcEnd(a, a.sa, 0, i));
            points.push_back(ArcEnd(a, a.ea, 1, i));
        }
    }
}

// The curve's point whose eccentric angle is the direction of p seen from the centre
// (Chain test EllipseDistanceUsesThePointAtTheDirectionsEccentricAngle).
double DistanceToCurve(const TCircField& c, double px, double py) {
    const double t = VectorAngle(px - c.cx, py - c.cy) - c.ka;
    const Point q = EllipsePoint(EllipseRad{{c.cx, c.cy}, c.cr, c.ch, c.ka}, t);
    return Distance(px, py, q.x, q.y);
}

struct Pick {
    // Nearest end point, the first of equal ones (Chain test EqualEndDistancesKeepTheEarlierEntry).
    int endIndex = 0;
    int curveIndex = -1; // closed curve strictly nearer than every end point, or -1
};

Pick PickNearest(const std::vector<TCircField>& circles, const std::vector<TPntField>& points,
                 double px, double py) {
    Pick pick;
    double best = -1;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const double d = Distance(px, py, points[j].x, points[j].y);
        if (best > d || best < 0) {
            best = d;
            pick.endIndex = static_cast<int>(j);
        }
    }
    // The comparison goes on from the best end point: a tie keeps the end point (Chain test
    // CircleChosenOnlyWhenStrictlyNearer).
    for (std::size_t c = 0; c < circles.size(); ++c) {
        const double d = DistanceToCurve(circles[c], px, py);
        if (best > d || best < 0) {
            best = d;
            pick.curveIndex = static_cast<int>(c);
        }
    }
    return pick;
}

// Orders the point list into a chain starting at entry k: each element is followed by the
// first later element (in list order) that has an end at its last point.
void BuildChain(std::vector<TPntField>& P, int k) {
    if (k % 2 == 1) TurnElement(P, k / 2);
    if (k / 2 > 0) ExchangeElements(P, k / 2, 0);
    LinkChain(P);
}

// The number of elements from the front that each start where the one before ends.
int LinkedRun(const std::vector<TPntField>& P) {
    std::size_t m = 1;
    while (2 * m < P.size() && SamePosition(P[2 * m - 1].x, P[2 * m - 1].y, P[2 * m].x, P[2 * m].y))
        ++m;
    return static_cast<int>(m);
}

// A pick at an end shared with an element that the chain linked from it does not hold: the
// chain is the whole connected run. The elements left after the forward run of m elements are
// linked as a chain behind the picked element turned round, that is, backward from the picked
// end by the same rule; the elements so linked go in front, turned round and in reverse order,
// and the picked element keeps its direction. The rest follow as that linking left them.
// Returns the number of elements put in front; none for a free end or a closed run (Chain test
// PickOnAnInteriorElementTakesTheWholeRun).
int LinkBackward(std::vector<TPntField>& P, int m) {
    const TPntField& runEnd = P[static_cast<std::size_t>(2 * m - 1)];
    if (SamePosition(runEnd.x, runEnd.y, P[0].x, P[0].y)) return 0;
    std::vector<TPntField> back{P[0], P[1]};
    TurnElement(back, 0);
    back.insert(back.end(), P.begin() + 2 * m, P.end());
    LinkChain(back);
    const int k = LinkedRun(back) - 1;
    if (k == 0) return 0;
    // The linked elements turned round, in reverse order: entries 2k + 1 down to 2.
    const auto linkedEnd = back.begin() + 2 * (k + 1);
    std::vector<TPntField> chain(std::make_reverse_iterator(linkedEnd), back.rend() - 2);
    chain.insert(chain.end(), P.begin(), P.begin() + 2 * m);
    chain.insert(chain.end(), linkedEnd, back.end());
    P = std::move(chain);
    return k;
}

// How far the pick point lies from element j: from the nearest point of a line; from the point
// where the ray from an arc's centre through the pick point meets its ellipse (at the eccentric
// angle EllipseAngleDeg gives) when that point lies on the arc, else from the nearer end.
double DistanceToElement(const TJGdata& jg, const std::vector<TPntField>& P, int j, double px,
                         double py) {
    const TPntField& s = P[static_cast<std::size_t>(2 * j)];
    const TPntField& e = P[static_cast<std::size_t>(2 * j + 1)];
    if (s.t1 == 0) {
        const double dx = e.x - s.x, dy = e.y - s.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? ((px - s.x) * dx + (py - s.y) * dy) / len2 : 0;
        const double u = std::clamp(t, 0.0, 1.0);
        return Distance(px, py, s.x + u * dx, s.y + u * dy);
    }
    const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(s.n)];
    const double t = EllipseAngleDeg(px, py, a.cx, a.cy, a.cr, a.he, a.ka);
    if (NormalisedDeg(t - a.sa) <= NormalisedSweep(a.sa, a.ea)) {
        const Point q = EllipsePoint(EllipseDegOf(a), DegToRad(t));
        return Distance(px, py, q.x, q.y);
    }
    return std::min(Distance(px, py, s.x, s.y), Distance(px, py, e.x, e.y));
}

// The element of the first n nearest to the pick point, the first of equally near ones.
int NearestElement(const TJGdata& jg, const std::vector<TPntField>& P, int n, double px,
                   double py) {
    int nearest = 0;
    double best = DistanceToElement(jg, P, 0, px, py);
    for (int j = 1; j < n; ++j) {
        const double d = DistanceToElement(jg, P, j, px, py);
        if (d < best) {
            best = d;
            nearest = j;
        }
    }
    return nearest;
}

// True when the side point lies left of element j in chain direction (or on it).
bool ChainSide(const TJGdata& jg, const std::vector<TPntField>& P, int j, double px, double py) {
    const TPntField& p0 = P[static_cast<std::size_t>(2 * j)];
    const TPntField& p1 = P[static_cast<std::size_t>(2 * j + 1)];
    bool side = true;
    if (p0.t1 == 0) {
        const double a = VectorAngle(p1.x - p0.x, p1.y - p0.y);
        double qx = 0, qy = 0;
        RotatePoint(px, py, p0.x, p0.y, -a, qx, qy);
        if (qy < p0.y) side = false;
    } else {
        const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(p0.n)];
        // A side point on the arc counts as outside (Chain test OnTheArcCountsAsOutside).
        const double v = EllipseRadiusDeg(px, py, a.cx, a.cy, a.cr, a.he, a.ka);
        if (v < a.cr) side = false;
        // Running from sa towards ea (counter-clockwise) the inside is on the left (Chain test
        // InsideIsLeftWhenRunningCounterClockwise).
        if (p0.t2 == 0) side = !side;
    }
    return side;
}

} // namespace

TSelection BuildSelection(const TJGdata& jg) {
    TSelection sel;
    std::vector<TCircField> circles;
    std::vector<TPntField> points;
    CollectRecords(jg, circles, points);
    if (points.empty() && circles.empty()) return sel;

    const TJwwIndPoint& pick = jg.IPoints[1];
    const Pick chosen = PickNearest(circles, points, pick.x, pick.y);
    if (chosen.curveIndex >= 0) {
        sel.outcome = SelectionOutcome::ClosedCurve;
        sel.curve = circles[static_cast<std::size_t>(chosen.curveIndex)];
        return sel;
    }
    BuildChain(points, chosen.endIndex);
    // Picked inside a run, the whole run is the chain, and its side is judged on the element
    // the user clicked; picked at a free end, on the first element.
    const int forward = LinkedRun(points);
    const int behind = LinkBackward(points, forward);
    if (behind > 0) sel.sideElement = NearestElement(jg, points, behind + forward, pick.x, pick.y);
    const TJwwIndPoint& sidePoint = jg.IPoints[2];
    sel.side = ChainSide(jg, points, sel.sideElement, sidePoint.x, sidePoint.y);
    sel.outcome = SelectionOutcome::Chain;
    sel.points = std::move(points);
    return sel;
}

bool IsClosedChain(const std::vector<TPntField>& P) {
    if (P.size() < 4) return false;
    return SamePosition(P.front().x, P.front().y, P.back().x, P.back().y);
}

} // namespace kelvo
