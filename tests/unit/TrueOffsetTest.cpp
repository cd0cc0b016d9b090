// The true-offset pass: what a row draws lies at least its distance from the chain, nothing is
// drawn twice, a run whose rows all vanish says so, and an answer that already kept its
// distances stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "myfunc/Geometry.h"
#include "exchange/EntityCommandBuffer.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"
#include "offset/OutputPasses.h"
#include "offset/RowOffset.h"
#include "shell/EmptyRun.h"

namespace kelvo {
namespace {

using namespace kelvo::testing;

constexpr double kPiFull = 3.14159265358979323846;

std::vector<std::string> Geometry(const TAnswerLines& answer) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const std::string line = ToUtf8(answer[i]);
        if (line.rfind("lc", 0) == 0 || line.rfind("lt", 0) == 0 || line.rfind("lw", 0) == 0) {
            continue;
        }
        out.push_back(line);
    }
    return out;
}

TLineTable Rows(std::initializer_list<double> dists) {
    TLineTable tab;
    int r = 1;
    for (double d : dists) {
        tab.pa[r].Use = true;
        tab.pa[r].Dist = d;
        tab.pa[r].Col = r;
        ++r;
    }
    return tab;
}

struct Drawn {
    bool nothing = false;          // every row vanished
    std::vector<std::string> rows; // geometry of all rows, in order
};

Drawn Offset(TJGdata& jg, const TLineTable& tab, int mode = 1) {
    jg.S_Init();
    Drawn d;
    d.nothing = OffsetProc(jg, tab, mode) == TabRun::NoneDrew;
    d.rows = Geometry(jg.t_Mem);
    return d;
}

void AddPolyline(TJGdata& jg, const std::vector<Point>& pts) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        AddLine(jg, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
}

TEST(TrueOffset, RoomOffsetPastHalfItsWidthDrawsNothing) {
    TJGdata jg;
    AddPolyline(jg, {{0, 0}, {1820, 0}, {1820, 1820}, {0, 1820}, {0, 0}});
    SetPickAndSide(jg, 900, 0, 900, 900);
    const Drawn d = Offset(jg, Rows({500, 1000}));
    EXPECT_FALSE(d.nothing);
    EXPECT_EQ(d.rows, (std::vector<std::string>{"500 500 1320 500", "1320 500 1320 1320",
                                                "1320 1320 500 1320", "500 1320 500 500"}));
}

TEST(TrueOffset, NarrowUOffsetPastHalfItsWidthDrawsNothing) {
    TJGdata jg;
    AddPolyline(jg, {{0, 2000}, {0, 0}, {1500, 0}, {1500, 2000}});
    SetPickAndSide(jg, 0, 2000, 750, 1000);
    const Drawn d = Offset(jg, Rows({500, 1000}));
    EXPECT_EQ(d.rows, (std::vector<std::string>{"500 2000 500 500", "500 500 1000 500",
                                                "1000 500 1000 2000"}));
}

TEST(TrueOffset, RoomThroughItsCentreInModeTwoIsOneLineDrawnOnce) {
    TJGdata jg;
    AddPolyline(jg, {{0, 0}, {2730, 0}, {2730, 910}, {0, 910}, {0, 0}});
    SetPickAndSide(jg, 1000, 0, 1365, 455);
    const Drawn d = Offset(jg, Rows({100}), 2);
    EXPECT_EQ(d.rows, (std::vector<std::string>{"455 455 2275 455"}));
}

TEST(TrueOffset, RunWhoseRowsAllVanishSaysSo) {
    TJGdata circle;
    AddCircle(circle, 0, 0, 500);
    SetPickAndSide(circle, 500, 0, 0, 0);
    const Drawn c = Offset(circle, Rows({500, 1000}));
    EXPECT_TRUE(c.nothing);
    EXPECT_TRUE(c.rows.empty());

    TJGdata room;
    AddPolyline(room, {{0, 0}, {1820, 0}, {1820, 1820}, {0, 1820}, {0, 0}});
    SetPickAndSide(room, 900, 0, 900, 900);
    EXPECT_TRUE(Offset(room, Rows({1000, 950})).nothing);
    // One row that draws is enough to say nothing.
    EXPECT_FALSE(Offset(room, Rows({1000, 20})).nothing);
    EXPECT_NE(EmptyRunLine(EmptyRun::DistanceTooLarge).rfind(u"he ", 0), std::u16string::npos);
}

