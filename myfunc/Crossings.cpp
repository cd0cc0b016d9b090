#include "myfunc/MyFunc.h"

namespace kelvo {

// SEAM: the curve crossings are not built yet; they find nothing.
int CrossLineLine(double, double, double, double, double, double, double, double, double&,
                  double&) {
    return 0;
}
int CrossLineCircle(double, double, double, double, double, double, double, double&, double&,
                    double&, double&) {
    return 0;
}
int CrossCircleCircle(double, double, double, double, double, double, double&, double&, double&,
                      double&) {
    return 0;
}
int CrossLineEllipse(double, double, double, double, double, double, double, double, double,
                     double&, double&, double&, double&) {
    return 0;
}
double EllipseGap(double, double, double, double, double, double, double, double, double,
                  double, double) {
    return 0;
}
int CrossEllipseEllipse(double&, double&, double&, double&, double&, double&, double&, double&,
                        double, double, double, double, double, double, double, double, double,
                        double) {
    return 0;
}

} // namespace kelvo
