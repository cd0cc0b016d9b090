#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/Unit1.h"
#include "TestSupport.h"

using namespace kelvo;
using namespace kelvo::test;
namespace fs = std::filesystem;

namespace {

// The lines of a file written with CR LF after every line, BOM removed.
std::vector<std::string> CrLfLines(std::string bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
        lines.push_back(bytes.substr(start, at - start));
    }
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
}

// A text file of the given lines, UTF-8 with BOM, CR LF.
std::string Utf8File(const std::vector<std::string>& lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

// The settings of the folder's kelvo.dat, read and saved as the program does.
struct SettingsInFolder {
    explicit SettingsInFolder(const TempFolder& dir)
        : file(FromUtf8(dir.Path("kelvo.dat").string())) {}
    void Read() { settings = ReadSettingsFile(file); }
    bool Save() const { return SaveSettingsFile(settings, file); }
    std::u16string file;
    Settings settings;
};

// The program's form closed after OK, saving into the folder's kelvo.dat.
struct FormInFolder {
    explicit FormInFolder(const TempFolder& dir) : form(u"", {}, nullptr) {
        form.DatFile = FromUtf8(dir.Path("kelvo.dat").string());
    }
    TForm1 form;
};

// Every field of every row different, so that a line read into the wrong place shows.
TLineTables DistinctTable() {
    TLineTables tbl;
    for (int t = 1; t <= kTabCount; ++t) {
        tbl[t].Comment = t % 2 ? FromUtf8("複線 tab " + std::to_string(t)) : u"";
        for (int r = 1; r <= kRowCount; ++r) {
            TLineRow& row = tbl[t].pa[r];
            row.Use = (t + r) % 2 == 0;
            row.Dist = (t * 100 + r) * 0.25 - 300;
            row.ZusunF = (t + r) % 3 == 0;
            row.Col = (t * 7 + r) % 300; // beyond the colour list too
            row.Ltp = (t * 3 + r) % 51 - 1;
            row.Wid = (t * 11 + r * 13) % 30002 - 1;
        }
        tbl[t].Tomesen = t % 3 == 1;
        tbl[t].TomesenDe = t % 4 ? t * 12.5 - 100 : 0;
    }
    return tbl;
}

bool IsDefault(const TLineTables& tbl) { return tbl == TLineTables{}; }

} // namespace

TEST(SettingsFile, MissingFileGivesTheDefaults) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.Fmx = 7;
    f.settings.LinN = 9;
    f.settings.LinTbl = DistinctTable();
    f.Read();
    EXPECT_EQ(f.settings.Fmx, 50);
    EXPECT_EQ(f.settings.Fmy, 50);
    EXPECT_EQ(f.settings.LinN, 1);
    EXPECT_TRUE(IsDefault(f.settings.LinTbl));
    EXPECT_EQ(f.settings.LinTbl[40].pa[10].Wid, -1);
}

// The tabs' blocks end at line 2443; the end caps follow them: tab t's on/off at 2443 + t,
// its projection at 2483 + t.
TEST(SettingsFile, WrittenFileHasBomAnd2523CrLfLinesInBlockOrder) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.Fmx = 120;
    f.settings.Fmy = -8;
    f.settings.LinN = 7;
    f.settings.LinTbl[1].pa[1] = {true, 2.5, false, 12, 3, 5000};
    f.settings.LinTbl[1].pa[10].Wid = 250;
    f.settings.LinTbl[2].Comment = FromUtf8("外壁");
    f.settings.LinTbl[40].pa[10].Wid = 30000;
    f.settings.LinTbl[5].Tomesen = true;
    f.settings.LinTbl[5].TomesenDe = 12.5;
    f.settings.LinTbl[40].TomesenDe = -3;
    f.Save();

    const std::string bytes = ReadBytes(dir.Path("kelvo.dat"));
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 2523u);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "120"},  {2, "-8"},    {3, "7"},    {4, ""},         {5, "1"},     {6, "0"},
        {15, "2.5"}, {16, "0"},    {25, "0"},   {35, "12"},      {45, "3"},    {55, "5000"},
        {64, "250"}, {65, "外壁"}, {66, "0"},   {2443, "30000"}, {2442, "-1"}, {2444, "0"},
        {2448, "1"}, {2483, "0"},  {2484, "0"}, {2488, "12.5"},  {2523, "-3"}};
    for (const auto& [number, text] : expected) {
        EXPECT_EQ(lines[static_cast<std::size_t>(number - 1)], text) << "line " << number;
    }
    EXPECT_FALSE(fs::exists(dir.Path("kelvo.dat.kelvo-tmp")));
}

