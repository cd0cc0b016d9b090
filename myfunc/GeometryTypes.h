// Value types of the plane geometry: a point, a segment, a circle, an ellipse (with its tilt
// in radians or in degrees, each unit its own type), an elliptic arc, and the crossings of two
// curves.
#pragma once

#include <array>
#include <cmath>

namespace kelvo {

struct Point {
    double x = 0, y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
inline Point operator*(double s, Point a) { return a * s; }
inline Point operator/(Point a, double s) { return {a.x / s, a.y / s}; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
// The z component of the cross product: positive when b lies counter-clockwise of a.
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Dist(Point a, Point b) { return Length(a - b); }
// a turned counter-clockwise by a quarter turn.
inline Point LeftTurn(Point a) { return {-a.y, a.x}; }
// The direction of a in radians, in (-pi, pi].
inline double Angle(Point a) { return std::atan2(a.y, a.x); }
// Two points within tol of each other in each coordinate (comparisons with <=).
inline bool SamePoint(Point p, Point q, double tol) {
    return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

// An axis-aligned box; one with x0 > x1 holds nothing.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The segment from a to b; the crossings with a curve take the whole line through a and b,
// directed from a to b.
struct Segment {
    Point a, b;
};

// The circle about c with radius r.
struct Circle {
    Point c;
    double r = 0;
};

// An ellipse, a circle when f = 1: centre c, semi-axis r along its own x axis and r * f across
// it, turned by tiltRad radians. The crossings take their tilts so.
struct EllipseRad {
    Point c;
    double r = 0, f = 1, tiltRad = 0;
};

// The same ellipse with its tilt in degrees, as the arc records and the offset engine keep it.
struct EllipseDeg {
    Point c;
    double r = 0, f = 1, tiltDeg = 0;
};

// The part of an ellipse from eccentric angle sa counter-clockwise to ea, both in degrees.
struct ArcDeg {
    EllipseDeg curve;
    double sa = 0, ea = 0;
};

// The crossings of two curves: the first count points of p; unused points are zero unless the
// crossing function says otherwise.
struct CrossingPoints {
    static constexpr int kMax = 4;
    int count = 0;
    std::array<Point, kMax> p{};
};

// The crossing of the lines through two segments: none (found false) when they are parallel;
// otherwise the point p, and whether it lies on both segments.
struct LineCrossing {
    bool found = false;
    bool withinSegments = false;
    Point p;
};

} // namespace kelvo
