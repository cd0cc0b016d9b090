// Value types of the plane geometry: a point, an ellipse (with its tilt in radians or in
// degrees, each unit its own type) and an elliptic arc.
#pragma once

namespace kelvo {

struct Point {
    double x = 0, y = 0;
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

} // namespace kelvo
