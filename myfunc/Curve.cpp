#include "myfunc/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "myfunc/EngineAngles.h"
#include "myfunc/Tolerances.h"

namespace kelvo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The point turned into the ellipse's own axes, relative to its centre, and back.
Point InOwnAxes(const EllipseDeg& e, Point p) {
    const double k = DegToRad(e.tiltDeg);
    const Point q = p - e.c;
    return {q.x * std::cos(k) + q.y * std::sin(k), q.y * std::cos(k) - q.x * std::sin(k)};
}
Point FromOwnAxes(const EllipseDeg& e, Point q) {
    const double k = DegToRad(e.tiltDeg);
    return {e.c.x + q.x * std::cos(k) - q.y * std::sin(k),
            e.c.y + q.x * std::sin(k) + q.y * std::cos(k)};
}

// Whether an eccentric angle lies within the arc's sweep.
bool WithinSweepDeg(const Curve& c, double deg) { return NormalisedDeg(deg - c.sa) <= c.sweep; }

// Whether the direction from a circular arc's centre to p lies within its sweep: turned
// counter-clockwise from the direction of its start and clockwise from that of its end. An arc
// turning by less than half a turn holds only directions on the side of its middle, so an arc
// whose ends are one point holds that direction alone, not the opposite one (TrueOffset test
// ArcWhoseEndsAreOnePointHoldsOnlyItsOwnDirection).
bool WithinSweep(const Curve& c, Point p) {
    if (c.sweep >= 360.0) return true;
    const Point v = p - c.e.c, s = c.a - c.e.c, e = c.b - c.e.c;
    if (c.sweep <= 180.0) {
        const double ls = Length(s), le = Length(e);
        const Point middle = (ls > 0 && le > 0) ? s * (1 / ls) + e * (1 / le) : Point{};
        return Cross(s, v) >= 0 && Cross(v, e) >= 0 && Dot(v, middle) >= 0;
    }
    return !(Cross(e, v) > 0 && Cross(v, s) > 0);
}

// The points where the unbounded line through a and b meets the circle (c, r): one point where
// they touch within tol.
CarrierPoints LineCircle(Point a, Point b, Point c, double r, double tol) {
    CarrierPoints out;
    const Point d = b - a;
    const double l2 = Dot(d, d);
    if (l2 == 0) return out;
    const Point foot = a + d * (Dot(c - a, d) / l2);
    const double h = Dist(foot, c);
    if (h > r + tol) return out;
    if (h >= r - tol) {
        out.p[0] = foot;
        out.count = 1;
        return out;
    }
    const double k = std::sqrt(r * r - h * h) / std::sqrt(l2);
    out.p[0] = foot - d * k;
    out.p[1] = foot + d * k;
    out.count = 2;
    return out;
}

// The points where two circles meet; one point where they touch within tol, none for one
// centre.
CarrierPoints CircleCircle(Point c1, double r1, Point c2, double r2, double tol) {
    CarrierPoints out;
    const double D = Dist(c1, c2);
    if (D <= tol) return out;
    if (D > r1 + r2 + tol || D < std::fabs(r1 - r2) - tol) return out;
    const Point u = (c2 - c1) * (1 / D);
    if (std::fabs(D - (r1 + r2)) <= tol || std::fabs(D - std::fabs(r1 - r2)) <= tol) {
        // Touching on the centre line: towards the other centre, or away from it when the
        // other circle holds this one.
        out.p[0] = c1 + u * ((D - std::fabs(r1 - r2) <= tol && r1 < r2) ? -r1 : r1);
        out.count = 1;
        return out;
    }
    const double along = (D * D + r1 * r1 - r2 * r2) / (2 * D);
    const double across = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point m = c1 + u * along;
    const Point n = LeftTurn(u);
    out.p[0] = m + n * across;
    out.p[1] = m - n * across;
    out.count = 2;
    return out;
}

