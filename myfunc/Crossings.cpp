// Curve crossings: line-line, line-circle, circle-circle and line-ellipse in closed form,
// ellipse-ellipse by a sampled search with level-wise refinement.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "myfunc/Crossings.h"
#include "myfunc/CrossingsProbe.h"
#include "myfunc/Geometry.h"
#include "myfunc/Tolerances.h"

namespace kelvo {
namespace {

// The sign (-1, 0, +1) of k = Int(v / q + 0.5), Int truncating toward zero, so v is zero for
// -1.5 q < v < 0.5 q. Truncated in double: a huge or infinite v keeps its sign, NaN counts
// as zero, and nothing is ever cast out of an integer's range (Crossings test
// HugeAndNonFiniteValuesKeepTheirSign).
int GridSign(double v, double q) {
    // Beyond four steps the sign is v's own whatever the division rounds to (q > 0): most
    // values are far from zero, and the division is the slow part.
    if (v > 4 * q) return 1;
    if (v < -4 * q) return -1;
    const double k = std::trunc(v / q + 0.5);
    return (k > 0) - (k < 0);
}

// v snapped to the grid q: k * q with k as in GridSign.
double SnapToGrid(double v, double q) { return std::trunc(v / q + 0.5) * q; }

// centre + turn(a) * (u, v)
Point TurnAboutCentre(double cx, double cy, double a, double u, double v) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {cx + (u * c - v * s), cy + (u * s + v * c)};
}

// The crossing lies within the segment's box, widened by the segment slack.
bool WithinSegment(Point o, const Segment& s) {
    return std::min(s.a.x, s.b.x) - kSegmentSlack <= o.x &&
           o.x <= std::max(s.a.x, s.b.x) + kSegmentSlack &&
           std::min(s.a.y, s.b.y) - kSegmentSlack <= o.y &&
           o.y <= std::max(s.a.y, s.b.y) + kSegmentSlack;
}

// A result of count crossings with p1 and p2 as its first two points.
CrossingPoints TwoPoints(int count, Point p1, Point p2) {
    CrossingPoints c;
    c.count = count;
    c.p[0] = p1;
    c.p[1] = p2;
    return c;
}

// Writes the first two points into a coordinate function's outputs.
void PutTwo(const CrossingPoints& c, double& ox1, double& oy1, double& ox2, double& oy2) {
    ox1 = c.p[0].x;
    oy1 = c.p[0].y;
    ox2 = c.p[1].x;
    oy2 = c.p[1].y;
}

} // namespace

LineCrossing CrossLineLine(const Segment& one, const Segment& other) {
    const double x1 = one.a.x, y1 = one.a.y, x2 = one.b.x, y2 = one.b.y;
    const double x3 = other.a.x, y3 = other.a.y, x4 = other.b.x, y4 = other.b.y;
    const bool aVertical = GridSign(x1 - x2, kCrossGrid) == 0;
    const bool bVertical = GridSign(x3 - x4, kCrossGrid) == 0;
    if (aVertical && bVertical) return {};
    double x = 0;
    double y = 0;
    if (aVertical) {
        x = x1;
        y = y3 + (x1 - x3) * (y4 - y3) / (x4 - x3);
    } else if (bVertical) {
        x = x3;
        y = y1 + (x3 - x1) * (y2 - y1) / (x2 - x1);
    } else {
        const double sA = (y2 - y1) / (x2 - x1);
        const double sB = (y4 - y3) / (x4 - x3);
        const double bA = y1 - sA * x1;
        const double bB = y3 - sB * x3;
        // Equal slopes, collinear overlapping segments included, are parallel (Crossings tests
        // ResultsAndPoints, SlopesEqualOnTheGridAreParallel).
        if (GridSign(sA - sB, kCrossGrid) == 0) return {};
        x = (bB - bA) / (sA - sB);
        y = sA * x + bA;
    }
    const Point p{x, y};
    return {true, WithinSegment(p, one) && WithinSegment(p, other), p};
}

int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double& ox, double& oy) {
    const LineCrossing c = CrossLineLine(Segment{{x1, y1}, {x2, y2}}, Segment{{x3, y3}, {x4, y4}});
    if (!c.found) return 0;
    ox = c.p.x;
    oy = c.p.y;
    return c.withinSegments ? 1 : 2;
}

