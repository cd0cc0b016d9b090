// End caps: at the free ends of an open chain, one line across the outermost rows.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/EndCaps.h"
#include "offset/OffsetRun.h"

namespace kelvo {
namespace {

using testing::AddArc;
using testing::AddLine;
using testing::SetPickAndSide;

std::vector<std::string> Answer(const TJGdata& jg) {
    std::vector<std::string> lines;
    for (const std::u16string& line : jg.t_Mem.Lines()) lines.push_back(ToUtf8(line));
    return lines;
}

std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

bool IsSegment(const std::string& line) { return !line.empty() && !std::isalpha(line[0]); }

TLineRow Row(double dist, int col) {
    TLineRow r;
    r.Use = true;
    r.Dist = dist;
    r.Col = col;
    return r;
}

// Tab ① of the starter settings: faces at ±75 (pen 2) and boards at ±87.5 (pen 1), caps on;
// here the board at -87.5 has pen 3, so that the cap's pen tells which row it took.
TLineTable WallTab(double projection = 0) {
    TLineTable tab;
    tab.pa[1] = Row(75, 2);
    tab.pa[2] = Row(-75, 2);
    tab.pa[3] = Row(87.5, 1);
    tab.pa[4] = Row(-87.5, 3);
    tab.Tomesen = true;
    tab.TomesenDe = projection;
    return tab;
}

// An L-shaped wall centre line: 3000 along x, then 2000 up; picked at its start.
void LWall(TJGdata& jg) {
    AddLine(jg, 0, 0, 3000, 0);
    AddLine(jg, 3000, 0, 3000, 2000);
    SetPickAndSide(jg, 100, 0, 1000, 500);
}

struct Drawn {
    std::vector<std::string> answer;
    std::vector<std::vector<double>> segments; // every plain segment, in order
    std::vector<int> pens;                     // the pen colour each was drawn with
};

Drawn Offset(TJGdata& jg, const TLineTable& tab, int mode = 1) {
    jg.S_Init();
    OffsetProc(jg, tab, mode);
    Drawn d;
    d.answer = Answer(jg);
    int pen = 0;
    for (const std::string& line : d.answer) {
        if (line.rfind("lc", 0) == 0) pen = std::stoi(line.substr(2));
        if (!IsSegment(line)) continue;
        d.segments.push_back(Numbers(line));
        d.pens.push_back(pen);
    }
    return d;
}

void ExpectSegment(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

TEST(EndCaps, OpenWallIsClosedAtBothEndsAcrossItsBoards) {
    TJGdata jg;
    LWall(jg);
    const Drawn d = Offset(jg, WallTab());
    // Four rows of two lines each, then the two caps in the pen of row 3 (+87.5).
    ASSERT_EQ(d.segments.size(), 10u);
    EXPECT_EQ(d.pens[8], 1);
    EXPECT_EQ(d.pens[9], 1);
    ExpectSegment(d.segments[8], {0, -87.5, 0, 87.5});
    ExpectSegment(d.segments[9], {3000 + 87.5, 2000, 3000 - 87.5, 2000});
    // Each cap ends where the boards' offsets end.
    ExpectSegment(d.segments[4], {0, 87.5, 3000 - 87.5, 87.5});
    ExpectSegment(d.segments[7], {3000 + 87.5, 0 - 87.5, 3000 + 87.5, 2000});
}

// Far from the origin the chain is offset in a frame of its own; its caps move with the rows.
TEST(EndCaps, MovingTheWallFarAwayMovesItsCaps) {
    const double far = 123456.75;
    TJGdata jg;
    AddLine(jg, far, far, far + 3000, far);
    AddLine(jg, far + 3000, far, far + 3000, far + 2000);
    SetPickAndSide(jg, far + 100, far, far + 1000, far + 500);
    const Drawn d = Offset(jg, WallTab());
    ASSERT_EQ(d.segments.size(), 10u);
    ExpectSegment(d.segments[8], {far, far - 87.5, far, far + 87.5});
    ExpectSegment(d.segments[9], {far + 3087.5, far + 2000, far + 2912.5, far + 2000});
    // The cap meets the board's offset exactly where it ends.
    EXPECT_EQ(d.segments[8][2], d.segments[4][0]);
    EXPECT_EQ(d.segments[8][3], d.segments[4][1]);
}

TEST(EndCaps, ProjectionMovesTheCapOutAlongTheEnd) {
    TJGdata jg;
    LWall(jg);
    const Drawn d = Offset(jg, WallTab(50));
    ASSERT_EQ(d.segments.size(), 10u);
    ExpectSegment(d.segments[8], {-50, -87.5, -50, 87.5});
    ExpectSegment(d.segments[9], {3000 + 87.5, 2050, 3000 - 87.5, 2050});
}

// What draws no cap: caps off, a closed chain, mode 2, a chain whose rows all lie on it.
TEST(EndCaps, NoCapWhereTheTabOrTheChainAsksForNone) {
    struct Case {
        const char* name;
        bool closed;
        int mode;
        bool capsOn;
        double dist;
    };
    const Case cases[] = {{"caps off", false, 1, false, 87.5},
                          {"closed room", true, 1, true, 87.5},
                          {"mode 2", false, 2, true, 87.5},
                          {"row on the chain", false, 1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wall = [&c](TJGdata& jg) {
            LWall(jg);
            if (c.closed) {
                AddLine(jg, 3000, 2000, 0, 2000);
                AddLine(jg, 0, 2000, 0, 0);
            }
        };
        TJGdata jg, plain;
        wall(jg);
        wall(plain);
        TLineTable tab = c.dist == 0 ? TLineTable{} : WallTab();
        if (c.dist == 0) tab.pa[1] = Row(0, 1);
        tab.Tomesen = c.capsOn;
        TLineTable off = tab;
        off.Tomesen = false;
        EXPECT_EQ(Offset(jg, tab, c.mode).answer, Offset(plain, off, c.mode).answer);
    }
}

// Rows on one side only: the cap runs from the chain's end to the outermost row, in its pen.
TEST(EndCaps, RowsOnOneSideAreCappedFromTheChain) {
    TJGdata jg;
    AddLine(jg, 0, 0, 1000, 0);
    SetPickAndSide(jg, 10, 0, 500, -100);
    TLineTable tab;
    tab.pa[1] = Row(20, 3);
    tab.pa[2] = Row(50, 4);
    tab.Tomesen = true;
    const Drawn d = Offset(jg, tab);
    ASSERT_EQ(d.segments.size(), 4u);
    EXPECT_EQ(d.pens[2], 4);
    ExpectSegment(d.segments[2], {0, -50, 0, 0});
    ExpectSegment(d.segments[3], {1000, -50, 1000, 0});
}

// Sides of different distances: the pen of the farther row; of two as far, the first in the tab.
TEST(EndCaps, PenIsTheFarthestRowsAndTheFirstOfTwoAsFar) {
    struct Case {
        double a, b;
        int pen;
    };
    for (const Case& c : {Case{30, -80, 6}, Case{80, -30, 5}, Case{-40, 40, 5}}) {
        TJGdata jg;
        AddLine(jg, 0, 0, 1000, 0);
        SetPickAndSide(jg, 10, 0, 500, 100);
        TLineTable tab;
        tab.pa[1] = Row(c.a, 5);
        tab.pa[2] = Row(c.b, 6);
        tab.Tomesen = true;
        const Drawn d = Offset(jg, tab);
        ASSERT_EQ(d.segments.size(), 4u);
        EXPECT_EQ(d.pens[2], c.pen) << c.a;
        ExpectSegment(d.segments[2], {0, std::min(c.a, c.b), 0, std::max(c.a, c.b)});
    }
}

// At an arc's end the cap joins the outermost rows where the arc offset ends them: the arc of
// radius 50 offset by 10 inside ends at 5.363°, by 10 outside at 356.304°, not on the radius.
TEST(EndCaps, ArcEndIsCappedWhereItsRowsEnd) {
    TJGdata jg;
    AddLine(jg, 0, 0, 100, 0);
    AddArc(jg, 100, 50, 50, 270, 360);
    SetPickAndSide(jg, 10, 0, 50, 30);
    TLineTable tab;
    tab.pa[1] = Row(10, 1);
    tab.pa[2] = Row(-10, 1);
    tab.Tomesen = true;
    const Drawn d = Offset(jg, tab);
    ASSERT_EQ(d.segments.size(), 4u);
    std::vector<Point> arcEnds; // inner row, then outer row
    for (const std::string& line : d.answer) {
        if (line.rfind("ci ", 0) != 0) continue;
        const std::vector<double> v = Numbers(line.substr(3));
        const double ea = v[4] * std::numbers::pi / 180;
        arcEnds.push_back({v[0] + v[2] * std::cos(ea), v[1] + v[2] * std::sin(ea)});
    }
    ASSERT_EQ(arcEnds.size(), 2u);
    EXPECT_GT(std::fabs(arcEnds[0].y - 50), 3) << "the rows do not end on the radius";
    ExpectSegment(d.segments[3], {arcEnds[1].x, arcEnds[1].y, arcEnds[0].x, arcEnds[0].y});
    ExpectSegment(d.segments[2], {0, -10, 0, 10});
}

// The projection moves a cap out of the chain along the end's direction of travel: at an arc
// run back along its source, the start's travel is the clockwise tangent.
TEST(EndCaps, ProjectionFollowsTheTravelAtAnArcEnd) {
    ChainElement arc;
    arc.kind = ElementKind::Arc;
    arc.arc = ArcDeg{EllipseDeg{{0, 500}, 500, 1, 0}, 270, 360};
    arc.travel = Travel::AgainstSource;
    arc.first = {500, 500};
    arc.last = {0, 0};
    const std::vector<Segment> flush = EndCaps({arc}, CapSpan{100, 0}, 0);
    const std::vector<Segment> out = EndCaps({arc}, CapSpan{100, 0}, 10);
    ASSERT_EQ(flush.size(), 2u);
    ASSERT_EQ(out.size(), 2u);
    // At (500, 500) the chain runs down, so out is up; at (0, 0) it runs left, so out is left.
    ExpectSegment({out[0].a.x, out[0].a.y, out[0].b.x, out[0].b.y},
                  {flush[0].a.x, flush[0].a.y + 10, flush[0].b.x, flush[0].b.y + 10});
    ExpectSegment({out[1].a.x, out[1].a.y, out[1].b.x, out[1].b.y},
                  {flush[1].a.x - 10, flush[1].a.y, flush[1].b.x - 10, flush[1].b.y});
    // The side without rows keeps the chain's own ends.
    EXPECT_NEAR(flush[0].a.x, 500, 1e-12);
    EXPECT_NEAR(flush[1].a.y, 0, 1e-12);
}

} // namespace
} // namespace kelvo
