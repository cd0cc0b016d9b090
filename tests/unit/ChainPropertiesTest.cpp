// Properties of the whole offset run on seeded random chains of lines, circular and elliptic
// arcs, open and closed, written with 15 significant digits as Jw_cad writes them: moving the
// drawing far from the origin moves the answer, picking the chain from its other end gives the
// same offsets, lines and circular arcs are offset by exactly the row's distance, and a chain
// with rounded corners gives the same answer whatever digits it was written with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"
#include "offset/OutputPasses.h"

namespace kelvo {
namespace {

constexpr double kPiFull = 3.14159265358979323846;
constexpr int kChains = 300;

// A coordinate or number as Jw_cad writes it: 15 significant digits (17 keep every bit).
double Written(double v, int digits = 15) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return std::strtod(buf, nullptr);
}

// One element of a generated chain, in chain direction from a to b.
struct Element {
    bool arc = false;
    Point a, b;                                   // ends in chain direction
    double cx = 0, cy = 0, r = 0, sa = 0, ea = 0; // arc record (angles in degrees)
    double he = 1, ka = 0;
};

Point EllipsePoint(const Element& e, double angDeg) {
    const double t = angDeg * kPiFull / 180, k = e.ka * kPiFull / 180;
    const double u = e.r * std::cos(t), v = e.r * e.he * std::sin(t);
    return Point{e.cx + u * std::cos(k) - v * std::sin(k),
                 e.cy + u * std::sin(k) + v * std::cos(k)};
}

// An arc through p at eccentric angle theta, running counter-clockwise or clockwise.
Element ArcFrom(Point p, std::mt19937_64& rng, bool elliptic) {
    std::uniform_real_distribution<double> unit(0, 1);
    Element e;
    e.arc = true;
    e.r = 5 + 7 * unit(rng);
    if (elliptic) {
        e.he = 0.45 + 0.45 * unit(rng);
        e.ka = 360 * unit(rng) - 180;
    }
    const double theta = 360 * unit(rng);
    const double sweep = 30 + 100 * unit(rng);
    const bool ccw = unit(rng) < 0.5;
    e.sa = ccw ? theta : theta - sweep;
    e.ea = ccw ? theta + sweep : theta;
    // Centre such that the point at theta is p.
    const Element probe{true, {}, {}, 0, 0, e.r, 0, 0, e.he, e.ka};
    const Point off = EllipsePoint(probe, theta);
    e.cx = p.x - off.x;
    e.cy = p.y - off.y;
    e.a = p;
    e.b = EllipsePoint(e, ccw ? e.ea : e.sa);
    return e;
}

Element LineFrom(Point p, double& heading, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    // Corners turn by 20 to 150 degrees either way: no joint is nearly straight or folded.
    const double turn = (20 + 130 * unit(rng)) * (unit(rng) < 0.5 ? 1 : -1);
    heading += turn * kPiFull / 180;
    const double len = 3 + 7 * unit(rng);
    Element e;
    e.a = p;
    e.b = Point{p.x + len * std::cos(heading), p.y + len * std::sin(heading)};
    return e;
}

// An open chain of 2 to 7 elements, or a closed one whose first and last elements are lines
// (so that picking its start vertex is decided by list order alone).
std::vector<Element> RandomChain(std::mt19937_64& rng, bool closed, bool elliptic = true) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = 2 + static_cast<int>(6 * unit(rng));
    std::vector<Element> chain;
    Point p{20 * unit(rng) - 10, 20 * unit(rng) - 10};
    double heading = 2 * kPiFull * unit(rng);
    for (int k = 0; k < n; ++k) {
        const double kind = unit(rng);
        const bool lineOnly = closed && k == 0;
        Element e = (lineOnly || kind < 0.4) ? LineFrom(p, heading, rng)
                                             : ArcFrom(p, rng, elliptic && kind > 0.7);
        chain.push_back(e);
        p = e.b;
    }
    if (closed) {
        Element back;
        back.a = p;
        back.b = chain.front().a;
        chain.push_back(back);
    }
    return chain;
}

// The chain written into a drawing, moved by (dx, dy), every number with 15 digits (or as
// many as given); the elements in chain order or reversed (the entities keep their own
// direction either way).
void Draw(TJGdata& jg, const std::vector<Element>& chain, double dx, double dy, bool reversed,
          int digits = 15) {
    const std::size_t n = chain.size();
    const auto w = [digits](double v) { return Written(v, digits); };
    for (std::size_t i = 0; i < n; ++i) {
        const Element& e = chain[reversed ? n - 1 - i : i];
        if (!e.arc) {
            testing::AddLine(jg, w(e.a.x + dx), w(e.a.y + dy), w(e.b.x + dx), w(e.b.y + dy));
        } else {
            testing::AddArc(jg, w(e.cx + dx), w(e.cy + dy), w(e.r), w(e.sa), w(e.ea), w(e.he),
                            w(e.ka));
        }
    }
}

