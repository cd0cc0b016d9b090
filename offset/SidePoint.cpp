// The side point: on which side of the picked closed curve or chain element it lies, and how
// far from it the offset through it lies (mode 2 draws that offset).
#include <algorithm>
#include <cmath>

#include "myfunc/Geometry.h"
#include "myfunc/EngineAngles.h"
#include "offset/Offset.h"

namespace kelvo {

namespace {

// The signed distance d for which the ellipse with semi-axes a + d and b + d (the offset as it
// is drawn) passes through (u, v), given in the ellipse's own frame; d > -min(a, b). The sum
// (u / (a + d))^2 + (v / (b + d))^2 falls as d grows, so halving the interval finds d to the
// last bit. A point on the degenerate ellipse (d = -min(a, b)) or inside it gives that bound.
double OffsetThroughPoint(double u, double v, double a, double b) {
    const double lowest = -std::min(a, b);
    auto outside = [&](double d) {
        const double p = u / (a + d), q = v / (b + d);
        return p * p + q * q > 1;
    };
    double lo = lowest;                    // the point lies outside the drawn ellipse
    double hi = std::hypot(u, v) + lowest; // both semi-axes reach the point: not outside
    for (int step = 0; step < kBisectionStepCap; ++step) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        if (outside(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

// The side-point distance of an ellipse is solved; circles keep the radial difference
// (OffsetRun test ModeTwoOnACircleTakesTheSidePointsRadius).
bool SolvesEllipseDistance(Point p, double cr, double ch) {
    return ch != 1.0 && cr > 0 && cr * ch > 0 && std::isfinite(p.x) && std::isfinite(p.y) &&
           std::isfinite(cr * ch);
}

// Both semi-axes of the curve grow by the distance: outside the curve (or on it) when the
// point's radius v in the curve's frame is not below cr (OffsetRun test
// RadiusGrowsOutsideAndShrinksInside); the distance of the offset through the point is solved
// for an ellipse (OffsetRun test ModeTwoOnAnEllipse OffsetPassesThroughTheSidePoint), tilt in
// radians.
PointSide CurveSide(Point p, Point c, double cr, double ch, double tiltRad, double v) {
    PointSide side;
    side.left = !(v < cr);
    if (!SolvesEllipseDistance(p, cr, ch)) {
        side.distance = std::abs(v - cr);
        return side;
    }
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double cs = std::cos(tiltRad), sn = std::sin(tiltRad);
    side.distance = std::abs(OffsetThroughPoint(dx * cs + dy * sn, dy * cs - dx * sn, cr, cr * ch));
    return side;
}

} // namespace

PointSide SideOfPoint(const TCircField& c, Point p) {
    const double v = EllipseRadius(p.x, p.y, c.cx, c.cy, c.cr, c.ch, c.ka);
    return CurveSide(p, Point{c.cx, c.cy}, c.cr, c.ch, c.ka, v);
}

PointSide SideOfPoint(const ChainElement& el, Point p) {
    const Point p0 = el.first, p1 = el.last;
    if (!el.IsArc()) {
        // Left of the line or on it, seen in chain direction.
        const double a = VectorAngle(p1.x - p0.x, p1.y - p0.y);
        double qx = 0, qy = 0;
        RotatePoint(p.x, p.y, p0.x, p0.y, -a, qx, qy);
        return PointSide{!(qy < p0.y),
                         std::abs(PointLineDistance(p0.x, p0.y, p1.x, p1.y, p.x, p.y))};
    }
    const EllipseDeg& a = el.arc.curve;
    const double v = EllipseRadiusDeg(p.x, p.y, a.c.x, a.c.y, a.r, a.f, a.tiltDeg);
    PointSide side = CurveSide(p, a.c, a.r, a.f, DegToRad(a.tiltDeg), v);
    // A side point on the arc counts as outside (Chain test OnTheArcCountsAsOutside); running
    // from sa towards ea (counter-clockwise) the inside is on the left (Chain test
    // InsideIsLeftWhenRunningCounterClockwise).
    if (el.travel == Travel::WithSource) side.left = !side.left;
    return side;
}

} // namespace kelvo
