// Whether two positions of the selection or of its offsets are the same point. Coordinates
// arrive with 15 significant digits, so an arc end recomputed from its written centre, radius
// and angles differs from its neighbour's written end by up to about 1e-14 of the coordinate's
// size: the tolerance grows with the larger coordinate, and below 2,500 it is the plain one
// (Chain test GrowsWithTheLargerCoordinateFrom2500On).
#pragma once

#include <algorithm>
#include <cmath>

#include "myfunc/Tolerances.h"

namespace kelvo {

// The same-point tolerance for two points whose largest absolute coordinate is m.
inline double PositionTolerance(double m) { return std::max(kSameTol, kRelativePositionTol * m); }

inline double LargestAbsCoordinate(double x1, double y1, double x2, double y2) {
    return std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
}

// Positions of a chain that was moved so that (ox, oy) of the drawing is its origin: the
// tolerance follows their size in the drawing, the difference is taken where they are.
struct ChainOrigin {
    double ox = 0, oy = 0;
    // The chain's position tolerance: PositionTolerance of its largest absolute coordinate in
    // the drawing, arc centres included. Its joints take two curves this close as touching.
    double chainTol = kSameTol;

    // Each coordinate within the scaled tolerance (comparisons with <=).
    bool Same(double x1, double y1, double x2, double y2) const {
        const double tol =
            PositionTolerance(LargestAbsCoordinate(x1 + ox, y1 + oy, x2 + ox, y2 + oy));
        return std::fabs(x2 - x1) <= tol && std::fabs(y2 - y1) <= tol;
    }
};

// Two positions of the drawing itself.
inline bool SamePosition(double x1, double y1, double x2, double y2) {
    return ChainOrigin{}.Same(x1, y1, x2, y2);
}

} // namespace kelvo