Point Middle(const Element& e) {
    return e.arc ? EllipsePoint(e, (e.sa + e.ea) / 2)
                 : Point{(e.a.x + e.b.x) / 2, (e.a.y + e.b.y) / 2};
}

// A side point beside the middle of the element, left (or right) of the chain direction.
Point SideOf(const Element& e, bool left) {
    const Point mid = Middle(e);
    const double way = left ? 1 : -1;
    if (!e.arc) {
        const double len = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
        return Point{mid.x - way * 0.2 * (e.b.y - e.a.y) / len,
                     mid.y + way * 0.2 * (e.b.x - e.a.x) / len};
    }
    // Left of a counter-clockwise arc is its inside.
    const bool ccw = std::abs(EllipsePoint(e, e.sa).x - e.a.x) < 1e-9 &&
                     std::abs(EllipsePoint(e, e.sa).y - e.a.y) < 1e-9;
    const double toward = ccw == left ? 0.9 : 1.1;
    return Point{e.cx + (mid.x - e.cx) * toward, e.cy + (mid.y - e.cy) * toward};
}

Point LeftOf(const Element& e) { return SideOf(e, true); }

TLineTable Rows() {
    TLineTable tab;
    const double dists[] = {0.5, 2, -1.25};
    for (int r = 1; r <= 3; ++r) {
        tab.pa[r].Use = true;
        tab.pa[r].Dist = dists[r - 1];
        tab.pa[r].Col = r;
    }
    return tab;
}

std::vector<std::string> RunOffset(TJGdata& jg, Point pick, Point side) {
    jg.S_Init();
    testing::SetPickAndSide(jg, Written(pick.x), Written(pick.y), Written(side.x), Written(side.y));
    OffsetProc(jg, Rows(), 1);
    std::vector<std::string> lines;
    for (int i = 0; i < jg.t_MemN; ++i)
        lines.push_back(ToUtf8(jg.t_Mem[static_cast<std::size_t>(i)]));
    return lines;
}

// A geometry line of the answer: its word ("" for a plain segment, "ci" for circles and arcs)
// and its numbers.
struct Command {
    std::string word;
    std::vector<double> v;
};

Command Parse(const std::string& line) {
    std::istringstream in(line);
    Command c;
    std::string tok;
    while (in >> tok) {
        char* end = nullptr;
        const double x = std::strtod(tok.c_str(), &end);
        if (*end == '\0' && end != tok.c_str()) {
            c.v.push_back(x);
        } else {
            c.word += tok;
        }
    }
    return c;
}

double AngleDifference(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// How far apart the answers of a drawing and of the same drawing moved by (dx, dy) may lie.
// Written with 15 digits, the moved drawing's coordinates are rounded by up to about 1e-14 of
// their size, so an arc's end misses its neighbour's by that much. Where an offset touches a
// corner circle (an arc's offset touches the circle about its own end), such a miss m turns
// the one tangent point into two crossings about sqrt(2 r m) apart (r the radius of the curve
// touched: a corner circle, or an offset arc where a piece that comes too near the chain is
// cut, at most 14 here); crossings of nearly parallel offsets far away move in proportion to
// their distance. Elsewhere the answers agree within 1e-6.
double MovedTolerance(double dx, double dy) {
    const double rounding = 1e-14 * (std::abs(dx) + std::abs(dy));
    return std::max(1e-6, 2 * std::sqrt(2 * 14.0 * rounding));
}

// How long the line or arc of a command is (an elliptic arc by its smaller semi-axis); an
// attribute command has no length.
double CommandLength(const Command& c) {
    if (c.word.empty() && c.v.size() == 4) return std::hypot(c.v[2] - c.v[0], c.v[3] - c.v[1]);
    if (c.word != "ci" || c.v.size() < 5) return kPiFull; // attributes, whole circles
    const double sweep = std::fmod(c.v[4] - c.v[3] + 720, 360);
    const double minor = c.v.size() > 5 ? std::min(1.0, c.v[5]) : 1.0;
    return sweep * kPiFull / 180 * c.v[2] * minor;
}

// The answer without pieces shorter than tol: where a piece only touches the row's distance
// from an elliptic element, rounding keeps or drops a sliver of it.
std::vector<std::string> WithoutSlivers(const std::vector<std::string>& answer, double tol) {
    std::vector<std::string> out;
    for (const std::string& line : answer) {
        if (!(CommandLength(Parse(line)) < tol)) out.push_back(line);
    }
    return out;
}

// Same commands in the same order; numbers of the second within tol of the first moved.
void ExpectMoved(const std::vector<std::string>& answerA, const std::vector<std::string>& answerB,
                 double dx, double dy) {
    const double tol = MovedTolerance(dx, dy);
    const std::vector<std::string> a = WithoutSlivers(answerA, tol),
                                   b = WithoutSlivers(answerB, tol);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i] + " | " + b[i]);
        const Command ca = Parse(a[i]), cb = Parse(b[i]);
        ASSERT_EQ(ca.word, cb.word);
        ASSERT_EQ(ca.v.size(), cb.v.size());
        if (ca.word.empty() && ca.v.size() == 4) { // a segment
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(cb.v[k] - (k % 2 == 0 ? dx : dy), ca.v[k],
                            tol * std::max(1.0, std::abs(ca.v[k]) / 100))
                    << k;
        } else if (ca.word == "ci") {
            EXPECT_NEAR(cb.v[0] - dx, ca.v[0], tol);
            EXPECT_NEAR(cb.v[1] - dy, ca.v[1], tol);
            EXPECT_NEAR(cb.v[2], ca.v[2], tol);
            // The ends of an arc, as lengths along it; flatness and tilt.
            for (std::size_t k : {3, 4})
                EXPECT_LE(AngleDifference(ca.v[k], cb.v[k]) * kPiFull / 180 * ca.v[2], tol) << k;
            for (std::size_t k = 5; k < ca.v.size(); ++k)
                EXPECT_NEAR(k == 6 ? AngleDifference(ca.v[k], cb.v[k]) : cb.v[k] - ca.v[k], 0, 1e-6)
                    << k;
        } else {
            EXPECT_EQ(a[i], b[i]); // attribute commands
        }
    }
}