// A line whose distance from the centre differs from the radius by at most touch touches the
// circle at the foot of the perpendicular from the centre.
CrossingPoints CrossLineCircle(const Segment& l, const Circle& circle, double touch) {
    const double x1 = l.a.x, y1 = l.a.y, x2 = l.b.x, y2 = l.b.y;
    const double cx = circle.c.x, cy = circle.c.y, r = circle.r;
    // In the frame turned by -a the line runs along +x at the signed offset e from the centre.
    const double a = VectorAngle(x2 - x1, y2 - y1);
    const double e = RotateY(x1, y1, cx, cy, -a) - cy;
    const double disc = r * r - e * e;
    int sign = GridSign(disc, kDiscriminantGrid);
    // Touching in drawing units: the grid on the squared distances would give two crossings
    // sqrt(2 r gap) apart, or none (Crossings test TouchingWithinTheDistanceIsOneCrossing).
    if (std::fabs(std::fabs(e) - r) <= touch) sign = 0;
    if (sign < 0) return {};
    // Zero on the grid: a tangent (Crossings tests TangentAndMiss, DiscriminantOnTheFinerGrid).
    const double h = sign == 0 ? 0.0 : std::sqrt(disc);
    const Point ahead = TurnAboutCentre(cx, cy, a, h, e);
    const Point behind = TurnAboutCentre(cx, cy, a, -h, e);
    return TwoPoints(sign == 0 ? 1 : 2, ahead, behind);
}

int CrossLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                    double& ox1, double& oy1, double& ox2, double& oy2) {
    const CrossingPoints c = CrossLineCircle(Segment{{x1, y1}, {x2, y2}}, Circle{{cx, cy}, r});
    if (c.count > 0) PutTwo(c, ox1, oy1, ox2, oy2);
    return c.count;
}

namespace {

// Where two circles touch within touch, the place of the touching point along the centre line
// in the frame where C1's centre lies at x = X, d to the right of C2's: at C1's radius from its
// centre, towards C2's when they touch outside or C2 lies inside C1, away from it when C1 lies
// inside C2. Nothing when they do not touch so.
std::optional<double> TouchingFoot(double X, double d, double r1, double r2, double touch) {
    if (std::fabs(d - (r1 + r2)) <= touch) return X - r1;
    if (std::fabs(d - std::fabs(r1 - r2)) <= touch) return r1 >= r2 ? X - r1 : X + r1;
    return std::nullopt;
}

} // namespace

CrossingPoints CrossCircleCircle(const Circle& c1, const Circle& c2, double touch) {
    const double cx1 = c1.c.x, cy1 = c1.c.y, r1 = c1.r;
    const double cx2 = c2.c.x, cy2 = c2.c.y, r2 = c2.r;
    const double dx = cx1 - cx2;
    const double dy = cy1 - cy2;
    if (std::fabs(dx) < kConcentricTol && std::fabs(dy) < kConcentricTol) return {};

    // Turn C1's centre onto the horizontal through C2's centre.
    const double a = VectorAngle(dx, dy);
    double X = 0;
    double Y = 0;
    RotatePoint(cx1, cy1, cx2, cy2, -a, X, Y);
    const double d = std::fabs(X - cx2);

    // Touching in drawing units: the grid would take them as crossing or apart, or, touching,
    // put the point sqrt(2 r gap) off the centre line (Crossings test
    // TouchingWithinTheDistanceIsOneCrossing).
    if (const std::optional<double> foot = TouchingFoot(X, d, r1, r2, touch)) {
        const Point p = TurnAboutCentre(cx2, cy2, a, *foot - cx2, Y - cy2);
        return TwoPoints(1, p, p);
    }

    const int apart = GridSign(r1 + r2 - d, kCrossGrid);
    const int nested = GridSign(std::fabs(r1 - r2) - d, kCrossGrid);
    if (apart < 0 || nested > 0) return {};
    const int result = (apart == 0 || nested == 0) ? 1 : 2;

    // Half-chord by Heron's formula on the triangle r1, r2, d.
    const double s = (r1 + r2 + d) / 2;
    const double area2 = std::max(SnapToGrid(s * (s - r1) * (s - r2) * (s - d), kCrossGrid), 0.0);
    const double h = 2 * std::sqrt(area2) / d;
    const double m = std::sqrt(std::fabs(SnapToGrid(r1 * r1 - h * h, kCrossGrid)));

    // Foot of the chord: the side of C1's centre that lies on C2 (a tie keeps X - m).
    const auto missC2 = [&](double xa) {
        const double u = xa - cx2;
        return std::fabs(u * u + h * h - r2 * r2);
    };
    const double xa = missC2(X + m) < missC2(X - m) ? X + m : X - m;

    const double u = xa - cx2;
    const Point left = TurnAboutCentre(cx2, cy2, a, u, Y + h - cy2);
    const Point right = TurnAboutCentre(cx2, cy2, a, u, Y - h - cy2);
    return TwoPoints(result, left, right);
}

int CrossCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                      double& ox1, double& oy1, double& ox2, double& oy2) {
    return CrossCircleCircleTouching(cx1, cy1, r1, cx2, cy2, r2, kNoTouching, ox1, oy1, ox2, oy2);
}

int CrossCircleCircleTouching(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                              double touch, double& ox1, double& oy1, double& ox2, double& oy2) {
    const CrossingPoints c =
        CrossCircleCircle(Circle{{cx1, cy1}, r1}, Circle{{cx2, cy2}, r2}, touch);
    if (c.count > 0) PutTwo(c, ox1, oy1, ox2, oy2);
    return c.count;
}

namespace {

// A point of the drawing in the unit frame of the ellipse e, where e is the circle of radius
// e.r about the origin.
Point ToUnitFrame(Point p, const EllipseRad& e) {
    const double u = p.x - e.c.x;
    const double v = p.y - e.c.y;
    return {RotateX(u, v, 0, 0, -e.tiltRad), RotateY(u, v, 0, 0, -e.tiltRad) / e.f};
}

Point FromUnitFrame(Point q, const EllipseRad& e) {
    const double w = q.y * e.f;
    return {RotateX(q.x, w, 0, 0, e.tiltRad) + e.c.x, RotateY(q.x, w, 0, 0, e.tiltRad) + e.c.y};
}

} // namespace

CrossingPoints CrossLineEllipse(const Segment& l, const EllipseRad& e, double touch) {
    // A vanished radius or flattening has no crossing (Crossings test
    // NoCrossingGivesTheLinePoints).
    if (std::fabs(e.r) < kNullRadius || std::fabs(e.f) < kFlatZero) return TwoPoints(0, l.a, l.b);
    const Point p1 = ToUnitFrame(l.a, e);
    const Point p2 = ToUnitFrame(l.b, e);
    CrossingPoints u = CrossLineCircle(Segment{p1, p2}, Circle{{0, 0}, e.r}, touch);
    if (u.count == 0) u = TwoPoints(0, p1, p2); // a missed circle gives the line's own points
    return TwoPoints(u.count, FromUnitFrame(u.p[0], e), FromUnitFrame(u.p[1], e));
}

int CrossLineEllipse(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                     double f, double tilt, double& ox1, double& oy1, double& ox2, double& oy2) {
    return CrossLineEllipseTouching(x1, y1, x2, y2, cx, cy, r, f, tilt, kNoTouching, ox1, oy1, ox2,
                                    oy2);
}

int CrossLineEllipseTouching(double x1, double y1, double x2, double y2, double cx, double cy,
                             double r, double f, double tilt, double touch, double& ox1,
                             double& oy1, double& ox2, double& oy2) {
    const CrossingPoints c =
        CrossLineEllipse(Segment{{x1, y1}, {x2, y2}}, EllipseRad{{cx, cy}, r, f, tilt}, touch);
    PutTwo(c, ox1, oy1, ox2, oy2);
    return c.count;
}

namespace {

// The ellipse's point at eccentric angle t; a tilt below kTiltZero is no tilt (Crossings test
// TinyTiltIsNoTilt).
Point SampledPoint(const EllipseRad& e, double t) {
    if (std::fabs(e.tiltRad) > kTiltZero) return EllipsePointTurnedAtOrigin(e, t);
    const Point q = EllipseAxesPoint(e.r, e.f, t);
    return {q.x + e.c.x, q.y + e.c.y};
}

} // namespace

