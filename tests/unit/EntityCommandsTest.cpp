// The entity commands: the lines they write, the degenerate geometry they drop, the polyline
// collection, and entities holding a non-finite number, which are never written.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

namespace kelvo {
namespace {

using Lines = std::vector<std::string>;

// Copies the stored lines in order, turning UTF-16 into UTF-8 so they compare with plain string
// literals. Reading leaves the object as it is, so a test can call this after each step and see
// everything written so far.
Lines Written(const TJGdata& jg) {
    Lines out;
    for (const std::u16string& line : jg.t_Mem.Lines()) out.push_back(ToUtf8(line));
    return out;
}

// An empty list in lines is an expectation too: the call must write nothing. Commas inside a
// lambda body and the braces of the expected lines are what keep these tables as data rather than
// macro arguments.
struct WriterCase {
    const char* name;
    std::function<void(TJGdata&)> call;
    Lines lines;
};

// A new TJGdata for each case keeps lines and area values from leaking into the next one. The
// whole list is compared, so a surplus line fails as surely as a missing one, and a failing case
// does not stop those after it.
void ExpectLines(const std::vector<WriterCase>& cases) {
    for (const auto& c : cases) {
        TJGdata jg;
        c.call(jg);
        EXPECT_EQ(Written(jg), c.lines) << c.name;
    }
}

// Mixes spaces and a tab with U+3000, the ideographic space. Trimming ASCII blanks alone would
// leave U+3000 behind, and the text would count as filled.
const std::u16string kBlankText = u" \t\u3000 \u3000";

// A segment is dropped when its ends differ by less than 1e-10 in both x and y; a difference of
// exactly 1e-10 is written, whereas SamePoint counts that edge as equal. The edge case starts at 0
// because there the difference is exactly 1e-10, while near 5 the addition would round it.
TEST(EntityCommands, SegmentsAndPoints) {
    ExpectLines({
        {"segment", [](TJGdata& j) { j.S_Line(0, 0, 100, 0); }, {"0 0 100 0"}},
        {"signs and fractions",
         [](TJGdata& j) { j.S_Line(-1.5, 2, 3, -4.25); },
         {"-1.5 2 3 -4.25"}},
        {"one point", [](TJGdata& j) { j.S_Line(5, 5, 5, 5); }, {}},
        {"x differs by 1e-11", [](TJGdata& j) { j.S_Line(5, 5, 5 + 1e-11, 5); }, {}},
        {"y differs by exactly the tolerance",
         [](TJGdata& j) { j.S_Line(0, 0, 0, 1e-10); },
         {"0 0 0 1E-10"}},
        {"short segment", [](TJGdata& j) { j.S_Line(5, 5, 5.001, 5); }, {"5 5 5.001 5"}},
        {"point", [](TJGdata& j) { j.S_Ten(1, -2); }, {"pt 1 -2"}},
    });
}

// Codes from -7 to 11 pass and others become -3. A scale whose magnitude is at most 1e-10 becomes
// 1, but a larger negative one stays: scale -2 with code -8 gives -2 and -3, and scale -1e-10 with
// code 12 gives 1 and -3.
TEST(EntityCommands, MarksReplaceUnknownCodesAndZeroScales) {
    ExpectLines({
        {"code 20, scale 0", [](TJGdata& j) { j.S_Mark(1, 2, 0, 45, 20); }, {"pt 1 2 1 45 -3"}},
        {"lowest code", [](TJGdata& j) { j.S_Mark(1, 2, 0.5, 0, -7); }, {"pt 1 2 0.5 0 -7"}},
        {"highest code", [](TJGdata& j) { j.S_Mark(1, 2, 2, 0, 11); }, {"pt 1 2 2 0 11"}},
        {"below lowest", [](TJGdata& j) { j.S_Mark(1, 2, -2, 0, -8); }, {"pt 1 2 -2 0 -3"}},
        {"above highest, tiny negative scale",
         [](TJGdata& j) { j.S_Mark(1, 2, -1e-10, 0, 12); },
         {"pt 1 2 1 0 -3"}},
        {"scale just above the tolerance",
         [](TJGdata& j) { j.S_Mark(1, 2, 2e-10, 0, 0); },
         {"pt 1 2 2E-10 0 0"}},
    });
}

// The radius is compared with its sign, so -5 is dropped like 0, and it must exceed 1e-10.
// Flatness is compared by magnitude: -0.5 is written with its sign, -1e-10 is dropped. S_Arc
// writes its angles, flatness and tilt even for a full 360 degrees.
TEST(EntityCommands, CirclesAndArcs) {
    ExpectLines({
        {"circle", [](TJGdata& j) { j.S_Circle(10, 20, 5); }, {"ci 10 20 5"}},
        {"zero radius", [](TJGdata& j) { j.S_Circle(10, 20, 0); }, {}},
        {"radius at the tolerance", [](TJGdata& j) { j.S_Circle(10, 20, 1e-10); }, {}},
        {"negative radius", [](TJGdata& j) { j.S_Circle(10, 20, -5); }, {}},
        {"ellipse",
         [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 360, 0.5, 30); },
         {"ci 0 0 10 0 360 0.5 30"}},
        {"arc field order",
         [](TJGdata& j) { j.S_Arc(1, 2, 3, 45, 135, 1, -15); },
         {"ci 1 2 3 45 135 1 -15"}},
        {"negative flatness",
         [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 360, -0.5, 30); },
         {"ci 0 0 10 0 360 -0.5 30"}},
        {"zero flatness", [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 360, 0, 30); }, {}},
        {"flatness at the tolerance", [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 90, -1e-10, 0); }, {}},
        {"negative radius", [](TJGdata& j) { j.S_Arc(0, 0, -10, 0, 90, 1, 0); }, {}},
    });
}