// A break in the selection bridged by a gap line stays while both its ends stay; elliptic
// offsets are kept as they are.
TEST(TrueOffset, UsersGapAndEllipticOffsetsAreKeptAsTheyAre) {
    TJGdata jg;
    AddLine(jg, 0, 0, 100, 0);
    AddLine(jg, 100, 50, 200, 50); // starts away from where the first ends
    SetPickAndSide(jg, 0, 0, 50, 10);
    const Drawn d = Offset(jg, Rows({5}));
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[1], "100 5 100 55");
    EXPECT_EQ(d.rows[2], "100 55 200 55");

    TJGdata arcs;
    AddLine(arcs, -50, 0, 0, 0);
    AddArc(arcs, 0, 10, 20, 270, 360, 0.5, 0); // an elliptic quarter, flatness 0.5
    SetPickAndSide(arcs, -50, 0, -25, 5);
    const Drawn e = Offset(arcs, Rows({4}));
    ASSERT_EQ(e.rows.size(), 2u);
    EXPECT_EQ(e.rows[1].rfind("ci 0 10 16 ", 0), 0u) << e.rows[1];
}

// A circular arc written with a tilt counts its angles from the tilt: its offset keeps its
// distance all along and is drawn whole, as the same arc with the tilt folded into its angles.
TEST(TrueOffset, TiltedArcKeepsItsWholeOffset) {
    auto offsetOf = [](double sa, double ea, double tilt) {
        TJGdata jg;
        AddArc(jg, 0, 0, 100, sa, ea, 1, tilt);
        const double a = (sa + tilt + 1) * kPiFull / 180;
        SetPickAndSide(jg, 100 * std::cos(a), 100 * std::sin(a), 150 * std::cos(a),
                       150 * std::sin(a));
        return Offset(jg, Rows({20}));
    };
    const Drawn tilted = offsetOf(-230, 40, 36);
    ASSERT_EQ(tilted.rows.size(), 1u);
    EXPECT_EQ(tilted.rows[0].rfind("ci 0 0 120 ", 0), 0u) << tilted.rows[0];
    const Drawn folded = offsetOf(166, 76, 0);
    ASSERT_EQ(folded.rows.size(), 1u);
    std::istringstream t(tilted.rows[0]), f(folded.rows[0]);
    std::string word;
    double ts = 0, te = 0, fs = 0, fe = 0, tilt = 0;
    for (int i = 0; i < 4; ++i) t >> word, f >> word;
    t >> ts >> te >> word >> tilt;
    f >> fs >> fe;
    EXPECT_NEAR(std::remainder(ts + tilt - fs, 360.0), 0, 1e-9);
    EXPECT_NEAR(std::remainder(te + tilt - fe, 360.0), 0, 1e-9);
}

// ---- Property: seeded simple polygons and open chains of lines and arcs

struct Element {
    bool arc = false;
    Point a, b;                                   // chain direction
    double cx = 0, cy = 0, r = 0, sa = 0, ea = 0; // arc record, counter-clockwise
};

