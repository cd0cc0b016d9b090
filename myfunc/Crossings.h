// Curve crossings (tilts in radians): line-line, line-circle, circle-circle and line-ellipse
// in closed form, ellipse-ellipse by a sampled search.
#pragma once

namespace kelvo {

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
