// The true-offset pass. Every drawn piece is measured against the chain; a piece that keeps
// the row's distance is drawn as it is. A piece that comes nearer is cut wherever its distance
// from the chain can pass |d|: where it crosses the curves at |d| from the elements near it (a
// line's two offsets, an arc's two offset arcs, the circles around the vertices). Between two
// such cuts the distance stays on one side of |d|, so each part is kept or dropped whole; a
// crossing of two drawn pieces where one of them stops keeping its distance is such a cut.
#include "offset/TrueOffset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "myfunc/Geometry.h"
#include "offset/EngineAngles.h"

namespace kelvo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Crossings count within this much of |d| beside the position tolerance: the rounding of
// computed points.
constexpr double kCrossingSlack = 1e-9;
// A piece is dropped only when it comes nearer than |d| by this much of |d| beside the position
// tolerance: a joint found on a touching moves by the square root of the rounding, and its
// distance from the chain by up to this much (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer).
constexpr double kDistanceSlack = 1e-6;
// A piece whose box meets more boxes of elements than this is drawn as the joints made it: only
// where many elements meet at one place (spokes from one centre) does a piece come near so
// many, and measuring each piece against all of them would make the run quadratic (HostileInput
// test ManyLinesFromOnePoint).
constexpr std::size_t kNearElementCap = 128;

Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point Scale(Point a, double s) { return {a.x * s, a.y * s}; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double CrossZ(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double Length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
double Dist(Point a, Point b) { return Length(Sub(a, b)); }

bool IsCircular(const Curve& c) { return !c.arc || c.e.f == 1.0; }

// A point of the ellipse at eccentric angle deg, and the eccentric angle of a point.
Point EllipseAt(const EllipseDeg& e, double deg) {
    const double t = DegToRad(deg), k = DegToRad(e.tiltDeg);
    const double u = e.r * std::cos(t), v = e.r * e.f * std::sin(t);
    return {e.c.x + u * std::cos(k) - v * std::sin(k), e.c.y + u * std::sin(k) + v * std::cos(k)};
}
// The point turned into the ellipse's own axes, relative to its centre.
Point InOwnAxes(const EllipseDeg& e, Point p) {
    const double k = DegToRad(e.tiltDeg);
    const Point q = Sub(p, e.c);
    return {q.x * std::cos(k) + q.y * std::sin(k), q.y * std::cos(k) - q.x * std::sin(k)};
}
Point FromOwnAxes(const EllipseDeg& e, Point q) {
    const double k = DegToRad(e.tiltDeg);
    return {e.c.x + q.x * std::cos(k) - q.y * std::sin(k),
            e.c.y + q.x * std::sin(k) + q.y * std::cos(k)};
}
double AngleOnEllipse(const EllipseDeg& e, Point p) {
    const Point q = InOwnAxes(e, p);
    return NormalisedDeg(RadToDeg(std::atan2(q.y / e.f, q.x)));
}

// Where along the curve a point on its carrier lies, when it lies on the curve within tol.
bool PlaceOn(const Curve& c, Point p, double tol, double& t) {
    if (!c.arc) {
        const Point r = Sub(c.b, c.a);
        const double l2 = Dot(r, r);
        if (l2 == 0) {
            t = 0;
            return Dist(p, c.a) <= tol;
        }
        t = Dot(Sub(p, c.a), r) / l2;
        const double slack = tol / std::sqrt(l2);
        if (t < -slack || t > 1 + slack) return false;
        t = std::clamp(t, 0.0, 1.0);
        return true;
    }
    const double w = NormalisedDeg(AngleOnEllipse(c.e, p) - c.sa);
    const double slack = RadToDeg(tol / (c.e.r * std::min(1.0, c.e.f)));
    if (w <= c.sweep) {
        t = c.sweep > 0 ? w / c.sweep : 0;
    } else if (w <= c.sweep + slack) {
        t = 1;
    } else if (w >= 360.0 - slack) {
        t = 0;
    } else {
        return false;
    }
    return true;
}

// The points where the unbounded line through a and b meets the circle (c, r): one point where
// they touch within tol.
int LineCirclePoints(Point a, Point b, Point c, double r, double tol, Point out[2]) {
    const Point d = Sub(b, a);
    const double l2 = Dot(d, d);
    if (l2 == 0) return 0;
    const Point foot = Add(a, Scale(d, Dot(Sub(c, a), d) / l2));
    const double h = Dist(foot, c);
    if (h > r + tol) return 0;
    if (h >= r - tol) {
        out[0] = foot;
        return 1;
    }
    const double k = std::sqrt(r * r - h * h) / std::sqrt(l2);
    out[0] = Sub(foot, Scale(d, k));
    out[1] = Add(foot, Scale(d, k));
    return 2;
}

// The points where two circles meet; one point where they touch within tol, none for one
// centre.
int CircleCirclePoints(Point c1, double r1, Point c2, double r2, double tol, Point out[2]) {
    const double D = Dist(c1, c2);
    if (D <= tol) return 0;
    if (D > r1 + r2 + tol || D < std::fabs(r1 - r2) - tol) return 0;
    const Point u = Scale(Sub(c2, c1), 1 / D);
    if (std::fabs(D - (r1 + r2)) <= tol || std::fabs(D - std::fabs(r1 - r2)) <= tol) {
        // Touching on the centre line: towards the other centre, or away from it when the
        // other circle holds this one.
        out[0] = Add(c1, Scale(u, (D - std::fabs(r1 - r2) <= tol && r1 < r2) ? -r1 : r1));
        return 1;
    }
    const double along = (D * D + r1 * r1 - r2 * r2) / (2 * D);
    const double across = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point m = Add(c1, Scale(u, along));
    const Point n{-u.y, u.x};
    out[0] = Add(m, Scale(n, across));
    out[1] = Sub(m, Scale(n, across));
    return 2;
}

// The points where a line meets an ellipse: a circle in the ellipse's axes with its second axis
// stretched.
int LineEllipsePoints(Point a, Point b, const EllipseDeg& e, double tol, Point out[2]) {
    Point qa = InOwnAxes(e, a), qb = InOwnAxes(e, b);
    qa.y /= e.f;
    qb.y /= e.f;
    const int n = LineCirclePoints(qa, qb, Point{}, e.r, tol / std::min(1.0, e.f), out);
    for (int i = 0; i < n; ++i) out[i] = FromOwnAxes(e, Point{out[i].x, out[i].y * e.f});
    return n;
}

int CarrierPoints(const Curve& a, const Curve& b, double tol, Point out[4]) {
    if (!a.arc && !b.arc) {
        const Point r = Sub(a.b, a.a), s = Sub(b.b, b.a);
        const double den = CrossZ(r, s);
        if (std::fabs(den) <= kNullVector * Length(r) * Length(s)) return 0;
        out[0] = Add(a.a, Scale(r, CrossZ(Sub(b.a, a.a), s) / den));
        return 1;
    }
    if (!a.arc) {
        return IsCircular(b) ? LineCirclePoints(a.a, a.b, b.e.c, b.e.r, tol, out)
                             : LineEllipsePoints(a.a, a.b, b.e, tol, out);
    }
    if (!b.arc) return CarrierPoints(b, a, tol, out);
    // Two arcs of which one is elliptic are not crossed here: their crossings are found only
    // by a sampled search, too slow for every piece and not exact.
    if (!IsCircular(a) || !IsCircular(b)) return 0;
    return CircleCirclePoints(a.e.c, a.e.r, b.e.c, b.e.r, tol, out);
}

// Whether the direction from a circular arc's centre to p lies within its sweep: turned
// counter-clockwise from the direction of its start and clockwise from that of its end.
bool WithinSweep(const Curve& c, Point p) {
    if (c.sweep >= 360.0) return true;
    const Point v = Sub(p, c.e.c), s = Sub(c.a, c.e.c), e = Sub(c.b, c.e.c);
    if (c.sweep <= 180.0) return CrossZ(s, v) >= 0 && CrossZ(v, e) >= 0;
    return !(CrossZ(e, v) > 0 && CrossZ(v, s) > 0);
}

// The distance of a point from a line or a circular arc.
double PointDistance(const Curve& c, Point p) {
    if (!c.arc) {
        const Point r = Sub(c.b, c.a);
        const double l2 = Dot(r, r);
        const double t = l2 > 0 ? std::clamp(Dot(Sub(p, c.a), r) / l2, 0.0, 1.0) : 0.0;
        return Dist(p, Add(c.a, Scale(r, t)));
    }
    const double rho = Dist(p, c.e.c);
    if (rho == 0) return c.e.r;
    if (WithinSweep(c, p)) return std::fabs(rho - c.e.r);
    return std::min(Dist(p, c.a), Dist(p, c.b));
}

// Nearest approaches between the insides of a line and an arc, or of two arcs: they lie on the
// perpendicular from the arc's centre, or on the line through both centres.
double InsideApproach(const Curve& a, const Curve& b) {
    double m = kInf;
    if (!a.arc && b.arc) {
        const Point r = Sub(a.b, a.a);
        const double l2 = Dot(r, r);
        if (l2 > 0) {
            const double t = Dot(Sub(b.e.c, a.a), r) / l2;
            if (t > 0 && t < 1) m = PointDistance(b, Add(a.a, Scale(r, t)));
        }
        return m;
    }
    if (a.arc && !b.arc) return InsideApproach(b, a);
    if (!a.arc) return m;
    const double D = Dist(a.e.c, b.e.c);
    if (D == 0) return m;
    const Point u = Scale(Sub(b.e.c, a.e.c), 1 / D);
    for (double s : {-1.0, 1.0}) {
        const Point pa = Add(a.e.c, Scale(u, s * a.e.r));
        if (WithinSweep(a, pa)) m = std::min(m, PointDistance(b, pa));
        const Point pb = Add(b.e.c, Scale(u, s * b.e.r));
        if (WithinSweep(b, pb)) m = std::min(m, PointDistance(a, pb));
    }
    return m;
}

// The whole circle of radius r around v, as an arc.
Curve CornerCircle(Point v, double r) {
    Curve c;
    c.arc = true;
    c.e = EllipseDeg{v, r, 1, 0};
    c.sweep = 360.0;
    c.a = c.b = Point{v.x + r, v.y};
    return c;
}

// Whether a point of the curve's carrier lies on the curve within tol; without angles for a
// line or a circular arc.
bool OnCurve(const Curve& c, Point p, double tol) {
    if (!IsCircular(c)) {
        double t = 0;
        return PlaceOn(c, p, tol, t);
    }
    if (!c.arc) {
        const Point r = Sub(c.b, c.a);
        const double l2 = Dot(r, r);
        if (l2 == 0) return Dist(p, c.a) <= tol;
        const double t = Dot(Sub(p, c.a), r) / l2, slack = tol / std::sqrt(l2);
        return t >= -slack && t <= 1 + slack;
    }
    return WithinSweep(c, p) || Dist(p, c.a) <= tol || Dist(p, c.b) <= tol;
}

bool Crosses(const Curve& a, const Curve& b, double tol) {
    Point pts[4];
    const int n = CarrierPoints(a, b, tol, pts);
    for (int i = 0; i < n; ++i) {
        if (OnCurve(a, pts[i], tol) && OnCurve(b, pts[i], tol)) return true;
    }
    return false;
}

// A cut of a curve: where along it, the point there, and the elements (their places in the
// list of those near) whose distance may pass |d| there.
struct Cut {
    double t = 0;
    Point p;
    int first = -1, second = -1;
};

// Where c crosses the curve b, for cuts: b's own place is not needed.
void CutsBy(const Curve& c, const Curve& b, double tol, int first, int second,
            std::vector<Cut>& out) {
    Point pts[4];
    const int n = CarrierPoints(c, b, tol, pts);
    double t = 0;
    for (int i = 0; i < n; ++i) {
        // Far beyond the drawing's range a product can overflow: such a place is no cut.
        if (OnCurve(b, pts[i], tol) && PlaceOn(c, pts[i], tol, t) && std::isfinite(t)) {
            out.push_back(Cut{t, pts[i], first, second});
        }
    }
}

bool Overlap(const Box& a, const Box& b, double reach) {
    return a.x0 - reach <= b.x1 && b.x0 <= a.x1 + reach && a.y0 - reach <= b.y1 &&
           b.y0 <= a.y1 + reach;
}

} // namespace

Curve LineCurve(Point a, Point b) {
    Curve c;
    c.a = a;
    c.b = b;
    return c;
}

Curve ArcCurve(const EllipseDeg& e, double sa, double ea) {
    Curve c;
    c.arc = true;
    c.e = e;
    c.sa = NormalisedDeg(sa);
    c.sweep = NormalisedSweep(sa, ea);
    c.a = EllipseAt(e, c.sa);
    c.b = EllipseAt(e, c.sa + c.sweep);
    return c;
}

Point CurvePoint(const Curve& c, double t) {
    if (t <= 0) return c.a;
    if (t >= 1) return c.b;
    if (!c.arc) return Add(c.a, Scale(Sub(c.b, c.a), t));
    return EllipseAt(c.e, c.sa + t * c.sweep);
}

void CurveCrossings(const Curve& a, const Curve& b, double tol, std::vector<CurveCrossing>& out) {
    Point pts[4];
    const int n = CarrierPoints(a, b, tol, pts);
    for (int i = 0; i < n; ++i) {
        CurveCrossing x;
        if (PlaceOn(a, pts[i], tol, x.t) && PlaceOn(b, pts[i], tol, x.u)) out.push_back(x);
    }
}

double CurveDistance(const Curve& a, const Curve& b, double tol) {
    if (Crosses(a, b, tol)) return 0;
    double m = std::min({PointDistance(b, a.a), PointDistance(b, a.b), PointDistance(a, b.a),
                         PointDistance(a, b.b)});
    return std::min(m, InsideApproach(a, b));
}

Box CurveBox(const Curve& c) {
    Box b{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::max(c.a.x, c.b.x),
          std::max(c.a.y, c.b.y)};
    if (!c.arc) return b;
    // An arc reaches its ellipse's extreme points that lie within its sweep. For an ellipse
    // the whole ellipse's box is taken: it holds them, and is cheap.
    if (!IsCircular(c)) {
        const double k = DegToRad(c.e.tiltDeg);
        const double rx = std::hypot(c.e.r * std::cos(k), c.e.r * c.e.f * std::sin(k));
        const double ry = std::hypot(c.e.r * std::sin(k), c.e.r * c.e.f * std::cos(k));
        return Box{c.e.c.x - rx, c.e.c.y - ry, c.e.c.x + rx, c.e.c.y + ry};
    }
    const double r = c.e.r;
    for (const Point& d : {Point{r, 0}, Point{0, r}, Point{-r, 0}, Point{0, -r}}) {
        const Point p = Add(c.e.c, d);
        if (!WithinSweep(c, p)) continue;
        b = Box{std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                std::max(b.y1, p.y)};
    }
    return b;
}

BoxTree::BoxTree(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
    const std::size_t blocks = (boxes_.size() + kLeaf - 1) / kLeaf;
    while (leaves_ < blocks) leaves_ *= 2;
    const Box none{kInf, kInf, -kInf, -kInf};
    nodes_.assign(2 * leaves_, none);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& n = nodes_[leaves_ + i / kLeaf];
        const Box& b = boxes_[i];
        n = Box{std::min(n.x0, b.x0), std::min(n.y0, b.y0), std::max(n.x1, b.x1),
                std::max(n.y1, b.y1)};
    }
    for (std::size_t i = leaves_ - 1; i >= 1; --i) {
        const Box& l = nodes_[2 * i];
        const Box& r = nodes_[2 * i + 1];
        nodes_[i] = Box{std::min(l.x0, r.x0), std::min(l.y0, r.y0), std::max(l.x1, r.x1),
                        std::max(l.y1, r.y1)};
    }
}

