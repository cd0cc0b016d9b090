// The arc offset and the crossing choice: the offset of one partial arc element, and the
// crossing of a line or an ellipse with an ellipse nearest to a reference point.
#include <algorithm>
#include <cmath>

#include "offset/EngineAngles.h"
#include "offset/Offset.h"

namespace kelvo {

namespace {

// Signed height of the vector (x, y) over a chord of direction chordDeg, in the chord's frame.
double HeightOverChord(double x, double y, double chordDeg) {
    return RotateY(x, y, 0, 0, -DegToRad(chordDeg));
}

// Direction of a chord reduced into [0, 180): both directions of one chord give one frame.
double ChordFrameDeg(double dx, double dy) {
    double c = VectorAngleDeg(dx, dy);
    if (c >= 180.0) c -= 180.0;
    return c;
}

bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

} // namespace

void OffsetArc(double& ocx, double& ocy, double d, double cx, double cy, double cr, double he,
               double sa, double ea, double ka, double sx, double sy, double ex, double ey,
               double& ocr, double& ohe, double& oka, double& osx, double& osy, double& oex,
               double& oey, double& omx, double& omy) {
    // Middle point M, halfway along the sweep in eccentric angle, whatever the chain direction.
    const double sweep = NormalisedSweep(sa, ea);
    const double m = DegToRad(sa + sweep / 2);
    double mx = 0, my = 0;
    RotatePointDeg(cr * std::cos(m), cr * he * std::sin(m), 0, 0, ka, mx, my);
    mx += cx;
    my += cy;

    // The two half-chords s-M and M-e, each moved by d along its left normal.
    const double a1 = VectorAngle(mx - sx, my - sy);
    const double u1x = std::cos(a1 + kHalfPi), u1y = std::sin(a1 + kHalfPi);
    osx = sx + d * u1x;
    osy = sy + d * u1y;
    const double m1x = mx + d * u1x, m1y = my + d * u1y;

    const double a2 = VectorAngle(ex - mx, ey - my);
    const double u2x = std::cos(a2 + kHalfPi), u2y = std::sin(a2 + kHalfPi);
    const double m2x = mx + d * u2x, m2y = my + d * u2y;
    oex = ex + d * u2x;
    oey = ey + d * u2y;

    // Parallel half-chords (a degenerate arc): the auxiliary point is the midpoint of M1, M2.
    if (CrossLineLine(osx, osy, m1x, m1y, m2x, m2y, oex, oey, omx, omy) == 0) {
        omx = (m1x + m2x) / 2;
        omy = (m1y + m2y) / 2;
    }

    // Bulges of source and offset, both measured in the frame of the source chord, so that a
    // chord near 180 degrees cannot put the two heights into frames half a turn apart.
    const double c1 = ChordFrameDeg(ex - sx, ey - sy);
    const double h1 = HeightOverChord(mx - sx, my - sy, c1);
    const double h2 = HeightOverChord(omx - osx, omy - osy, c1);

    double r1 = 0, r2 = 0;
    CircleRadius3P(r1, sx, sy, mx, my, ex, ey);
    CircleRadius3P(r2, osx, osy, omx, omy, oex, oey);

    ocx = cx;
    ocy = cy;
    oka = ka;

    // The three-point radii, not the sign of d, tell whether the offset lies inside.
    double r = 0;
    if (r1 > r2) {
        r = cr - std::abs(d);
        if (r < kCollapsedRadius) r = kCollapsedRadius;
    } else {
        r = cr + std::abs(d);
    }
    // Both semi-axes change by the same amount.
    ohe = (cr * he - cr) / r + 1;
    ocr = r;

    // A semi-axis that vanished or turned over: the offset shrinks to its centre, as a circular
    // arc offset beyond its centre does (ArcOffset test EllipticArcPastItsMinorSemiAxisCollapses).
    // For a circle this changes nothing: its clamped radius already gives the same point.
    if (!(std::min(ocr, ocr * ohe) > kCollapsedRadius)) {
        ocr = kCollapsedRadius;
        ohe = 1;
        return;
    }

    // The offset bulges to the other side of its chord: the arc was offset beyond its centre.
    if (OppositeSigns(h1, h2)) {
        ohe = (ocr * ohe - ocr) / kCollapsedRadius + 1;
        ocr = kCollapsedRadius;
    }
}

bool NearCrossLineEllipse(double& ox, double& oy, double lx1, double ly1, double lx2, double ly2,
                          double cx, double cy, double r, double h, double ka, double refx,
                          double refy) {
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    const int n =
        CrossLineEllipse(lx1, ly1, lx2, ly2, cx, cy, r, h, DegToRad(ka), p1x, p1y, p2x, p2y);
    if (n == 0) {
        ox = refx;
        oy = refy;
        return false;
    }
    if (n == 1) {
        ox = p1x;
        oy = p1y;
        return true;
    }
    // Equal distances take the second crossing.
    if (Distance(refx, refy, p1x, p1y) < Distance(refx, refy, p2x, p2y)) {
        ox = p1x;
        oy = p1y;
    } else {
        ox = p2x;
        oy = p2y;
    }
    return true;
}

bool NearCrossEllipseEllipse(double& ox, double& oy, double cx1, double cy1, double r1, double h1,
                             double ka1, double cx2, double cy2, double r2, double h2, double ka2,
                             double refx, double refy) {
    double px[4] = {0, 0, 0, 0}, py[4] = {0, 0, 0, 0};
    int n = 0;
    if (SameReal(h1, 1.0) && SameReal(h2, 1.0)) {
        n = CrossCircleCircle(cx1, cy1, r1, cx2, cy2, r2, px[0], py[0], px[1], py[1]);
    } else {
        n = CrossEllipseEllipse(px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], cx1, cy1,
                                r1, h1, DegToRad(ka1), cx2, cy2, r2, h2, DegToRad(ka2));
    }
    if (n == 0) {
        ox = refx;
        oy = refy;
        return false;
    }
    // Each later crossing replaces the choice only when strictly nearer.
    int best = 0;
    double bestDist = Distance(refx, refy, px[0], py[0]);
    for (int i = 1; i < n && i < 4; ++i) {
        const double di = Distance(refx, refy, px[i], py[i]);
        if (di < bestDist) {
            best = i;
            bestDist = di;
        }
    }
    ox = px[best];
    oy = py[best];
    return true;
}

} // namespace kelvo
