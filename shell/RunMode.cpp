#include "shell/RunMode.h"

#include <cstdio>

#include "myfunc/Conversions.h"
#include "myfunc/Platform.h"
#include "myfunc/TextCodec.h"
#include "offset/OffsetRun.h"
#include "shell/EmptyRun.h"

namespace kelvo {

namespace {

// The rows of the tab drawn in run mode 1 or 2: Draws, or DistanceTooLarge when rows were to
// be drawn and every one drew nothing, each nearer to the chain than its distance allows
// (end-to-end case run1-distance-too-large-utf8).
EmptyRun OffsetRows(TJGdata& JG, const TLineTable& tab, int mode) {
    return OffsetProc(JG, tab, mode) == TabRun::NoneDrew ? EmptyRun::DistanceTooLarge
                                                         : EmptyRun::Draws;
}

// The tab drawn in run mode pa: Draws, or why nothing was drawn after all. Run mode 3 offsets
// every outline at once, and its reason speaks for the whole selection (end-to-end case
// run3-too-large-for-every-outline).
EmptyRun DrawTab(TJGdata& JG, const TLineTable& tab, int pa) {
    if (pa == 3) return EmptyRunOfOutlines(OffsetEveryOutline(JG, tab));
    return OffsetRows(JG, tab, pa);
}

// Draws the selection with the tab in use, or ends the answer with the line that says why
// nothing is drawn (RunMode test EmptyRunWritesOnlyItsReasonAfterTheLayer).
void AnswerWithTab(TJGdata& JG, const Settings& settings, int pa, int askedTab) {
    // A launcher of its own tab runs with it; run mode never writes the settings file, so
    // the stored tab stays (RunMode test LauncherTabRunsWithoutChangingTheStoredTab).
    const TabInUse used{askedTab > 0 ? askedTab : settings.LinN, askedTab > 0};
    const TLineTable& tab = settings.LinTbl[used.tab];
    EmptyRun why = askedTab < 0 ? EmptyRun::NoSuchTab : WhyEmptyRun(JG, tab);
    if (why == EmptyRun::Draws) why = DrawTab(JG, tab, pa);
    if (why != EmptyRun::Draws) JG.SendMem(EmptyRunLine(why, used));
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

void RunGaibuProc(TJGdata& JG, const Settings& settings, int pa, int askedTab,
                  const std::u16string& answerFile) {
    if (JG.Zusun) JG.SendMem(u"bz");
    JG.S_LGrp(JG.CurLGrp);
    JG.S_Lay(JG.CurLay);
    if (pa >= 1 && pa <= 3) AnswerWithTab(JG, settings, pa, askedTab);
    if (!JG.SaveTempFile(answerFile)) {
        // The file is removed when it can be, so that Jw_cad never reads half an answer
        // (RunMode test LeavesNoHalfAnswerAndSaysSo).
        TellOnStderr("the answer could not be written to " + ToUtf8(answerFile) +
                     (FileFound(answerFile) ? "; the file still holds what Jw_cad wrote."
                                            : "; no answer is given."));
    }
}

void TellOnStderr(const std::string& text) {
    std::fputs(("kelvo: " + text + "\n").c_str(), stderr);
}

} // namespace kelvo