double EllipseGap(double t, const EllipseRad& a, const EllipseRad& b) {
    Point p = SampledPoint(a, t);
    if (std::fabs(b.tiltRad) > kTiltZero) RotatePoint(p.x, p.y, b.c.x, b.c.y, -b.tiltRad, p.x, p.y);
    const double dx = p.x - b.c.x;
    const double dy = p.y - b.c.y;
    if (std::fabs(b.f) < kFlatZero) {
        // B has collapsed onto the segment along its own x axis: measure to that segment,
        // which is still zero exactly on B, instead of dividing by the flattening (Crossings
        // test CollapsedEllipseIsItsAxisSegment).
        const double reach = std::fabs(b.r);
        return Distance(dx, dy, std::clamp(dx, -reach, reach), 0);
    }
    const double theta = VectorAngle(dx, dy / b.f); // eccentric angle of the point in B's frame
    return Distance(dx, dy, b.r * std::cos(theta), b.r * b.f * std::sin(theta));
}

double EllipseGap(double t, double cxA, double cyA, double rA, double fA, double tiltA, double cxB,
                  double cyB, double rB, double fB, double tiltB) {
    return EllipseGap(t, EllipseRad{{cxA, cyA}, rA, fA, tiltA},
                      EllipseRad{{cxB, cyB}, rB, fB, tiltB});
}

namespace {

// A candidate of the ellipse-ellipse search: a local minimum of the gap.
struct TAngleBetween {
    bool fl;   // active: not superseded by a finer candidate
    int Lv;    // refinement level, 0 from the coarse scan
    double an; // eccentric angle on the sampled ellipse (radians)
    double de; // gap at that angle
};

constexpr int kRefineSamples = 2 * kRefineHalfWidth + 1;
// Room for the candidates of a few crossings before the list first grows.
constexpr std::size_t kInitialCandidates = 100;

thread_local long lastGapCount = 0;

// Gap of E1's point at angle t to E2, counting the evaluations.
class GapSampler {
  public:
    GapSampler(const EllipseRad& e1, const EllipseRad& e2) : e1_(e1), e2_(e2) {}
    double operator()(double t) {
        ++count_;
        return EllipseGap(t, e1_, e2_);
    }
    long count() const { return count_; }