double PointToElement(const Element& e, Point p) {
    if (!e.arc) {
        const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
        const double t =
            std::clamp(((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(p.x - e.a.x - t * dx, p.y - e.a.y - t * dy);
    }
    const double ang = std::atan2(p.y - e.cy, p.x - e.cx) * 180 / kPiFull;
    const double w = std::fmod(std::fmod(ang - e.sa, 360) + 720, 360);
    const double sweep = std::fmod(std::fmod(e.ea - e.sa, 360) + 720, 360);
    if (w <= sweep) return std::abs(std::hypot(p.x - e.cx, p.y - e.cy) - e.r);
    return std::min(std::hypot(p.x - e.a.x, p.y - e.a.y), std::hypot(p.x - e.b.x, p.y - e.b.y));
}

std::vector<double> Numbers(const std::string& line, bool& arc) {
    std::istringstream in(line);
    std::string tok;
    std::vector<double> v;
    arc = false;
    while (in >> tok) {
        if (tok == "ci") {
            arc = true;
        } else {
            v.push_back(std::stod(tok));
        }
    }
    return v;
}

// Points along a written line or arc, its ends included.
std::vector<Point> Samples(const std::string& line) {
    bool arc = false;
    const std::vector<double> v = Numbers(line, arc);
    std::vector<Point> pts;
    constexpr int kSteps = 200;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        if (!arc) {
            pts.push_back({v[0] + t * (v[2] - v[0]), v[1] + t * (v[3] - v[1])});
            continue;
        }
        const double sweep = std::fmod(std::fmod(v[4] - v[3], 360) + 720, 360);
        const double a = (v[3] + t * sweep) * kPiFull / 180;
        pts.push_back({v[0] + v[2] * std::cos(a), v[1] + v[2] * std::sin(a)});
    }
    return pts;
}

// An arc from p to q bulging by the turn sweep (degrees; positive counter-clockwise).
Element ArcBetween(Point p, Point q, double sweep) {
    Element e;
    e.arc = true;
    e.a = p;
    e.b = q;
    const double c = std::hypot(q.x - p.x, q.y - p.y);
    const double half = std::abs(sweep) / 2 * kPiFull / 180;
    e.r = c / (2 * std::sin(half));
    const double h = e.r * std::cos(half);
    const double nx = -(q.y - p.y) / c, ny = (q.x - p.x) / c; // left of p->q
    const double side = sweep > 0 ? 1 : -1;
    e.cx = (p.x + q.x) / 2 + side * h * nx;
    e.cy = (p.y + q.y) / 2 + side * h * ny;
    const double ap = std::atan2(p.y - e.cy, p.x - e.cx) * 180 / kPiFull;
    const double aq = std::atan2(q.y - e.cy, q.x - e.cx) * 180 / kPiFull;
    e.sa = sweep > 0 ? ap : aq;
    e.ea = sweep > 0 ? aq : ap;
    return e;
}

// A star-shaped polygon of 5 to 12 corners around the origin, about 1,000 across.
std::vector<Element> Polygon(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = 5 + static_cast<int>(8 * unit(rng));
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(360 * unit(rng));
    std::sort(angles.begin(), angles.end());
    std::vector<Point> pts;
    for (double a : angles) {
        const double r = 200 + 400 * unit(rng);
        pts.push_back({std::round(r * std::cos(a * kPiFull / 180)),
                       std::round(r * std::sin(a * kPiFull / 180))});
    }
    std::vector<Element> chain;
    for (int i = 0; i < n; ++i) {
        Element e;
        e.a = pts[static_cast<std::size_t>(i)];
        e.b = pts[static_cast<std::size_t>((i + 1) % n)];
        chain.push_back(e);
    }
    return chain;
}

// An open chain running to the right, of lines and arcs turning by up to 60 degrees.
std::vector<Element> OpenChain(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = 3 + static_cast<int>(6 * unit(rng));
    std::vector<Element> chain;
    Point p{0, 0};
    for (int i = 0; i < n; ++i) {
        const Point q{p.x + std::round(150 + 250 * unit(rng)), std::round(600 * unit(rng) - 300)};
        if (unit(rng) < 0.4) {
            chain.push_back(ArcBetween(p, q, (unit(rng) < 0.5 ? -1 : 1) * (20 + 40 * unit(rng))));
        } else {
            Element e;
            e.a = p;
            e.b = q;
            chain.push_back(e);
        }
        p = q;
    }
    return chain;
}

void Draw(TJGdata& jg, const std::vector<Element>& chain) {
    for (const Element& e : chain) {
        if (e.arc) {
            AddArc(jg, e.cx, e.cy, e.r, e.sa, e.ea);
        } else {
            AddLine(jg, e.a.x, e.a.y, e.b.x, e.b.y);
        }
    }
}

// The lines the passes before the true-offset pass write for one row.
std::vector<std::string> BeforeThePass(TJGdata& jg, double signedDist) {
    const TSelection sel = BuildSelection(jg);
    const bool closed = IsClosedChain(sel.chain);
    std::vector<TDataField> out =
        BuildOutputList(OffsetChain(sel.chain, sel.side ? signedDist : -signedDist));
    RemoveInvertedLines(out, closed);
    EntityCommandBuffer w;
    for (const TDataField& f : out) WritePiece(w, f);
    return Geometry(w.lines);
}

TEST(TrueOffset, DrawnElementsKeepTheirDistanceOnSimpleChains) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> unit(0, 1);
    int changed = 0, kept = 0;
    for (int c = 0; c < 300; ++c) {
        SCOPED_TRACE("chain " + std::to_string(c));
        const bool closed = c % 2 == 0;
        const std::vector<Element> chain = closed ? Polygon(rng) : OpenChain(rng);
        const Element& first = chain.front();
        const double len = std::hypot(first.b.x - first.a.x, first.b.y - first.a.y);
        const Point mid{(first.a.x + first.b.x) / 2, (first.a.y + first.b.y) / 2};
        const double side = unit(rng) < 0.5 ? 1 : -1;
        const double dist = 30 + 620 * unit(rng);
        // The side point just beside the first element's chord (left when side is 1).
        const Point sp{mid.x - side * (first.b.y - first.a.y) / len * 0.5,
                       mid.y + side * (first.b.x - first.a.x) / len * 0.5};
        TJGdata jg;
        Draw(jg, chain);
        SetPickAndSide(jg, first.a.x, first.a.y, sp.x, sp.y);
        const std::vector<std::string> before = BeforeThePass(jg, dist);
        const Drawn after = Offset(jg, Rows({dist}));
        const double least = dist - 1e-6 * dist - 1e-9;
        auto nearest = [&](const std::string& line) {
            double m = 1e300;
            for (const Point& p : Samples(line)) {
                for (const Element& e : chain) m = std::min(m, PointToElement(e, p));
            }
            return m;
        };
        for (const std::string& line : after.rows) {
            EXPECT_GE(nearest(line), least) << line;
        }
        for (std::size_t i = 0; i < after.rows.size(); ++i) {
            for (std::size_t j = i + 1; j < after.rows.size(); ++j) {
                EXPECT_NE(after.rows[i], after.rows[j]);
            }
        }
        // An answer whose every element kept its distance, nothing twice, is as it was.
        bool passed = true;
        for (const std::string& line : before) passed = passed && nearest(line) >= least;
        for (std::size_t i = 0; i < before.size(); ++i) {
            for (std::size_t j = i + 1; j < before.size(); ++j)
                passed = passed && before[i] != before[j];
        }
        if (passed) {
            EXPECT_EQ(after.rows, before);
            ++kept;
        } else {
            ++changed;
        }
        if (HasFailure()) return;
    }
    // Both kinds of answers must have been met for the property to say anything.
    EXPECT_GT(changed, 20);
    EXPECT_GT(kept, 20);
}

// What lies near each element is listed once for the rows of a run; a row must find near its
// pieces exactly what the index alone finds. Random walks of lines, circular and elliptic arcs
// with sharp turns and parts that cross, drawn at distances up to and below the largest.
TEST(TrueOffset, ElementsListedNearOnceGiveWhatTheIndexGives) {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> unit(0, 1);
    int pieces = 0;
    std::size_t listed = 0, elements = 0;
    for (int drawing = 0; drawing < 3; ++drawing) {
        TSelectionInput in;
        Point at{0, 0};
        double heading = 0;
        for (int k = 0; k < 200; ++k) {
            heading += (unit(rng) < 0.5 ? -1 : 1) * (30 + 130 * unit(rng)) * kPi / 180;
            const Point dir{std::cos(heading), std::sin(heading)};
            if (unit(rng) < 0.6) {
                const Point to = at + dir * (1 + 9 * unit(rng));
                in.lines.push_back(Segment{at, to});
                at = to;
                continue;
            }
            // An arc turning left from here, circular or flattened.
            const double r = 1 + 6 * unit(rng), f = unit(rng) < 0.3 ? 0.5 : 1.0;
            const Point centre = at + LeftTurn(dir) * r;
            const double from = std::atan2(at.y - centre.y, at.x - centre.x) * 180 / kPi;
            const double sweep = 20 + 120 * unit(rng);
            in.arcs.push_back(ArcDeg{EllipseDeg{centre, r, f, 0}, from, from + sweep});
            at = EllipsePoint(EllipseDeg{centre, r, f, 0}, (from + sweep) * kPi / 180);
            heading += sweep * kPi / 180;
        }
        // Then long lines to and fro, 1 apart: each is indexed in many stretches, and a search
        // near one meets the others' many times.
        for (int k = 0; k < 3; ++k) {
            const Point across = at + Point{k % 2 == 0 ? 300.0 : -300.0, 0};
            in.lines.push_back(Segment{at, across});
            in.lines.push_back(Segment{across, across + Point{0, 1}});
            at = across + Point{0, 1};
        }
        in.pick = in.lines.empty() ? at : in.lines.front().a;
        in.side = in.pick + Point{0.1, 0.1};
        const TSelection sel = BuildSelection(in);
        ASSERT_EQ(sel.outcome, SelectionOutcome::Chain);
        const PreparedChain withLists = PrepareChain(sel.chain, 2.5);
        const PreparedChain indexOnly = PrepareChain(sel.chain, 0);
        for (const bool l : withLists.measured.nearListed) listed += l;
        elements += sel.chain.size();
        for (const double d : {0.2, -0.5, 1.0, -2.5}) {
            std::vector<TDataField> a, b, held;
            TPieceList toA{a}, toB{b};
            OffsetRow(withLists, d, toA, held);
            OffsetRow(indexOnly, d, toB, held);
            ASSERT_EQ(a.size(), b.size()) << "drawing " << drawing << " at " << d;
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_TRUE(a[i].t == b[i].t && a[i].x1 == b[i].x1 && a[i].y1 == b[i].y1 &&
                            a[i].x2 == b[i].x2 && a[i].y2 == b[i].y2 && a[i].sa == b[i].sa &&
                            a[i].ea == b[i].ea)
                    << "drawing " << drawing << " at " << d << ", piece " << i;
            }
            pieces += static_cast<int>(a.size());
        }
    }
    EXPECT_GT(pieces, 3000);         // the walks do reach the pass
    EXPECT_GT(5 * listed, elements); // and the lists serve
}

} // namespace
} // namespace kelvo
