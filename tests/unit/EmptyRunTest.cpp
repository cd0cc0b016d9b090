// Why a run would draw nothing: the reason found from the loaded input and the tab in use,
// the order in which the reasons are looked at, and the "he" line that tells the user.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/EmptyRun.h"

namespace kelvo {
namespace {

// The reason for input lines as JWC_TEMP.TXT would hold them and a tab in which only row
// activeRow (0: none) is drawn.
EmptyRun WhyEmptyRunFor(const std::vector<std::u16string>& lines, int activeRow) {
    TJGdata jg;
    for (const std::u16string& line : lines) jg.ReadTempData(line);
    TLineTable tab;
    if (activeRow > 0) tab.pa[activeRow].Use = true;
    return WhyEmptyRun(jg, tab);
}

TEST(EmptyRun, FirstReasonInTheOrderSettingsSelectionPickPointSidePoint) {
    struct Case {
        const char* name;
        int activeRow; // 0: none
        std::vector<std::u16string> input;
        EmptyRun want;
    };
    const Case cases[] = {
        {"line with both points", 1, {u"hp1 0 0", u"hp2 5 5", u"0 0 10 0"}, EmptyRun::Draws},
        {"circle only, last row active",
         10,
         {u"hp1 5 0", u"hp2 9 0", u"ci 0 0 5"},
         EmptyRun::Draws},
        {"elliptic arc only", 3, {u"hp1 5 0", u"hp2 1 1", u"ci 0 0 5 0 90 0.5 0"}, EmptyRun::Draws},
        {"points as the launchers send them",
         1,
         {u"hp1- 0 0", u"hp2 5 5", u"0 0 10 0"},
         EmptyRun::Draws},
        {"no active row", 0, {u"hp1 0 0", u"hp2 5 5", u"0 0 10 0"}, EmptyRun::NoActiveRow},
        {"no active row before everything else", 0, {}, EmptyRun::NoActiveRow},
        {"only texts, points and solids",
         1,
         {u"hp1 0 0", u"hp2 5 5", u"ch 0 0 1 0 \"壁", u"pt 1 1", u"sl 0 0 1 0 1 1"},
         EmptyRun::NothingSelected},
        {"nothing selected before missing points", 1, {u"lg0", u"ly0"}, EmptyRun::NothingSelected},
        {"no indicated points", 1, {u"0 0 10 0"}, EmptyRun::NoPickPoint},
        {"point 2 and 3 but not point 1",
         1,
         {u"hp2 5 5", u"hp3 1 1", u"0 0 10 0"},
         EmptyRun::NoPickPoint},
        {"point 1 out of range is no point",
         1,
         {u"hp100 0 0", u"hp2 5 5", u"0 0 10 0"},
         EmptyRun::NoPickPoint},
        {"point 1 only", 1, {u"hp1- 0 0", u"0 0 10 0"}, EmptyRun::NoSidePoint},
        {"too few numbers for point 2",
         1,
         {u"hp1 0 0", u"hp2 5", u"0 0 10 0"},
         EmptyRun::NoSidePoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhyEmptyRunFor(c.input, c.activeRow), c.want);
    }
}

// Each reason has its own message; every character survives code page 932, the encoding of
// an answer without byte-order mark.
TEST(EmptyRun, OneHeLinePerReasonThatShiftJisHolds) {
    EXPECT_EQ(EmptyRunLine(EmptyRun::Draws), u"");
    std::set<std::u16string> seen;
    for (EmptyRun why : {EmptyRun::NoSuchTab, EmptyRun::NoActiveRow, EmptyRun::NothingSelected,
                         EmptyRun::NoPickPoint, EmptyRun::NoSidePoint, EmptyRun::DistanceTooLarge,
                         EmptyRun::NoClosedOutline, EmptyRun::TooLargeForEveryOutline}) {
        const std::u16string line = EmptyRunLine(why);
        SCOPED_TRACE(ToUtf8(line));
        EXPECT_EQ(line.rfind(u"he ", 0), 0u);
        EXPECT_GT(line.size(), 10u);
        EXPECT_EQ(line.find_first_of(u"\r\n\""), std::u16string::npos);
        TextEncoding encoding;
        EXPECT_EQ(DecodeText(EncodeAnsi(line), encoding), line);
        EXPECT_TRUE(seen.insert(line).second);
    }
}

// Every outline at once: no outline found, or every row too large for every one of them.
TEST(EmptyRun, EveryOutlineAtOnceSaysWhyForTheWholeSelection) {
    EXPECT_EQ(EmptyRunOfOutlines(OutlineRun::Drew), EmptyRun::Draws);
    EXPECT_EQ(EmptyRunOfOutlines(OutlineRun::NoOutline), EmptyRun::NoClosedOutline);
    EXPECT_EQ(EmptyRunOfOutlines(OutlineRun::NoneDrew), EmptyRun::TooLargeForEveryOutline);
}

// The empty tab is named: the stored one is filled in and shown on OK; one that a launcher
// named is filled in under its own number.
TEST(EmptyRun, NoActiveRowNamesTheTabInUse) {
    const struct {
        TabInUse used;
        std::u16string line;
    } cases[] = {
        {{},
         u"he 使うタブ ① に作図する行がありません。kelvo_settei.bat で作図する行にチェックを"
         u"入れ、そのタブを表示したまま［ＯＫ］を押してください"},
        {{20, false},
         u"he 使うタブ ⑳ に作図する行がありません。kelvo_settei.bat で作図する行に"
         u"チェックを入れ、そのタブを表示したまま［ＯＫ］を押してください"},
        {{40, true},
         u"he bat ファイルで指定したタブ 40 に作図する行がありません。kelvo_settei.bat "
         u"でタブ 40 を表示し、作図する行にチェックを入れて［ＯＫ］を押してください"},
    };
    for (const auto& c : cases) {
        const std::u16string line = EmptyRunLine(EmptyRun::NoActiveRow, c.used);
        EXPECT_EQ(line, c.line);
        TextEncoding encoding;
        EXPECT_EQ(DecodeText(EncodeAnsi(line), encoding), line) << ToUtf8(line);
    }
}

} // namespace
} // namespace kelvo
