// Plane geometry primitives: rotation, direction, distances, measures in an ellipse's own
// frame, tolerant equality, point-line distance and the circle through three points.
#include <array>
#include <cstdint>
#include <cmath>
#include <utility>

#include "myfunc/Geometry.h"
#include "myfunc/Tolerances.h"

namespace kelvo {

void SwapInt(int& a, int& b) { std::swap(a, b); }
void SwapReal(double& a, double& b) { std::swap(a, b); }

namespace {

struct SinCos {
    double sin = 0, cos = 1;
};

// Sine and cosine of an angle; no turn at all (every circle's tilt) costs no library call:
// sin(+-0) is +-0 and cos(+-0) is 1 exactly.
SinCos SinCosOf(double ang) {
    if (ang == 0) return {ang, 1.0};
    return {std::sin(ang), std::cos(ang)};
}

} // namespace

double RotateX(double x, double y, double cx, double cy, double sinA, double cosA) {
    return cx + cosA * (x - cx) - sinA * (y - cy);
}

double RotateY(double x, double y, double cx, double cy, double sinA, double cosA) {
    return cy + sinA * (x - cx) + cosA * (y - cy);
}

double RotateX(double x, double y, double cx, double cy, double ang) {
    const SinCos t = SinCosOf(ang);
    return RotateX(x, y, cx, cy, t.sin, t.cos);
}

double RotateY(double x, double y, double cx, double cy, double ang) {
    const SinCos t = SinCosOf(ang);
    return RotateY(x, y, cx, cy, t.sin, t.cos);
}

void RotatePoint(double x, double y, double cx, double cy, double ang, double& ox, double& oy) {
    const SinCos t = SinCosOf(ang);
    const double rx = RotateX(x, y, cx, cy, t.sin, t.cos);
    const double ry = RotateY(x, y, cx, cy, t.sin, t.cos);
    ox = rx;
    oy = ry;
}

void RotatePointDeg(double x, double y, double cx, double cy, double deg, double& ox, double& oy) {
    RotatePoint(x, y, cx, cy, deg * kShortDegree, ox, oy);
}

double VectorAngle(double dx, double dy) {
    if (std::fabs(dx) < kNullVector && std::fabs(dy) < kNullVector) return 0;
    double a = std::atan2(dy, dx);
    // A direction just below the +x axis is 0, not almost a full turn (Geometry test
    // DirectionsInOneShortenedTurn).
    if (SameReal(a, 0)) return 0;
    if (a < 0) a += kShortFullTurn;
    return a;
}

double VectorAngleDeg(double dx, double dy) { return VectorAngle(dx, dy) / kShortDegree; }

double Distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double EllipseAngleDeg(double x, double y, double cx, double cy, double /*r*/, double f,
                       double tiltDeg) {
    // A non-positive flattening is taken as a circle (Geometry test
    // NonPositiveFlatteningIsACircle).
    if (f <= 0) f = 1;
    double ox = 0;
    double oy = 0;
    RotatePointDeg(x, y, cx, cy, -tiltDeg, ox, oy);
    return VectorAngleDeg(ox - cx, (oy - cy) / f);
}

namespace {

// Radius of a point already turned into the ellipse's axes (relative to the centre).
double UnitFrameRadius(double u, double v, double f) {
    // A tiny or negative flattening is floored (Geometry test TinyOrNegativeFlatteningIsFloored).
    if (f < kMinEllipseFlat) f = kMinEllipseFlat;
    const double w = v / f;
    return std::sqrt(u * u + w * w);
}

} // namespace

double EllipseRadius(double x, double y, double cx, double cy, double /*r*/, double f,
                     double tilt) {
    double ox = 0;
    double oy = 0;
    RotatePoint(x, y, cx, cy, -tilt, ox, oy);
    return UnitFrameRadius(ox - cx, oy - cy, f);
}

double EllipseRadiusDeg(double x, double y, double cx, double cy, double /*r*/, double f,
                        double tiltDeg) {
    double ox = 0;
    double oy = 0;
    RotatePointDeg(x, y, cx, cy, -tiltDeg, ox, oy);
    return UnitFrameRadius(ox - cx, oy - cy, f);
}

Point EllipseAxesPoint(double r, double f, double t) {
    return {r * std::cos(t), r * f * std::sin(t)};
}

Point EllipsePoint(const EllipseRad& e, double t) {
    const Point q = EllipseAxesPoint(e.r, e.f, t);
    Point p;
    RotatePoint(e.c.x + q.x, e.c.y + q.y, e.c.x, e.c.y, e.tiltRad, p.x, p.y);
    return p;
}

Point EllipsePoint(const EllipseDeg& e, double t) {
    const Point q = EllipseAxesPoint(e.r, e.f, t);
    Point p;
    RotatePointDeg(e.c.x + q.x, e.c.y + q.y, e.c.x, e.c.y, e.tiltDeg, p.x, p.y);
    return p;
}

Point EllipsePointTurnedAtOrigin(const EllipseRad& e, double t) {
    Point p = EllipseAxesPoint(e.r, e.f, t);
    RotatePoint(p.x, p.y, 0, 0, e.tiltRad, p.x, p.y);
    return {p.x + e.c.x, p.y + e.c.y};
}

Point EllipsePointTurnedAtOrigin(const EllipseDeg& e, double t) {
    Point p = EllipseAxesPoint(e.r, e.f, t);
    RotatePointDeg(p.x, p.y, 0, 0, e.tiltDeg, p.x, p.y);
    return {p.x + e.c.x, p.y + e.c.y};
}

bool SameReal(double a, double b) { return std::fabs(b - a) <= kSameTol; }

bool SamePoint(double x1, double y1, double x2, double y2) {
    return SamePointTol(-1, x1, y1, x2, y2);
}

bool SamePointTol(int n, double x1, double y1, double x2, double y2) {
    const bool listed = n >= 0 && n < static_cast<int>(kPowerTol.size());
    const double tol = listed ? kPowerTol[static_cast<std::size_t>(n)] : kSameTol;
    return std::fabs(x2 - x1) <= tol && std::fabs(y2 - y1) <= tol;
}

double PointLineDistance(double x1, double y1, double x2, double y2, double px, double py) {
    // Coinciding line points give direction 0, so the distance is then measured vertically
    // (Geometry test CoincidingLinePointsMeasureVertically).
    const double a = VectorAngle(x2 - x1, y2 - y1);
    return std::fabs(RotateY(px, py, x1, y1, -a) - y1);
}

bool CircleRadius3P(double& r, double x1, double y1, double x2, double y2, double x3, double y3) {
    r = 0;
    if (PointLineDistance(x1, y1, x2, y2, x3, y3) < kThreePointTiny) return false;
    const double s1 = x2 * x2 + y2 * y2 - x1 * x1 - y1 * y1;
    const double s3 = x2 * x2 + y2 * y2 - x3 * x3 - y3 * y3;
    const double d1 = (x3 - x2) * (y1 - y2) - (y3 - y2) * (x1 - x2);
    if (std::fabs(d1) < kThreePointTiny) return false;
    const double cy = ((x3 - x2) * (-0.5) * s1 - (x1 - x2) * (-0.5) * s3) / d1;
    const double d2 = (x1 - x2) * (y3 - y2) - (y1 - y2) * (x3 - x2);
    if (std::fabs(d2) < kThreePointTiny) return false;
    const double cx = ((y3 - y2) * (-0.5) * s1 - (y1 - y2) * (-0.5) * s3) / d2;
    const double radius = Distance(cx, cy, x1, y1);
    if (radius < kThreePointTiny) return false;
    r = radius;
    return true;
}

// Plain 32-bit integer arithmetic: out-of-range components wrap modulo 2^32, without
// undefined overflow (Geometry test ComponentsOutOfRangeWrapIn32Bits).
int MakeRGB(int r, int g, int b) {
    const auto sum = static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) +
                     65536u * static_cast<uint32_t>(b);
    return static_cast<int>(sum);
}

} // namespace kelvo
