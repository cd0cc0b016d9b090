// Every closed outline, circle and ellipse of a selection at once: which are found, the side each
// is offset on, and why nothing was drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffsetDrawing.h"
#include "offset/Offset.h"
#include "offset/OffsetRun.h"

namespace kelvo {
namespace {

using testing::AddArc;
using testing::AddCircle;
using testing::AddLine;
using testing::SetPickAndSide;

// Room A, 100 by 50, drawn counter-clockwise; room B beside it drawn clockwise; a column (a
// circle) inside A; a whole ellipse; an open run touching nothing.
void AddPlan(TJGdata& jg) {
    AddLine(jg, 0, 0, 100, 0);
    AddLine(jg, 100, 0, 100, 50);
    AddLine(jg, 100, 50, 0, 50);
    AddLine(jg, 0, 50, 0, 0);
    AddLine(jg, 200, 0, 200, 50);
    AddLine(jg, 200, 50, 300, 50);
    AddLine(jg, 300, 50, 300, 0);
    AddLine(jg, 300, 0, 200, 0);
    AddLine(jg, 400, 0, 500, 0);
    AddLine(jg, 500, 0, 500, 80);
    AddCircle(jg, 50, 25, 10);
    AddArc(jg, 150, 150, 40, 0, 360, 0.5, 0);
}

std::vector<std::string> RunOutlines(TJGdata& jg, double dist, OutlineRun& result) {
    TLineTable tab;
    tab.pa[1].Use = true;
    tab.pa[1].Dist = dist;
    jg.S_Init();
    result = OffsetEveryOutline(jg, tab);
    std::vector<std::string> lines;
    for (const std::u16string& line : jg.t_Mem.Lines()) lines.push_back(ToUtf8(line));
    return lines;
}

// Point 2 inside the picked room draws inside every outline, whichever way each runs, and
// inside every curve; outside the picked column, outside every one. Open runs draw nothing.
TEST(EveryOutline, EachOnTheSideThatPointTwoGivesForThePickedOne) {
    const struct {
        const char* name;
        double px, py, sx, sy;
        std::vector<std::string> geometry;
    } cases[] = {
        {"inside room A",
         1,
         20,
         5,
         20,
         {"5 5 95 5", "95 5 95 45", "95 45 5 45", "5 45 5 5", "205 5 205 45", "205 45 295 45",
          "295 45 295 5", "295 5 205 5", "ci 50 25 5", "ci 150 150 35 0 360 0.428571428571429 0"}},
        {"outside the column",
         50,
         36,
         50,
         37,
         {"-5 -5 105 -5", "105 -5 105 55", "105 55 -5 55", "-5 55 -5 -5", "195 -5 195 55",
          "195 55 305 55", "305 55 305 -5", "305 -5 195 -5", "ci 50 25 15",
          "ci 150 150 45 0 360 0.555555555555556 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        AddPlan(jg);
        SetPickAndSide(jg, c.px, c.py, c.sx, c.sy);
        OutlineRun result{};
        const std::vector<std::string> answer = RunOutlines(jg, 5, result);
        EXPECT_EQ(result, OutlineRun::Drew);
        const std::vector<std::string> geometry(
            answer.end() - static_cast<std::ptrdiff_t>(c.geometry.size()), answer.end());
        EXPECT_EQ(geometry, c.geometry);
    }
}

// Nothing closed in the selection, or every row too large for every outline and curve.
TEST(EveryOutline, SaysWhenNoOutlineIsSelectedOrNoneDrew) {
    TJGdata open;
    AddLine(open, 0, 0, 10, 0);
    AddLine(open, 10, 0, 10, 10);
    SetPickAndSide(open, 0, 0, 5, 5);
    OutlineRun result{};
    EXPECT_EQ(RunOutlines(open, 1, result).size(), 0u);
    EXPECT_EQ(result, OutlineRun::NoOutline);

    TJGdata plan;
    AddPlan(plan);
    SetPickAndSide(plan, 1, 20, 5, 20);
    RunOutlines(plan, 30, result);
    EXPECT_EQ(result, OutlineRun::NoneDrew);
}

} // namespace
} // namespace kelvo
