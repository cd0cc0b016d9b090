// The true-offset pass on dense and hard drawings: wavy lines of thousands of segments,
// spirals of arcs and of lines, polygons of thousands of sides offset inward past their
// radius, channels with finely divided walls, star polygons whose sides all pass near the
// centre, shapes offset far inward, lines and arcs beside elliptic arcs. Each answer is judged
// by an independent checker: every drawn point keeps the distance from the chain and lies on
// the row's side, nothing is drawn twice even in part, and every point of the true offset is
// drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/OffsetRun.h"
#include "shell/EmptyRun.h"
#include "tools/OffsetChecker.h"

namespace kelvo {
namespace {

using namespace kelvo::testing;

constexpr double kPiFull = 3.14159265358979323846;

// Under the sanitizers the judge runs many times slower: the largest drawings are left to the
// native build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLargest = false;
#else
constexpr bool kLargest = true;
#endif

// A drawing: its chain in chain order, whether closed, and what kelvo draws for one row.
struct Case {
    std::string name;
    std::vector<CheckCurve> chain;
    bool closed = false;
};

void Draw(TJGdata& jg, const std::vector<CheckCurve>& chain) {
    for (const CheckCurve& c : chain) {
        if (!c.arc) {
            AddLine(jg, c.a.x, c.a.y, c.b.x, c.b.y);
            continue;
        }
        // Arcs are written counter-clockwise from sa to ea.
        const double from = c.turn > 0 ? c.from : c.from + c.turn;
        AddArc(jg, c.c.x, c.c.y, c.r, from, from + std::abs(c.turn), c.f, c.tiltDeg);
    }
}

struct Answer {
    bool nothing = false;
    std::vector<std::string> rows;
};

// The answer of one row at distance d, on the left of the chain (d > 0) or on its right, picked
// on the first element just after its start.
Answer OffsetOf(const std::vector<CheckCurve>& chain, double d) {
    TJGdata jg;
    Draw(jg, chain);
    const CheckCurve& first = chain.front();
    const Point pick = first.At(0.01);
    const Point dir = first.Direction(0.5);
    const Point side = first.At(0.5) + LeftTurn(dir) * ((d > 0 ? 1e-3 : -1e-3) / Length(dir));
    SetPickAndSide(jg, pick.x, pick.y, side.x, side.y);
    TLineTable tab;
    tab.pa[1].Use = true;
    tab.pa[1].Dist = std::abs(d);
    Answer a;
    a.nothing = OffsetProc(jg, tab, 1) == TabRun::NoneDrew;
    for (std::size_t i = 0; i < jg.t_Mem.size(); ++i) {
        const std::string line = ToUtf8(jg.t_Mem[i]);
        if (line.rfind("l", 0) != 0) a.rows.push_back(line);
    }
    return a;
}

void ExpectTrueOffset(const Case& c, double d) {
    SCOPED_TRACE(c.name + " at " + std::to_string(d));
    const Answer a = OffsetOf(c.chain, d);
    bool elliptic = false;
    for (const CheckCurve& e : c.chain) elliptic = elliptic || (e.arc && e.f != 1);
    const OffsetFaults f = CheckTrueOffset(c.chain, d, a.rows, !elliptic);
    EXPECT_TRUE(f.None()) << "too near " << f.tooNear << ", other side " << f.wrongSide
                          << ", twice " << f.drawnTwice << ", missing " << f.missing << "; "
                          << f.First() << "; " << a.rows.size() << " drawn";
}

std::vector<CheckCurve> Polyline(const std::vector<Point>& pts) {
    std::vector<CheckCurve> chain;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) chain.push_back(CheckLine(pts[i], pts[i + 1]));
    return chain;
}

// Waves of height h (crest to axis) and length 100 along x, n segments a wave.
Case WavyLine(int waves, int n, double h) {
    std::vector<Point> pts;
    for (int i = 0; i <= waves * n; ++i) {
        const double x = 100.0 * i / n;
        pts.push_back({x, h * std::sin(2 * kPiFull * i / n)});
    }
    return {"wave " + std::to_string(waves) + "x" + std::to_string(n), Polyline(pts), false};
}

// Half circles about two centres a apart, so that the turns lie 2a apart.
Case SpiralOfArcs(int halves, double a, double r0) {
    Case c{"spiral of " + std::to_string(halves) + " half circles", {}, false};
    double r = r0;
    for (int k = 0; k < halves; ++k) {
        const bool upper = k % 2 == 0;
        c.chain.push_back(
            CheckArc(upper ? Point{0, 0} : Point{a, 0}, r, 1, 0, upper ? 0 : 180, 180));
        r += a;
    }
    return c;
}

// A spiral of lines, perTurn a turn, the turns gap apart.
Case SpiralOfLines(int turns, int perTurn, double gap, double r0) {
    std::vector<Point> pts;
    for (int i = 0; i <= turns * perTurn; ++i) {
        const double t = 2 * kPiFull * i / perTurn;
        const double r = r0 + gap * i / perTurn;
        pts.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return {"spiral of lines, " + std::to_string(turns) + " turns", Polyline(pts), false};
}

Case RegularPolygon(int n, double radius) {
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPiFull * (i % n) / n;
        pts.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return {std::to_string(n) + "-gon", Polyline(pts), true};
}

// A channel of the given width: one wall out along x in n pieces, across, and back.
Case Channel(double length, double width, int n) {
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) pts.push_back({length * i / n, 0});
    for (int i = n; i >= 0; --i) pts.push_back({length * i / n, width});
    return {"channel of " + std::to_string(n) + " pieces a wall", Polyline(pts), false};
}

// A star polygon of n (odd) points on a circle, each joined to the points nearly opposite it,
// so that every side passes the centre within radius * sin(90 / n degrees) and near the centre
// every side passes within the distance of every other.
Case StarPolygon(int n, double radius) {
    std::vector<Point> pts;
    const int step = (n - 1) / 2;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPiFull * ((step * i) % n) / n;
        pts.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return {"star polygon of " + std::to_string(n) + " points", Polyline(pts), true};
}

Case LRoom() {
    return {"L room",
            Polyline({{0, 0}, {2000, 0}, {2000, 800}, {800, 800}, {800, 2000}, {0, 2000}, {0, 0}}),
            true};
}

TEST(TrueOffsetDense, WavyLinesKeepTheirDistanceOnBothSides) {
    std::vector<Case> cases{WavyLine(1, 128, 10), WavyLine(1, 129, 10)};
    if (kLargest) cases.push_back(WavyLine(3, 700, 10));
    if (kLargest) cases.push_back(WavyLine(1, 5000, 10));
    for (const Case& c : cases) {
        for (double k : {0.5, 2.0, 10.0}) {
            ExpectTrueOffset(c, k * 10);
            ExpectTrueOffset(c, -k * 10);
            if (HasFailure()) return;
        }
    }
}

TEST(TrueOffsetDense, SpiralsKeepTheirDistance) {
    std::vector<Case> cases{SpiralOfArcs(129, 5, 20)};
    if (kLargest) cases.push_back(SpiralOfLines(20, 62, 10, 30));
    for (const Case& c : cases) {
        for (double d : {3.0, 6.0, -6.0, 12.0}) {
            ExpectTrueOffset(c, d);
            if (HasFailure()) return;
        }
    }
}

TEST(TrueOffsetDense, PolygonsOffsetInwardPastTheirRadiusDrawNothing) {
    for (int n : {100, 129, 1000, 10000}) {
        if (!kLargest && n > 129) continue;
        const Case c = RegularPolygon(n, 500);
        SCOPED_TRACE(c.name);
        // Counter-clockwise: inside is left.
        const Answer a = OffsetOf(c.chain, 600);
        EXPECT_TRUE(a.nothing);
        EXPECT_TRUE(a.rows.empty()) << a.rows.front();
        if (n > 1000) continue; // the judge would take minutes
        ExpectTrueOffset(c, 250);
        ExpectTrueOffset(c, -250);
    }
}

TEST(TrueOffsetDense, ChannelsWithDividedWallsKeepTheirDistance) {
    std::vector<Case> cases{Channel(300, 50, 7)};
    if (kLargest) cases.push_back(Channel(1000, 50, 1000));
    for (const Case& c : cases) {
        for (double d : {20.0, 25.0, 60.0, -60.0}) ExpectTrueOffset(c, d);
    }
}

TEST(TrueOffsetDense, StarPolygonsKeepTheirDistance) {
    std::vector<Case> cases{StarPolygon(301, 1000)};
    if (kLargest) cases.push_back(StarPolygon(601, 1000));
    for (const Case& c : cases) {
        for (double d : {-20.0, 40.0}) {
            ExpectTrueOffset(c, d);
            if (HasFailure()) return;
        }
    }
}

TEST(TrueOffsetDense, ShapesOffsetFarInwardDrawNothing) {
    const Case room = LRoom();
    for (double d : {900.0, 5000.0, 10000.0}) {
        SCOPED_TRACE(d);
        const Answer a = OffsetOf(room.chain, d); // counter-clockwise: inside is left
        EXPECT_TRUE(a.nothing);
        EXPECT_TRUE(a.rows.empty()) << a.rows.front();
    }
    ExpectTrueOffset(room, 300);
    ExpectTrueOffset(room, 450);
    ExpectTrueOffset(room, -450);
    std::mt19937_64 rng(27);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 40; ++i) {
        std::vector<Point> pts;
        const int n = 5 + static_cast<int>(10 * unit(rng));
        for (int k = 0; k <= n; ++k) {
            const double t = 2 * kPiFull * (k % n) / n;
            const double r = k % n == 0 ? 1000 : 300 + 700 * unit(rng);
            pts.push_back({r * std::cos(t), r * std::sin(t)});
        }
        const Case star{"star " + std::to_string(i), Polyline(pts), true};
        const Answer far = OffsetOf(star.chain, 3000 + 5000 * unit(rng));
        EXPECT_TRUE(far.nothing) << star.name << " " << far.rows.size() << " "
                                 << (far.rows.empty() ? "" : far.rows.front());
        ExpectTrueOffset(star, 30 + 300 * unit(rng));
        ExpectTrueOffset(star, -(30 + 300 * unit(rng)));
        if (HasFailure()) return;
    }
}