Point Shifted(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }

struct Shift {
    double dx, dy;
};

class ChainProperties : public ::testing::TestWithParam<Shift> {};

TEST_P(ChainProperties, MovingTheDrawingFarAwayMovesTheAnswer) {
    const Shift s = GetParam();
    std::mt19937_64 rng(20261215);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const std::vector<Element> chain = RandomChain(rng, c % 3 == 0);
        const Point pick = chain.front().a, side = LeftOf(chain.front());
        TJGdata near, far;
        Draw(near, chain, 0, 0, false);
        Draw(far, chain, s.dx, s.dy, false);
        const auto a = RunOffset(near, pick, side);
        const auto b = RunOffset(far, Shifted(pick, s.dx, s.dy), Shifted(side, s.dx, s.dy));
        ExpectMoved(a, b, s.dx, s.dy);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, ChainProperties,
                         ::testing::Values(Shift{0, 0}, Shift{123456.789, -98765.4321},
                                           Shift{1234567.89, 0}));

// ---- Rounded corners

double RadToDegrees(double rad) { return rad * 180 / kPiFull; }

// Direction (radians) of travel on the element's ellipse at eccentric angle t (degrees),
// counter-clockwise or not.
double TravelDirection(const Element& e, double tDeg, bool ccw) {
    const double t = tDeg * kPiFull / 180, k = e.ka * kPiFull / 180;
    const double u = -e.r * std::sin(t), v = e.r * e.he * std::cos(t);
    const double sign = ccw ? 1 : -1;
    return std::atan2(sign * (u * std::sin(k) + v * std::cos(k)),
                      sign * (u * std::cos(k) - v * std::sin(k)));
}

// An arc that leaves p in direction heading without a kink: circular, or elliptic with a
// random tilt; the heading becomes the direction at its end. Its radius differs from the
// radius before by at least 1: two circles that nearly coincide touch at a point that the
// rounding of their centres moves r / |r1 - r2| times as far.
Element TangentArc(Point p, double& heading, std::mt19937_64& rng, bool elliptic,
                   double radiusBefore) {
    std::uniform_real_distribution<double> unit(0, 1);
    Element e;
    e.arc = true;
    do {
        e.r = 2 + 10 * unit(rng);
    } while (std::abs(e.r - radiusBefore) < 1);
    if (elliptic) {
        e.he = 0.45 + 0.45 * unit(rng);
        e.ka = 360 * unit(rng) - 180;
    }
    const bool ccw = unit(rng) < 0.5;
    // The eccentric angle whose direction of travel is the heading.
    const double phi = heading - e.ka * kPiFull / 180, sign = ccw ? 1 : -1;
    const double theta =
        RadToDegrees(std::atan2(-sign * std::cos(phi) / e.r, sign * std::sin(phi) / (e.r * e.he)));
    const double sweep = 20 + 110 * unit(rng);
    e.sa = ccw ? theta : theta - sweep;
    e.ea = ccw ? theta + sweep : theta;
    const Element probe{true, {}, {}, 0, 0, e.r, 0, 0, e.he, e.ka};
    const Point off = EllipsePoint(probe, theta);
    e.cx = p.x - off.x;
    e.cy = p.y - off.y;
    e.a = p;
    e.b = EllipsePoint(e, ccw ? e.ea : e.sa);
    heading = TravelDirection(e, ccw ? e.ea : e.sa, ccw);
    return e;
}

