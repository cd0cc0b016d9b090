// Curve crossings (tilts in radians): line-line, line-circle, circle-circle and line-ellipse
// in closed form, ellipse-ellipse by a sampled search.
#pragma once

#include "myfunc/GeometryTypes.h"
#include "myfunc/Tolerances.h"

namespace kelvo {

// ---- On value types. The functions on coordinates below give the same crossings; a touch
// distance acts as in CrossLineEllipseTouching and CrossCircleCircleTouching there.

// The lines through one and other cross nowhere when both are vertical or their slopes agree
// on the grid (collinear ones included); the point counts as within a segment up to the
// segment slack.
LineCrossing CrossLineLine(const Segment& one, const Segment& other);
// The line through l and the circle: p[0] lies ahead along the line, p[1] behind; a tangent
// (zero discriminant on the grid, or touching within touch) gives one crossing, its point twice.
CrossingPoints CrossLineCircle(const Segment& l, const Circle& c, double touch = kNoTouching);
// Two circles: p[0] lies left of the direction from c2's centre to c1's, p[1] right; touching
// gives one crossing, its point twice. Concentric circles never cross.
CrossingPoints CrossCircleCircle(const Circle& c1, const Circle& c2, double touch = kNoTouching);
// The line through l and the ellipse, as the line and the circle of radius r in the ellipse's
// unit frame. Without a crossing p[0] and p[1] are l's points (taken into that frame and back
// unless the radius or the flattening vanished).
CrossingPoints CrossLineEllipse(const Segment& l, const EllipseRad& e, double touch = kNoTouching);
// How far a's point at eccentric angle t lies from the ellipse b: from b's point at the
// eccentric angle that a's point has in b's frame, or from b's axis segment when b's flattening
// vanished. Zero exactly on b.
double EllipseGap(double t, const EllipseRad& a, const EllipseRad& b);
// At most four crossings, found by a sampled search on the ellipse with the larger radius value
// and given in the order the search keeps them.
CrossingPoints CrossEllipseEllipse(EllipseRad e1, EllipseRad e2);

// ---- On coordinates: each returns the count of crossings (CrossLineLine: 0 none, 1 within
// both segments, 2 outside) and writes the points into its outputs. Where they find none,
// CrossLineLine, CrossLineCircle and CrossCircleCircle leave the outputs as they are;
// CrossLineEllipse and CrossEllipseEllipse write what their value forms give.

int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double& ox, double& oy);
int CrossLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                    double& ox1, double& oy1, double& ox2, double& oy2);
int CrossCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                      double& ox1, double& oy1, double& ox2, double& oy2);
int CrossLineEllipse(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                     double f, double tilt, double& ox1, double& oy1, double& ox2, double& oy2);
// The same crossings as the offset engine's joints take them: two curves that touch within
// touch, a distance in drawing units, give one crossing at the touching point, whatever the grid
// tests say. A line touches a circle when its distance from the centre differs from the radius
// by at most touch (the point: the foot of the perpendicular from the centre); a line touches an
// ellipse when it does so in the ellipse's unit frame, where the ellipse is the circle of radius
// r. Two circles touch when the centre distance differs from the sum or from the difference of
// the radii by at most touch (the point: on the centre line at r1 from the first centre).
int CrossLineEllipseTouching(double x1, double y1, double x2, double y2, double cx, double cy,
                             double r, double f, double tilt, double touch, double& ox1,
                             double& oy1, double& ox2, double& oy2);
int CrossCircleCircleTouching(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                              double touch, double& ox1, double& oy1, double& ox2, double& oy2);
double EllipseGap(double t, double cxA, double cyA, double rA, double fA, double tiltA, double cxB,
                  double cyB, double rB, double fB, double tiltB);
int CrossEllipseEllipse(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                        double& x4, double& y4, double cx1, double cy1, double r1, double f1,
                        double tilt1, double cx2, double cy2, double r2, double f2, double tilt2);

} // namespace kelvo