TEST(SettingsFile, ReadAndWriteRoundTripKeepsEveryField) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.Fmx = 321;
    f.settings.Fmy = 654;
    f.settings.LinN = 7;
    f.settings.LinTbl = DistinctTable();
    f.Save();

    SettingsInFolder g(dir);
    g.Read();
    EXPECT_EQ(g.settings.Fmx, 321);
    EXPECT_EQ(g.settings.Fmy, 654);
    EXPECT_EQ(g.settings.LinN, 7);
    EXPECT_TRUE(g.settings.LinTbl == f.settings.LinTbl);

    // Writing what was read gives the same bytes.
    const std::string first = ReadBytes(dir.Path("kelvo.dat"));
    g.Save();
    EXPECT_EQ(ReadBytes(dir.Path("kelvo.dat")), first);
}

TEST(SettingsFile, DistanceIsKeptTo15SignificantDigits) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.LinTbl[3].pa[4].Dist = 1.0 / 3.0;
    f.settings.LinTbl[3].pa[5].Dist = -12345.678901234567;
    // The largest double: rounded up to 15 digits it would read back as 0 (fuzz finding).
    f.settings.LinTbl[3].pa[6].Dist = 1.7976931348623157e308;
    f.Save();
    const std::vector<std::string> lines = CrLfLines(ReadBytes(dir.Path("kelvo.dat")));
    EXPECT_EQ(lines[14 + 2 * 61 + 4 - 1], "0.333333333333333");
    EXPECT_EQ(lines[14 + 2 * 61 + 5 - 1], "-12345.6789012346");
    EXPECT_EQ(lines[14 + 2 * 61 + 6 - 1], "1.79769313486231E308");

    SettingsInFolder g(dir);
    g.Read();
    EXPECT_EQ(g.settings.LinTbl[3].pa[4].Dist, 0.333333333333333);
    EXPECT_EQ(g.settings.LinTbl[3].pa[5].Dist, -12345.6789012346);
    EXPECT_EQ(g.settings.LinTbl[3].pa[6].Dist, 1.79769313486231e308);
}

TEST(SettingsFile, ShortFileLeavesTheRestAtDefaults) {
    TempFolder dir("kelvo-settings");
    WriteBytes(dir.Path("kelvo.dat"), Utf8File({"200", "300", "5"}));
    SettingsInFolder f(dir);
    f.Read();
    EXPECT_EQ(f.settings.Fmx, 200);
    EXPECT_EQ(f.settings.Fmy, 300);
    EXPECT_EQ(f.settings.LinN, 5);
    EXPECT_TRUE(IsDefault(f.settings.LinTbl));
}

TEST(SettingsFile, FileEndingInsideABlockFillsOnlyTheLinesItHas) {
    TempFolder dir("kelvo-settings");
    std::vector<std::string> lines = {"1", "2", "3", "comment"};
    for (int r = 1; r <= kRowCount; ++r) lines.push_back("1");            // Use
    for (int r = 1; r <= 3; ++r) lines.push_back(std::to_string(r * 10)); // Dist, rows 1..3
    WriteBytes(dir.Path("kelvo.dat"), Utf8File(lines));
    SettingsInFolder f(dir);
    f.Read();
    EXPECT_EQ(f.settings.LinTbl[1].Comment, u"comment");
    EXPECT_TRUE(f.settings.LinTbl[1].pa[10].Use);
    EXPECT_EQ(f.settings.LinTbl[1].pa[3].Dist, 30);
    EXPECT_EQ(f.settings.LinTbl[1].pa[4].Dist, 0);
    EXPECT_EQ(f.settings.LinTbl[1].pa[1].Wid, -1);
    EXPECT_TRUE(f.settings.LinTbl[2] == TLineTable{});
}