// An open chain of 2 to 9 lines and arcs in which every circular arc continues its neighbours
// without a kink; two lines in a row meet at a sharp corner, and so does an elliptic arc (one
// arc in ten), whose offset is no parallel curve and crosses its neighbour's at an angle.
std::vector<Element> RoundedChain(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = 2 + static_cast<int>(8 * unit(rng));
    std::vector<Element> chain;
    Point p{20 * unit(rng) - 10, 20 * unit(rng) - 10};
    double heading = 2 * kPiFull * unit(rng);
    bool kink = false; // the next element starts with a sharp corner
    for (int k = 0; k < n; ++k) {
        const double kind = unit(rng);
        const bool line = kind < 0.4;
        const bool elliptic = !line && kind > 0.94;
        if (line || elliptic) kink = kink || (k > 0 && !chain.back().arc) || elliptic;
        double start = heading;
        Element e = LineFrom(p, start, rng); // a turned heading, and a line along it
        if (kink) heading = start;
        if (line) {
            const double len = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
            e.b = Point{p.x + len * std::cos(heading), p.y + len * std::sin(heading)};
        } else {
            e = TangentArc(p, heading, rng, elliptic, k > 0 ? chain.back().r : 0);
        }
        kink = elliptic;
        chain.push_back(e);
        p = e.b;
    }
    return chain;
}

// A closed chain: a polygon of 3 to 6 corners around a centre, run either way, each corner
// rounded by an arc that continues both sides without a kink. It starts with a side, so it
// starts and ends at a tangent joint.
std::vector<Element> RoundedPolygon(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int k = 3 + static_cast<int>(4 * unit(rng));
    const double turnWay = unit(rng) < 0.5 ? 1 : -1, start = 2 * kPiFull * unit(rng);
    const Point centre{20 * unit(rng) - 10, 20 * unit(rng) - 10};
    std::vector<Point> v(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) {
        const double a = start + turnWay * (i + 0.3 * (unit(rng) - 0.5)) * 2 * kPiFull / k;
        const double radius = 10 + 10 * unit(rng);
        v[static_cast<std::size_t>(i)] = {centre.x + radius * std::cos(a),
                                          centre.y + radius * std::sin(a)};
    }
    // The arc at each corner, from A on the side before it.
    std::vector<Element> corners;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Point prev = v[(i + v.size() - 1) % v.size()], at = v[i];
        const Point next = v[(i + 1) % v.size()];
        const double lenIn = std::hypot(at.x - prev.x, at.y - prev.y);
        const double lenOut = std::hypot(next.x - at.x, next.y - at.y);
        const Point in{(at.x - prev.x) / lenIn, (at.y - prev.y) / lenIn};
        const Point out{(next.x - at.x) / lenOut, (next.y - at.y) / lenOut};
        const double turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
        const double way = turn > 0 ? 1 : -1;
        const double half = std::tan(std::abs(turn) / 2);
        const double r = std::min(1 + 4 * unit(rng), 0.4 * std::min(lenIn, lenOut) / half);
        const Point A{at.x - r * half * in.x, at.y - r * half * in.y};
        Element e;
        e.arc = true;
        e.r = r;
        e.cx = A.x - way * r * in.y;
        e.cy = A.y + way * r * in.x;
        const double angA = std::atan2(A.y - e.cy, A.x - e.cx) * 180 / kPiFull;
        const double sweep = std::abs(turn) * 180 / kPiFull;
        e.sa = way > 0 ? angA : angA - sweep;
        e.ea = way > 0 ? angA + sweep : angA;
        e.a = A;
        e.b = EllipsePoint(e, way > 0 ? e.ea : e.sa);
        corners.push_back(e);
    }
    std::vector<Element> chain;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Element side;
        side.a = corners[(i + corners.size() - 1) % corners.size()].b;
        side.b = corners[i].a;
        chain.push_back(side);
        chain.push_back(corners[i]);
    }
    return chain;
}

TLineTable RoundedRows() {
    TLineTable tab;
    const double dists[] = {0.5, 3, -3, 12};
    for (int r = 1; r <= 4; ++r) {
        tab.pa[r].Use = true;
        tab.pa[r].Dist = dists[r - 1];
        tab.pa[r].Col = r;
    }
    return tab;
}