// The third and fourth numbers are a direction, not an end point: (5, 5) at position (5, 5) is
// written. It is dropped when both components lie within 1e-10 of zero, a box rather than a
// length, since (1e-10, -1e-10) is 1.41e-10 long. Kinds outside 0 to 9 are written as kind 0. The
// text follows a quote mark that is never closed, so trailing blanks count.
TEST(EntityCommands, Texts) {
    ExpectLines({
        {"kind 2", [](TJGdata& j) { j.S_Text(2, 0, 0, 10, 0, u"ab"); }, {"cs 0 0 10 0 \"ab"}},
        {"blanks kept",
         [](TJGdata& j) { j.S_Text(1, 1, 2, 0, -1, u" a　b "); },
         {"cv 1 2 0 -1 \" a　b "}},
        {"kind 9", [](TJGdata& j) { j.S_Text(9, 0, 0, 1, 1, u"x"); }, {"c2 0 0 1 1 \"x"}},
        {"kind 0", [](TJGdata& j) { j.S_Text(0, 0, 0, 1, 0, u"x"); }, {"ch 0 0 1 0 \"x"}},
        {"kind 15", [](TJGdata& j) { j.S_Text(15, 0, 0, 1, 0, u"x"); }, {"ch 0 0 1 0 \"x"}},
        {"kind -1", [](TJGdata& j) { j.S_Text(-1, 0, 0, 1, 0, u"x"); }, {"ch 0 0 1 0 \"x"}},
        {"blank text", [](TJGdata& j) { j.S_Text(2, 0, 0, 10, 0, kBlankText); }, {}},
        {"empty text", [](TJGdata& j) { j.S_Text(2, 0, 0, 10, 0, u""); }, {}},
        {"zero direction", [](TJGdata& j) { j.S_Text(2, 5, 5, 1e-10, -1e-10, u"ab"); }, {}},
        {"direction equal to the position",
         [](TJGdata& j) { j.S_Text(2, 5, 5, 5, 5, u"ab"); },
         {"cs 5 5 5 5 \"ab"}},
    });
}

