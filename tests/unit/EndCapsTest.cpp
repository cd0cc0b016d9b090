// End caps: at the free ends of an open chain, one line across the outermost rows.
#include <gtest/gtest.h>

#include <cmath>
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

// At an arc end the cap lies along the radius, where the arc's offsets end.
TEST(EndCaps, ArcEndIsCappedAlongItsRadius) {
    ChainElement line;
    line.first = {-1000, 0};
    line.last = {0, 0};
    ChainElement arc;
    arc.kind = ElementKind::Arc;
    arc.arc = ArcDeg{EllipseDeg{{0, 500}, 500, 1, 0}, 270, 360};
    arc.first = {0, 0};
    arc.last = {500, 500};
    const std::vector<Segment> caps = EndCaps({line, arc}, CapSpan{100, -100}, 10);
    ASSERT_EQ(caps.size(), 2u);
    // Counter-clockwise at (500, 500) the chain runs up; left is towards the centre.
    EXPECT_NEAR(caps[1].a.x, 600, 1e-9);
    EXPECT_NEAR(caps[1].a.y, 510, 1e-9);
    EXPECT_NEAR(caps[1].b.x, 400, 1e-9);
    EXPECT_NEAR(caps[1].b.y, 510, 1e-9);
    EXPECT_NEAR(caps[0].a.x, -1010, 1e-9);
    EXPECT_NEAR(caps[0].a.y, -100, 1e-9);
    // Run back along the arc the ends trade places and the chain runs down at (500, 500).
    arc.travel = Travel::AgainstSource;
    std::swap(arc.first, arc.last);
    const std::vector<Segment> back = EndCaps({arc}, CapSpan{100, 0}, 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(back[0].a.x, 500, 1e-9);
    EXPECT_NEAR(back[0].b.x, 600, 1e-9);
    EXPECT_NEAR(back[0].b.y, 500, 1e-9);
}

} // namespace
} // namespace kelvo
