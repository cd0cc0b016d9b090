// The form descriptions of the settings dialog: the main form and the row frame as tables of
// controls, read by the window builder. Positions are pixels relative to the parent control.
#pragma once

#include <string>
#include <vector>

#include "settings/LineTable.h"

namespace kelvo {

enum class ControlKind {
    Panel,        // container in the form's colour
    Button,       // push button
    Label,        // static text; a width of 0 fits the text
    TabStrip,     // the settings tabs; its children sit below the tabs
    Edit,         // single-line edit box
    RowFrame,     // one settings row: a white container holding the row frame's controls
    Memo,         // read-only multi-line text with a vertical scroll bar
    CheckBox,     // check box, its text the caption beside it (none when empty)
    DropDownList, // drop-down list, no typing
    ComboBox,     // drop-down list with an editable text
    Sketch,       // the drawing of what the shown tab draws
};

// Options of a control, combined with |.
enum ControlOption : unsigned {
    kNoOption = 0,
    kDefaultButton = 1, // Enter clicks it
    kCancelButton = 2,  // Esc clicks it
    kCentred = 4,       // label text centred
    kImeOff = 8,        // the input method editor stays off
};

struct ControlSpec {
    ControlKind kind;
    std::u16string name;
    std::u16string parent; // empty: the form itself
    int left, top, width, height;
    std::u16string text;
    unsigned options = kNoOption;
};

// The sketch of the shown tab stands right of the help text, in a strip of its own.
inline constexpr int kSketchWidth = 200;
inline constexpr int kFormClientWidth = 561 + kSketchWidth;
// Every tab in one click: the strip shows its 40 tabs as buttons in four rows of ten that
// keep their places (tabs in rows would move the shown tab's row next to the settings), each
// button this high, the strip keeping a gap after each.
inline constexpr int kTabsPerRow = 10;
inline constexpr int kTabRows = 4;
inline constexpr int kTabRowHeight = 20;
inline constexpr int kTabButtonGap = 3;
// The form grows by the strip's rows and gaps after the first row's and by the end caps' line
// under the rows.
inline constexpr int kTabRowsExtra = (kTabRows - 1) * (kTabRowHeight + kTabButtonGap);
inline constexpr int kCapLineHeight = 28;
inline constexpr int kFormClientHeight = 379 + kTabRowsExtra + kCapLineHeight;
// The form's colour, money green, as red, green, blue.
inline constexpr int kFormRed = 192, kFormGreen = 220, kFormBlue = 192;
// The help text's background, red 187, green 235, blue 244 (the colour value 16051131).
inline constexpr int kMemoRed = 187, kMemoGreen = 235, kMemoBlue = 244;
// The form's font: Tahoma with characters 13 pixels high.
inline constexpr const char16_t* kFormFontName = u"Tahoma";
inline constexpr int kFormFontHeight = 13;
inline constexpr int kTabWidth = 30;

// The main form's controls in creation order, which is also their tab order among siblings.
const std::vector<ControlSpec>& MainFormLayout();
// The six controls of one row frame, relative to the frame, in tab order.
const std::vector<ControlSpec>& RowFrameLayout();
// The look of the launchers' tab in the strip: its caption on this colour.
inline constexpr int kLauncherTabRed = 255, kLauncherTabGreen = 214, kLauncherTabBlue = 120;

// The caption of tab i (0..39): the circled numbers 1 to 20, then "21" to "40".
std::u16string TabCaption(int i);
// The help text as one text, its lines joined by CR LF.
std::u16string HelpText();

} // namespace kelvo