// The points where a line meets an ellipse: a circle in the ellipse's axes with its second axis
// stretched.
CarrierPoints LineEllipse(Point a, Point b, const EllipseDeg& e, double tol) {
    Point qa = InOwnAxes(e, a), qb = InOwnAxes(e, b);
    qa.y /= e.f;
    qb.y /= e.f;
    CarrierPoints out = LineCircle(qa, qb, Point{}, e.r, tol / std::min(1.0, e.f));
    for (int i = 0; i < out.count; ++i) {
        Point& p = out.p[static_cast<std::size_t>(i)];
        p = FromOwnAxes(e, Point{p.x, p.y * e.f});
    }
    return out;
}

// Nearest approaches between the insides of a line and an arc, or of two arcs: they lie on the
// perpendicular from the arc's centre, or on the line through both centres.
double InsideApproach(const Curve& a, const Curve& b) {
    double m = kInf;
    if (!a.arc && b.arc) {
        const Point r = a.b - a.a;
        const double l2 = Dot(r, r);
        if (l2 > 0) {
            const double t = Dot(b.e.c - a.a, r) / l2;
            if (t > 0 && t < 1) m = PointDistance(b, a.a + r * t);
        }
        return m;
    }
    if (a.arc && !b.arc) return InsideApproach(b, a);
    if (!a.arc) return m;
    const double D = Dist(a.e.c, b.e.c);
    if (D == 0) return m;
    const Point u = (b.e.c - a.e.c) * (1 / D);
    for (double s : {-1.0, 1.0}) {
        const Point pa = a.e.c + u * (s * a.e.r);
        if (WithinSweep(a, pa)) m = std::min(m, PointDistance(b, pa));
        const Point pb = b.e.c + u * (s * b.e.r);
        if (WithinSweep(b, pb)) m = std::min(m, PointDistance(a, pb));
    }
    return m;
}

// ---- The distance from a point to an ellipse. In the ellipse's own axes, with semi-axes p
// along x and q along y and the point (x0, y0), the feet of the normals through the point are
// (p² x0 / (s + p²), q² y0 / (s + q²)) for the roots s of
//   F(s) = (p x0 / (s + p²))² + (q y0 / (s + q²))² − 1.
// F falls from +∞ to −1 right of its larger pole −min(p², q²), rises from −1 to +∞ left of the
// smaller one −max(p², q²), and is convex between them: one root on each side and none or two
// between, each found by halving a bracket that holds only it. The axes' ends are feet of
// their own when x0 or y0 is 0, and are always taken as well.

double Normals(double A, double B, double p2, double q2, double s) {
    const double u = s + p2, v = s + q2;
    return A / (u * u) + B / (v * v) - 1;
}