TEST(EntityCommands, TextKindWords) {
    // The position in this table is the kind number passed to S_Text, so reordering the words
    // changes what the loop expects.
    const char* words[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
    for (int no = 0; no <= 9; ++no) {
        TJGdata jg;
        jg.S_Text(no, 0, 0, 1, 0, u"t");
        EXPECT_EQ(Written(jg), Lines{std::string(words[no]) + " 0 0 1 0 \"t"}) << no;
    }
}

// A dimension is three lines or none: a degenerate line or text direction must not leave a lone
// msg behind. Without text the length is measured, here the root of 300² + 400², which is 500. It
// is rounded to 1e-10, so 2.00000000006 becomes 2.0000000001 where cutting off would give 2, while
// the coordinates keep up to 15 digits.
TEST(EntityCommands, Dimensions) {
    ExpectLines({
        {"without text: the measured length",
         [](TJGdata& j) { j.S_Dim(0, 0, 300, 400, 0, 0, 10, 0, u""); },
         {"msg", "0 0 300 400", "cs 0 0 10 0 \"500"}},
        {"blank text: the measured length",
         [](TJGdata& j) { j.S_Dim(0, 0, 300, 400, 0, 0, 10, 0, kBlankText); },
         {"msg", "0 0 300 400", "cs 0 0 10 0 \"500"}},
        {"length rounded to 1e-10",
         [](TJGdata& j) { j.S_Dim(0, 0, 1.0 / 3.0, 0, 0, 0, 1, 0, u""); },
         {"msg", "0 0 0.333333333333333 0", "cs 0 0 1 0 \"0.3333333333"}},
        {"rounded to the nearer step",
         [](TJGdata& j) { j.S_Dim(0, 0, 0, 2.00000000006, 0, 0, 1, 0, u""); },
         {"msg", "0 0 0 2.00000000006", "cs 0 0 1 0 \"2.0000000001"}},
        {"own text kept, blanks included",
         [](TJGdata& j) { j.S_Dim(0, 0, 300, 400, 1, 2, 0, 1, u" 1,500 "); },
         {"msg", "0 0 300 400", "cs 1 2 0 1 \" 1,500 "}},
        {"line of one point", [](TJGdata& j) { j.S_Dim(3, 4, 3, 4, 0, 0, 10, 0, u"x"); }, {}},
        {"zero text direction", [](TJGdata& j) { j.S_Dim(0, 0, 300, 400, 5, 5, 0, 0, u"x"); }, {}},
    });
}

// A triangle needs three distinct corners, so each of its three pairs is tested, including the
// closing pair P3 and P1. Equality has a tolerance: 1 and 1 + 1e-11 count as one value.
TEST(EntityCommands, Solids) {
    ExpectLines({
        {"two points", [](TJGdata& j) { j.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
        {"two equal points", [](TJGdata& j) { j.S_Solid2(1, 1, 1, 1 + 1e-11); }, {}},
        {"triangle", [](TJGdata& j) { j.S_Solid3(0, 0, 10, 0, 0, 10); }, {"sl 0 0 10 0 0 10"}},
        {"triangle P1 = P2", [](TJGdata& j) { j.S_Solid3(0, 0, 0, 0, 0, 10); }, {}},
        {"triangle P2 = P3", [](TJGdata& j) { j.S_Solid3(0, 0, 10, 0, 10, 0); }, {}},
        {"triangle P3 = P1", [](TJGdata& j) { j.S_Solid3(0, 0, 10, 0, 0, 0); }, {}},
    });
}

// Equal neighbours leave a triangle of the other corners in their old order, and P4 and P1 are
// neighbours too. Equal opposite corners fold the shape flat, so nothing is written. When P4 lies
// within the tolerance of P3, the values written are those of P3: 10 10, not 10.00000000005.
TEST(EntityCommands, QuadrilateralWithEqualCornersBecomesATriangleOrNothing) {
    // P1 (0, 0), P2 (10, 0), P3 (10, 10), P4 (0, 10); each case moves one corner onto another.
    ExpectLines({
        {"no equal corners",
         [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 10, 0, 10); },
         {"sl 0 0 10 0 10 10 0 10"}},
        {"P1 = P2",
         [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 10, 10, 0, 10); },
         {"sl 0 0 10 10 0 10"}},
        {"P1 = P3", [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 0, 0, 0, 10); }, {}},
        {"P1 = P4",
         [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 10, 0, 0); },
         {"sl 0 0 10 0 10 10"}},
        {"P2 = P3",
         [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 0, 0, 10); },
         {"sl 0 0 10 0 0 10"}},
        {"P2 = P4", [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 10, 10, 0); }, {}},
        {"P3 = P4",
         [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 10, 10, 10); },
         {"sl 0 0 10 0 10 10"}},
        {"P3 = P4 within the tolerance",
         [](TJGdata& j) { j.S_Solid4(0, 0, 10, 0, 10, 10, 10 + 5e-11, 10 - 5e-11); },
         {"sl 0 0 10 0 10 10"}},
        {"three equal corners", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 0, 0, 0, 10); }, {}},
    });
}

