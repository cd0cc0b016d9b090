// The sketch of a settings tab: the sample chain and what a run with the tab draws on it,
// fitted into the box, in the rows' colours and line types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exchange/JwwGaibu.h"
#include "shell/TabSketch.h"

namespace kelvo {
namespace {

constexpr int kWidth = 190, kHeight = 250;
// The sample chain: two wall lines and a quarter arc.
constexpr std::size_t kChainStrokes = 3;
const int kChainColour = MakeRGB(200, 200, 200);

TLineTable TabOf(std::initializer_list<TLineRow> rows) {
    TLineTable tab;
    int r = 1;
    for (const TLineRow& row : rows) tab.pa[r++] = row;
    return tab;
}

TLineRow Row(double dist, bool zusun = false, int col = 0, int ltp = 0) {
    return {true, dist, zusun, col, ltp, -1};
}

std::vector<SketchStroke> Drawn(const TabSketch& sketch) {
    return {sketch.strokes.begin() + static_cast<std::ptrdiff_t>(kChainStrokes),
            sketch.strokes.end()};
}

// How far above the first wall line (along the box's bottom) the offset of it that row k
// (1..) drew lies, in pixels. The first wall line runs along x, so its offsets are level; each
// solid row draws the two wall lines first, its arc last.
double HeightOverFirstWall(const TabSketch& sketch, std::size_t k) {
    return sketch.strokes[0].points[0].y - sketch.strokes[kChainStrokes + 2 * (k - 1)].points[0].y;
}

TEST(TabSketch, ATabThatDrawsNothingShowsOnlyTheSampleChain) {
    TLineTable unused = TabOf({Row(150), Row(300)});
    for (TLineRow& row : unused.pa) row.Use = false;
    for (const TLineTable& tab : {TLineTable{}, unused}) {
        const TabSketch sketch = SketchTab(tab, kWidth, kHeight);
        ASSERT_EQ(sketch.strokes.size(), kChainStrokes);
        for (const SketchStroke& s : sketch.strokes) EXPECT_EQ(s.colour, kChainColour);
    }
}

// Rows keep their relative distances and sides: 20 lies twice as far as 10, and -10 as far
// on the other side, whatever the size of the distances.
TEST(TabSketch, RowsLieAtTheirRelativeDistancesAndSides) {
    for (const double unit : {0.01, 12.5, 1000.0}) {
        SCOPED_TRACE(unit);
        const TabSketch sketch =
            SketchTab(TabOf({Row(10 * unit), Row(20 * unit), Row(-10 * unit)}), kWidth, kHeight);
        const double at10 = HeightOverFirstWall(sketch, 1);
        EXPECT_GT(at10, 5) << "the offsets stand apart from the chain";
        EXPECT_NEAR(HeightOverFirstWall(sketch, 2), 2 * at10, 1e-6);
        EXPECT_NEAR(HeightOverFirstWall(sketch, 3), -at10, 1e-6);
    }
}

TEST(TabSketch, DrawingSizeRowsAreDrawnAtTheStatedScale) {
    const TabSketch paper = SketchTab(TabOf({Row(1.5, true), Row(-0.5, true)}), kWidth, kHeight);
    const TabSketch real = SketchTab(TabOf({Row(150), Row(-50)}), kWidth, kHeight);
    ASSERT_EQ(paper.strokes.size(), real.strokes.size());
    for (std::size_t i = 0; i < paper.strokes.size(); ++i) {
        ASSERT_EQ(paper.strokes[i].points.size(), real.strokes[i].points.size());
        for (std::size_t k = 0; k < paper.strokes[i].points.size(); ++k) {
            EXPECT_NEAR(paper.strokes[i].points[k].x, real.strokes[i].points[k].x, 1e-9);
            EXPECT_NEAR(paper.strokes[i].points[k].y, real.strokes[i].points[k].y, 1e-9);
        }
    }
}

// Pen colour 8 solid: one stroke per drawn line and arc (two lines and an arc, joined); the
// current colour is the sample's black; a dotted line type cuts its row into short dashes.
TEST(TabSketch, RowsKeepTheirPenColoursAndLineTypes) {
    const int red = TJGdata::GetColorDisp(8), black = TJGdata::GetColorDisp(2);
    const TabSketch sketch =
        SketchTab(TabOf({Row(10, false, 8, 1), Row(20, false, 0, 2)}), kWidth, kHeight);
    std::size_t redStrokes = 0, blackStrokes = 0;
    for (const SketchStroke& s : Drawn(sketch)) {
        ASSERT_TRUE(s.colour == red || s.colour == black) << s.colour;
        if (s.colour == red) ++redStrokes;
        if (s.colour != black) continue;
        ++blackStrokes;
        double length = 0;
        for (std::size_t k = 1; k < s.points.size(); ++k) {
            length +=
                std::hypot(s.points[k].x - s.points[k - 1].x, s.points[k].y - s.points[k - 1].y);
        }
        EXPECT_LE(length, 6 + 1e-9) << "a dash of the dotted row";
    }
    EXPECT_EQ(redStrokes, 3u);
    EXPECT_GT(blackStrokes, 20u);
}

// Huge, tiny and mixed distances, drawing-size rows and rows too far to draw all stay inside
// the box.
TEST(TabSketch, EverythingLiesInsideTheBox) {
    const TLineTable tabs[] = {
        TabOf({Row(0.001), Row(-0.002)}),
        TabOf({Row(1e9), Row(1)}),
        TabOf({Row(5, true), Row(-300), Row(0)}),
        TabOf({Row(1e300, true), Row(10)}),
    };
    for (const TLineTable& tab : tabs) {
        const TabSketch sketch = SketchTab(tab, kWidth, kHeight);
        EXPECT_GT(sketch.strokes.size(), kChainStrokes);
        for (const SketchStroke& s : sketch.strokes) {
            for (const SketchPoint& p : s.points) {
                EXPECT_TRUE(p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight)
                    << p.x << " " << p.y;
            }
        }
    }
}

} // namespace
} // namespace kelvo