TEST(SettingsFile, LinesAfterTheLastTabHaveNoEffect) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.LinN = 4;
    f.settings.LinTbl = DistinctTable();
    f.Save();
    std::string bytes = ReadBytes(dir.Path("kelvo.dat"));
    for (int L = 2524; L <= 3000; ++L) bytes += (L % 2 ? "1\r\n" : "junk\r\n");
    WriteBytes(dir.Path("kelvo.dat"), bytes);

    SettingsInFolder g(dir);
    g.Read();
    EXPECT_EQ(g.settings.LinN, 4);
    EXPECT_TRUE(g.settings.LinTbl == f.settings.LinTbl);

    // Saving again writes the 2523 lines only.
    g.Save();
    EXPECT_EQ(CrLfLines(ReadBytes(dir.Path("kelvo.dat"))).size(), 2523u);
}

// A file of the release before end caps ends with the last tab's block: it reads with every
// cap off. And a file with caps keeps the rows' 2443 lines exactly as that release writes and
// reads them (it stops at the last block), so the release before reads the rows unchanged.
TEST(SettingsFile, EndCapsFollowTheTabBlocksAndAFileWithoutThemReadsWithCapsOff) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.LinTbl = DistinctTable();
    f.settings.LinTbl[5].Tomesen = true;
    f.settings.LinTbl[5].TomesenDe = 25;
    f.Save();
    const std::vector<std::string> withCaps = CrLfLines(ReadBytes(dir.Path("kelvo.dat")));

    TLineTables noCaps = f.settings.LinTbl;
    for (TLineTable& tab : noCaps) tab.Tomesen = false, tab.TomesenDe = 0;
    f.settings.LinTbl = noCaps;
    f.Save();
    std::vector<std::string> rowsOnly = CrLfLines(ReadBytes(dir.Path("kelvo.dat")));
    ASSERT_EQ(rowsOnly.size(), withCaps.size());
    EXPECT_TRUE(std::equal(rowsOnly.begin(), rowsOnly.begin() + 2443, withCaps.begin()));

    // The old file: the same rows, nothing after line 2443.
    rowsOnly.resize(2443);
    WriteBytes(dir.Path("kelvo.dat"), Utf8File(rowsOnly));
    SettingsInFolder g(dir);
    g.settings.LinTbl[5].Tomesen = true;
    g.Read();
    EXPECT_TRUE(g.settings.LinTbl == noCaps);
}

TEST(SettingsFile, SelectedTabOutsideOneToFortyBecomesOne) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 1}, {"41", 1}, {"abc", 1}, {"-1", 1}, {"", 1}, {"1", 1}, {"40", 40}, {"17", 17}};
    TempFolder dir("kelvo-settings");
    for (const auto& [text, linN] : cases) {
        WriteBytes(dir.Path("kelvo.dat"), Utf8File({"10", "20", text}));
        SettingsInFolder f(dir);
        f.Read();
        EXPECT_EQ(f.settings.LinN, linN) << "line 3: " << text;
    }
}

TEST(SettingsFile, MalformedValuesReadAsZeroOrFalse) {
    TempFolder dir("kelvo-settings");
    std::vector<std::string> lines = {"5o", "1.5", "7", "c"};
    const std::vector<std::string> bad = {"yes", "1,5", "abc", "3x", "", "abc"};
    for (const std::string& text : bad) {
        for (int r = 1; r <= kRowCount; ++r) lines.push_back(text);
    }
    WriteBytes(dir.Path("kelvo.dat"), Utf8File(lines));
    SettingsInFolder f(dir);
    f.Read();
    EXPECT_EQ(f.settings.Fmx, 0);
    EXPECT_EQ(f.settings.Fmy, 0);
    EXPECT_EQ(f.settings.LinN, 7);
    for (int r = 1; r <= kRowCount; ++r) {
        const TLineRow& row = f.settings.LinTbl[1].pa[r];
        EXPECT_FALSE(row.Use);
        EXPECT_EQ(row.Dist, 0);
        EXPECT_EQ(row.Col, 0);
        EXPECT_EQ(row.Ltp, 0);
        EXPECT_EQ(row.Wid, 0) << "a malformed width is 0, not the default -1";
    }
}