// The accepted codes differ by command: 5 and -1 pass for sc but are dropped for se, while 0 and
// 100 pass for both. For so and sg the last number is an inner radius, which must lie above zero
// and below the outer one by more than the tolerance.
TEST(EntityCommands, CircularAndRingSolids) {
    // The case 5 - 1e-10 depends on how the radii are compared. In doubles, 5 - (5 - 1e-10) comes
    // to about 1.00000008e-10, slightly more than the tolerance, so a check written as outer -
    // inner <= 1e-10 would keep this ring and fail here.
    ExpectLines({
        {"sc field order",
         [](TJGdata& j) { j.S_SolidC(1, 2, 5, 0.5, 30, 45, 90, -1); },
         {"sc 1 2 5 0.5 30 45 90 -1"}},
        {"sc code 100",
         [](TJGdata& j) { j.S_SolidC(0, 0, 5, 1, 0, 0, 360, 100); },
         {"sc 0 0 5 1 0 0 360 100"}},
        {"sc code 5",
         [](TJGdata& j) { j.S_SolidC(0, 0, 5, 1, 0, 0, 360, 5); },
         {"sc 0 0 5 1 0 0 360 5"}},
        {"sc code 0",
         [](TJGdata& j) { j.S_SolidC(0, 0, 5, 1, 0, 0, 360, 0); },
         {"sc 0 0 5 1 0 0 360 0"}},
        {"sc code 3", [](TJGdata& j) { j.S_SolidC(0, 0, 5, 1, 0, 0, 360, 3); }, {}},
        {"sc zero flatness", [](TJGdata& j) { j.S_SolidC(0, 0, 5, 0, 0, 0, 360, 0); }, {}},
        {"sc zero radius", [](TJGdata& j) { j.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, {}},
        {"se code 100",
         [](TJGdata& j) { j.S_SolidD(1, 2, 5, -0.5, 30, 45, 90, 100); },
         {"se 1 2 5 -0.5 30 45 90 100"}},
        {"se code 0",
         [](TJGdata& j) { j.S_SolidD(0, 0, 5, 1, 0, 0, 360, 0); },
         {"se 0 0 5 1 0 0 360 0"}},
        {"se code 5", [](TJGdata& j) { j.S_SolidD(0, 0, 5, 1, 0, 0, 360, 5); }, {}},
        {"se code -1", [](TJGdata& j) { j.S_SolidD(0, 0, 5, 1, 0, 0, 360, -1); }, {}},
        {"so field order",
         [](TJGdata& j) { j.S_SolidO(1, 2, 5, 0.5, 30, 45, 90, 2); },
         {"so 1 2 5 0.5 30 45 90 2"}},
        {"sg field order",
         [](TJGdata& j) { j.S_SolidG(1, 2, 5, 0.5, 30, 45, 90, 2); },
         {"sg 1 2 5 0.5 30 45 90 2"}},
        {"so inner = outer", [](TJGdata& j) { j.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5); }, {}},
        {"so inner within the tolerance of outer",
         [](TJGdata& j) { j.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-10); },
         {}},
        {"so inner zero", [](TJGdata& j) { j.S_SolidO(0, 0, 5, 1, 0, 0, 360, 0); }, {}},
        {"sg inner above outer", [](TJGdata& j) { j.S_SolidG(0, 0, 5, 1, 0, 0, 360, 6); }, {}},
        {"sg zero flatness", [](TJGdata& j) { j.S_SolidG(0, 0, 5, 0, 0, 0, 360, 2); }, {}},
    });
}

// Unlike S_Text, S_Comment writes its line even for empty text. S_Area has no degenerate case
// either: four zeros are written.
TEST(EntityCommands, CommentAndArea) {
    ExpectLines({
        {"comment", [](TJGdata& j) { j.S_Comment(u"abc"); }, {"h#abc"}},
        {"empty comment", [](TJGdata& j) { j.S_Comment(u""); }, {"h#"}},
        {"area",
         [](TJGdata& j) {
             // S_Area takes no arguments and reads these four members, so they must be set before
             // the call. The corners are written as given, not sorted: x runs from 1 to -3.
             j.AreaX1 = 1;
             j.AreaY1 = 2.5;
             j.AreaX2 = -3;
             j.AreaY2 = 0.1;
             j.S_Area();
         },
         {"hn 1 2.5 -3 0.1"}},
        {"default area", [](TJGdata& j) { j.S_Area(); }, {"hn 0 0 0 0"}},
    });
}