// Halves [lo, hi] down to neighbouring doubles, keeping the end where pred holds at lo.
template <typename Pred> double Halve(double lo, double hi, Pred&& holdsAtLo) {
    for (int i = 0; i < kBisectionStepCap; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        if (holdsAtLo(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo + (hi - lo) / 2;
}

// The roots of F: up to four values of s.
int NormalRoots(double A, double B, double p2, double q2, double roots[4]) {
    int n = 0;
    if (!(A + B > 0)) return n;
    const double small = std::min(p2, q2), large = std::max(p2, q2);
    const double reach = std::sqrt(A + B);
    auto F = [&](double s) { return Normals(A, B, p2, q2, s); };
    auto positive = [&](double s) { return F(s) > 0; };
    // Right of the larger pole: F falls below 0 by −small + reach.
    if (F(std::nextafter(-small, kInf)) > 0) roots[n++] = Halve(-small, -small + reach, positive);
    // Left of the smaller pole: F rises above 0 within reach of it.
    if (F(std::nextafter(-large, -kInf)) > 0) {
        roots[n++] = Halve(-large - reach, -large, [&](double s) { return !positive(s); });
    }
    if (!(large > small)) return n;
    // Between the poles: the least value of the convex F, where its slope turns upwards.
    auto slope = [&](double s) {
        const double u = s + p2, v = s + q2;
        return -2 * A / (u * u * u) - 2 * B / (v * v * v);
    };
    const double bottom = Halve(-large, -small, [&](double s) { return slope(s) < 0; });
    if (!(F(bottom) < 0)) return n;
    roots[n++] = Halve(-large, bottom, positive);
    roots[n++] = Halve(bottom, -small, [&](double s) { return !positive(s); });
    return n;
}

// The eccentric angles (degrees) at which the ellipse may come nearest to p: the feet of the
// normals through p and the ends of the axes.
int NormalFeetDeg(const EllipseDeg& e, Point p, double out[8]) {
    const Point q = InOwnAxes(e, p);
    const double pa = e.r, qa = e.r * e.f, p2 = pa * pa, q2 = qa * qa;
    double roots[4];
    const int m = NormalRoots(p2 * q.x * q.x, q2 * q.y * q.y, p2, q2, roots);
    int n = 0;
    for (int i = 0; i < m; ++i) {
        const double x = p2 * q.x / (roots[i] + p2), y = q2 * q.y / (roots[i] + q2);
        out[n++] = RadToDeg(std::atan2(y / qa, x / pa));
    }
    for (double axis : {0.0, 90.0, 180.0, 270.0}) out[n++] = axis;
    return n;
}

double EllipticArcDistance(const Curve& c, Point p) {
    double m = std::min(Dist(p, c.a), Dist(p, c.b));
    double feet[8];
    const int n = NormalFeetDeg(c.e, p, feet);
    for (int i = 0; i < n; ++i) {
        if (WithinSweepDeg(c, feet[i])) m = std::min(m, Dist(p, EllipseAt(c.e, feet[i])));
    }
    return m;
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

Curve CircleCurve(Point v, double r) {
    Curve c;
    c.arc = true;
    c.e = EllipseDeg{v, r, 1, 0};
    c.sweep = 360.0;
    c.a = c.b = Point{v.x + r, v.y};
    return c;
}

Point EllipseAt(const EllipseDeg& e, double deg) {
    const double t = DegToRad(deg), k = DegToRad(e.tiltDeg);
    const double u = e.r * std::cos(t), v = e.r * e.f * std::sin(t);
    return {e.c.x + u * std::cos(k) - v * std::sin(k), e.c.y + u * std::sin(k) + v * std::cos(k)};
}

double AngleOnEllipse(const EllipseDeg& e, Point p) {
    const Point q = InOwnAxes(e, p);
    return NormalisedDeg(RadToDeg(std::atan2(q.y / e.f, q.x)));
}

Point CurvePoint(const Curve& c, double t) {
    if (t <= 0) return c.a;
    if (t >= 1) return c.b;
    if (!c.arc) return c.a + (c.b - c.a) * t;
    return EllipseAt(c.e, c.sa + t * c.sweep);
}

Curve CurvePart(const Curve& c, double t0, double t1) {
    if (!c.arc) return LineCurve(CurvePoint(c, t0), CurvePoint(c, t1));
    return ArcCurve(c.e, c.sa + t0 * c.sweep, c.sa + t1 * c.sweep);
}

Box CurveBox(const Curve& c) {
    Box b{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::max(c.a.x, c.b.x),
          std::max(c.a.y, c.b.y)};
    if (!c.arc) return b;
    // An arc reaches its ellipse's extreme points that lie within its sweep. For an ellipse
    // the whole ellipse's box is taken: it holds them, and is cheap.
    if (!c.IsCircular()) {
        const double k = DegToRad(c.e.tiltDeg);
        const double rx = std::hypot(c.e.r * std::cos(k), c.e.r * c.e.f * std::sin(k));
        const double ry = std::hypot(c.e.r * std::sin(k), c.e.r * c.e.f * std::cos(k));
        return Box{c.e.c.x - rx, c.e.c.y - ry, c.e.c.x + rx, c.e.c.y + ry};
    }
    const double r = c.e.r;
    for (const Point& d : {Point{r, 0}, Point{0, r}, Point{-r, 0}, Point{0, -r}}) {
        const Point p = c.e.c + d;
        if (!WithinSweep(c, p)) continue;
        b = Box{std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

double CurveLength(const Curve& c) {
    if (!c.arc) return Dist(c.a, c.b);
    if (c.IsCircular()) return DegToRad(c.sweep) * c.e.r;
    // An elliptic arc: the sum of chords over small steps of its sweep.
    double length = 0;
    Point last = c.a;
    for (int i = 1; i <= kEllipseLengthSteps; ++i) {
        const Point p = CurvePoint(c, static_cast<double>(i) / kEllipseLengthSteps);
        length += Dist(last, p);
        last = p;
    }
    return length;
}

double PointDistance(const Curve& c, Point p) {
    if (!c.arc) {
        const Point r = c.b - c.a;
        const double l2 = Dot(r, r);
        const double t = l2 > 0 ? std::clamp(Dot(p - c.a, r) / l2, 0.0, 1.0) : 0.0;
        return Dist(p, c.a + r * t);
    }
    if (!c.IsCircular()) return EllipticArcDistance(c, p);
    const double rho = Dist(p, c.e.c);
    if (rho == 0) return c.e.r;
    if (WithinSweep(c, p)) return std::fabs(rho - c.e.r);
    return std::min(Dist(p, c.a), Dist(p, c.b));
}

CurveFoot NearestOn(const Curve& c, Point p) {
    CurveFoot best{c.a, 0};
    double m = Dist(p, c.a);
    auto consider = [&](double t) {
        if (!(t >= 0 && t <= 1)) return;
        const Point q = CurvePoint(c, t);
        const double dq = Dist(p, q);
        if (dq < m) {
            m = dq;
            best = CurveFoot{q, t};
        }
    };
    consider(1);
    if (!c.arc) {
        const Point r = c.b - c.a;
        const double l2 = Dot(r, r);
        if (l2 > 0) consider(Dot(p - c.a, r) / l2);
        return best;
    }
    auto placeOf = [&](double deg) {
        const double w = NormalisedDeg(deg - c.sa);
        return c.sweep > 0 && w <= c.sweep ? w / c.sweep : -1.0;
    };
    if (c.IsCircular()) {
        // The arc's angles are counted from its tilt (TrueOffset test
        // TiltedArcKeepsItsWholeOffset).
        if (Dist(p, c.e.c) > 0) consider(placeOf(AngleOnEllipse(c.e, p)));
        return best;
    }
    double feet[8];
    const int n = NormalFeetDeg(c.e, p, feet);
    for (int i = 0; i < n; ++i) consider(placeOf(feet[i]));
    return best;
}

Point CurveDirection(const Curve& c, double t) {
    if (!c.arc) return c.b - c.a;
    const double deg = c.sa + std::clamp(t, 0.0, 1.0) * c.sweep;
    // The derivative of the ellipse's point by its eccentric angle.
    const double a = DegToRad(deg), k = DegToRad(c.e.tiltDeg);
    const double du = -c.e.r * std::sin(a), dv = c.e.r * c.e.f * std::cos(a);
    return {du * std::cos(k) - dv * std::sin(k), du * std::sin(k) + dv * std::cos(k)};
}

bool PlaceOn(const Curve& c, Point p, double tol, double& t) {
    if (!c.arc) {
        const Point r = c.b - c.a;
        const double l2 = Dot(r, r);
        if (l2 == 0) {
            t = 0;
            return Dist(p, c.a) <= tol;
        }
        t = Dot(p - c.a, r) / l2;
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

bool OnCurve(const Curve& c, Point p, double tol) {
    if (!c.IsCircular()) {
        double t = 0;
        return PlaceOn(c, p, tol, t);
    }
    if (!c.arc) {
        const Point r = c.b - c.a;
        const double l2 = Dot(r, r);
        if (l2 == 0) return Dist(p, c.a) <= tol;
        const double t = Dot(p - c.a, r) / l2, slack = tol / std::sqrt(l2);
        return t >= -slack && t <= 1 + slack;
    }
    return WithinSweep(c, p) || Dist(p, c.a) <= tol || Dist(p, c.b) <= tol;
}

CarrierPoints CarrierCrossings(const Curve& a, const Curve& b, double tol) {
    if (!a.arc && !b.arc) {
        CarrierPoints out;
        const Point r = a.b - a.a, s = b.b - b.a;
        const double den = Cross(r, s);
        if (std::fabs(den) <= kNullVector * Length(r) * Length(s)) return out;
        out.p[0] = a.a + r * (Cross(b.a - a.a, s) / den);
        out.count = 1;
        return out;
    }
    if (!a.arc) {
        return b.IsCircular() ? LineCircle(a.a, a.b, b.e.c, b.e.r, tol)
                              : LineEllipse(a.a, a.b, b.e, tol);
    }
    if (!b.arc) return CarrierCrossings(b, a, tol);
    if (!a.IsCircular() || !b.IsCircular()) return CarrierPoints{};
    return CircleCircle(a.e.c, a.e.r, b.e.c, b.e.r, tol);
}

namespace {

// Carriers that share no single point however near they come: parallel lines, concentric
// circles; and pairs that are not solved here.
CrossingCase CaseWithoutPoints(const Curve& a, const Curve& b, double tol) {
    if (a.arc && b.arc && (a.IsElliptic() || b.IsElliptic())) return CrossingCase::NotSolved;
    if (!a.arc && !b.arc) {
        const Point r = a.b - a.a, s = b.b - b.a;
        return std::fabs(Cross(r, s)) <= kNullVector * Length(r) * Length(s)
                   ? CrossingCase::NoSinglePoint
                   : CrossingCase::Apart;
    }
    if (a.arc && b.arc && Dist(a.e.c, b.e.c) <= tol) return CrossingCase::NoSinglePoint;
    return CrossingCase::Apart;
}

} // namespace

CurveCrossings CrossCurves(const Curve& a, const Curve& b, double tol) {
    CurveCrossings out;
    const CarrierPoints pts = CarrierCrossings(a, b, tol);
    for (int i = 0; i < pts.count; ++i) {
        CurveCrossing x;
        x.p = pts.p[static_cast<std::size_t>(i)];
        if (PlaceOn(a, x.p, tol, x.t) && PlaceOn(b, x.p, tol, x.u)) {
            out.x[static_cast<std::size_t>(out.count++)] = x;
        }
    }
    out.kind = out.count > 0 ? CrossingCase::Points : CaseWithoutPoints(a, b, tol);
    return out;
}

bool Crosses(const Curve& a, const Curve& b, double tol) {
    const CarrierPoints pts = CarrierCrossings(a, b, tol);
    for (int i = 0; i < pts.count; ++i) {
        const Point p = pts.p[static_cast<std::size_t>(i)];
        if (OnCurve(a, p, tol) && OnCurve(b, p, tol)) return true;
    }
    return false;
}

bool BeyondCarrier(const Curve& line, Point p, Point q, double beyond) {
    const Point r = line.b - line.a;
    const double len = Length(r);
    if (!(len > 0)) return false;
    const double sp = Cross(r, p - line.a) / len, sq = Cross(r, q - line.a) / len;
    return (sp > beyond && sq > beyond) || (sp < -beyond && sq < -beyond);
}

double CurveDistance(const Curve& a, const Curve& b, double tol) {
    if (Crosses(a, b, tol)) return 0;
    double m = std::min({PointDistance(b, a.a), PointDistance(b, a.b), PointDistance(a, b.a),
                         PointDistance(a, b.b)});
    return std::min(m, InsideApproach(a, b));
}

} // namespace kelvo
