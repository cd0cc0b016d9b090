/*
 * Drives the settings dialog's logic without a window. FakeForm and its ten FakeRows hold what the
 * controls would show, TForm1 reads and writes them through the view interfaces, and the tests
 * play the user by changing those fields and calling the form's event methods. DialogTest adds a
 * temporary folder, where a settings file can be written before Open and reread after FormClose. A
 * tab's values pass from the controls into the settings on a tab switch or on OK, and reach the
 * file when the form closes after OK. The remaining tests check the fixed texts and the layout
 * tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/DialogTexts.h"
#include "shell/FormLayout.h"
#include "shell/Unit1.h"
#include "TestSupport.h"

using namespace kelvo;
using namespace kelvo::test;
namespace fs = std::filesystem;

namespace {

// A settings row as a plain record, with list selection semantics like a real list box.
class FakeRow : public TFrame2View {
  public:
    // The fields start with values that a fresh row doesn't have (true, "junk", index 5), so a
    // field that DataInit fails to set shows up in the test.
    bool draw = true, drawingSize = true;
    std::u16string distance = u"junk", width = u"junk";
    std::vector<std::u16string> colourItems, lineTypeItems, widthItems;
    int colour = 5, lineType = 5;

    bool DrawChecked() const override { return draw; }
    void SetDrawChecked(bool on) override { draw = on; }
    std::u16string DistanceText() const override { return distance; }
    void SetDistanceText(const std::u16string& s) override { distance = s; }
    bool DrawingSizeChecked() const override { return drawingSize; }
    void SetDrawingSizeChecked(bool on) override { drawingSize = on; }
    void SetColourItems(const std::vector<std::u16string>& items) override { colourItems = items; }
    int ColourIndex() const override { return colour; }
    // The index is checked against the items present now, so the list must be filled first; on an
    // empty list even index 0 would become -1.
    void SetColourIndex(int i) override { colour = Select(colourItems, i); }
    void SetLineTypeItems(const std::vector<std::u16string>& items) override {
        lineTypeItems = items;
    }
    int LineTypeIndex() const override { return lineType; }
    void SetLineTypeIndex(int i) override { lineType = Select(lineTypeItems, i); }
    void SetWidthItems(const std::vector<std::u16string>& items) override { widthItems = items; }
    std::u16string WidthText() const override { return width; }
    void SetWidthText(const std::u16string& s) override { width = s; }
    void SelectDistance() override { selected = u"distance"; }
    void SelectWidth() override { selected = u"width"; }
    std::u16string selected; // the field last given the keyboard by the dialog

  private:
    // Keeps an index that the list holds and turns any other into -1, meaning no selection: with
    // 266 colours, 265 stays and 300 becomes -1.
    static int Select(const std::vector<std::u16string>& items, int i) {
        return i >= 0 && i < static_cast<int>(items.size()) ? i : -1;
    }
};

// Stands in for the window: setters store and getters return the stored value. Close only counts
// its calls and ShowError only collects its texts, so a test can go on and inspect the form after
// either.
class FakeForm : public TForm1View {
  public:
    std::array<FakeRow, 10> rows;
    int left = 0, top = 0, tab = -1, closeCount = 0;
    std::u16string comment, status = u"junk";
    bool endCaps = false;
    std::u16string projection = u"junk", launcherTab;
    bool projectionSelected = false;
    std::vector<std::u16string> errors; // message boxes shown

    void SetPosition(int l, int t) override { left = l, top = t; }
    int Left() const override { return left; }
    int Top() const override { return top; }
    void SetStatusText(const std::u16string& s) override { status = s; }
    void Minimise() override {}
    void Close() override { ++closeCount; }
    // Rows are numbered from 1 but stored from 0, so row 10 is rows[9]. A number outside 1 to
    // kRowCount gives null, and kRowCount must not exceed the array's ten.
    FakeRow* Row(int r) override {
        return r >= 1 && r <= kRowCount ? &rows[static_cast<std::size_t>(r - 1)] : nullptr;
    }
    int TabIndex() const override { return tab; }
    void SetTabIndex(int i) override { tab = i; }
    std::u16string CommentText() const override { return comment; }
    void SetCommentText(const std::u16string& s) override { comment = s; }
    void ShowError(const std::u16string& text) override { errors.push_back(text); }
    bool EndCapsChecked() const override { return endCaps; }
    void SetEndCapsChecked(bool on) override { endCaps = on; }
    std::u16string ProjectionText() const override { return projection; }
    void SetProjectionText(const std::u16string& s) override { projection = s; }
    void SelectProjection() override { projectionSelected = true; }
    void SetLauncherTabText(const std::u16string& s) override { launcherTab = s; }
};

// The dialog as started without parameters from a folder holding kelvo.exe (and perhaps
// kelvo.dat): the show event has filled the rows and shows tab LinN.
class DialogTest : public ::testing::Test {
  protected:
    TempFolder dir{"kelvo-dialog"};
    FakeForm view;
    // The form works on the view through a pointer. Members are destroyed in reverse order, so
    // being declared last makes the form go before the view and the folder.
    std::unique_ptr<TForm1> form;

    fs::path DatPath() const { return dir.Path("kelvo.dat"); }

    // A second call acts as a new start of the program: a new form reads the settings file again.
    // The view is kept, with its recorded errors and close count, unless the test resets it. A
    // failed assertion leaves only this helper, not the calling test.
    void Open() {
        form = std::make_unique<TForm1>(FromUtf8(dir.Path("kelvo.exe").string()),
                                        std::vector<std::u16string>{}, &view);
        ASSERT_EQ(form->FormShow(), 0);
    }

    // The user picks another tab: the strip asks first, then shows the new tab.
    void SwitchTo(int index) {
        // Starting from false proves that the form itself grants the switch. The order matters:
        // the first event must run while the view still names the old tab, so that its values are
        // stored there; only then does the index move and the new tab get loaded. The index counts
        // from 0, so SwitchTo(2) shows tab 3.
        bool allow = false;
        form->TabControl1Changing(allow);
        ASSERT_TRUE(allow);
        view.tab = index;
        form->TabControl1Change();
    }

    // A settings file holding the given table, written as the program writes it.
    void WriteSettings(int linN, const TLineTables& tbl, int fmx = 50, int fmy = 50) {
        // The tab number linN counts from 1, unlike the index that SwitchTo takes.
        SaveSettingsFile({fmx, fmy, linN, tbl}, FromUtf8(DatPath().string()));
    }

    // What the next start would read from the settings file.
    Settings Reread() const { return ReadSettingsFile(FromUtf8(DatPath().string())); }
};

} // namespace

TEST(DialogTexts, ListsHoldTheirItemsInIndexOrder) {
    // The position in this list is the colour number a row stores, so inserting or moving an item
    // would change the meaning of saved settings. From index 26 on, the SXF number is the index
    // minus 9: 26 gives 17 and 265 gives 256.
    const auto& col = ColourItems();
    ASSERT_EQ(col.size(), 266u);
    EXPECT_EQ(col[0], u"現在線色");
    EXPECT_EQ(col[1], u"線色1");
    EXPECT_EQ(col[8], u"線色8");
    EXPECT_EQ(col[9], u"補助線色");
    EXPECT_EQ(col[10], u"SXF/黒色");
    EXPECT_EQ(col[18], u"S/濃紫色");
    EXPECT_EQ(col[25], u"S/暗灰色");
    EXPECT_EQ(col[26], u"SXF-17");
    EXPECT_EQ(col[265], u"SXF-256");

    // Line types are stored by position too. From index 35 on, the SXF number is the index minus
    // 18, so 50 gives 32.
    const auto& ltp = LineTypeItems();
    ASSERT_EQ(ltp.size(), 51u);
    EXPECT_EQ(ltp[0], u"現在線種");
    EXPECT_EQ(ltp[8], u"二点鎖線2");
    EXPECT_EQ(ltp[9], u"補助線種");
    EXPECT_EQ(ltp[10], u"ランダム線1");
    EXPECT_EQ(ltp[14], u"ランダム線5");
    EXPECT_EQ(ltp[15], u"倍長線種1");
    EXPECT_EQ(ltp[18], u"倍長線種4");
    EXPECT_EQ(ltp[19], u"SXF/実線");
    EXPECT_EQ(ltp[34], u"(予約)");
    EXPECT_EQ(ltp[35], u"SXF-17");
    EXPECT_EQ(ltp[50], u"SXF-32");

    // The texts 50, 70, 100 and 200 each occur twice, so a width can't be traced back to one
    // position. Rows therefore exchange widths as text, and the list is compared as a whole, order
    // included.
    const std::vector<std::u16string> widths = {
        u"-1", u"0",  u"10",  u"20",  u"30",  u"40",  u"50",  u"60",  u"70",
        u"80", u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13",
        u"18", u"25", u"35",  u"50",  u"70",  u"100", u"140", u"200"};
    EXPECT_EQ(WidthItems(), widths);
}

TEST(DialogTexts, HelpTextHas32LinesWithIdeographicSpaces) {
    const auto& help = HelpTextLines();
    ASSERT_EQ(help.size(), 32u);
    EXPECT_EQ(help[0], u"◆範囲選択で大量データを");
    EXPECT_EQ(help[3], u"\u3000");
    EXPECT_EQ(help[19], u"\u30000～30000まで指示可能");
    EXPECT_EQ(help[22], u"\u3000");
    EXPECT_EQ(help[31], u"\u3000場合があります。");
    int headings = 0;
    // A line is either a heading or starts with an ideographic space. A blank line thus holds that
    // one space and is not an empty string.
    for (const auto& line : help) {
        if (line[0] == u'◆')
            ++headings;
        else
            EXPECT_EQ(line[0], u'\u3000') << ToUtf8(line);
    }
    EXPECT_EQ(headings, 6);
}

TEST(DialogRow, DataInitGivesAFreshRowAndItsLists) {
    FakeRow row;
    // DataInit needs only a row, no form. It has to fill the lists before it selects index 0, or
    // the fake would report -1 below.
    TFrame2::DataInit(row);
    EXPECT_FALSE(row.draw);
    EXPECT_EQ(row.distance, u"0.0");
    EXPECT_FALSE(row.drawingSize);
    EXPECT_EQ(row.colourItems, ColourItems());
    EXPECT_EQ(row.lineTypeItems, LineTypeItems());
    EXPECT_EQ(row.widthItems, WidthItems());
    EXPECT_EQ(row.colour, 0);
    EXPECT_EQ(row.lineType, 0);
    EXPECT_EQ(row.width, u"-1");
}

TEST_F(DialogTest, StartShowsTabLinNAtTheStoredPosition) {
    TLineTables tbl;
    tbl[7].Comment = u"seven";
    // The values are, in order: draw, distance, drawing size, colour, line type and width. The
    // width 5000 is not among the list's items, which shows that a width may be free text.
    tbl[7].pa[2] = {true, 2.5, true, 12, 3, 5000};
    WriteSettings(7, tbl, 300, 200);
    Open();
    EXPECT_EQ(view.left, 300);
    EXPECT_EQ(view.top, 200);
    EXPECT_EQ(view.status, u"");
    // Tab numbers count from 1 and the strip's index from 0, so tab 7 is index 6.
    EXPECT_EQ(view.tab, 6);
    EXPECT_EQ(view.comment, u"seven");
    const FakeRow& row = *view.Row(2);
    EXPECT_TRUE(row.draw);
    EXPECT_EQ(row.distance, u"2.5");
    EXPECT_TRUE(row.drawingSize);
    EXPECT_EQ(row.colour, 12);
    EXPECT_EQ(row.lineType, 3);
    EXPECT_EQ(row.width, u"5000");
    EXPECT_EQ(row.colourItems.size(), 266u) << "the rows are filled before the tab is shown";
}

TEST_F(DialogTest, ShownTabShowsADistanceOfZeroAsZero) {
    Open(); // each row went through DataInit ("0.0") before the tab was shown
    EXPECT_EQ(view.Row(1)->distance, u"0");
    EXPECT_EQ(view.Row(10)->width, u"-1");
    EXPECT_EQ(view.Row(10)->colour, 0);
}

TEST_F(DialogTest, SwitchingTabsKeepsTheTypedValues) {
    Open();
    view.comment = u"first";
    view.Row(1)->draw = true;
    view.Row(1)->distance = u"12.5";
    view.Row(1)->colour = 3;
    view.Row(10)->width = u"70";
    SwitchTo(1);
    // Tab 2 has nothing stored, so its defaults must replace what was typed on tab 1 instead of
    // leaving it in the controls.
    EXPECT_EQ(view.comment, u"");
    EXPECT_FALSE(view.Row(1)->draw);
    EXPECT_EQ(view.Row(1)->distance, u"0");
    view.comment = u"second";
    SwitchTo(0);
    EXPECT_EQ(view.comment, u"first");
    EXPECT_TRUE(view.Row(1)->draw);
    EXPECT_EQ(view.Row(1)->distance, u"12.5");
    EXPECT_EQ(view.Row(1)->colour, 3);
    EXPECT_EQ(view.Row(10)->width, u"70");
    SwitchTo(1);
    EXPECT_EQ(view.comment, u"second");
}

TEST_F(DialogTest, OkOnTab7StoresTheTabAndWritesTheFile) {
    Open();
    SwitchTo(2);
    view.comment = u"on tab 3";
    // Leaving tab 3 stores its comment in the settings. OK then has only the shown tab left to
    // collect, yet the file must hold both.
    SwitchTo(6);
    view.comment = FromUtf8("外壁\u3000仕上");
    view.Row(3)->draw = true;
    view.Row(3)->distance = u"150";
    view.Row(3)->drawingSize = true;
    view.Row(3)->lineType = 50;
    view.left = 123;
    view.top = 45;
    form->Button1Click();
    EXPECT_TRUE(form->OKflag);
    // OK also makes the shown tab the current one: index 6 becomes tab number 7.
    EXPECT_EQ(form->settings.LinN, 7);
    EXPECT_EQ(view.closeCount, 1);
    EXPECT_FALSE(fs::exists(DatPath())) << "the file is written by the close event";
    form->FormClose();

    const Settings next = Reread();
    EXPECT_EQ(next.LinN, 7);
    EXPECT_EQ(next.Fmx, 123);
    EXPECT_EQ(next.Fmy, 45);
    EXPECT_EQ(next.LinTbl[3].Comment, u"on tab 3");
    EXPECT_EQ(next.LinTbl[7].Comment, FromUtf8("外壁\u3000仕上"));
    // Colour 0 and width -1 were never touched; they are the defaults a row starts with. Line type
    // 50 is the last item of its list.
    const TLineRow expected{true, 150, true, 0, 50, -1};
    EXPECT_TRUE(next.LinTbl[7].pa[3] == expected);
    EXPECT_TRUE(next.LinTbl[7].pa[4] == TLineRow{});
}

// A tab's end caps are shown and kept like its rows: switching away and back, and OK.
TEST_F(DialogTest, EndCapsAreShownKeptAndStoredPerTab) {
    TLineTables tbl;
    tbl[2].Tomesen = true;
    tbl[2].TomesenDe = 12.5;
    WriteSettings(2, tbl);
    Open();
    EXPECT_TRUE(view.endCaps);
    EXPECT_EQ(view.projection, u"12.5");
    SwitchTo(4);
    EXPECT_FALSE(view.endCaps);
    EXPECT_EQ(view.projection, u"0");
    view.endCaps = true;
    // The projection is typed in full-width digits and comes back as the ASCII text 50 once the
    // tab has been stored and shown again.
    view.projection = u"５０";
    SwitchTo(1);
    // Only the check box of tab 2 is cleared. Its projection of 12.5 must survive, since the two
    // values are kept independently.
    view.endCaps = false;
    SwitchTo(4);
    EXPECT_TRUE(view.endCaps);
    EXPECT_EQ(view.projection, u"50");
    form->Button1Click();
    form->FormClose();
    const Settings next = Reread();
    EXPECT_FALSE(next.LinTbl[2].Tomesen);
    EXPECT_EQ(next.LinTbl[2].TomesenDe, 12.5);
    EXPECT_TRUE(next.LinTbl[5].Tomesen);
    EXPECT_EQ(next.LinTbl[5].TomesenDe, 50);
}

// A projection that reads as no number is named like a row's number, and nothing is stored.
TEST_F(DialogTest, UnreadableProjectionKeepsTheDialogOpen) {
    Open();
    view.projection = u"abc";
    form->Button1Click();
    EXPECT_EQ(view.closeCount, 0);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], u"タブ ① の留線出「abc」は数値として読めません。\n"
                              u"数字で入力してください（例：0、50）。");
    EXPECT_TRUE(view.projectionSelected);
    // The flag starts as true here, the reverse of SwitchTo, so that the form has to refuse the
    // switch itself.
    bool allow = true;
    form->TabControl1Changing(allow);
    EXPECT_FALSE(allow);
}

// The line beside the buttons names the launchers' tab and says what OK does with the shown
// one; it follows the shown tab.
TEST_F(DialogTest, DialogNamesTheLaunchersTabAndWhatOkDoes) {
    WriteSettings(3, TLineTables{});
    Open();
    EXPECT_EQ(view.launcherTab,
              u"kelvo1.bat・kelvo2.bat・kelvo3.bat が使うタブ：③（色の付いたタブ）\n"
              u"［ＯＫ］で設定を保存します。");
    // Index 24 is tab 25. Showing it doesn't change the launchers' tab, which stays 3; the second
    // line of the text now tells that OK would move it.
    SwitchTo(24);
    EXPECT_EQ(view.launcherTab,
              u"kelvo1.bat・kelvo2.bat・kelvo3.bat が使うタブ：③（色の付いたタブ）\n"
              u"［ＯＫ］を押すと、表示しているタブ 25 がこのタブになります。");
    // TabTip takes a tab number counted from 1, not a strip index.
    EXPECT_NE(form->TabTip(3).find(u"kelvo1.bat・kelvo2.bat・kelvo3.bat が使うタブ"),
              std::u16string::npos);
    EXPECT_EQ(form->TabTip(25).find(u"kelvo1.bat"), std::u16string::npos);
}

TEST_F(DialogTest, CancelAndTheCloseBoxWriteNothing) {
    TLineTables tbl;
    tbl[2].Comment = u"kept";
    WriteSettings(2, tbl);
    const std::string before = ReadBytes(DatPath());

    // The second round closes without pressing either button, as the close box does. Both rounds
    // share one view, but Open loads the comment and position from the file again.
    for (const bool viaCancel : {true, false}) {
        Open();
        view.comment = u"changed";
        // The switch copies the changed comment into the settings in memory, so the test also
        // shows that such stored edits don't reach the file without OK.
        SwitchTo(4);
        view.Row(1)->draw = true;
        view.left = 999;
        if (viaCancel) {
            form->Button2Click();
            EXPECT_EQ(view.closeCount, 1);
            view.closeCount = 0;
        }
        form->FormClose();
        EXPECT_FALSE(form->OKflag);
        EXPECT_EQ(ReadBytes(DatPath()), before);
    }
}

TEST_F(DialogTest, OkWithAReadOnlySettingsFileShowsAMessageAndKeepsTheFile) {
    TLineTables tbl;
    tbl[2].Comment = u"kept";
    WriteSettings(2, tbl);
    const std::string before = ReadBytes(DatPath());
    // The failure is set up after the file has been written and its bytes noted. The object stays
    // alive until the test ends, so the close event below runs under it.
    ProvokedWriteFailure readOnly(WriteFailure::ReadOnlyFile, DatPath());

    Open();
    view.comment = u"changed";
    form->Button1Click();
    ::testing::internal::CaptureStderr();
    // Saving happens in the close event, so the error output is captured around this call and not
    // around the OK click.
    form->FormClose();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadBytes(DatPath()), before);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], SettingsNotSavedText(FromUtf8(DatPath().string())));
    EXPECT_NE(view.errors[0].find(FromUtf8(DatPath().string())), std::u16string::npos);
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
}

TEST_F(DialogTest, OkThatSavesShowsNoMessage) {
    Open();
    form->Button1Click();
    form->FormClose();
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(fs::exists(DatPath()));
}

TEST_F(DialogTest, TypedWidthsFollowTheRangeRule) {
    // Widths from 0 to 30000 are kept. A number outside that range becomes -1 without counting as
    // unreadable: 30001 and -2 both give -1, in ASCII and in full-width digits alike.
    const std::vector<std::pair<std::u16string, int>> cases = {
        {u"5000", 5000}, {u"30000", 30000}, {u"30001", -1}, {u"-1", -1},
        {u"-2", -1},     {u"0", 0},         {u"－２", -1},  {u"３００００１", -1}};
    Open();
    for (const auto& [text, wid] : cases) {
        view.Row(4)->width = text;
        // Collects the controls into tab 1 of the settings directly, so the rule is tested without
        // OK and without a file.
        form->GetTabData(1);
        EXPECT_EQ(form->settings.LinTbl[1].pa[4].Wid, wid) << ToUtf8(text);
    }
}

// What the input method gives (full-width digits, point, signs and blanks) is kept as the
// number it shows, saved in ASCII and shown so afterwards.
TEST_F(DialogTest, FullWidthNumbersAreSavedAsTheirAsciiNumbers) {
    struct Case {
        std::u16string typed;
        double dist;
        std::u16string shown;
    };
    const std::vector<Case> cases = {
        {u"１５０", 150, u"150"},   {u"２５．５", 25.5, u"25.5"},     {u"－１０", -10, u"-10"},
        {u"＋３", 3, u"3"},         {u"\u3000１２\u3000", 12, u"12"}, {u" 7.5 ", 7.5, u"7.5"},
        {u"１２3．0", 123, u"123"}, {u"．５", 0.5, u"0.5"},
    };
    // Each case takes one row of the same tab, so a single OK and a single file cover them all;
    // there must not be more cases than rows.
    ASSERT_LE(cases.size(), static_cast<std::size_t>(kRowCount));
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        FakeRow& row = view.rows[i];
        row.draw = true;
        row.distance = cases[i].typed;
        row.width = u"２５";
    }
    form->Button1Click();
    EXPECT_TRUE(view.errors.empty());
    form->FormClose();

    const Settings next = Reread();
    // Case i was typed into view row i, which counts from 0, while the stored rows count from 1.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        SCOPED_TRACE(ToUtf8(cases[i].typed));
        EXPECT_EQ(next.LinTbl[1].pa[r].Dist, cases[i].dist);
        EXPECT_EQ(next.LinTbl[1].pa[r].Wid, 25);
    }
    Open(); // the dialog opened again shows what was saved
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The view still held the typed text before Open, so the ASCII form seen here was put
        // there by loading the saved number. The typed "１２3．0" loses its decimal part and shows as
        // 123.
        EXPECT_EQ(view.rows[i].distance, cases[i].shown) << ToUtf8(cases[i].typed);
    }
}

// A distance or width that is no number after that is named with its tab and row, selected,
// and the dialog stays open on its tab: neither OK nor a tab switch stores it as 0, and the
// settings file is not written.
TEST_F(DialogTest, UnreadableNumberKeepsTheDialogOpenAndWritesNothing) {
    struct Case {
        int row;
        RowNumberField field;
        std::u16string text;
        std::u16string selected;
    };
    // An empty field is refused, not read as 0. The text 12.5 is refused as a width, although a
    // distance may have decimals, because widths are whole numbers.
    const Case cases[] = {
        {2, RowNumberField::Distance, u"1,5", u"distance"},
        {10, RowNumberField::Distance, u"", u"distance"},
        {3, RowNumberField::Distance, u"１５０ｍｍ", u"distance"},
        {1, RowNumberField::Distance, u"1.5.2", u"distance"},
        {4, RowNumberField::Width, u"abc", u"width"},
        {5, RowNumberField::Width, u"12.5", u"width"},
        {6, RowNumberField::Width, u"", u"width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        // A new view clears the errors, close count and selected field of the previous case, since
        // the checks below count from zero.
        view = FakeForm{};
        Open();
        SwitchTo(2);
        FakeRow& row = *view.Row(c.row);
        row.draw = true;
        (c.field == RowNumberField::Distance ? row.distance : row.width) = c.text;
        // SwitchTo(2) showed the tab with number 3, and that number is the one the message names.
        const std::u16string message = UnreadableNumberText(3, c.row, c.field, c.text);

        form->Button1Click();
        EXPECT_FALSE(form->OKflag);
        EXPECT_EQ(view.closeCount, 0);
        ASSERT_EQ(view.errors.size(), 1u);
        EXPECT_EQ(view.errors[0], message);
        EXPECT_EQ(row.selected, c.selected);

        bool allow = true;
        form->TabControl1Changing(allow);
        EXPECT_FALSE(allow) << "the tab stays until the field reads";
        // The refused switch reports the field again, so one message from OK and one from the
        // switch make two.
        EXPECT_EQ(view.errors.size(), 2u);

        form->FormClose(); // the user gives up with Cancel
        // No settings file was written beforehand, so its absence shows that neither the refused
        // OK nor the close created one.
        EXPECT_FALSE(fs::exists(DatPath()));
    }
    // The loop compares against the text function itself, so this checks the wording once against
    // a literal: tab, row, field and the typed text.
    const std::u16string named = UnreadableNumberText(3, 2, RowNumberField::Distance, u"1,5");
    EXPECT_NE(named.find(u"タブ ③ の 2 行目の間隔「1,5」"), std::u16string::npos);
}

TEST_F(DialogTest, OkSavesOnceTheNamedFieldIsMended) {
    Open();
    view.Row(2)->draw = true;
    view.Row(2)->distance = u"1,5";
    form->Button1Click();
    ASSERT_EQ(view.errors.size(), 1u);
    view.Row(2)->distance = u"1.5";
    form->Button1Click();
    // The count is still 1, so the second OK added no message; the earlier refusal leaves nothing
    // behind that blocks saving.
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_TRUE(form->OKflag);
    form->FormClose();
    EXPECT_EQ(Reread().LinTbl[1].pa[2].Dist, 1.5);
}

TEST_F(DialogTest, ColourNumberOutsideTheListShowsNoSelectionAndIsStoredAsMinusOne) {
    TLineTables tbl;
    // The lists end at index 265 for colours and 50 for line types, so 300 and 51 both select
    // nothing. OK reads that -1 back and stores it, which replaces the original number even though
    // the user changed nothing.
    tbl[1].pa[5].Col = 300;
    tbl[1].pa[6].Ltp = 51;
    WriteSettings(1, tbl);
    Open();
    EXPECT_EQ(view.Row(5)->colour, -1);
    EXPECT_EQ(view.Row(6)->lineType, -1);
    form->Button1Click();
    form->FormClose();
    const Settings next = Reread();
    EXPECT_EQ(next.LinTbl[1].pa[5].Col, -1);
    EXPECT_EQ(next.LinTbl[1].pa[6].Ltp, -1);
    EXPECT_EQ(next.LinTbl[1].pa[6].Col, 0);
}

TEST_F(DialogTest, OkStoresTheCommentUnchangedButTheFileKeepsItOnOneLine) {
    Open();
    view.comment = u" two\r\nlines ";
    form->Button1Click();
    // The settings in memory keep the line break; writing the file turns the CR LF pair into one
    // blank. The blanks at both ends survive, and tab 2 still reads as empty, so the break did not
    // disturb what follows.
    EXPECT_EQ(form->settings.LinTbl[1].Comment, u" two\r\nlines ");
    form->FormClose();
    const Settings next = Reread();
    EXPECT_EQ(next.LinTbl[1].Comment, u" two lines ");
    EXPECT_TRUE(next.LinTbl[2] == TLineTable{});
}

// The sketch follows the shown rows as they are typed, before any switch or OK; a row whose
// distance does not read yet is left out rather than drawn at 0.
TEST_F(DialogTest, SketchFollowsTheRowsAsTyped) {
    TLineTables tbl;
    tbl[1].pa[1] = {true, 100, false, 0, 0, -1};
    WriteSettings(1, tbl);
    Open();
    // The sketch is built anew on each call, so each count reflects the view's fields at that
    // moment.
    const auto strokes = [this] { return form->SketchOfShownTab(190, 250).strokes; };
    const std::size_t oneRow = strokes().size();
    // The sample chain alone gives 3 strokes, as checked further down, so a larger count means
    // that the row was drawn too.
    EXPECT_GT(oneRow, 3u);

    view.Row(2)->draw = true;
    view.Row(2)->distance = u"－５０";
    const std::size_t twoRows = strokes().size();
    EXPECT_GT(twoRows, oneRow);
    EXPECT_EQ(form->SketchOfShownTab(190, 250).note, u"");
    view.Row(2)->distance = u"5,0";
    // The comma makes row 2 unreadable, so the count falls back exactly to that of row 1 alone.
    EXPECT_EQ(strokes().size(), oneRow);
    // A checked row that does not read is left out, and the note says so.
    view.Row(5)->draw = true;
    view.Row(5)->distance = u"x";
    EXPECT_EQ(form->SketchOfShownTab(190, 250).note,
              u"2・5 行目は間隔が読めないため描いていません");
    view.Row(5)->draw = false;
    view.Row(1)->draw = false;
    EXPECT_EQ(strokes().size(), 3u) << "only the sample chain";
    // Row 1 is unchecked in the view, yet its stored flag is still true because neither a switch
    // nor OK has happened.
    EXPECT_TRUE(form->settings.LinTbl[1].pa[1].Use) << "the sketch stores nothing";

    // Caps on: the sample's two free ends get a line each.
    view.Row(1)->draw = true;
    view.endCaps = true;
    // Row 2 is still checked but unreadable, so only row 1 and the chain are drawn, and the two
    // caps are the whole difference.
    EXPECT_EQ(strokes().size(), oneRow + 2);
}

// A tab draws when a row of it is checked: the shown one as it is being edited, the others
// as stored. Its tip is its comment, with a note when it draws nothing.
TEST_F(DialogTest, TabsTellWhetherTheyDrawAndTheirComment) {
    TLineTables tbl;
    // Tab 2 has a checked row and tab 3 only a comment, so a comment alone must not count as
    // drawing.
    tbl[2].Comment = u"内壁 PB12.5";
    tbl[2].pa[10].Use = true;
    tbl[3].Comment = u"unused";
    WriteSettings(1, tbl);
    Open();
    EXPECT_FALSE(form->TabDraws(1));
    EXPECT_TRUE(form->TabDraws(2));
    EXPECT_FALSE(form->TabDraws(3));
    EXPECT_EQ(form->TabTip(2), TabTipText(u"内壁 PB12.5", true));
    EXPECT_EQ(form->TabTip(2), u"内壁 PB12.5");
    EXPECT_EQ(form->TabTip(3), TabTipText(u"unused", false));
    EXPECT_NE(form->TabTip(3), u"unused");
    EXPECT_NE(TabTipText(u"", true), u"") << "a tab without a comment says so";

    view.comment = u"typed";
    view.Row(4)->draw = true;
    EXPECT_TRUE(form->TabDraws(1));
    EXPECT_EQ(form->TabTip(1), TabTipText(u"typed", true, true)) << "tab ① is the launchers'";
    SwitchTo(1);
    EXPECT_TRUE(form->TabDraws(1)) << "kept when switched away";
    // Tab 2 is the shown one now, so the answer follows the cleared box in the view although the
    // stored row 10 is still checked.
    view.Row(10)->draw = false;
    EXPECT_FALSE(form->TabDraws(2));
}

namespace {

// Returns the first control with that name, or null if there is none. The pointer refers into the
// given vector, so it is valid only while that vector exists unchanged.
const ControlSpec* FindSpec(const std::vector<ControlSpec>& layout, const std::u16string& name) {
    for (const ControlSpec& c : layout) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

} // namespace

TEST(DialogLayout, TenRowFramesFollowTheCommentBoxInTabOrder) {
    const auto& layout = MainFormLayout();
    std::vector<std::u16string> onTabStrip;
    // The names are collected in the order of the layout table, so this order is what the test
    // fixes as the tab order. Labels are left out.
    for (const ControlSpec& c : layout) {
        if (c.parent == u"TabControl1" && c.kind != ControlKind::Label)
            onTabStrip.push_back(c.name);
    }
    const std::vector<std::u16string> expected = {
        u"EditC",   u"Frame21", u"Frame22", u"Frame23",  u"Frame24", u"Frame25", u"Frame26",
        u"Frame27", u"Frame28", u"Frame29", u"Frame210", u"CHT",     u"EditT"};
    EXPECT_EQ(onTabStrip, expected);
    // Under the strip's four rows of tabs, ten to a row.
    EXPECT_EQ(kTabRows * kTabsPerRow, kTabCount);
    // Ten tabs with their gaps have to fit the strip's width, or a row would hold fewer tabs and
    // the strip would need more rows.
    EXPECT_LE(kTabsPerRow * (kTabWidth + kTabButtonGap), FindSpec(layout, u"TabControl1")->width);
    for (int r = 1; r <= kRowCount; ++r) {
        const ControlSpec* frame = FindSpec(layout, u"Frame2" + IntToText(r));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->kind, ControlKind::RowFrame);
        EXPECT_EQ(frame->left, 6);
        // The first frame starts 64 plus three tab rows down. Each next one starts 24 lower, which
        // equals the frame height, so the frames touch without overlapping; the tenth lies 216
        // below the first.
        EXPECT_EQ(frame->top, 64 + 3 * (kTabRowHeight + kTabButtonGap) + 24 * (r - 1));
        EXPECT_EQ(frame->width, 331);
        EXPECT_EQ(frame->height, 24);
    }
}

TEST(DialogLayout, EveryControlLiesInsideItsParent) {
    const auto& layout = MainFormLayout();
    for (const ControlSpec& c : layout) {
        int width = kFormClientWidth, height = kFormClientHeight;
        // An empty parent name means that the control sits on the form itself and is measured
        // against the client area. Otherwise left and top count from the parent's corner, so only
        // the parent's size matters and not its position.
        if (!c.parent.empty()) {
            const ControlSpec* parent = FindSpec(layout, c.parent);
            ASSERT_NE(parent, nullptr) << ToUtf8(c.name);
            width = parent->width;
            height = parent->height;
        }
        EXPECT_GE(c.left, 0) << ToUtf8(c.name);
        EXPECT_GE(c.top, 0) << ToUtf8(c.name);
        EXPECT_LE(c.left + c.width, width) << ToUtf8(c.name);
        EXPECT_LE(c.top + c.height, height) << ToUtf8(c.name);
    }
    // The row frame's controls are laid out for its design size of 340 x 24.
    for (const ControlSpec& c : RowFrameLayout()) {
        EXPECT_LE(c.left + c.width, 340) << ToUtf8(c.name);
        EXPECT_LE(c.top + c.height, 24) << ToUtf8(c.name);
    }
}

TEST(DialogLayout, PanelsShareTheClientAreaAndTheButtonsAnswerEnterAndEsc) {
    const auto& layout = MainFormLayout();
    const ControlSpec* content = FindSpec(layout, u"Panel1");
    const ControlSpec* buttons = FindSpec(layout, u"Panel2");
    // Both pointers are used below, so a missing panel must end the test here.
    ASSERT_TRUE(content && buttons);
    EXPECT_EQ(content->height + buttons->height, kFormClientHeight);
    // The button panel starts where the content panel ends, so together they fill the client
    // height with no gap or overlap.
    EXPECT_EQ(buttons->top, content->height);
    EXPECT_EQ(buttons->height, 41);
    EXPECT_EQ(FindSpec(layout, u"Button1")->options, kDefaultButton);
    EXPECT_EQ(FindSpec(layout, u"Button1")->text, u"ＯＫ (&Y)");
    EXPECT_EQ(FindSpec(layout, u"Button2")->options, kCancelButton);
    EXPECT_EQ(FindSpec(layout, u"Button2")->text, u"キャンセル (&N)");
}

TEST(DialogLayout, TabCaptionsAreCircledUpToTwentyThenPlainNumbers) {
    // The argument is the index from 0 and the caption shows the number from 1: index 19 gives the
    // circled 20, index 20 the plain text 21.
    EXPECT_EQ(TabCaption(0), u"①");
    EXPECT_EQ(TabCaption(9), u"⑩");
    EXPECT_EQ(TabCaption(19), u"⑳");
    EXPECT_EQ(TabCaption(20), u"21");
    EXPECT_EQ(TabCaption(kTabCount - 1), u"40");
}

TEST(DialogLayout, HelpTextJoinsItsLinesWithCrLf) {
    const std::u16string text = HelpText();
    std::size_t breaks = 0;
    // Each find starts two characters after the last break, so none is counted twice. The 32 lines
    // need 31 breaks between them, which also means that none follows the last line.
    for (std::size_t at = 0; (at = text.find(u"\r\n", at)) != std::u16string::npos; at += 2) {
        ++breaks;
    }
    EXPECT_EQ(breaks, 31u);
    // The first line is 12 characters long and the last is 9, so these pieces have to equal whole
    // lines.
    EXPECT_EQ(text.substr(0, 12), HelpTextLines()[0]);
    EXPECT_EQ(text.substr(text.size() - 9), HelpTextLines()[31]);
}