// ---- Polylines ----------------------------------------------------------------------------

TEST(EntityCommandsPolyline, BracketsOnlyTwoOrMoreSegments) {
    TJGdata jg;
    jg.S_PLineReset();
    jg.S_PLine();
    EXPECT_EQ(Written(jg), Lines{}) << "nothing collected";

    // The empty call before wrote nothing, so the list checked next holds this segment alone,
    // without the pl and # lines.
    jg.S_PLineSet(0, 0, 10, 0);
    jg.S_PLine();
    EXPECT_EQ(Written(jg), Lines{"0 0 10 0"}) << "one segment";
}

TEST(EntityCommandsPolyline, ZeroLengthSegmentsAreDroppedInsideTheBrackets) {
    TJGdata jg;
    jg.S_PLineReset();
    jg.S_PLineSet(0, 0, 10, 0);
    // Starts and ends at 10 0. It must vanish without splitting the polyline: its neighbours stay
    // inside one pair of brackets.
    jg.S_PLineSet(10, 0, 10, 0);
    jg.S_PLineSet(10, 0, 10, 5);
    jg.S_PLine();
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ(Written(jg), (Lines{"pl", "0 0 10 0", "10 0 10 5", "#"}));
}

TEST(EntityCommandsPolyline, WritingKeepsTheCollectionAndResetEmptiesIt) {
    TJGdata jg;
    jg.S_PLineReset();
    jg.S_PLineSet(0, 0, 1, 0);
    jg.S_PLineSet(1, 0, 1, 1);
    // The counter and the vector describe the same collection and must agree, both here and after
    // the reset.
    EXPECT_EQ(jg.t_PLineN, 2);
    EXPECT_EQ(jg.t_PLine.size(), 2u);
    jg.S_PLine();
    // Writing does not empty the collection, so a second call appends the same four lines again. A
    // caller starting a new polyline has to reset first.
    jg.S_PLine();
    EXPECT_EQ(Written(jg),
              (Lines{"pl", "0 0 1 0", "1 0 1 1", "#", "pl", "0 0 1 0", "1 0 1 1", "#"}));
    jg.S_PLineReset();
    EXPECT_EQ(jg.t_PLineN, 0);
    EXPECT_TRUE(jg.t_PLine.empty());
    jg.S_PLineSet(2, 2, 3, 3);
    // Clears the lines written so far but not the collected segments: the eight earlier lines are
    // gone, yet the segment added just before is still written.
    jg.StopJwwGaibu();
    jg.S_PLine();
    EXPECT_EQ(Written(jg), Lines{"2 2 3 3"});
}

TEST(EntityCommandsPolyline, BracketsForCallersThatWriteTheirOwnSegments) {
    TJGdata jg;
    // These two write the bracket lines directly, whatever is collected, so even an empty pair
    // appears. S_PLine, by contrast, leaves brackets out below two segments.
    jg.S_PLineStart();
    jg.S_PLineEnd();
    EXPECT_EQ(Written(jg), (Lines{"pl", "#"}));
}

// ---- Non-finite numbers --------------------------------------------------------------------

struct NumericWriter {
    const char* name;
    // Its length also sets how many fields are spoiled in turn, so it must match the indices used
    // in call, which are not bounds-checked.
    std::vector<double> good; // arguments that write a command
    // Passes on the doubles only; integer codes and texts are fixed inside the lambda because they
    // cannot hold NaN or infinity.
    std::function<void(TJGdata&, const std::vector<double>&)> call;
};