// Between two looks at a piece's side the side can change twice: round a free end, where a
// spike crosses the end's direction line, and where another element is nearest for a short
// way only. Neither may leave a stretch on the other side drawn.
TEST(TrueOffsetDense, SidesChangingTwiceBetweenLooksAreFound) {
    // The second line starts at a break; the joint carries the offsets to a spike that
    // crosses the first line's direction line beyond its free end.
    const Case freeEnd{
        "spike across a free end's direction line",
        {CheckLine({64.100945752687, -43.433585102546}, {47.3222461468432, -6.4569121481386}),
         CheckLine({7.20756637067038, -22.7142405616632}, {-5.66491653945571, -31.0078761649898})},
        false};
    ExpectTrueOffset(freeEnd, -12.339649102358);
    // A zigzag of short lines whose joints draw long spikes: near the tip of one, a line of
    // the zigzag is nearest for a short way and sees it on the other side. (Its joints leave
    // out some of the true offset, which the pass cannot draw: that is not looked at here.)
    const Case zigzag{"spike beside a zigzag",
                      Polyline({{4.3870452968841001, 4.6386167109187619},
                                {4.5245865977349027, 4.6134745332870395},
                                {2.7765845860839464, 5.554520322845522},
                                {4.226053465302952, 3.1640022496309945},
                                {4.0810689716924635, 3.0469306249357722},
                                {4.2421958674962825, 3.1045460615553688},
                                {4.2496400112882231, 2.9890646132357719},
                                {4.0892274408030254, 2.9977762875103831},
                                {5.1259536821590075, -1.4815461384839133},
                                {5.0804538570041906, -1.4991634222208758},
                                {5.6636904875208831, -1.4755661683030541},
                                {3.1276382234682232, 0.41115680002265176}}),
                      false};
    const double d = -1.05875141653881;
    const OffsetFaults f = CheckTrueOffset(zigzag.chain, d, OffsetOf(zigzag.chain, d).rows, false);
    EXPECT_EQ(f.wrongSide + f.tooNear + f.drawnTwice, 0) << f.First();
}

