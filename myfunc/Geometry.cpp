#include "myfunc/MyFunc.h"

namespace kelvo {

// SEAM: the plane geometry primitives are not built yet.
void SwapInt(int&, int&) {}
void SwapReal(double&, double&) {}
double RotateX(double, double, double, double, double) { return 0; }
double RotateY(double, double, double, double, double) { return 0; }
void RotatePoint(double, double, double, double, double, double&, double&) {}
void RotatePointDeg(double, double, double, double, double, double&, double&) {}
double VectorAngle(double, double) { return 0; }
double VectorAngleDeg(double, double) { return 0; }
double Distance(double, double, double, double) { return 0; }
double EllipseAngleDeg(double, double, double, double, double, double, double) { return 0; }
double EllipseRadius(double, double, double, double, double, double, double) { return 0; }
double EllipseRadiusDeg(double, double, double, double, double, double, double) { return 0; }
bool SameReal(double, double) { return false; }
bool SamePoint(double, double, double, double) { return false; }
bool SamePointTol(int, double, double, double, double) { return false; }
double PointLineDistance(double, double, double, double, double, double) { return 0; }
bool CircleRadius3P(double& r, double, double, double, double, double, double) {
    r = 0;
    return false;
}
int MakeRGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

} // namespace kelvo
