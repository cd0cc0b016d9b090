/*
 * Describes the dialog's controls as tables and builds two texts for it. The main table is
 * computed from a few heights, so that extra rows of tabs or a taller form move the parts below
 * together. The table for a settings row is separate, because one description serves all the row
 * frames. Both tables are built on first use and then shared by reference.
 */
#include "shell/FormLayout.h"

#include "myfunc/MyFunc.h"
#include "shell/DialogTexts.h"

namespace kelvo {

namespace {

constexpr int kButtonPanelHeight = 41;
// The form's 476 pixels less the 41 of the button panel leave 435 for the upper panel; the status
// line fills its last 16.
constexpr int kContentHeight = kFormClientHeight - kButtonPanelHeight;
constexpr int kStatusHeight = 16;
// Below the strip's rows of tabs: what sat under its one row moves down by the rows added.
constexpr int kUnderTabs = kTabRowsExtra;
// Row positions count from the tab strip, not the form: three added rows of tabs at 23 pixels each
// give 69, so the first row starts at 133.
constexpr int kRowLeft = 6, kRowTop = 64 + kUnderTabs, kRowWidth = 331, kRowHeight = 24;
constexpr int kCapTop = kRowTop + kRowCount * kRowHeight + 6;
// Comes to 410. Placed at 8, the strip ends at 418, one pixel above the status line, so added
// height here must also go into kFormClientHeight.
constexpr int kStripHeight = 313 + kTabRowsExtra + kCapLineHeight;

std::vector<ControlSpec> MakeMainFormLayout() {
    using K = ControlKind;
    std::vector<ControlSpec> c = {
        {K::Panel, u"Panel1", u"", 0, 0, kFormClientWidth, kContentHeight, u""},
        {K::Label, u"LabelM", u"Panel1", 0, kContentHeight - kStatusHeight, kFormClientWidth,
         kStatusHeight, u"", kCentred},
        {K::TabStrip, u"TabControl1", u"Panel1", 8, 8, 345, kStripHeight, u""},
        {K::Label, u"Label1", u"TabControl1", 4, 28 + kUnderTabs, 0, 0, u"コメント"},
        {K::Edit, u"EditC", u"TabControl1", 64, 24 + kUnderTabs, 273, 24, u""},
        {K::Label, u"Label2", u"TabControl1", 24, 48 + kUnderTabs, 0, 0, u"間隔 図寸時ON 色"},
        {K::Label, u"Label3", u"TabControl1", 208, 48 + kUnderTabs, 0, 0, u"線種"},
        {K::Label, u"Label4", u"TabControl1", 288, 48 + kUnderTabs, 0, 0, u"線幅"},
    };
    // Names run from Frame21 to Frame210, and tops from 133 in steps of 24.
    for (int r = 1; r <= kRowCount; ++r) {
        c.push_back({K::RowFrame, u"Frame2" + IntToText(r), u"TabControl1", kRowLeft,
                     kRowTop + kRowHeight * (r - 1), kRowWidth, kRowHeight, u""});
    }
    // The end caps of the tab, on a line of their own under the rows.
    c.push_back({K::CheckBox, u"CHT", u"TabControl1", kRowLeft, kCapTop + 4, 190, 17,
                 u"留線（開いた端を閉じる）"});
    c.push_back({K::Label, u"Label5", u"TabControl1", 208, kCapTop + 4, 0, 0, u"留線出"});
    c.push_back({K::Edit, u"EditT", u"TabControl1", 256, kCapTop, 49, 24, u"", kImeOff});
    c.push_back({K::Memo, u"Memo1", u"Panel1", 358, 8, 195, kStripHeight, u""});
    // Five less than kSketchWidth, so the sketch ends at 753 and leaves 8 pixels to the form's
    // right edge.
    c.push_back({K::Sketch, u"Sketch1", u"Panel1", 558, 8, kSketchWidth - 5, kStripHeight, u""});
    c.push_back(
        {K::Panel, u"Panel2", u"", 0, kContentHeight, kFormClientWidth, kButtonPanelHeight, u""});
    c.push_back({K::Button, u"Button1", u"Panel2", 4, 4, 85, 35, u"ＯＫ (&Y)", kDefaultButton});
    c.push_back(
        {K::Button, u"Button2", u"Panel2", 100, 4, 130, 35, u"キャンセル (&N)", kCancelButton});
    // Which tab the launchers use, and that OK makes the shown tab theirs.
    c.push_back({K::Label, u"LabelL", u"Panel2", 240, 6, kFormClientWidth - 248, 32, u""});
    return c;
}

} // namespace

const std::vector<ControlSpec>& MainFormLayout() {
    static const std::vector<ControlSpec> layout = MakeMainFormLayout();
    return layout;
}

const std::vector<ControlSpec>& RowFrameLayout() {
    using K = ControlKind;
    // The names repeat in each row, so a control is identified only together with its frame.
    static const std::vector<ControlSpec> layout = {
        {K::CheckBox, u"CH1", u"", 0, 4, 17, 17, u""},
        {K::Edit, u"Edit1", u"", 16, 0, 49, 24, u"", kImeOff},
        {K::CheckBox, u"CH2", u"", 70, 4, 17, 17, u""},
        {K::DropDownList, u"CB1", u"", 88, 0, 81, 24, u"", kImeOff},
        {K::DropDownList, u"CB2", u"", 170, 0, 97, 24, u"", kImeOff},
        {K::ComboBox, u"CB3", u"", 270, 0, 68, 24, u"", kImeOff},
    };
    return layout;
}

std::u16string TabCaption(int i) {
    constexpr char16_t kCircledOne = u'\u2460'; // "①"; the circled numbers follow in order
    // The run of circled numbers ends at 20: i = 19 gives ⑳ and i = 20 gives "21". A negative i
    // would yield an unrelated character.
    if (i < 20) return std::u16string(1, static_cast<char16_t>(kCircledOne + i));
    return IntToText(i + 1);
}

std::u16string HelpText() {
    std::u16string text;
    const std::vector<std::u16string>& lines = HelpTextLines();
    // The break goes before each line but the first, so the text does not end in an empty line.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? u"\r\n" : u"") + lines[i];
    return text;
}

} // namespace kelvo
