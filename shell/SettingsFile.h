// The settings: the dialog's position, the tab in use and the settings table, as one value
// that the settings file keeps.
#pragma once

#include <string>

#include "settings/LineTable.h"

namespace kelvo {

// The dialog's position on the screen while no settings file gives one.
inline constexpr int kDefaultFormLeft = 50;
inline constexpr int kDefaultFormTop = 50;

struct Settings {
    int Fmx = kDefaultFormLeft; // the dialog's position on the screen
    int Fmy = kDefaultFormTop;
    int LinN = 1; // the tab in use: the one the launchers run with, 1..40
    TLineTables LinTbl;
};

// The settings in datFile; while it is missing, those in starterFile (empty: none). What
// neither file gives keeps its default.
Settings ReadSettingsFile(const std::u16string& datFile, const std::u16string& starterFile = u"");

// Writes the settings over datFile. False when the file could not be written; the old one
// then stays as it was.
bool SaveSettingsFile(const Settings& settings, const std::u16string& datFile);

} // namespace kelvo
