// Angle conversions of the offset engine. The engine converts its own arc angles and tilts
// with the full-precision pi; the geometry library's Deg functions keep their shortened one.
#pragma once

#include <cmath>

#include "myfunc/Tolerances.h"

namespace kelvo {

inline double DegToRad(double deg) { return deg * kPi / 180.0; }
inline double RadToDeg(double rad) { return rad * 180.0 / kPi; }

// Normalises an angle in degrees into [0, 360): first down, then up. A large angle is first
// reduced in one step (the loops alone would take for ever); below 3600 the loops do it all,
// so their results stay exactly as they were (ArcOffset test AngleIsBroughtIntoOneTurn, OffsetRun
// test ArcWithAHugeEndAngleIsAnsweredAtOnce). A non-finite angle comes back as NaN (ArcOffset
// test NonFiniteAngleComesBackAsNan).
inline double NormalisedDeg(double a) {
    if (!(std::fabs(a) < kStepwiseAngleLimit)) a = std::fmod(a, 360.0);
    while (a >= 360.0) a -= 360.0;
    while (a < 0.0) a += 360.0;
    return a;
}

// Sweep of an arc from sa to ea, in [0, 360).
inline double NormalisedSweep(double sa, double ea) { return NormalisedDeg(ea - sa); }

} // namespace kelvo
