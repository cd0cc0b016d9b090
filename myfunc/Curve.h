// A curve of a drawing as one value: a line, a circular arc or an elliptic arc, with its box,
// its points along it, its length, the exact distance of a point from it and its crossings
// with another curve. Crossings and places on a curve count within a distance tol given by the
// caller: two curves that come within tol touch, and a point within tol of a curve lies on it.
#pragma once

#include <array>

#include "myfunc/GeometryTypes.h"

namespace kelvo {

// A line from a to b, or the arc of an ellipse (a circle when its flatness is 1) from eccentric
// angle sa counter-clockwise by sweep degrees, whose ends are a (at sa) and b.
struct Curve {
    bool arc = false;
    Point a, b;
    EllipseDeg e;
    double sa = 0, sweep = 0;

    bool IsCircular() const { return !arc || e.f == 1.0; }
    bool IsElliptic() const { return !IsCircular(); }
};

Curve LineCurve(Point a, Point b);
Curve ArcCurve(const EllipseDeg& e, double sa, double ea);
// The whole circle of radius r around v.
Curve CircleCurve(Point v, double r);
// The point at t of the way along the curve (0 at a, 1 at b; along the sweep for an arc).
Point CurvePoint(const Curve& c, double t);
// The part of the curve from t0 to t1 of the way along it.
Curve CurvePart(const Curve& c, double t0, double t1);
Box CurveBox(const Curve& c);
double CurveLength(const Curve& c);

// The point of an ellipse at eccentric angle deg, and the eccentric angle of a point.
Point EllipseAt(const EllipseDeg& e, double deg);
double AngleOnEllipse(const EllipseDeg& e, Point p);

// The shortest distance from p to the curve: exact for lines and circular arcs; for an
// elliptic arc the least of its ends and of the feet of the normals from p that lie within its
// sweep, each found by halving a bracket that holds exactly one.
double PointDistance(const Curve& c, Point p);
// The point of the curve nearest to p, and how far along the curve it lies.
struct CurveFoot {
    Point p;
    double t = 0;
};
CurveFoot NearestOn(const Curve& c, Point p);
// The direction in which the curve runs at t of the way along it (not of unit length).
Point CurveDirection(const Curve& c, double t);

// Whether a point on the curve's carrier (its line, circle or ellipse) lies on the curve within
// tol; and where along it, then.
bool OnCurve(const Curve& c, Point p, double tol);
bool PlaceOn(const Curve& c, Point p, double tol, double& t);

// Where the carriers of two curves meet: the unbounded lines, circles and ellipses, one point
// where they touch within tol. Lines on one line and two concentric circles share none; two
// arcs of which one is elliptic are not crossed here (their crossings need a sampled search).
struct CarrierPoints {
    int count = 0;
    std::array<Point, 4> p{};
};
CarrierPoints CarrierCrossings(const Curve& a, const Curve& b, double tol);

// Where two curves cross or touch within both, with their places t along a and u along b.
struct CurveCrossing {
    Point p;
    double t = 0, u = 0;
};
// How two curves meet: at count points within both; not at all (apart, or their carriers'
// points lie outside either); on carriers that share no single point (parallel or collinear
// lines, concentric circles); or not solved here (two arcs of which one is elliptic).
enum class CrossingCase { Points, Apart, NoSinglePoint, NotSolved };
struct CurveCrossings {
    CrossingCase kind = CrossingCase::Apart;
    int count = 0;
    std::array<CurveCrossing, 4> x{};
};
CurveCrossings CrossCurves(const Curve& a, const Curve& b, double tol);
// Whether the two curves cross or touch within tol anywhere on both.
bool Crosses(const Curve& a, const Curve& b, double tol);

// The shortest distance between two curves that are lines or circular arcs, exactly: 0 where
// they cross or touch within tol, else the nearest of their ends' distances and of the inside
// approaches (the foot of an arc's centre on a line, the points on the line through two arcs'
// centres).
double CurveDistance(const Curve& a, const Curve& b, double tol);
// Whether the segment p-q lies wholly on one side of the carrier of line, farther from it than
// beyond (then farther than that from the line too); false for a line of no length.
bool BeyondCarrier(const Curve& line, Point p, Point q, double beyond);

} // namespace kelvo
