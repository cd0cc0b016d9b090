// Unit Unit1: the main form TForm1. Start-up, which hands run mode to RunGaibuProc, the
// settings it reads and saves, and the logic of the settings dialog (over TForm1View, so it
// runs without a window).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "settings/LineTable.h"
#include "shell/FormView.h"
#include "shell/RunMode.h"
#include "shell/SettingsFile.h"
#include "shell/TabSketch.h"

namespace kelvo {

inline const char16_t* const kAppTitle = u"kelvo－マルチオフセット";
inline const char16_t* const kTempFileName = u"JWC_TEMP.TXT";
inline const char16_t* const kSettingsExtension = u".dat";
// The starter settings shipped beside kelvo.exe: read while no settings file exists, never
// written, so that unpacking a new release cannot overwrite the user's own settings.
inline const char16_t* const kStarterSettingsName = u"kelvo_start.dat";

class TForm1 {
  public:
    // exePath: the executable's full path; view: the window, or null when none is shown.
    TForm1(std::u16string exePath, std::vector<std::u16string> args, TForm1View* view);

    std::u16string ExeDir; // folder of the executable, with a trailing delimiter
    std::u16string DatFile;
    std::u16string StarterFile; // read in place of a missing DatFile; empty: none
    bool OKflag = false;
    Settings settings; // read by the show event, saved by the close event after OK
    std::unique_ptr<TJGdata> JG;

    // The show event: the whole start-up sequence. Returns the mode (0 dialog, 1, 2 or 3).
    int FormShow();
    // The close event: stores the position and the settings file after OK, frees JG.
    void FormClose();
    // The settings from DatFile (or the starter file), and back; SaveDatFile is false when the
    // file could not be written, and the old one then stays as it was.
    void OpenDatFile();
    bool SaveDatFile();
    // Run mode pa with the tab in use or the one the launcher asks for, answered in
    // JWC_TEMP.TXT.
    void RunGaibuProc(int pa);

    // Dialog logic
    void SetTabData(int n);
    void GetTabData(int n);
    void TabControl1Changing(bool& AllowChange);
    void TabControl1Change();
    void Button1Click();
    void Button2Click();
    // Tab n as the controls show it (the table's tab n without a window).
    TLineTable ShownTab(int n) const;
    // The sketch of the shown tab as typed so far, in a box of width x height pixels.
    TabSketch SketchOfShownTab(int width, int height) const;
    // Whether tab n (the shown one as typed so far) has a row that draws, and the tip shown
    // over its caption: its comment, and a word when it draws nothing.
    bool TabDraws(int n) const;
    std::u16string TabTip(int n) const;

  private:
    // True when every distance and width of the shown tab reads as a number; else the first
    // that does not is named in a message box and selected.
    bool ShownNumbersRead();
    // Names the launchers' tab beside the buttons.
    void ShowLauncherTab();

    std::u16string exePath_;
    std::vector<std::u16string> args_;
    TForm1View* view_;
};

// One settings row of the dialog (the frame TFrame2). It has no unit of its own: DataInit,
// which gives a row's controls their lists and starting values, is in Dialog.cpp.
class TFrame2 {
  public:
    static void DataInit(TFrame2View& row);
};

} // namespace kelvo