std::vector<std::string> RunRows(TJGdata& jg, const TLineTable& tab, Point pick, Point side) {
    jg.S_Init();
    testing::SetPickAndSide(jg, Written(pick.x), Written(pick.y), Written(side.x), Written(side.y));
    OffsetProc(jg, tab, 1);
    std::vector<std::string> lines;
    for (int i = 0; i < jg.t_MemN; ++i)
        lines.push_back(ToUtf8(jg.t_Mem[static_cast<std::size_t>(i)]));
    return lines;
}

// Same commands in the same order; the numbers of b, moved back by (dx, dy), within tol of
// those of a (an arc's ends as lengths along it).
void ExpectSameAnswer(const std::vector<std::string>& a, const std::vector<std::string>& b,
                      double dx, double dy, double tol) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i] + " | " + b[i]);
        const Command ca = Parse(a[i]), cb = Parse(b[i]);
        ASSERT_EQ(ca.word, cb.word);
        ASSERT_EQ(ca.v.size(), cb.v.size());
        // Offsets of nearly parallel neighbours cross far away, where the precision is
        // relative: beyond 100 from the origin the tolerance grows with the distance.
        const auto near = [tol](double moved, double v) {
            EXPECT_NEAR(moved, v, tol * std::max(1.0, std::abs(v) / 100));
        };
        if (ca.word.empty() && ca.v.size() == 4) {
            for (std::size_t k = 0; k < 4; ++k) near(cb.v[k] - (k % 2 == 0 ? dx : dy), ca.v[k]);
        } else if (ca.word == "ci") {
            near(cb.v[0] - dx, ca.v[0]);
            near(cb.v[1] - dy, ca.v[1]);
            EXPECT_NEAR(cb.v[2], ca.v[2], tol);
            for (std::size_t k : {3, 4})
                EXPECT_LE(AngleDifference(ca.v[k], cb.v[k]) * kPiFull / 180 * ca.v[2], tol) << k;
            for (std::size_t k = 5; k < ca.v.size(); ++k)
                EXPECT_NEAR(k == 6 ? AngleDifference(ca.v[k], cb.v[k]) : cb.v[k] - ca.v[k], 0, tol)
                    << k;
        } else {
            EXPECT_EQ(a[i], b[i]); // attribute commands
        }
    }
}

// No arc of the answer is shorter than a thousand times the position tolerance of a chain
// whose largest coordinate is m: such an arc is a stray corner arc at a tangent joint.
void ExpectNoMicroArc(const std::vector<std::string>& answer, double m) {
    const double shortest = 1000 * std::max(1e-10, 4e-14 * m);
    for (const std::string& line : answer) {
        const Command c = Parse(line);
        if (c.word != "ci" || c.v.size() < 5) continue;
        const double sweep = std::fmod(c.v[4] - c.v[3] + 720, 360);
        const double minor = c.v.size() > 5 ? std::min(1.0, c.v[5]) : 1.0;
        EXPECT_GE(sweep * kPiFull / 180 * c.v[2] * minor, shortest) << line;
    }
}

class RoundedCorners : public ::testing::TestWithParam<Shift> {};

// A drawing does not depend on how many digits were written, nor on where it lies: written
// with 15 digits and moved, a chain with rounded corners gives the commands of the same chain
// written with 17 digits at the origin. Tangent joints are decided in drawing units; on the
// grid of the squared distances they turned into two crossings, or into a micro corner arc.
TEST_P(RoundedCorners, TangentJointsDoNotDependOnTheWrittenDigits) {
    const Shift s = GetParam();
    const double shift = std::hypot(s.dx, s.dy);
    // A corner arc that passes the normal of an elliptic neighbour comes nearer to it than the
    // row's distance and is cut where it comes nearer by the slack s. Its distance falls as the
    // square of its turn past the normal there, so a rounding m of the distance moves the cut
    // by about m / sqrt(s): 1e-10 of the shift for the rows here.
    const double tol = 1e-7 + 1e-10 * shift;
    std::mt19937_64 rng(20261216);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const std::vector<Element> chain = c % 4 == 0 ? RoundedPolygon(rng) : RoundedChain(rng);
        const Point pick = chain.front().a, side = LeftOf(chain.front());
        TJGdata exact, written;
        Draw(exact, chain, 0, 0, false, 17);
        Draw(written, chain, s.dx, s.dy, false);
        const auto a = RunRows(exact, RoundedRows(), pick, side);
        const auto b =
            RunRows(written, RoundedRows(), Shifted(pick, s.dx, s.dy), Shifted(side, s.dx, s.dy));
        ExpectSameAnswer(a, b, s.dx, s.dy, tol);
        ExpectNoMicroArc(a, 30);
        ExpectNoMicroArc(b, std::max(std::abs(s.dx), std::abs(s.dy)) + 30);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, RoundedCorners,
                         ::testing::Values(Shift{0, 0}, Shift{1234, -1234}, Shift{15632, 15632},
                                           Shift{-123457, 98765}, Shift{1234568, -1234568}));