// Tolerance checks alone cannot catch NaN, since every ordering comparison with it is false: a
// test like radius <= 1e-10 lets it through. The dimension cases also require the check to come
// before the first line is written, or msg would remain.
TEST(EntityCommandsNonFinite, AnEntityHoldingNanOrInfinityIsNotWrittenAtAll) {
    using V = const std::vector<double>&;
    const NumericWriter writers[] = {
        {"line", {0, 0, 1, 1}, [](TJGdata& j, V a) { j.S_Line(a[0], a[1], a[2], a[3]); }},
        {"point", {1, 2}, [](TJGdata& j, V a) { j.S_Ten(a[0], a[1]); }},
        {"mark", {1, 2, 3, 4}, [](TJGdata& j, V a) { j.S_Mark(a[0], a[1], a[2], a[3], 1); }},
        {"circle", {1, 2, 3}, [](TJGdata& j, V a) { j.S_Circle(a[0], a[1], a[2]); }},
        {"arc",
         {1, 2, 3, 0, 90, 0.5, 10},
         [](TJGdata& j, V a) { j.S_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
        {"text", {1, 2, 1, 0}, [](TJGdata& j, V a) { j.S_Text(2, a[0], a[1], a[2], a[3], u"t"); }},
        {"dimension with text",
         {0, 0, 3, 4, 1, 1, 1, 0},
         [](TJGdata& j, V a) { j.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"t"); }},
        {"dimension measured",
         {0, 0, 3, 4, 1, 1, 1, 0},
         [](TJGdata& j, V a) { j.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u""); }},
        {"solid2", {0, 0, 1, 1}, [](TJGdata& j, V a) { j.S_Solid2(a[0], a[1], a[2], a[3]); }},
        {"solid3",
         {0, 0, 1, 0, 0, 1},
         [](TJGdata& j, V a) { j.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); }},
        {"solid4",
         {0, 0, 1, 0, 1, 1, 0, 1},
         [](TJGdata& j, V a) { j.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
        {"solidC",
         {0, 0, 5, 1, 0, 0, 360},
         [](TJGdata& j, V a) { j.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
        {"solidD",
         {0, 0, 5, 1, 0, 0, 360},
         [](TJGdata& j, V a) { j.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
        {"solidO",
         {0, 0, 5, 1, 0, 0, 360, 2},
         [](TJGdata& j, V a) { j.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
        {"solidG",
         {0, 0, 5, 1, 0, 0, 360, 2},
         [](TJGdata& j, V a) { j.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
        {"area",
         {1, 2, 3, 4},
         [](TJGdata& j, V a) {
             j.AreaX1 = a[0];
             j.AreaY1 = a[1];
             j.AreaX2 = a[2];
             j.AreaY2 = a[3];
             j.S_Area();
         }},
    };
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (const auto& w : writers) {
        TJGdata good;
        w.call(good, w.good);
        // If the good arguments wrote nothing, every spoiled variant below would pass without
        // proving anything, so the test stops here.
        ASSERT_NE(good.t_MemN, 0) << w.name << " writes with good arguments";
        for (std::size_t field = 0; field < w.good.size(); ++field) {
            for (double b : bad) {
                // A fresh copy keeps exactly one field bad at a time. Otherwise a check on an
                // early field could hide a missing check on a later one. A writer with four fields
                // gets 4 × 3 = 12 runs.
                auto args = w.good;
                args[field] = b;
                TJGdata jg;
                w.call(jg, args);
                EXPECT_EQ(Written(jg), Lines{}) << w.name << " field " << field << " = " << b;
            }
        }
    }
}

TEST(EntityCommandsNonFinite, APolylineDropsOnlyItsNonFiniteSegments) {
    TJGdata jg;
    jg.S_PLineReset();
    jg.S_PLineSet(0, 0, 1, 0);
    // Only this segment goes; the gap is not bridged, and the next one still starts at its own
    // point, 1 1.
    jg.S_PLineSet(1, 0, std::numeric_limits<double>::quiet_NaN(), 1);
    jg.S_PLineSet(1, 1, 0, 1);
    jg.S_PLine();
    EXPECT_EQ(Written(jg), (Lines{"pl", "0 0 1 0", "1 1 0 1", "#"}));
}

TEST(EntityCommandsNonFinite, ADimensionTooLongToMeasureIsNotWritten) {
    TJGdata jg;
    // Each coordinate is finite, but the length of 2e308 exceeds the largest double, about
    // 1.8e308, and becomes infinity. Checking the arguments is therefore not enough: the computed
    // length needs its own check.
    jg.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u"");
    EXPECT_EQ(Written(jg), Lines{});
}

} // namespace
} // namespace kelvo