// Distances and widths typed with the input method in Notepad, in UTF-8 and in Shift_JIS.
TEST(SettingsFile, FullWidthNumbersReadAsTyped) {
    const std::vector<std::pair<std::string, double>> distances = {
        {"１５０", 150}, {"２５．５", 25.5}, {"－１０", -10}, {"＋３", 3}, {"\u3000４\u3000", 4}};
    std::vector<std::string> lines = {"50", "50", "1", "walls"};
    for (int r = 1; r <= kRowCount; ++r) lines.push_back("1");
    for (int r = 1; r <= kRowCount; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1);
        lines.push_back(i < distances.size() ? distances[i].first : "0");
    }
    for (int f = 0; f < 3; ++f) {
        for (int r = 1; r <= kRowCount; ++r) lines.push_back("0");
    }
    for (int r = 1; r <= kRowCount; ++r) lines.push_back(r == 1 ? "２５" : "－１");

    std::string joined;
    for (const std::string& line : lines) joined += line + "\r\n";
    const std::string shiftJis = EncodeAnsi(FromUtf8(joined));
    for (const std::string& bytes : {"\xEF\xBB\xBF" + joined, shiftJis}) {
        TempFolder dir("kelvo-settings");
        WriteBytes(dir.Path("kelvo.dat"), bytes);
        SettingsInFolder f(dir);
        f.Read();
        for (std::size_t i = 0; i < distances.size(); ++i) {
            EXPECT_EQ(f.settings.LinTbl[1].pa[static_cast<int>(i) + 1].Dist, distances[i].second)
                << distances[i].first;
        }
        EXPECT_EQ(f.settings.LinTbl[1].pa[1].Wid, 25);
        EXPECT_EQ(f.settings.LinTbl[1].pa[2].Wid, -1);
    }
}

// The starter settings shipped in the package, as the dialog writes them.
const fs::path kStarterSettings =
    fs::path(KELVO_TEST_DATA) / ".." / ".." / "jwcad" / "kelvo_start.dat";

// The package's starter settings read back and written again give the same bytes, and they
// start on a tab that draws; every tab that draws says what it is.
TEST(SettingsFile, StarterSettingsAreWrittenAsTheDialogWritesThem) {
    TempFolder dir("kelvo-settings");
    const Settings starter = ReadSettingsFile(FromUtf8(kStarterSettings.string()));
    ASSERT_TRUE(SaveSettingsFile(starter, FromUtf8(dir.Path("kelvo.dat").string())));
    EXPECT_EQ(ReadBytes(dir.Path("kelvo.dat")), ReadBytes(kStarterSettings));

    EXPECT_EQ(starter.LinN, 1);
    int drawingTabs = 0;
    for (int t = 1; t <= kTabCount; ++t) {
        const auto& rows = starter.LinTbl[t].pa;
        if (std::none_of(rows.begin(), rows.end(), [](const TLineRow& r) { return r.Use; }))
            continue;
        ++drawingTabs;
        EXPECT_FALSE(starter.LinTbl[t].Comment.empty()) << "tab " << t;
    }
    EXPECT_TRUE(std::any_of(starter.LinTbl[1].pa.begin(), starter.LinTbl[1].pa.end(),
                            [](const TLineRow& r) { return r.Use; }));
    EXPECT_GE(drawingTabs, 3);
}

// Started beside the starter settings only, kelvo takes them; the first OK writes its own
// settings file and leaves the starter as it was, and from then on its own file counts.
TEST(SettingsFile, StarterSettingsStandInUntilTheFirstSave) {
    TempFolder dir("kelvo-settings");
    fs::copy_file(kStarterSettings, dir.Path("kelvo_start.dat"));
    const std::string starter = ReadBytes(dir.Path("kelvo_start.dat"));
    const std::u16string exe = FromUtf8(dir.Path("kelvo.exe").string());

    TForm1 first(exe, {}, nullptr);
    first.FormShow();
    const Settings shipped = ReadSettingsFile(FromUtf8(kStarterSettings.string()));
    EXPECT_TRUE(first.settings.LinTbl == shipped.LinTbl);
    first.settings.LinN = 5;
    first.OKflag = true;
    first.FormClose();
    EXPECT_EQ(ReadBytes(dir.Path("kelvo_start.dat")), starter);

    TForm1 next(exe, {}, nullptr);
    next.FormShow();
    EXPECT_EQ(next.settings.LinN, 5);
}

TEST(SettingsFile, ReadsAnsiFilesAndEveryKindOfLineBreak) {
    TempFolder dir("kelvo-settings");
    // No byte-order mark: the ANSI code page (Shift_JIS here); lines ended by LF, CR and CR LF.
    WriteBytes(dir.Path("kelvo.dat"),
               "60\n70\r3\r\n" + std::string(3 * 61, '\n') + "\x95\xA1\x90\xFC\r\n1\n");
    SettingsInFolder f(dir);
    f.Read();
    EXPECT_EQ(f.settings.Fmx, 60);
    EXPECT_EQ(f.settings.Fmy, 70);
    EXPECT_EQ(f.settings.LinN, 3);
    EXPECT_EQ(f.settings.LinTbl[4].Comment, FromUtf8("複線"));
    EXPECT_TRUE(f.settings.LinTbl[4].pa[1].Use);
}

