// Run mode: started by a launcher, kelvo answers the selection of JWC_TEMP.TXT with one tab of
// the settings, without a window.
#pragma once

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "shell/SettingsFile.h"

namespace kelvo {

// The run mode chosen by the command-line parameters (program name excluded): 1, 2 or 3 when
// the first parameter is exactly that digit, else 0 (dialog mode).
int ModeFromArgs(const std::vector<std::u16string>& args);
// The tab a run-mode start asks for with its second parameter ("kelvo.exe 1 3"): 0 when there
// is none (the stored tab is used), the tab 1..40 for a parameter of one or two decimal digits
// naming one, else -1.
int TabFromArgs(const std::vector<std::u16string>& args);

// The run-mode pass over the selection read into JG: run mode pa (1, 2 or 3) with the tab in
// use, or with askedTab as TabFromArgs gives it, then the answer written to answerFile.
void RunGaibuProc(TJGdata& JG, const Settings& settings, int pa, int askedTab,
                  const std::u16string& answerFile);

// A failure told on stderr, where run mode, which has no window, can tell it.
void TellOnStderr(const std::string& text);

} // namespace kelvo