// The offset list of a drawing picked at pick with the side point side, at distance dist on
// the side the side point chooses.
std::vector<TDataField> OffsetList(TJGdata& jg, Point pick, Point side, double dist) {
    testing::SetPickAndSide(jg, Written(pick.x), Written(pick.y), Written(side.x), Written(side.y));
    const TSelection sel = BuildSelection(jg);
    EXPECT_EQ(sel.outcome, SelectionOutcome::Chain);
    return OffsetChain(sel.chain, sel.side ? dist : -dist);
}

// Nearly parallel neighbours cross far away: there the precision is relative.
double Tol(double v) { return std::max(1e-6, 1e-10 * std::abs(v)); }

void ExpectSameOffset(const TDataField& f, const TDataField& b) {
    ASSERT_EQ(f.t, b.t);
    // A line comes the other way round; an arc is stored counter-clockwise either way.
    const double fx[] = {f.x1, f.y1, f.x2, f.y2};
    const double bx[] = {b.x2, b.y2, b.x1, b.y1};
    if (f.t == PieceKind::Line) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(fx[i], bx[i], Tol(fx[i])) << i;
        return;
    }
    EXPECT_NEAR(f.cx, b.cx, 1e-6);
    EXPECT_NEAR(f.cy, b.cy, 1e-6);
    EXPECT_NEAR(f.cr, b.cr, 1e-6);
    // The ends of an arc lie within 1e-6 of each other (an angle of 1e-6 / radius radians).
    for (double diff : {AngleDifference(f.sa, b.sa), AngleDifference(f.ea, b.ea)})
        EXPECT_LE(diff * 3.14159265358979 / 180 * f.cr, 1e-6);
}

