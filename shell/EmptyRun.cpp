#include "shell/EmptyRun.h"

#include <algorithm>

#include "shell/FormLayout.h"

namespace kelvo {

namespace {

// Lines, circles and arcs (elliptic ones and whole ellipses included) are all the offset uses.
bool HasCurves(const TJGdata& jg) { return jg.EntLineN + jg.EntCircN + jg.EntArcN > 0; }

} // namespace

bool HasActiveRow(const TLineTable& tab) {
    return std::any_of(tab.pa.begin(), tab.pa.end(), [](const TLineRow& row) { return row.Use; });
}

EmptyRun WhyEmptyRun(const TJGdata& jg, const TLineTable& tab) {
    if (!HasActiveRow(tab)) return EmptyRun::NoActiveRow;
    if (!HasCurves(jg)) return EmptyRun::NothingSelected;
    // Without the pick point or the side point the offset would start and lie at a guess
    // (EmptyRun test FirstReasonInTheOrderSettingsSelectionPickPointSidePoint).
    if (!jg.IPoints[1].flg) return EmptyRun::NoPickPoint;
    if (!jg.IPoints[2].flg) return EmptyRun::NoSidePoint;
    return EmptyRun::Draws;
}

EmptyRun EmptyRunOfOutlines(OutlineRun run) {
    switch (run) {
    case OutlineRun::NoOutline:
        return EmptyRun::NoClosedOutline;
    case OutlineRun::NoneDrew:
        return EmptyRun::TooLargeForEveryOutline;
    case OutlineRun::Drew:
        break;
    }
    return EmptyRun::Draws;
}

std::u16string EmptyRunLine(EmptyRun why, TabInUse used) {
    const std::u16string tab = TabCaption(used.tab - 1);
    switch (why) {
    case EmptyRun::NoSuchTab:
        return u"he タブ番号は 1～40 で指定してください。bat ファイルの kelvo.exe 1・2・3 の"
               u"後ろの数字を直してください";
    case EmptyRun::NoActiveRow:
        // OK stores the shown tab as the launchers' tab; a launcher that names its own tab
        // only needs that tab filled in (EmptyRun test NoActiveRowNamesTheTabInUse).
        if (used.named) {
            return u"he bat ファイルで指定したタブ " + tab +
                   u" に作図する行がありません。kelvo_settei.bat でタブ " + tab +
                   u" を表示し、作図する行にチェックを入れて［ＯＫ］を押してください";
        }
        return u"he 使うタブ " + tab +
               u" に作図する行がありません。kelvo_settei.bat で作図する行にチェックを入れ、"
               u"そのタブを表示したまま［ＯＫ］を押してください";
    case EmptyRun::NothingSelected:
        return u"he 複線できる線・円弧・円・楕円が選ばれていません。複線する連続線か円・楕円を"
               u"範囲選択してください";
    case EmptyRun::NoPickPoint:
        return u"he 複線する線・円弧・円が指示されていません。kelvo1.bat・kelvo2.bat・"
               u"kelvo3.bat で実行し、複線する連続線の線・円弧か、円・楕円を指示してください";
    case EmptyRun::NoSidePoint:
        return u"he 複線する側が指示されていません。kelvo1.bat・kelvo2.bat・kelvo3.bat で"
               u"実行し、複線する側の点を指示してください";
    case EmptyRun::DistanceTooLarge:
        return u"he 複線の間隔が選んだ図形に対して大きすぎるため、作図できる線がありません。"
               u"間隔を小さくするか、複線する側の点を反対側に指示してください";
    case EmptyRun::NoClosedOutline:
        return u"he 閉じた図形（閉じた連続線・円・楕円）が選ばれていません。kelvo3.bat では部屋や"
               u"柱のように閉じた図形を範囲選択してください";
    case EmptyRun::TooLargeForEveryOutline:
        return u"he 複線の間隔が選んだどの閉じた図形に対しても大きすぎるため、作図できる線があり"
               u"ません。間隔を小さくするか、複線する側の点を反対側に指示してください";
    case EmptyRun::Draws:
        break;
    }
    return u"";
}

} // namespace kelvo