namespace {

// What makes an element the same as another: its kind, its ends in either order and its curve.
using CopyKey = std::array<double, 10>;
CopyKey CopyKeyOf(const Curve& c) {
    const bool ordered = c.a.x < c.b.x || (c.a.x == c.b.x && c.a.y <= c.b.y);
    const Point lo = ordered ? c.a : c.b, hi = ordered ? c.b : c.a;
    if (!c.arc) return CopyKey{0, lo.x, lo.y, hi.x, hi.y, 0, 0, 0, 0, 0};
    return CopyKey{1, lo.x, lo.y, hi.x, hi.y, c.e.c.x, c.e.c.y, c.e.r, c.e.f, c.sweep};
}
struct CopyKeyHash {
    std::size_t operator()(const CopyKey& k) const {
        std::size_t h = 0;
        for (double v : k) h = h * 1000003u ^ std::hash<double>()(v);
        return h;
    }
};
const Box kNoBox{kInf, kInf, -kInf, -kInf};

} // namespace

TrueOffsetChain TrueOffsetChainOf(const ChainElements& elements, const PositionFrame& frame,
                                  double largestCoordinate, bool closed) {
    TrueOffsetChain chain;
    chain.closed = closed;
    const std::size_t n = elements.size();
    chain.elements.reserve(n);
    chain.vertices.reserve(2 * n);
    chain.startsAtBreak.assign(n, false);
    std::vector<Box> boxes;
    boxes.reserve(n);
    std::unordered_set<CopyKey, CopyKeyHash> copies;
    copies.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Point s = elements[k].first, e = elements[k].last;
        Curve c = LineCurve(s, e);
        if (elements[k].IsArc()) {
            const ArcDeg& arc = elements[k].arc;
            c = ArcCurve(arc.curve, arc.sa, arc.ea);
        }
        chain.elements.push_back(c);
        chain.vertices.push_back(s);
        chain.vertices.push_back(e);
        // An element that lies exactly on an earlier one (a pile of copies at one place) adds
        // nothing to the distances: it is left out of the tree.
        boxes.push_back(copies.insert(CopyKeyOf(c)).second ? CurveBox(c) : kNoBox);
        if (k > 0) {
            const Point before = elements[k - 1].last;
            chain.startsAtBreak[k] = !frame.Same(before.x, before.y, s.x, s.y);
        }
    }
    chain.tree = BoxTree(std::move(boxes));
    chain.positionTol = PositionTolerance(largestCoordinate);
    return chain;
}

