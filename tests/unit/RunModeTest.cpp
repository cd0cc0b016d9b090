// Start-up and the run modes through the main form, in a temporary folder that plays the
// executable's folder: JWC_TEMP.TXT is read at every start and answered only in run mode.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/EmptyRun.h"
#include "shell/Unit1.h"

namespace kelvo {
namespace {

using test::kWriteFailures;
using test::ProvokedWriteFailure;
using test::WriteFailure;
using test::WriteFailureName;

namespace fs = std::filesystem;

class RunMode : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() /
               ("kelvo-runmode-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path TempFile() const { return dir_ / "JWC_TEMP.TXT"; }

    void WriteTemp(const std::string& bytes) const {
        std::ofstream(TempFile(), std::ios::binary) << bytes;
    }
    std::string ReadTemp() const {
        std::ifstream in(TempFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> FolderContents() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Starts the program as if its executable "kelvo" lay in the folder, and closes it.
    int Run(const std::vector<std::u16string>& args) const {
        TForm1 form(FromUtf8((dir_ / "kelvo").string()), args, nullptr);
        const int mode = form.FormShow();
        form.FormClose();
        return mode;
    }

    fs::path dir_;
};

// The selection holds one plain line; with the default settings no offset row is active,
// so the answer is the drawing size mark, the current layer group and layer, and the line
// that says so, all in the input's encoding.
TEST_F(RunMode, AnswerRepeatsDrawingSizeAndCurrentLayerInTheInputEncoding) {
    struct Case {
        const char* name;
        std::vector<std::u16string> args;
        std::string input;
        std::string answer;
    };
    const std::string lines = "bz\r\nlg3\r\nly5\r\n0 0 10 0\r\n";
    const std::u16string noRow = EmptyRunLine(EmptyRun::NoActiveRow) + u"\r\n";
    const std::string answer = "bz\r\nlg3\r\nly5\r\n" + EncodeAnsi(noRow);
    const std::string tab40Answer =
        "bz\r\nlg3\r\nly5\r\n" +
        EncodeAnsi(EmptyRunLine(EmptyRun::NoActiveRow, {40, true}) + u"\r\n");
    const std::string utf8Answer = "bz\r\nlg3\r\nly5\r\n" + ToUtf8(noRow);
    std::string utf16 = "\xFF\xFE";
    for (char c : lines) utf16 += {c, '\0'};
    const Case cases[] = {
        {"ANSI, mode 1", {u"1"}, lines, answer},
        {"UTF-8 with mark, mode 1", {u"1"}, "\xEF\xBB\xBF" + lines, "\xEF\xBB\xBF" + utf8Answer},
        {"UTF-16, mode 1", {u"1"}, utf16, answer},
        {"ANSI, mode 2 with a tab of its own", {u"2", u"40"}, lines, tab40Answer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTemp(c.input);
        EXPECT_EQ(Run(c.args), ModeFromArgs(c.args));
        EXPECT_EQ(ReadTemp(), c.answer);
        // Neither the settings file nor a temporary file is left behind.
        EXPECT_EQ(FolderContents(), std::set<std::string>{"JWC_TEMP.TXT"});
    }
}

TEST_F(RunMode, WithoutInputTheAnswerIsLayerGroupAndLayerZeroAndWhyNothingIsDrawn) {
    EXPECT_EQ(Run({u"1"}), 1);
    EXPECT_EQ(ReadTemp(),
              "lg0\r\nly0\r\n" + EncodeAnsi(EmptyRunLine(EmptyRun::NoActiveRow) + u"\r\n"));
}

// With row 1 of tab 1 active at distance 2, a run that lacks the selection or a point writes
// no attribute command and no geometry, only its reason; a complete input draws and says
// nothing more.
TEST_F(RunMode, EmptyRunWritesOnlyItsReasonAfterTheLayer) {
    std::ofstream(dir_ / "kelvo.dat", std::ios::binary)
        << "50\r\n50\r\n1\r\n\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n2\r\n";
    struct Case {
        const char* name;
        std::string input;
        EmptyRun why;
    };
    const Case cases[] = {
        {"nothing selected", "lg2\r\nly1\r\nhp1 0 0\r\nhp2 5 5\r\n", EmptyRun::NothingSelected},
        {"no point 1", "lg2\r\nly1\r\nhp2 5 5\r\n0 0 10 0\r\n", EmptyRun::NoPickPoint},
        {"no point 2", "lg2\r\nly1\r\nhp1- 0 0\r\n0 0 10 0\r\n", EmptyRun::NoSidePoint},
    };
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        for (const Case& c : cases) {
            for (const char16_t* mode : {u"1", u"2"}) {
                SCOPED_TRACE(std::string(c.name) + (mark.empty() ? ", ANSI" : ", UTF-8") +
                             ", mode " + ToUtf8(mode));
                WriteTemp(mark + c.input);
                Run({mode});
                const std::u16string he = EmptyRunLine(c.why) + u"\r\n";
                EXPECT_EQ(ReadTemp(),
                          mark + "lg2\r\nly1\r\n" + (mark.empty() ? EncodeAnsi(he) : ToUtf8(he)));
            }
        }
    }
    WriteTemp("lg2\r\nly1\r\nhp1- 0 0\r\nhp2 5 5\r\n0 0 10 0\r\n");
    Run({u"1"});
    const std::string drawn = ReadTemp();
    EXPECT_EQ(drawn.rfind("lg2\r\nly1\r\nlc1\r\nlt1\r\n", 0), 0u);
    EXPECT_NE(drawn.find(" 2 10 2\r\n"), std::string::npos);
    EXPECT_EQ(drawn.find("he"), std::string::npos);
}

// Tab 1, stored as the tab in use, draws nothing; tab 3 draws row 1 at distance 2. A
// launcher that names tab 3 draws with it, and the settings file stays as it was.
TEST_F(RunMode, LauncherTabRunsWithoutChangingTheStoredTab) {
    Settings settings;
    settings.LinTbl[3].pa[1] = {true, 2, false, 0, 0, -1};
    ASSERT_TRUE(SaveSettingsFile(settings, FromUtf8((dir_ / "kelvo.dat").string())));
    std::ifstream in(dir_ / "kelvo.dat", std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string input = "lg2\r\nly1\r\nhp1- 0 0\r\nhp2 5 5\r\n0 0 10 0\r\n";
    const std::string noSuchTab =
        "lg2\r\nly1\r\n" + EncodeAnsi(EmptyRunLine(EmptyRun::NoSuchTab) + u"\r\n");
    const std::string noActiveRow =
        "lg2\r\nly1\r\n" + EncodeAnsi(EmptyRunLine(EmptyRun::NoActiveRow) + u"\r\n");

    // Mode 2 draws row 1 through the side point.
    for (const auto& [mode, drawn] : {std::pair{u"1", " 2 10 2\r\n"}, {u"2", " 5 10 5\r\n"}}) {
        SCOPED_TRACE(ToUtf8(mode));
        WriteTemp(input);
        Run({mode, u"3"});
        EXPECT_NE(ReadTemp().find(drawn), std::string::npos) << ReadTemp();
        WriteTemp(input);
        Run({mode});
        EXPECT_EQ(ReadTemp(), noActiveRow) << "without a tab number, the stored tab";
        for (const char16_t* tab : {u"41", u"x", u"0", u"-3", u"", u"３"}) {
            SCOPED_TRACE(ToUtf8(tab));
            WriteTemp(input);
            Run({mode, tab});
            EXPECT_EQ(ReadTemp(), noSuchTab);
        }
    }
    std::ifstream after(dir_ / "kelvo.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()),
              stored);
}

// Unpacked from the package, with no settings of one's own yet: the starter settings' tab 1
// draws its four wall faces around a room's centre lines.
TEST_F(RunMode, StarterSettingsDrawOnTheFirstRun) {
    fs::copy_file(fs::path(KELVO_TEST_DATA) / ".." / ".." / "jwcad" / "kelvo_start.dat",
                  dir_ / "kelvo_start.dat");
    WriteTemp("hq\r\nhp1- 10 0\r\nhp2 2000 1500\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
              "0 0 4000 0\r\n4000 0 4000 3000\r\n4000 3000 0 3000\r\n0 3000 0 0\r\n");
    EXPECT_EQ(Run({u"1"}), 1);
    const std::string answer = ReadTemp();
    EXPECT_EQ(answer.find("he"), std::string::npos) << answer;
    for (const char* face : {"75 75 3925 75", "-75 -75 4075 -75", "87.5 87.5 3912.5 87.5",
                             "-87.5 -87.5 4087.5 -87.5"}) {
        EXPECT_NE(answer.find(face), std::string::npos) << face << "\n" << answer;
    }
    EXPECT_FALSE(fs::exists(dir_ / "kelvo.dat")) << "a run writes no settings";
}

// The starter wall tab has end caps: an open L-shaped wall is closed at both free ends across
// its boards at +87.5 and -87.5; the closed room above gets none.
TEST_F(RunMode, StarterWallTabCapsAnOpenWallAtBothEnds) {
    fs::copy_file(fs::path(KELVO_TEST_DATA) / ".." / ".." / "jwcad" / "kelvo_start.dat",
                  dir_ / "kelvo_start.dat");
    const std::string head = "hq\r\nhp1- 10 0\r\nhp2 2000 1500\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n";
    WriteTemp(head + "0 0 4000 0\r\n4000 0 4000 3000\r\n");
    EXPECT_EQ(Run({u"1"}), 1);
    const std::string open = ReadTemp();
    // The last board at -87.5 has pen 1 as the board at +87.5, whose pen the caps take.
    // The caps end where the boards end, at x = 0 give or take the rounding of their normal.
    EXPECT_TRUE(open.ends_with("4087.5 -87.5 4087.5 3000\r\n"
                               "-5.35782974626967E-15 -87.5 5.35782974626967E-15 87.5\r\n"
                               "4087.5 3000 3912.5 3000\r\n"))
        << open;

    WriteTemp(head + "0 0 4000 0\r\n4000 0 4000 3000\r\n4000 3000 0 3000\r\n0 3000 0 0\r\n");
    Run({u"1"});
    const std::string room = ReadTemp();
    EXPECT_TRUE(room.ends_with("-87.5 3087.5 -87.5 -87.5\r\n")) << room;
}

TEST_F(RunMode, OtherParametersLeaveTheFolderUntouched) {
    const std::string input = "lg3\r\nly5\r\n0 0 10 0\r\n";
    const std::vector<std::vector<std::u16string>> argLists = {{u"01"}, {u" 1"}, {u"4"}, {},
                                                               {u"1 "}, {u"１"}, {u""}};
    for (const auto& args : argLists) {
        SCOPED_TRACE(args.empty() ? std::string("(none)") : "\"" + ToUtf8(args[0]) + "\"");
        WriteTemp(input);
        EXPECT_EQ(Run(args), 0);
        EXPECT_EQ(ReadTemp(), input);
        EXPECT_EQ(FolderContents(), std::set<std::string>{"JWC_TEMP.TXT"});
    }
}

// An answer that cannot be written is never left half written: JWC_TEMP.TXT is gone (as
// after any failed answer), or, where it cannot be removed either, still holds the input.
// No temporary file is left and stderr says so.
class FailedAnswer : public RunMode, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedAnswer, LeavesNoHalfAnswerAndSaysSo) {
    const std::string input = "bz\r\nlg3\r\nly5\r\n0 0 10 0\r\n";
    WriteTemp(input);
    ProvokedWriteFailure failure(GetParam(), TempFile());
    if (!failure.skipReason.empty()) GTEST_SKIP() << failure.skipReason;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({u"1"}), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();

    const bool readOnly =
        GetParam() == WriteFailure::ReadOnlyFile || GetParam() == WriteFailure::ReadOnlyFolder;
    if (readOnly) {
        EXPECT_EQ(ReadTemp(), input);
    } else {
        EXPECT_FALSE(fs::exists(TempFile()));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "JWC_TEMP.TXT.kelvo-tmp")));
    const std::string saidEnd =
        readOnly ? "; the file still holds what Jw_cad wrote." : "; no answer is given.";
    EXPECT_NE(said.find("the answer could not be written to " + TempFile().string() + saidEnd),
              std::string::npos)
        << said;
}

INSTANTIATE_TEST_SUITE_P(RunMode, FailedAnswer, ::testing::ValuesIn(kWriteFailures),
                         WriteFailureName);

TEST(ModeFromArgs, OnlyTheFirstParameterExactlyOneTwoOrThree) {
    const std::pair<std::vector<std::u16string>, int> cases[] = {
        {{u"1"}, 1},  {{u"2"}, 2},  {{u"2", u"1"}, 2}, {{u"1", u"x"}, 1}, {{u"x", u"1"}, 0},
        {{u"01"}, 0}, {{u" 1"}, 0}, {{u"3"}, 3},       {{u"3", u"7"}, 3}, {{u"4"}, 0},
        {{u"03"}, 0}, {{}, 0},      {{u"１"}, 0},
    };
    for (const auto& [args, mode] : cases) EXPECT_EQ(ModeFromArgs(args), mode);
}

TEST(TabFromArgs, TheSecondParameterNamesTabOneToFortyInDecimalDigits) {
    const std::pair<std::vector<std::u16string>, int> cases[] = {
        {{u"1"}, 0},
        {{}, 0},
        {{u"1", u"1"}, 1},
        {{u"2", u"40"}, 40},
        {{u"1", u"03"}, 3},
        {{u"1", u"41"}, -1},
        {{u"1", u"0"}, -1},
        {{u"1", u"x"}, -1},
        {{u"1", u""}, -1},
        {{u"1", u" 3"}, -1},
        {{u"1", u"+3"}, -1},
        {{u"1", u"3.0"}, -1},
        {{u"1", u"３"}, -1},
        {{u"1", u"0003"}, -1},
        {{u"1", u"3", u"9"}, 3},
    };
    for (const auto& [args, tab] : cases) {
        EXPECT_EQ(TabFromArgs(args), tab) << (args.size() > 1 ? ToUtf8(args[1]) : "(none)");
    }
}

} // namespace
} // namespace kelvo
