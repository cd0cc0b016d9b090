// Hostile input through the whole run: extreme numbers, huge arcs, long lines, many lines and
// many coincident elements. Each is answered, the answer reads again and holds only finite
// numbers. The sizes are kept small for the sanitizer build; 50 MB lines, a million lines and
// 20,000 coincident elements were timed by hand and grow linearly from these.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/Unit1.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Rows with both signs, both distance units, colours, line types and widths.
TLineTable MixedTab() {
    TLineTable tab;
    tab.pa[1] = {true, 5.0, false, 0, 0, -1};
    tab.pa[2] = {true, -3.0, true, 2, 3, 4};
    tab.pa[3] = {true, 0.25, true, 9, 1, 0};
    tab.pa[4] = {true, -1000.0, false, 1, 9, -1};
    return tab;
}

const std::string kHeader = "hs 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhp1 1 0\r\nhp2 50 10\r\n"
                            "lg0\r\nly0\r\n";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Lines from the origin to points around a circle of radius 100.
std::string Spokes(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        out += "0 0 " + std::to_string(100 * std::cos(a)) + " " +
               std::to_string(100 * std::sin(a)) + "\r\n";
    }
    return out;
}

struct HostileCase {
    const char* name;
    std::string input;
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {
  protected:
    // Answers the input in run mode `mode` as the program in the temporary folder would.
    std::string Answer(const std::string& input, int mode) {
        Settings settings;
        settings.LinTbl[1] = MixedTab();
        EXPECT_TRUE(SaveSettingsFile(settings, dir.File("kelvo.dat")));
        WriteBytes(dir.Path("JWC_TEMP.TXT"), input);
        TForm1 form(dir.File("kelvo"), {IntToText(mode)}, nullptr);
        EXPECT_EQ(form.FormShow(), mode);
        form.FormClose();
        return ReadBytes(dir.Path("JWC_TEMP.TXT"));
    }

    TempFolder dir{"kelvo-hostile"};
};

// The answer of a run holds commands and numbers only, so "NAN" or "INF" in any case can
// only be a number that is not finite.
bool HoldsNonFiniteNumber(std::string answer) {
    for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return answer.find("NAN") != std::string::npos || answer.find("INF") != std::string::npos;
}

TEST_P(HostileInput, IsAnsweredWithFiniteNumbersThatReadAgain) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const std::string answer = Answer(GetParam().input, mode);
        ASSERT_FALSE(answer.empty());
        TJGdata again;
        EXPECT_TRUE(again.ReadTempBytes(answer));
        EXPECT_FALSE(HoldsNonFiniteNumber(answer));
    }
}

std::string CaseName(const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Run, HostileInput,
    ::testing::Values(
        HostileCase{"ExtremeNumbers",
                    kHeader + "0 0 1e308 0\r\n1e308 0 -1e308 1e-320\r\n0 0 nan inf\r\n"
                              "-1e308 -1e308 1e308 1e308\r\n1e-320 1e-320 0 0\r\n"
                              "ci 0 0 1e308 0 360 1 0\r\nci 1e-320 0 1e-320 0 90 1 0\r\n"},
        HostileCase{"ArcOfRadius1e300", "hp1 1e300 0\r\nhp2 0 0\r\nci 0 0 1e300 0 90 1 0\r\n"
                                        "ci 0 0 1e300 0 90 0.5 30\r\n1e300 0 2e300 0\r\n"},
        HostileCase{"HugeArcAngles", "hp1 10 0\r\nhp2 50 10\r\nci 0 0 10 0 1e20 1 0\r\n"
                                     "ci 0 0 10 -1e308 1e308 1 0\r\n"},
        // The same two the other way round: a non-finite piece reaches the pass that looks for
        // pieces drawn twice.
        HostileCase{"HugeArcAnglesTheOtherWayRound",
                    "hp1 10 0\r\nhp2 50 10\r\nci 0 0 10 -1e308 1e308 1 0\r\n"
                    "ci 0 0 10 0 1e20 1 0\r\n"},
        HostileCase{"OneLineOfAMegabyte", kHeader + std::string(1 << 20, '1')},
        HostileCase{"OneLineOfAMegabyteOfTokens", kHeader + Repeat("0 0 10 0 ", 116508)},
        HostileCase{"ManyTinyLines", kHeader + Repeat("z1\n", 200000)},
        HostileCase{"ManyCoincidentLines", kHeader + Repeat("0 0 10 0\r\n", 5000)},
        HostileCase{"ManyLinesFromOnePoint", kHeader + Spokes(5000)},
        HostileCase{"ManyCoincidentArcs",
                    "hp1 10 0\r\nhp2 50 10\r\n" + Repeat("ci 0 0 10 0 90 1 0\r\n", 5000)}),
    CaseName);

} // namespace