// Elliptic arcs are left out: their offsets are no parallel curves, and where one offset
// reaches the corner circle of a joint and the other does not, the end joint moves only the
// end of the element before the joint, whichever way the chain runs.
TEST(ChainProperties, PickingTheOtherEndGivesTheSameOffsets) {
    std::mt19937_64 rng(7);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const bool closed = c % 3 == 0;
        const std::vector<Element> chain = RandomChain(rng, closed, false);
        TJGdata forwardJg, backwardJg;
        Draw(forwardJg, chain, 0, 0, false);
        Draw(backwardJg, chain, 0, 0, true);
        // A closed chain is clicked on its first line near the start vertex: its side is judged
        // on the element clicked.
        const Point s = chain.front().a, e = chain.front().b;
        const Point pick = closed ? Point{s.x + 0.01 * (e.x - s.x), s.y + 0.01 * (e.y - s.y)} : s;
        const Point backPick = closed ? pick : chain.back().b;
        for (double dist : {0.5, 2.0, -1.25}) {
            const auto f = OffsetList(forwardJg, pick, LeftOf(chain.front()), dist);
            // From the other end the side point lies on the same side of the chain: left of
            // the last element in the first direction.
            const auto b = OffsetList(backwardJg, backPick,
                                      closed ? LeftOf(chain.front()) : LeftOf(chain.back()), dist);
            ASSERT_EQ(f.size(), b.size()) << dist;
            const std::size_t n = f.size();
            // A closed chain's corner arc at its start vertex comes last in both directions.
            const std::size_t turn = (closed && n > 0 && f.back().t == PieceKind::Arc &&
                                      f.back().cr == std::abs(dist) && b.back().t == PieceKind::Arc)
                                         ? 1
                                         : 0;
            for (std::size_t k = 0; k < n; ++k) {
                SCOPED_TRACE("distance " + std::to_string(dist) + " piece " + std::to_string(k));
                const std::size_t j = (2 * n - 1 - k - turn) % n;
                ExpectSameOffset(f[k], b[j]);
            }
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// Clicked on the middle of an interior element, an open chain is offset whole: the offsets are
// those of the chain picked at the free end where it then starts, with the side point on the
// same side. Clicks whose nearest end point is a free end are left out: they pick that end.
TEST(ChainProperties, ClickOnAnInteriorElementOffsetsTheWholeChain) {
    std::mt19937_64 rng(11);
    int clicks = 0;
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const std::vector<Element> chain = RandomChain(rng, false);
        const Point first = chain.front().a, last = chain.back().b;
        TJGdata jg;
        Draw(jg, chain, 0, 0, false);
        for (std::size_t j = 1; j + 1 < chain.size(); ++j) {
            SCOPED_TRACE("element " + std::to_string(j));
            const Point click = Middle(chain[j]);
            const double toFreeEnd = std::min(Distance(click.x, click.y, first.x, first.y),
                                              Distance(click.x, click.y, last.x, last.y));
            bool interior = false;
            for (const Element& e : chain) {
                interior = interior || Distance(click.x, click.y, e.b.x, e.b.y) < toFreeEnd - 1e-9;
            }
            if (!interior) continue;
            testing::SetPickAndSide(jg, Written(click.x), Written(click.y), 0, 0);
            const TSelection sel = BuildSelection(jg);
            ASSERT_EQ(sel.chain.size(), chain.size());
            const bool fromFirst =
                Distance(sel.chain[0].first.x, sel.chain[0].first.y, first.x, first.y) < 1e-9;
            ASSERT_TRUE(fromFirst || Distance(sel.chain[0].first.x, sel.chain[0].first.y, last.x,
                                              last.y) < 1e-9);
            const Element& end = fromFirst ? chain.front() : chain.back();
            for (const bool left : {true, false}) {
                const auto a = OffsetList(jg, click, SideOf(chain[j], left), 1.5);
                const auto b = OffsetList(jg, fromFirst ? first : last, SideOf(end, left), 1.5);
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t k = 0; k < a.size(); ++k) {
                    const double fa[] = {a[k].x1, a[k].y1, a[k].x2, a[k].y2, a[k].cr};
                    const double fb[] = {b[k].x1, b[k].y1, b[k].x2, b[k].y2, b[k].cr};
                    for (int i = 0; i < 5; ++i) EXPECT_EQ(fa[i], fb[i]) << k << " " << i;
                }
                ++clicks;
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(clicks, 500);
}

TEST(ChainProperties, LinesAndCircularArcsAreOffsetByTheDistance) {
    std::mt19937_64 rng(42);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const std::vector<Element> chain = RandomChain(rng, c % 3 == 0);
        TJGdata jg;
        Draw(jg, chain, 0, 0, false);
        testing::SetPickAndSide(jg, chain.front().a.x, chain.front().a.y, 0, 0);
        const TSelection sel = BuildSelection(jg);
        ASSERT_EQ(sel.outcome, SelectionOutcome::Chain);
        ASSERT_EQ(sel.chain.size(), chain.size());
        for (double d : {1.5, -0.75}) {
            const std::vector<TDataField> list = OffsetChain(sel.chain, d);
            std::size_t k = 0;
            for (const Element& e : chain) {
                ASSERT_LT(k, list.size());
                const TDataField& f = list[k++];
                if (!e.arc) {
                    EXPECT_NEAR(std::abs(PointLineDistance(e.a.x, e.a.y, e.b.x, e.b.y, f.x1, f.y1)),
                                std::abs(d), 1e-9);
                    EXPECT_NEAR(std::abs(PointLineDistance(e.a.x, e.a.y, e.b.x, e.b.y, f.x2, f.y2)),
                                std::abs(d), 1e-9);
                } else if (e.he == 1) {
                    // Same centre, radius changed by |d| (free ends are approximate points).
                    EXPECT_NEAR(std::abs(f.cr - e.r), std::abs(d), 1e-9);
                    EXPECT_NEAR(std::hypot(f.cx - e.cx, f.cy - e.cy), 0, 1e-9);
                }
                // A corner arc around the element's end: radius |d| about that vertex.
                if (k < list.size() && list[k].t == PieceKind::Arc && list[k].cr == std::abs(d) &&
                    std::hypot(list[k].cx - e.b.x, list[k].cy - e.b.y) < 1e-9) {
                    EXPECT_NEAR(std::hypot(list[k].x1 - e.b.x, list[k].y1 - e.b.y), std::abs(d),
                                1e-9);
                    ++k;
                }
            }
            EXPECT_EQ(k, list.size());
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// ---- The selection as users make it

// An outline's elements and extra lines and arcs in one list: the outline's in their order,
// the extras at random places between them.
std::vector<Element> WithExtras(const std::vector<Element>& outline, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Element> extras;
    const int count = 1 + static_cast<int>(6 * unit(rng));
    for (int k = 0; k < count; ++k) {
        const Point p{40 * unit(rng) - 20, 40 * unit(rng) - 20};
        if (unit(rng) < 0.5) {
            double heading = 2 * kPiFull * unit(rng);
            extras.push_back(LineFrom(p, heading, rng));
        } else {
            extras.push_back(ArcFrom(p, rng, unit(rng) < 0.5));
        }
    }
    std::vector<Element> all;
    std::size_t next = 0;
    for (const Element& e : outline) {
        while (next < extras.size() && unit(rng) < 0.4) all.push_back(extras[next++]);
        all.push_back(e);
    }
    all.insert(all.end(), extras.begin() + static_cast<std::ptrdiff_t>(next), extras.end());
    return all;
}

// Lines and arcs that meet no end of a closed outline change nothing of what it draws, wherever
// the selection lists them and whether they cross it or not.
TEST(SelectionProperties, ExtraElementsBesideAClosedOutlineChangeNothing) {
    std::mt19937_64 rng(29);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("outline " + std::to_string(c));
        const std::vector<Element> outline = RandomChain(rng, true);
        const Point pick = outline.front().a;
        for (const bool left : {true, false}) {
            const Point side = SideOf(outline[outline.size() / 2], left);
            TJGdata alone, boxed;
            Draw(alone, outline, 0, 0, false);
            Draw(boxed, WithExtras(outline, rng), 0, 0, false);
            EXPECT_EQ(RunOffset(alone, pick, side), RunOffset(boxed, pick, side));
        }
        if (HasFailure()) return;
    }
}

// The answer with every row's geometry in an order of its own, for comparing answers that may
// list the same offsets in another order or direction: a segment from its lower end.
std::vector<std::vector<double>> Normalised(const std::vector<std::string>& answer) {
    std::vector<std::vector<double>> rows, row;
    auto flush = [&] {
        std::sort(row.begin(), row.end());
        rows.insert(rows.end(), row.begin(), row.end());
        rows.push_back({}); // the row's end
        row.clear();
    };
    for (const std::string& line : answer) {
        Command c = Parse(line);
        if (!c.word.empty() && c.word != "ci") {
            flush();
            continue;
        }
        if (c.word.empty() && c.v.size() == 4 &&
            std::pair{c.v[2], c.v[3]} < std::pair{c.v[0], c.v[1]}) {
            std::swap(c.v[0], c.v[2]);
            std::swap(c.v[1], c.v[3]);
        }
        c.v.insert(c.v.begin(), c.word.empty() ? 0.0 : 1.0);
        row.push_back(c.v);
    }
    flush();
    return rows;
}

// The same commands, each row's geometry in any order and segments in either direction, the
// numbers within rounding (relative beyond 100 from the origin).
bool SameDrawing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto na = Normalised(a), nb = Normalised(b);
    if (na.size() != nb.size()) return false;
    for (std::size_t i = 0; i < na.size(); ++i) {
        if (na[i].size() != nb[i].size()) return false;
        for (std::size_t k = 0; k < na[i].size(); ++k) {
            if (!(std::abs(na[i][k] - nb[i][k]) <= 1e-6 * std::max(1.0, std::abs(na[i][k]) / 100)))
                return false;
        }
    }
    return true;
}

std::string Joined(const std::vector<std::string>& answer) {
    std::string text;
    for (const std::string& line : answer) text += line + "\n";
    return text;
}

// The chain's elements listed in any order, lines written from either end: the same points
// draw the same, clicked at an end, at a vertex or in the middle of an element. A closed chain
// runs from the picked vertex along the element that the selection lists first there: it draws
// what the chain listed forward or backward draws (the inverted-line and true-offset passes
// work along the chain, and one direction can keep a sliver that the other cuts away).
TEST(SelectionProperties, AnyOrderOfTheSelectionDrawsTheSame) {
    std::mt19937_64 rng(30);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const bool closed = c % 2 == 0;
        const std::vector<Element> chain = RandomChain(rng, closed);
        const std::size_t k =
            static_cast<std::size_t>(unit(rng) * static_cast<double>(chain.size()));
        const Point pick = c % 3 == 0 ? chain[k].a : Middle(chain[k]);
        const Point side = SideOf(chain[k], unit(rng) < 0.5);
        std::vector<Element> shuffled = chain;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        for (Element& e : shuffled)
            if (!e.arc && unit(rng) < 0.5) std::swap(e.a, e.b);
        TJGdata listed, backward, reordered;
        Draw(listed, chain, 0, 0, false);
        Draw(backward, chain, 0, 0, true);
        Draw(reordered, shuffled, 0, 0, false);
        const auto want = RunOffset(listed, pick, side);
        const auto got = RunOffset(reordered, pick, side);
        const bool same =
            SameDrawing(want, got) || (closed && SameDrawing(RunOffset(backward, pick, side), got));
        EXPECT_TRUE(same) << Joined(want) << "----\n" << Joined(got);
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace kelvo
