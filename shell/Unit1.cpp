/*
 * Runs the form's life from start-up to closing. FormShow derives the file paths from the
 * executable's path and reads the settings, then either answers a run mode and asks the view to
 * close, or fills the dialog. FormClose ends what FormShow began: JG exists only between the two,
 * so RunGaibuProc must be called there.
 */
#include "shell/Unit1.h"

#include "shell/DialogTexts.h"

namespace kelvo {

namespace {

bool IsPathDelimiter(char16_t c) {
#ifdef _WIN32
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

// The folder part of a path, ending in the delimiter.
std::u16string FolderOf(const std::u16string& path) {
    std::size_t i = path.size();
    while (i > 0 && !IsPathDelimiter(path[i - 1])) --i;
    return path.substr(0, i);
}

// The path with its extension (after the last dot of the file name) changed to ext.
std::u16string ChangeExtension(const std::u16string& path, const std::u16string& ext) {
    const std::size_t nameStart = FolderOf(path).size();
    const std::size_t dot = path.rfind(u'.');
    // A dot in a folder name starts no extension: for "/a.b/kelvo" dot is 2 and nameStart is 5, so
    // ext is appended.
    if (dot == std::u16string::npos || dot < nameStart) return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace

TForm1::TForm1(std::u16string exePath, std::vector<std::u16string> args, TForm1View* view)
    : exePath_(std::move(exePath)), args_(std::move(args)), view_(view) {}

int TForm1::FormShow() {
    ExeDir = FolderOf(exePath_);
    DatFile = ChangeExtension(exePath_, kSettingsExtension);
    StarterFile = ExeDir + kStarterSettingsName;
    OpenDatFile();
    if (view_) {
        view_->SetPosition(settings.Fmx, settings.Fmy);
        view_->SetStatusText(u"");
    }
    // Run mode leaves this false, so the FormClose after it writes no settings.
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(ExeDir + kTempFileName);
    // Reading leaves the attribute state at the file's last values; writing starts afresh.
    JG->S_Init();

    const int pa = ModeFromArgs(args_);
    if (pa >= 1) {
        if (view_) view_->Minimise();
        RunGaibuProc(pa);
        if (view_) view_->Close();
        return pa;
    }
    if (view_) {
        for (int r = 1; r <= kRowCount; ++r) {
            if (TFrame2View* row = view_->Row(r)) {
                TFrame2::DataInit(*row);
            }
        }
        // LinN counts from 1 and the view's index from 0, so tab 40 is index 39.
        view_->SetTabIndex(settings.LinN - 1);
        SetTabData(settings.LinN);
        ShowLauncherTab();
    }
    return 0;
}

void TForm1::OpenDatFile() { settings = ReadSettingsFile(DatFile, StarterFile); }

bool TForm1::SaveDatFile() { return SaveSettingsFile(settings, DatFile); }

void TForm1::RunGaibuProc(int pa) {
    // The qualifier is needed because the member of the same name hides the free function.
    kelvo::RunGaibuProc(*JG, settings, pa, TabFromArgs(args_), ExeDir + kTempFileName);
}

void TForm1::FormClose() {
    if (OKflag) {
        if (view_) {
            // The position is read from the live window, so FormClose has to run before the window
            // is destroyed.
            settings.Fmx = view_->Left();
            settings.Fmy = view_->Top();
        }
        if (!SaveDatFile()) {
            TellOnStderr("the settings could not be saved in " + ToUtf8(DatFile) +
                         "; the file keeps its previous settings.");
            if (view_) view_->ShowError(SettingsNotSavedText(DatFile));
        }
    }
    JG.reset();
}

} // namespace kelvo