// A chain that runs along a line and back along it holds the line twice, once each way: beside
// it, each side is the row's side for one of the two, whichever comes first in the chain.
TEST(TrueOffsetDense, ALineRunBackAlongSeesBothSides) {
    const Case there{"along a line and back", Polyline({{0, 0}, {300, 0}, {0, 0}, {-100, 200}}),
                     false};
    for (double d : {20.0, -20.0}) ExpectTrueOffset(there, d);
    const Case back{"back along a line first", Polyline({{-100, 200}, {0, 0}, {300, 0}, {0, 0}}),
                    false};
    for (double d : {20.0, -20.0}) ExpectTrueOffset(back, d);
}

// Lines and circular arcs beside and across elliptic arcs.
TEST(TrueOffsetDense, PiecesBesideEllipticArcsKeepTheirDistance) {
    // A line beside a quarter ellipse.
    const Case quarter{"line into a quarter ellipse",
                       {CheckLine({-300, 0}, {0, 0}), CheckArc({0, 200}, 400, 0.5, 0, 270, 90),
                        CheckLine({400, 200}, {400, 600})},
                       false};
    for (double d : {20.0, 90.0, 150.0, -90.0}) ExpectTrueOffset(quarter, d);
    std::mt19937_64 rng(2712);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 60; ++i) {
        Case c{"random chain with ellipses " + std::to_string(i), {}, false};
        Point p{0, 0};
        for (int k = 0; k < 3 + static_cast<int>(4 * unit(rng)); ++k) {
            if (unit(rng) < 0.5) {
                const Point q{p.x + 100 + 300 * unit(rng), 600 * unit(rng) - 300};
                c.chain.push_back(CheckLine(p, q));
                p = q;
                continue;
            }
            // An elliptic arc starting at p.
            const double r = 80 + 200 * unit(rng), f = 0.3 + 0.6 * unit(rng);
            const double tilt = 360 * unit(rng), from = 360 * unit(rng);
            const double turn = (unit(rng) < 0.5 ? -1 : 1) * (30 + 120 * unit(rng));
            CheckCurve arc = CheckArc({0, 0}, r, f, tilt, from, turn);
            const Point shift = p - arc.a;
            arc = CheckArc(shift, r, f, tilt, from, turn);
            c.chain.push_back(arc);
            p = arc.b;
        }
        ExpectTrueOffset(c, (unit(rng) < 0.5 ? -1 : 1) * (5 + 150 * unit(rng)));
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace kelvo