namespace {

using Parts = std::vector<std::pair<double, double>>; // kept stretches [t0, t1] of a piece

Curve CurveOfEntry(const TOutputField& f) {
    if (f.t == OutputKind::Line) return LineCurve(Point{f.x1, f.y1}, Point{f.x2, f.y2});
    return ArcCurve(EllipseDeg{{f.cx, f.cy}, f.cr, f.ch, f.ka}, f.sa, f.ea);
}

// The element an entry offsets and lies parallel to: none for a corner arc or a gap line.
int OwnElement(const TOutputField& f) { return (f.gap || f.corner) ? -1 : f.element; }

// The part of an entry from t0 to t1 along its curve.
TOutputField PartOf(const TOutputField& f, const Curve& c, double t0, double t1) {
    TOutputField p = f;
    const Point a = CurvePoint(c, t0), b = CurvePoint(c, t1);
    if (f.t == OutputKind::Line) {
        p.x1 = a.x;
        p.y1 = a.y;
        p.x2 = b.x;
        p.y2 = b.y;
        return p;
    }
    p.sa = NormalisedDeg(c.sa + t0 * c.sweep);
    p.ea = NormalisedDeg(c.sa + t1 * c.sweep);
    return p;
}

bool SamePoint(Point p, Point q, double tol) {
    return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

// The same element twice: the same kind, the same ends either way round and, for arcs, the
// same curve turning by the same angle.
bool SameElement(const Curve& a, const Curve& b, double tol) {
    if (a.arc != b.arc) return false;
    if (!(SamePoint(a.a, b.a, tol) && SamePoint(a.b, b.b, tol)) &&
        !(SamePoint(a.a, b.b, tol) && SamePoint(a.b, b.a, tol))) {
        return false;
    }
    if (!a.arc) return true;
    return SamePoint(a.e.c, b.e.c, tol) && std::fabs(a.e.r - b.e.r) <= tol &&
           std::fabs(a.e.r * a.e.f - b.e.r * b.e.f) <= tol &&
           std::fabs(a.sweep - b.sweep) <= RadToDeg(tol / a.e.r);
}

// An arc whose ends are one point and that turns by less than half a turn has no length.
bool HasNoLength(const Curve& c, double tol) {
    return c.arc && c.sweep < 180.0 && SamePoint(c.a, c.b, tol);
}

class Pass {
  public:
    enum class Measure { Fails, Keeps, KeepsAtItsLimit };
    Pass(const TrueOffsetChain& chain, double d)
        : chain_(chain), ad_(std::fabs(d)), tol_(kCrossingSlack * ad_ + chain.positionTol),
          slack_(kDistanceSlack * ad_ + chain.positionTol), reach_(ad_ - slack_),
          shortPart_(std::sqrt(8 * tol_ * ad_)) {}

    bool NearElements(const Curve& c, std::vector<std::size_t>& near) const;
    Measure MeasureWhole(const Curve& c, int own, const std::vector<std::size_t>& near) const;
    Parts KeptParts(const Curve& c, const std::vector<std::size_t>& near) const;
    double Tol() const { return tol_; }
    bool Measures() const { return reach_ > 0; }

  private:
    const TrueOffsetChain& chain_;
    double ad_;
    double tol_;       // crossings and touchings count within this distance
    double slack_;     // how much nearer than |d| a piece may come without being dropped
    double reach_;     // |d| less that slack
    double shortPart_; // how far apart rounding can put the two crossings of a touching

    std::vector<Cut> LocusCuts(const Curve& c, const std::vector<std::size_t>& near) const;
    bool CrossesEllipse(const Curve& c, double t0, double t1,
                        const std::vector<std::size_t>& near) const;
};

// A whole line or circular arc against the chain: its nearest approach to each line and
// circular arc of the chain, exactly, leaving out its own element, to which it lies parallel;
// an elliptic element counts only where a line crosses it inside the line. A piece that comes
// within the slack of |d| to another element may lie on that element's offset, as another
// piece may: it is looked at for being drawn twice.
Pass::Measure Pass::MeasureWhole(const Curve& c, int own,
                                 const std::vector<std::size_t>& near) const {
    // A piece of no element's (a corner arc, a gap line) lies at |d| from its vertex's
    // elements; the offsets of two neighbouring elements meet at most at a joint.
    Measure m = own < 0 ? Measure::KeepsAtItsLimit : Measure::Keeps;
    const std::size_t n = chain_.elements.size();
    auto neighbours = [&](std::size_t k) {
        const std::size_t o = static_cast<std::size_t>(own);
        return own >= 0 && (k + 1 == o || o + 1 == k || (chain_.closed && (k + o + 1 == n)));
    };
    for (std::size_t k : near) {
        if (static_cast<int>(k) == own) continue;
        const Curve& el = chain_.elements[k];
        if (IsCircular(el)) {
            const double dist = CurveDistance(c, el, tol_);
            if (dist < reach_) return Measure::Fails;
            if (dist < ad_ + slack_ && !neighbours(k)) m = Measure::KeepsAtItsLimit;
            continue;
        }
        std::vector<CurveCrossing> xs;
        CurveCrossings(c, el, tol_, xs);
        for (const CurveCrossing& x : xs) {
            if (x.t > 0 && x.t < 1) return Measure::Fails;
        }
    }
    return m;
}

// The elements whose boxes come within |d| and the slack of the curve's box, in chain order;
// false when there are more than the cap.
bool Pass::NearElements(const Curve& c, std::vector<std::size_t>& near) const {
    return chain_.tree.Near(CurveBox(c), ad_ + slack_, [&](std::size_t k) {
        near.push_back(k);
        return near.size() <= kNearElementCap;
    });
}

// Where the distance from the chain can pass |d| along a piece: where the piece crosses the
// curves at |d| from the chain's elements near it, that is a line's two offsets along its
// length, a circular arc's two offset arcs over its sweep, and the corner circles (radius |d|)
// around every element's ends. Each cut lies at least tol from the one before it and from the
// piece's ends.
std::vector<Cut> Pass::LocusCuts(const Curve& c, const std::vector<std::size_t>& near) const {
    std::vector<Cut> cuts;
    const Box box = CurveBox(c);
    int first = -1, second = -1; // the elements the curve at hand belongs to
    auto cutBy = [&](const Curve& locus, const Box& locusBox) {
        if (Overlap(box, locusBox, tol_)) CutsBy(c, locus, tol_, first, second, cuts);
    };
    auto around = [&](Point v) {
        cutBy(CornerCircle(v, ad_), Box{v.x - ad_, v.y - ad_, v.x + ad_, v.y + ad_});
    };
    const std::size_t n = chain_.elements.size();
    for (std::size_t j = 0; j < near.size(); ++j) {
        const std::size_t k = near[j];
        const Curve& el = chain_.elements[k];
        first = static_cast<int>(j);
        second = -1;
        // An elliptic element has no curve at |d|: only its corner circles count.
        if (!IsCircular(el)) {
        } else if (!el.arc) {
            const Point r = Sub(el.b, el.a);
            const double len = Length(r);
            const Point u = len > 0 ? Point{-r.y / len * ad_, r.x / len * ad_} : Point{};
            for (const Point& o : {u, Scale(u, -1)}) {
                const Curve side = LineCurve(Add(el.a, o), Add(el.b, o));
                cutBy(side, CurveBox(side));
            }
        } else {
            for (double r : {el.e.r + ad_, el.e.r - ad_}) {
                if (!(r > tol_)) continue;
                // The offset arc over the same sweep: its ends lie on the radii of the element's.
                Curve side = el;
                side.e.r = r;
                side.a = Add(el.e.c, Scale(Sub(el.a, el.e.c), r / el.e.r));
                side.b = Add(el.e.c, Scale(Sub(el.b, el.e.c), r / el.e.r));
                cutBy(side, CurveBox(side));
            }
        }
        // Each vertex once: an element's last point is the first point of the next one near,
        // unless the selection breaks there (the elements near come in chain order); the
        // circle around it belongs to both.
        const bool linkedBefore =
            k > 0 && !chain_.startsAtBreak[k] && j > 0 && near[j - 1] + 1 == k;
        if (linkedBefore) second = static_cast<int>(j - 1);
        around(chain_.vertices[2 * k]);
        second = -1;
        const bool nextStartsHere = k + 1 < n && !chain_.startsAtBreak[k + 1] &&
                                    j + 1 < near.size() && near[j + 1] == k + 1;
        if (!nextStartsHere) around(chain_.vertices[2 * k + 1]);
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.t < y.t; });
    return cuts;
}

// Whether a part crosses an elliptic element near it inside the part.
bool Pass::CrossesEllipse(const Curve& c, double t0, double t1,
                          const std::vector<std::size_t>& near) const {
    for (std::size_t k : near) {
        const Curve& el = chain_.elements[k];
        if (IsCircular(el)) continue;
        const Curve part = c.arc ? ArcCurve(c.e, c.sa + t0 * c.sweep, c.sa + t1 * c.sweep)
                                 : LineCurve(CurvePoint(c, t0), CurvePoint(c, t1));
        std::vector<CurveCrossing> xs;
        CurveCrossings(part, el, tol_, xs);
        for (const CurveCrossing& x : xs) {
            if (x.t > 0 && x.t < 1) return true;
        }
    }
    return false;
}

// The stretches of a piece that keep the distance, those that follow each other joined.
Parts Pass::KeptParts(const Curve& c, const std::vector<std::size_t>& near) const {
    // The distance from a line element or a point grows and falls at most once along a line:
    // a line piece whose two ends are near the same one is near it all along.
    if (!c.arc) {
        for (std::size_t k : near) {
            const Curve& el = chain_.elements[k];
            const Point& v = chain_.vertices[2 * k];
            if ((!el.arc && PointDistance(el, c.a) < reach_ && PointDistance(el, c.b) < reach_) ||
                (Dist(v, c.a) < reach_ && Dist(v, c.b) < reach_)) {
                return {};
            }
        }
    }
    bool anyElliptic = false;
    for (std::size_t k : near) anyElliptic = anyElliptic || !IsCircular(chain_.elements[k]);
    // The parts between the cuts, each with the elements whose distance may pass |d| at its
    // start; a cut within tol of the one before is one with it, and one within tol of the
    // piece's end is no cut.
    const std::vector<Cut> cuts = LocusCuts(c, near);
    std::vector<double> ts{0.0};
    std::vector<std::vector<int>> changes(1);
    Point last = c.a;
    for (const Cut& x : cuts) {
        if (Dist(x.p, c.b) <= tol_) break;
        if (Dist(x.p, last) > tol_) {
            ts.push_back(x.t);
            changes.emplace_back();
            last = x.p;
        }
        for (int e : {x.first, x.second}) {
            if (e >= 0) changes.back().push_back(e);
        }
    }
    ts.push_back(1.0);
    const std::size_t m = ts.size() - 1;
    // Between two cuts no element's distance passes |d|, so the middle point of a part tells
    // for the whole part; from one part to the next only the elements at the cut between them
    // are measured again.
    std::vector<char> nearer(near.size(), 0);
    int nearerCount = 0;
    auto measure = [&](int slot, Point mid) {
        const std::size_t s = static_cast<std::size_t>(slot);
        const Curve& el = chain_.elements[near[s]];
        if (!IsCircular(el)) return;
        const char now = PointDistance(el, mid) < reach_ ? 1 : 0;
        nearerCount += now - nearer[s];
        nearer[s] = now;
    };
    std::vector<char> keeps(m), shortPart(m);
    for (std::size_t j = 0; j < m; ++j) {
        const Point mid = CurvePoint(c, (ts[j] + ts[j + 1]) / 2);
        if (j == 0) {
            for (std::size_t s = 0; s < near.size(); ++s) measure(static_cast<int>(s), mid);
        } else {
            for (int s : changes[j]) measure(s, mid);
        }
        keeps[j] = nearerCount == 0 && !(anyElliptic && CrossesEllipse(c, ts[j], ts[j + 1], near));
        const double length =
            (ts[j + 1] - ts[j]) * (c.arc ? DegToRad(c.sweep) * c.e.r : Dist(c.a, c.b));
        shortPart[j] = length < shortPart_;
    }
    // Near a touching, rounding splits one touching point into two crossings a short way
    // apart: a part that short decides nothing of its own; it stays only between two parts that
    // stay (ChainProperties test MovingTheDrawingFarAwayMovesTheAnswer).
    for (std::size_t j = 0; j < m; ++j) {
        if (shortPart[j]) keeps[j] = j > 0 && j + 1 < m && keeps[j - 1] && keeps[j + 1];
    }
    Parts parts;
    for (std::size_t j = 0; j < m; ++j) {
        if (!keeps[j]) continue;
        if (!parts.empty() && parts.back().second == ts[j]) {
            parts.back().second = ts[j + 1];
        } else {
            parts.push_back({ts[j], ts[j + 1]});
        }
    }
    return parts;
}

// Whether the kept stretches of a piece reach its end at p.
bool KeptAt(const Parts& parts, const Curve& c, Point p) {
    const bool atStart = Dist(p, c.a) <= Dist(p, c.b);
    for (const auto& [t0, t1] : parts) {
        if (atStart ? t0 == 0.0 : t1 == 1.0) return true;
    }
    return false;
}

bool Finite(const TOutputField& f) {
    for (double v : {f.x1, f.y1, f.x2, f.y2, f.cx, f.cy, f.cr, f.sa, f.ea, f.ch, f.ka}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

std::uint64_t Mixed(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

// What stays of one entry: all of it, some stretches, or nothing; and whether it may lie on
// another entry.
struct TTrueOffsetFilter::Fate {
    bool whole = true;
    Parts parts; // when not whole; empty: dropped
    bool mayLieOnAnother = false;
};

struct TTrueOffsetFilter::Drawn {
    std::vector<Curve> curves;
    std::unordered_multimap<std::uint64_t, std::size_t> cells;
};

TTrueOffsetFilter::TTrueOffsetFilter(const TrueOffsetChain& chain, double d, TOutputSink& out)
    : chain_(chain), d_(d), out_(out), drawn_(std::make_unique<Drawn>()) {}

TTrueOffsetFilter::~TTrueOffsetFilter() = default;

TTrueOffsetFilter::Fate TTrueOffsetFilter::FateOf(const TOutputField& f) {
    Fate fate;
    // An entry holding a number that is not finite is not written at all (HostileInput test
    // HugeArcAnglesTheOtherWayRound).
    if (!Finite(f)) return fate;
    const Curve c = CurveOfEntry(f);
    // An ellipse's offset keeps semi-axes a + d and b + d, so its distance from the chain
    // varies by design: it is drawn as it is (TrueOffset test
    // UsersGapAndEllipticOffsetsAreKeptAsTheyAre). A distance of 0 measures nothing.
    const Pass pass(chain_, d_);
    if (!IsCircular(c) || !pass.Measures()) return fate;
    std::vector<std::size_t>& near = near_;
    near.clear();
    if (!pass.NearElements(c, near)) return fate;
    switch (pass.MeasureWhole(c, OwnElement(f), near)) {
    case Pass::Measure::Keeps:
        break;
    case Pass::Measure::KeepsAtItsLimit:
        fate.mayLieOnAnother = true;
        break;
    case Pass::Measure::Fails:
        fate.parts = pass.KeptParts(c, near);
        fate.whole = fate.parts.size() == 1 && fate.parts[0].first == 0.0 &&
                     fate.parts[0].second == 1.0;
        fate.mayLieOnAnother = true;
        break;
    }
    return fate;
}

bool TTrueOffsetFilter::IsUsersGap(const TOutputField& f) const {
    return f.gap && f.element > 0 &&
           static_cast<std::size_t>(f.element) < chain_.startsAtBreak.size() &&
           chain_.startsAtBreak[static_cast<std::size_t>(f.element)];
}

bool TTrueOffsetFilter::KeptAtEnd(const TOutputField& f, const Fate& fate, double x,
                                  double y) const {
    return fate.whole || KeptAt(fate.parts, CurveOfEntry(f), Point{x, y});
}

void TTrueOffsetFilter::Add(const TOutputField& f) {
    if (f.t == OutputKind::Removed) return;
    if (IsUsersGap(f)) {
        // A gap line of the user's stays where the entries at both its ends stay there: it
        // waits for the entry after it.
        gapPending_ = hasLast_ && KeptAtEnd(last_, *lastFate_, f.x1, f.y1);
        gap_ = f;
        hasGap_ = true;
        return;
    }
    Fate fate = FateOf(f);
    if (hasGap_ && gapPending_ && KeptAtEnd(f, fate, gap_.x2, gap_.y2)) Emit(gap_, Fate{});
    hasGap_ = false;
    Emit(f, fate);
    last_ = f;
    lastFate_ = std::make_unique<Fate>(std::move(fate));
    hasLast_ = true;
}

void TTrueOffsetFilter::Finish() { hasGap_ = false; }

bool TTrueOffsetFilter::DrawnBefore(const TOutputField& f) {
    const Curve c = CurveOfEntry(f);
    const double tol = Pass(chain_, d_).Tol();
    const double cell = std::max(1e3 * tol, 1e-6);
    const Point p = (c.a.x < c.b.x || (c.a.x == c.b.x && c.a.y <= c.b.y)) ? c.a : c.b;
    const double qx = std::floor(p.x / cell), qy = std::floor(p.y / cell);
    // Cells beyond 2^62 are no cells: such a piece is not looked for twice.
    constexpr double kLargestCell = 4.6e18;
    if (!(std::fabs(qx) < kLargestCell && std::fabs(qy) < kLargestCell)) return false;
    const auto ix = static_cast<std::int64_t>(qx);
    const auto iy = static_cast<std::int64_t>(qy);
    auto key = [](std::int64_t x, std::int64_t y) {
        return Mixed(static_cast<std::uint64_t>(x) * 0x100000001b3ULL ^ static_cast<std::uint64_t>(y));
    };
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            auto range = drawn_->cells.equal_range(key(ix + dx, iy + dy));
            for (auto it = range.first; it != range.second; ++it) {
                if (SameElement(drawn_->curves[it->second], c, tol)) return true;
            }
        }
    }
    drawn_->cells.emplace(key(ix, iy), drawn_->curves.size());
    drawn_->curves.push_back(c);
    return false;
}

void TTrueOffsetFilter::Emit(const TOutputField& f, const Fate& fate) {
    if (fate.whole) {
        if (fate.mayLieOnAnother && DrawnBefore(f)) return;
        out_.Add(f);
        return;
    }
    const Curve c = CurveOfEntry(f);
    Parts parts = fate.parts;
    // The stretches of an arc that runs against its sweep go out in chain order too.
    if (c.arc && Dist(Point{f.x1, f.y1}, c.b) < Dist(Point{f.x1, f.y1}, c.a)) {
        std::reverse(parts.begin(), parts.end());
    }
    const double tol = Pass(chain_, d_).Tol();
    for (const auto& [t0, t1] : parts) {
        const TOutputField part = PartOf(f, c, t0, t1);
        if (HasNoLength(CurveOfEntry(part), tol) || DrawnBefore(part)) continue;
        out_.Add(part);
    }
}

void TrueOffsetPass(std::vector<TOutputField>& out, const TrueOffsetChain& chain, double d) {
    struct Kept final : TOutputSink {
        std::vector<TOutputField> list;
        void Add(const TOutputField& entry) override { list.push_back(entry); }
    } kept;
    TTrueOffsetFilter filter(chain, d, kept);
    for (const TOutputField& f : out) filter.Add(f);
    filter.Finish();
    out = std::move(kept.list);
}

} // namespace kelvo