TEST(SettingsFile, ReadsUtf16WithByteOrderMark) {
    TempFolder dir("kelvo-settings");
    const std::u16string text = u"5\r\n6\r\n2\r\nA";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteBytes(dir.Path("kelvo.dat"), bytes);
    SettingsInFolder f(dir);
    f.Read();
    EXPECT_EQ(f.settings.LinN, 2);
    EXPECT_EQ(f.settings.LinTbl[1].Comment, u"A");
}

TEST(SettingsFile, LineBreaksInACommentAreStoredAsBlanks) {
    TempFolder dir("kelvo-settings");
    SettingsInFolder f(dir);
    f.settings.LinTbl = DistinctTable();
    f.settings.LinTbl[1].Comment = u"a\r\nb\nc\rd";
    f.Save();
    const std::vector<std::string> lines = CrLfLines(ReadBytes(dir.Path("kelvo.dat")));
    ASSERT_EQ(lines.size(), 2523u);
    EXPECT_EQ(lines[3], "a b c d");

    SettingsInFolder g(dir);
    g.Read();
    EXPECT_EQ(g.settings.LinTbl[1].Comment, u"a b c d");
    EXPECT_TRUE(g.settings.LinTbl[1].pa == f.settings.LinTbl[1].pa);
    EXPECT_TRUE(g.settings.LinTbl[40] == f.settings.LinTbl[40]);
}

TEST(SettingsFile, FailedSaveKeepsTheOldFile) {
    TempFolder dir("kelvo-settings");
    const std::string old = Utf8File({"1", "2", "3", "old"});
    WriteBytes(dir.Path("kelvo.dat"), old);
    // A folder standing where the temporary file would be written makes the save fail
    // (independent of the user's rights, so it holds when the tests run as root too).
    fs::create_directories(dir.Path("kelvo.dat.kelvo-tmp"));
    SettingsInFolder f(dir);
    f.settings.LinTbl = DistinctTable();
    f.Save();
    EXPECT_EQ(ReadBytes(dir.Path("kelvo.dat")), old);
    EXPECT_TRUE(f.settings.LinTbl == DistinctTable()) << "the table in memory is unaffected";
}

TEST(SettingsFile, SaveIntoAMissingFolderCreatesNothing) {
    TempFolder dir("kelvo-settings");
    SaveSettingsFile(Settings{}, FromUtf8(dir.Path("no-such-folder/kelvo.dat").string()));
    EXPECT_FALSE(fs::exists(dir.Path("no-such-folder")));
}

// Every way a save can fail keeps the old settings file whole, leaves no temporary file, and
// the close event after OK says so on stderr.
class FailedSettingsSave : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(FailedSettingsSave, KeepsTheOldFileAndSaysSo) {
    TempFolder dir("kelvo-settings");
    const std::string old = Utf8File({"1", "2", "3", "old"});
    WriteBytes(dir.Path("kelvo.dat"), old);
    ProvokedWriteFailure failure(GetParam(), dir.Path("kelvo.dat"));
    if (!failure.skipReason.empty()) GTEST_SKIP() << failure.skipReason;

    FormInFolder f(dir);
    f.form.settings.LinTbl = DistinctTable();
    f.form.OKflag = true;
    ::testing::internal::CaptureStderr();
    f.form.FormClose();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadBytes(dir.Path("kelvo.dat")), old);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("kelvo.dat.kelvo-tmp"))))
        << "temporary file left behind";
    EXPECT_NE(said.find("the settings could not be saved in " + dir.Path("kelvo.dat").string() +
                        "; the file keeps its previous settings."),
              std::string::npos)
        << said;
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, FailedSettingsSave, ::testing::ValuesIn(kWriteFailures),
                         WriteFailureName);

// A save that works says nothing.
TEST(SettingsFile, SuccessfulSaveIsSilent) {
    TempFolder dir("kelvo-settings");
    FormInFolder f(dir);
    f.form.OKflag = true;
    ::testing::internal::CaptureStderr();
    f.form.FormClose();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::exists(dir.Path("kelvo.dat")));
}
