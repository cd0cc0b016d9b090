// Chain building: records of the selection's lines, arcs and closed curves, the pick, the
// ordering of the chain, its elements taken once from the selection, and the side point's side.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "myfunc/Geometry.h"
#include "offset/ChainLinking.h"
#include "myfunc/EngineAngles.h"
#include "offset/Offset.h"
#include "offset/Positions.h"

namespace kelvo {

namespace {

// A sweep of (almost) nothing or (almost) a full turn is a whole curve (Chain test
// ArcIsAClosedCurveOnlyForANullOrFullSweep).
bool IsFullSweep(double sweep) { return SameReal(sweep, 0.0) || SameReal(sweep, 360.0); }

// The eccentric angle converted with the full pi, the tilt turned by RotatePointDeg.
TPntField ArcEnd(const ArcDeg& a, double angDeg, int t2, int n) {
    TPntField p;
    const Point q = EllipsePoint(a.curve, DegToRad(angDeg));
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

void CollectRecords(const TSelectionInput& in, std::vector<TCircField>& circles,
                    std::vector<TPntField>& points) {
    points.reserve(2 * (in.lines.size() + in.arcs.size()));
    for (const Circle& c : in.circles) {
        circles.push_back(TCircField{c.c.x, c.c.y, c.r, 1.0, 0.0, 0});
    }
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        const Segment& l = in.lines[i];
        points.push_back(LineEnd(l.a.x, l.a.y, 0, static_cast<int>(i)));
        points.push_back(LineEnd(l.b.x, l.b.y, 1, static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < in.arcs.size(); ++i) {
        const ArcDeg& a = in.arcs[i];
        const EllipseDeg& e = a.curve;
        if (IsFullSweep(NormalisedSweep(a.sa, a.ea))) {
            circles.push_back(TCircField{e.c.x, e.c.y, e.r, e.f, DegToRad(e.tiltDeg), 1});
        } else {
            points.push_back(ArcEnd(a, a.sa, 0, static_cast<int>(i)));
            points.push_back(ArcEnd(a, a.ea, 1, static_cast<int>(i)));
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

// The chain's elements, each taken once from its two ends and its source entity.
ChainElements ElementsOf(const TSelectionInput& in, const std::vector<TPntField>& P) {
    ChainElements chain(P.size() / 2);
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const TPntField& s = P[2 * k];
        const TPntField& e = P[2 * k + 1];
        ChainElement& el = chain[k];
        el.kind = s.t1 == 0 ? ElementKind::Line : ElementKind::Arc;
        el.travel = s.t2 == 1 ? Travel::AgainstSource : Travel::WithSource;
        el.first = Point{s.x, s.y};
        el.last = Point{e.x, e.y};
        el.source = s.n;
        if (el.IsArc()) el.arc = in.arcs[static_cast<std::size_t>(s.n)];
    }
    return chain;
}

// How far the pick point lies from an element: from the nearest point of a line; from the point
// where the ray from an arc's centre through the pick point meets its ellipse (at the eccentric
// angle EllipseAngleDeg gives) when that point lies on the arc, else from the nearer end.
double DistanceToElement(const ChainElement& el, Point p) {
    const Point s = el.first, e = el.last;
    if (!el.IsArc()) {
        const double dx = e.x - s.x, dy = e.y - s.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? ((p.x - s.x) * dx + (p.y - s.y) * dy) / len2 : 0;
        const double u = std::clamp(t, 0.0, 1.0);
        return Distance(p.x, p.y, s.x + u * dx, s.y + u * dy);
    }
    const EllipseDeg& a = el.arc.curve;
    const double t = EllipseAngleDeg(p.x, p.y, a.c.x, a.c.y, a.r, a.f, a.tiltDeg);
    if (NormalisedDeg(t - el.arc.sa) <= NormalisedSweep(el.arc.sa, el.arc.ea)) {
        const Point q = EllipsePoint(a, DegToRad(t));
        return Distance(p.x, p.y, q.x, q.y);
    }
    return std::min(Distance(p.x, p.y, s.x, s.y), Distance(p.x, p.y, e.x, e.y));
}

// The element of chain[first .. first + n - 1] nearest to the pick point, the first of equally
// near ones.
int NearestElement(const ChainElements& chain, int first, int n, Point p) {
    int nearest = first;
    double best = DistanceToElement(chain[static_cast<std::size_t>(first)], p);
    for (int j = first + 1; j < first + n; ++j) {
        const double d = DistanceToElement(chain[static_cast<std::size_t>(j)], p);
        if (d < best) {
            best = d;
            nearest = j;
        }
    }
    return nearest;
}

// An element's place in the drawing, the same whichever way the chain runs along it: its two
// ends in ascending order, then for an arc its centre.
std::array<double, 6> DrawingKey(const ChainElement& el) {
    const auto key = [](Point p) { return std::pair{p.x, p.y}; };
    const Point lo = key(el.first) <= key(el.last) ? el.first : el.last;
    const Point hi = key(el.first) <= key(el.last) ? el.last : el.first;
    const Point c = el.IsArc() ? el.arc.curve.c : Point{};
    return {lo.x, lo.y, hi.x, hi.y, el.IsArc() ? 1.0 : 0.0, c.x + c.y};
}

// How far the pick point lies from an element, measured the same whichever way the chain runs
// along it: a line from its end that comes first in the drawing's order.
double DistanceInDrawing(const ChainElement& el, Point p) {
    if (el.IsArc() || std::pair{el.first.x, el.first.y} <= std::pair{el.last.x, el.last.y})
        return DistanceToElement(el, p);
    ChainElement turned = el;
    std::swap(turned.first, turned.last);
    return DistanceToElement(turned, p);
}

// The element of a closed outline nearest to the pick point. Elements as near within the
// position tolerance (a click on a vertex) are told apart by the side point, the nearest to it
// first, then by their places in the drawing (Chain test
// ClosedChainSideIsJudgedOnTheClickedElement): the order in which the selection lists them,
// and the way the outline runs, never decide.
int NearestOutlineElement(const ChainElements& chain, Point p, Point sidePoint) {
    std::vector<double> d(chain.size());
    double best = 0;
    for (std::size_t j = 0; j < chain.size(); ++j) {
        d[j] = DistanceInDrawing(chain[j], p);
        if (j == 0 || d[j] < best) best = d[j];
    }
    const double tol = PositionTolerance(std::max(std::fabs(p.x), std::fabs(p.y)));
    int nearest = -1;
    double nearestToSide = 0;
    for (std::size_t j = 0; j < chain.size(); ++j) {
        if (!(d[j] <= best + tol)) continue;
        const double toSide = DistanceInDrawing(chain[j], sidePoint);
        const auto k = static_cast<std::size_t>(nearest);
        if (nearest < 0 || toSide < nearestToSide ||
            (toSide == nearestToSide && DrawingKey(chain[j]) < DrawingKey(chain[k]))) {
            nearest = static_cast<int>(j);
            nearestToSide = toSide;
        }
    }
    return nearest < 0 ? 0 : nearest;
}

// True when the run of the first m elements comes back to its first point.
bool RunCloses(const std::vector<TPntField>& P, int m) {
    const TPntField& end = P[2 * static_cast<std::size_t>(m) - 1];
    return m >= 2 && SamePosition(end.x, end.y, P[0].x, P[0].y);
}

} // namespace

TSelection BuildSelection(const TSelectionInput& in) {
    TSelection sel;
    std::vector<TCircField> circles;
    std::vector<TPntField> points;
    CollectRecords(in, circles, points);
    if (points.empty() && circles.empty()) return sel;

    const Point pick = in.pick, sidePoint = in.side;
    const Pick chosen = PickNearest(circles, points, pick.x, pick.y);
    PointSide side;
    if (chosen.curveIndex >= 0) {
        sel.outcome = SelectionOutcome::ClosedCurve;
        sel.curve = circles[static_cast<std::size_t>(chosen.curveIndex)];
        side = SideOfPoint(sel.curve, sidePoint);
    } else {
        BuildChain(points, chosen.endIndex);
        sel.outcome = SelectionOutcome::Chain;
        const int forward = LinkedRun(points);
        if (RunCloses(points, forward)) {
            // A closed outline is the chain; the rest of the selection is left alone, and the
            // side is judged on the element clicked (Chain test
            // ClosedOutlineEndsTheChain).
            points.resize(2 * static_cast<std::size_t>(forward));
            sel.chain = ElementsOf(in, points);
            sel.sideElement = NearestOutlineElement(sel.chain, pick, sidePoint);
        } else {
            // Picked inside a run, the whole run is the chain, and its side is judged on the
            // element the user clicked; picked at a free end, on the element picked. The breaks
            // are then bridged in the order the pieces lie, which may put elements in front
            // (Chain test BreaksAreBridgedInTheOrderThePiecesLie).
            const int behind = LinkBackward(points, forward);
            const int before = BridgeBreaks(points, behind + forward);
            sel.chain = ElementsOf(in, points);
            sel.sideElement =
                behind > 0 ? NearestElement(sel.chain, before, behind + forward, pick) : before;
        }
        side = SideOfPoint(sel.chain[static_cast<std::size_t>(sel.sideElement)], sidePoint);
    }
    sel.side = side.left;
    sel.sidePointDistance = side.distance;
    return sel;
}

namespace {

// Twice the area between an arc and its chord, counted positive where the chain runs
// counter-clockwise around the arc's centre: the sweep in eccentric angle t gives r * r * f *
// (t - sin t).
double ArcSegmentArea2(const ChainElement& el) {
    const EllipseDeg& a = el.arc.curve;
    const double t = DegToRad(NormalisedSweep(el.arc.sa, el.arc.ea));
    const double area = a.r * a.r * a.f * (t - std::sin(t));
    return el.travel == Travel::WithSource ? area : -area;
}

// True when the closed outline runs counter-clockwise (its inside on its left): the area it
// encloses, chords and arc segments together, is not negative.
bool RunsCounterClockwise(const ChainElements& outline) {
    double area2 = 0;
    for (const ChainElement& el : outline) {
        area2 += el.first.x * el.last.y - el.last.x * el.first.y;
        if (el.IsArc()) area2 += ArcSegmentArea2(el);
    }
    return !(area2 < 0);
}

double DistanceToOutline(const ChainElements& outline, Point p) {
    double best = DistanceToElement(outline[0], p);
    for (const ChainElement& el : outline) best = std::min(best, DistanceToElement(el, p));
    return best;
}

} // namespace

TOutlines BuildOutlines(const TSelectionInput& in) {
    TOutlines all;
    std::vector<TPntField> points;
    CollectRecords(in, all.curves, points);
    for (const std::vector<TPntField>& run : ClosedRuns(points)) {
        all.outlines.push_back(TOutline{ElementsOf(in, run), true});
    }
    if (all.outlines.empty() && all.curves.empty()) return all;

    // The picked one is the outline or curve nearest to point 1, the first of equally near
    // ones (outlines before curves); point 2 tells inside or outside of it.
    const Point pick = in.pick, sidePoint = in.side;
    std::size_t picked = 0;
    double best = -1;
    const std::size_t count = all.outlines.size() + all.curves.size();
    for (std::size_t k = 0; k < count; ++k) {
        const double d = k < all.outlines.size()
                             ? DistanceToOutline(all.outlines[k].chain, pick)
                             : DistanceToCurve(all.curves[k - all.outlines.size()], pick.x, pick.y);
        if (best < 0 || d < best) {
            best = d;
            picked = k;
        }
    }
    if (picked < all.outlines.size()) {
        const ChainElements& outline = all.outlines[picked].chain;
        const ChainElement& el =
            outline[static_cast<std::size_t>(NearestOutlineElement(outline, pick, sidePoint))];
        all.inside = SideOfPoint(el, sidePoint).left == RunsCounterClockwise(outline);
    } else {
        all.inside = !SideOfPoint(all.curves[picked - all.outlines.size()], sidePoint).left;
    }
    // Inside lies left of an outline that runs counter-clockwise.
    for (TOutline& o : all.outlines) o.left = all.inside == RunsCounterClockwise(o.chain);
    all.any = true;
    return all;
}

} // namespace kelvo
