// Plane geometry primitives: rotation, direction, distances, measures in an ellipse's own
// frame, tolerant equality, point-line distance, the circle through three points and the
// points of an ellipse.
#pragma once

#include "myfunc/GeometryTypes.h"

namespace kelvo {

void SwapInt(int& a, int& b);
void SwapReal(double& a, double& b);
double RotateX(double x, double y, double cx, double cy, double ang);
double RotateY(double x, double y, double cx, double cy, double ang);
// The same by an angle given as its sine and cosine, for a turn that repeats.
double RotateX(double x, double y, double cx, double cy, double sinA, double cosA);
double RotateY(double x, double y, double cx, double cy, double sinA, double cosA);
void RotatePoint(double x, double y, double cx, double cy, double ang, double& ox, double& oy);
void RotatePointDeg(double x, double y, double cx, double cy, double deg, double& ox, double& oy);
double VectorAngle(double dx, double dy);
double VectorAngleDeg(double dx, double dy);
double Distance(double x1, double y1, double x2, double y2);
double EllipseAngleDeg(double x, double y, double cx, double cy, double r, double f,
                       double tiltDeg);
double EllipseRadius(double x, double y, double cx, double cy, double r, double f, double tilt);
double EllipseRadiusDeg(double x, double y, double cx, double cy, double r, double f,
                        double tiltDeg);
bool SameReal(double a, double b);
bool SamePoint(double x1, double y1, double x2, double y2);
bool SamePointTol(int n, double x1, double y1, double x2, double y2);
double PointLineDistance(double x1, double y1, double x2, double y2, double px, double py);
bool CircleRadius3P(double& r, double x1, double y1, double x2, double y2, double x3, double y3);

// ---- The point of an ellipse at eccentric angle t (radians): (r cos t, r f sin t) from its
// centre, turned by its tilt. RotatePoint turns by a tilt in radians, RotatePointDeg by one in
// degrees with the shortened degree factor; callers convert t with the pi their rule names.
// Not yet turned nor moved: (r cos t, r f sin t).
Point EllipseAxesPoint(double r, double f, double t);
// Moved beside the centre first, then turned about the centre.
Point EllipsePoint(const EllipseRad& e, double t);
Point EllipsePoint(const EllipseDeg& e, double t);
// Turned about the origin first, then moved beside the centre.
Point EllipsePointTurnedAtOrigin(const EllipseRad& e, double t);
Point EllipsePointTurnedAtOrigin(const EllipseDeg& e, double t);

// RGB value red + 256 * green + 65536 * blue, plain integer arithmetic.
int MakeRGB(int r, int g, int b);

} // namespace kelvo
