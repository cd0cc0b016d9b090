#include "shell/Unit1.h"

#include <cstdio>

#include "offset/OffsetRun.h"
#include "shell/DialogTexts.h"
#include "shell/EmptyRun.h"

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
    if (dot == std::u16string::npos || dot < nameStart) return path + ext;
    return path.substr(0, dot) + ext;
}

// A failed write is told on stderr (no window shows it in run mode).
void TellOnStderr(const std::string& text) {
    std::fputs(("kelvo: " + text + "\n").c_str(), stderr);
}

} // namespace

int ModeFromArgs(const std::vector<std::u16string>& args) {
    if (args.empty()) return 0;
    if (args[0] == u"1") return 1;
    if (args[0] == u"2") return 2;
    if (args[0] == u"3") return 3;
    return 0;
}

int TabFromArgs(const std::vector<std::u16string>& args) {
    if (args.size() < 2) return 0;
    const std::u16string& text = args[1];
    const bool digitsOnly = !text.empty() && text.size() <= 2 &&
                            text.find_first_not_of(u"0123456789") == std::u16string::npos;
    const int tab = digitsOnly ? TextToInt(text) : 0;
    return tab >= 1 && tab <= kTabCount ? tab : -1;
}

TForm1::TForm1(std::u16string exePath, std::vector<std::u16string> args, TForm1View* view)
    : exePath_(std::move(exePath)), args_(std::move(args)), view_(view) {}

int TForm1::FormShow() {
    ExeDir = FolderOf(exePath_);
    DatFile = ChangeExtension(exePath_, kSettingsExtension);
    StarterFile = ExeDir + kStarterSettingsName;
    settings = ReadSettingsFile(DatFile, StarterFile);
    if (view_) {
        view_->SetPosition(settings.Fmx, settings.Fmy);
        view_->SetLabelMText(u"");
    }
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
            if (TFrame2View* row = view_->FindFrame(u"Frame2" + IntToText(r))) {
                TFrame2::DataInit(*row);
            }
        }
        view_->SetTabIndex(settings.LinN - 1);
        SetTabData(settings.LinN);
        ShowLauncherTab();
    }
    return 0;
}

void TForm1::RunGaibuProc(int pa) {
    if (JG->Zusun) JG->SendMem(u"bz");
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    if (pa >= 1 && pa <= 3) {
        // A launcher of its own tab runs with it; run mode never writes the settings file, so
        // the stored tab stays (RunMode test LauncherTabRunsWithoutChangingTheStoredTab).
        const int asked = TabFromArgs(args_);
        if (asked > 0) settings.LinN = asked;
        // A run that would draw nothing says why, in the answer's last line (RunMode test
        // EmptyRunWritesOnlyItsReasonAfterTheLayer).
        EmptyRun why =
            asked < 0 ? EmptyRun::NoSuchTab : WhyEmptyRun(*JG, settings.LinTbl[settings.LinN]);
        const TabInUse used{settings.LinN, asked > 0};
        if (why == EmptyRun::Draws && pa == 3) {
            // Every outline at once: the reason speaks for the whole selection (end-to-end
            // case run3-too-large-for-every-outline).
            why = EmptyRunOfOutlines(OffsetEveryOutline(*JG, settings.LinTbl[settings.LinN]));
            if (why != EmptyRun::Draws) JG->SendMem(EmptyRunLine(why, used));
        } else if (why == EmptyRun::Draws) {
            // Every row dropped as nearer to the chain than its distance: say so
            // (end-to-end case run1-distance-too-large-utf8).
            if (OffsetProc(pa)) JG->SendMem(EmptyRunLine(EmptyRun::DistanceTooLarge));
        } else {
            JG->SendMem(EmptyRunLine(why, used));
        }
    }
    const std::u16string answer = ExeDir + kTempFileName;
    if (!JG->SaveTempFile(answer)) {
        // The file is removed when it can be, so that Jw_cad never reads half an answer
        // (RunMode test LeavesNoHalfAnswerAndSaysSo).
        TellOnStderr("the answer could not be written to " + ToUtf8(answer) +
                     (FileFound(answer) ? "; the file still holds what Jw_cad wrote."
                                        : "; no answer is given."));
    }
}

void TForm1::FormClose() {
    if (OKflag) {
        if (view_) {
            settings.Fmx = view_->Left();
            settings.Fmy = view_->Top();
        }
        if (!SaveSettingsFile(settings, DatFile)) {
            TellOnStderr("the settings could not be saved in " + ToUtf8(DatFile) +
                         "; the file keeps its previous settings.");
            if (view_) view_->ShowError(SettingsNotSavedText(DatFile));
        }
    }
    JG.reset();
}

bool TForm1::OffsetProc(int mode) {
    return kelvo::OffsetProc(*JG, settings.LinTbl[settings.LinN], mode);
}

} // namespace kelvo
