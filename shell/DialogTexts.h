// The fixed texts of the settings dialog: the three lists of a settings row and the help text.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// Colour list of a row, 266 items; the index is the settings colour number.
const std::vector<std::u16string>& ColourItems();
// Line-type list of a row, 51 items; the index is the settings line-type number.
const std::vector<std::u16string>& LineTypeItems();
// Preset widths of a row's width box, 26 texts (duplicates included).
const std::vector<std::u16string>& WidthItems();
// The help text beside the tabs, 32 lines.
const std::vector<std::u16string>& HelpTextLines();
// The message box shown when the settings file could not be written.
std::u16string SettingsNotSavedText(const std::u16string& datFile);

// The tip over a tab's caption: its comment, a note when no row of it draws, and one when it
// is the launchers' tab.
std::u16string TabTipText(const std::u16string& comment, bool draws, bool launchers = false);
// The line beside the buttons: the launchers' tab (1..40) and what OK does with the shown one.
std::u16string LauncherTabText(int launchersTab, int shownTab);
// The sketch's note on rows (1..10, ascending) whose distance does not read: left out.
std::u16string SketchUnreadableRowsText(const std::vector<int>& rows);
// The lines above and below the sketch of the shown tab.
std::u16string SketchTitleText();
std::u16string SketchScaleText();

// The number fields of a settings row.
enum class RowNumberField { Distance, Width };
// The message box shown when a number field of tab (1..40), row (1..10) holds text, a text
// that reads as no number.
std::u16string UnreadableNumberText(int tab, int row, RowNumberField field,
                                    const std::u16string& text);
// The same for the end caps' projection (留線出) of tab (1..40).
std::u16string UnreadableProjectionText(int tab, const std::u16string& text);

} // namespace kelvo