  private:
    EllipseRad e1_;
    EllipseRad e2_;
    long count_ = 0;
};

// Appends a candidate at level lv for every strict interior minimum of the samples
// g[i-2] > g[i-1] < g[i]; true when it appended any.
template <std::size_t N>
bool AppendMinima(const std::array<double, N>& t, const std::array<double, N>& g, int lv,
                  std::vector<TAngleBetween>& list) {
    bool found = false;
    for (std::size_t i = 2; i < N; ++i) {
        if (g[i - 2] > g[i - 1] && g[i - 1] < g[i]) {
            list.push_back({true, lv, t[i - 1], g[i - 1]});
            found = true;
        }
    }
    return found;
}

// The candidate's angle is taken as t - step from the running angle t, as the scan walks.
void CoarseScan(GapSampler& gap, std::vector<TAngleBetween>& list) {
    double g2 = 0, g1 = 0;
    double t = -kCoarseStep;
    for (int i = 0; i < kCoarseSamples; ++i) {
        const double g = gap(t);
        if (i >= 2 && g2 > g1 && g1 < g) list.push_back({true, 0, t - kCoarseStep, g1});
        g2 = g1;
        g1 = g;
        t += kCoarseStep;
    }
}

// Step of the window around a candidate at level lv, rounded to Double after each shrink.
double RefineStep(int lv) {
    double step = kRefineBaseStep;
    for (int i = 0; i <= lv; ++i) step *= kRefineShrink;
    return step;
}

// Walks the growing list; a candidate whose window holds a finer minimum is superseded.
void Refine(GapSampler& gap, std::vector<TAngleBetween>& list) {
    for (std::size_t j = 0; j < list.size() && j <= kRefineIndexCap; ++j) {
        const TAngleBetween parent = list[j]; // a copy: appending may move the list
        if (!parent.fl || parent.Lv >= kRefineMaxLevel) continue;
        const double step = RefineStep(parent.Lv);
        std::array<double, kRefineSamples> t{};
        std::array<double, kRefineSamples> g{};
        for (int i = 0; i < kRefineSamples; ++i) {
            const double angle = parent.an + (i - kRefineHalfWidth) * step;
            t[static_cast<std::size_t>(i)] = angle;
            g[static_cast<std::size_t>(i)] = gap(angle);
        }
        if (AppendMinima(t, g, parent.Lv + 1, list)) list[j].fl = false;
    }
}

// Active candidates with a vanishing gap, in list order, without repeats; at most four.
CrossingPoints CollectCrossings(const std::vector<TAngleBetween>& list, const EllipseRad& e1) {
    CrossingPoints kept;
    int& n = kept.count;
    for (const TAngleBetween& c : list) {
        if (!c.fl || !(std::fabs(c.de) < kGapZero)) continue;
        const Point p = SampledPoint(e1, c.an);
        const bool repeat = std::any_of(kept.p.begin(), kept.p.begin() + n, [&](const Point& k) {
            return SamePointTol(kCrossingDuplicateDigits, k.x, k.y, p.x, p.y);
        });
        if (repeat) continue;
        kept.p[static_cast<std::size_t>(n++)] = p;
        if (n == CrossingPoints::kMax) break;
    }
    return kept;
}

// Semi-axes of an ellipse, the larger first.
struct Axes {
    double major, minor;
};
Axes AxesOf(const EllipseRad& e) {
    Axes axes{e.r, e.r * e.f};
    if (e.f > 1) SwapReal(axes.major, axes.minor);
    return axes;
}

// The tilts agree when their difference is within kTiltZero of 0, one turn or two turns
// (Crossings test QuickAnswersSearchNothing).
bool SameTilt(double tilt1, double tilt2) {
    const double dt = std::fabs(tilt1 - tilt2);
    return dt <= kTiltZero || std::fabs(dt - 2 * kPi) <= kTiltZero ||
           std::fabs(dt - 4 * kPi) <= kTiltZero;
}

// The quick answers before any search: true when the two cannot cross (Crossings test
// QuickAnswersSearchNothing).
bool ClearlyApart(const EllipseRad& e1, const EllipseRad& e2) {
    const Axes a1 = AxesOf(e1);
    const Axes a2 = AxesOf(e2);
    const double d = Distance(e1.c.x, e1.c.y, e2.c.x, e2.c.y);
    if (a1.major + a2.major + kEllipseReachSlack < d) return true; // too far apart
    if (d <= kConcentricTol) {
        const bool circles =
            std::fabs(e1.f - 1) <= kSameFlatTol && std::fabs(e2.f - 1) <= kSameFlatTol;
        if (circles) return true;
        // Same shape and tilt about one centre: no distinct crossings (radii not compared).
        if (std::fabs(e1.f - e2.f) <= kSameFlatTol && SameTilt(e1.tiltRad, e2.tiltRad)) return true;
    }
    if (a1.major < a2.minor && a2.minor - a1.major - kEllipseReachSlack > d) return true;
    if (a1.minor > a2.major && a1.minor - a2.major - kEllipseReachSlack > d) return true;
    return false;
}

} // namespace

long LastEllipseSearchGapCount() { return lastGapCount; }

CrossingPoints CrossEllipseEllipse(EllipseRad e1, EllipseRad e2) {
    lastGapCount = 0;
    // A vanished flattening has no crossing, and would be divided by (Crossings test
    // QuickAnswersSearchNothing).
    if (std::fabs(e1.f) < kFlatZero || std::fabs(e2.f) < kFlatZero) return {};
    if (ClearlyApart(e1, e2)) return {};
    if (e1.r < e2.r) std::swap(e1, e2); // sample on the one with the larger radius value

    std::vector<TAngleBetween> list;
    list.reserve(kInitialCandidates);
    GapSampler gap(e1, e2);
    CoarseScan(gap, list);
    Refine(gap, list);
    lastGapCount = gap.count();
    return CollectCrossings(list, e1);
}

int CrossEllipseEllipse(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                        double& x4, double& y4, double cx1, double cy1, double r1, double f1,
                        double tilt1, double cx2, double cy2, double r2, double f2, double tilt2) {
    const CrossingPoints c = CrossEllipseEllipse(EllipseRad{{cx1, cy1}, r1, f1, tilt1},
                                                 EllipseRad{{cx2, cy2}, r2, f2, tilt2});
    double* const outX[CrossingPoints::kMax] = {&x1, &x2, &x3, &x4};
    double* const outY[CrossingPoints::kMax] = {&y1, &y2, &y3, &y4};
    for (std::size_t i = 0; i < c.p.size(); ++i) {
        *outX[i] = c.p[i].x;
        *outY[i] = c.p[i].y;
    }
    return c.count;
}

} // namespace kelvo
