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

std::u16string EmptyRunLine(EmptyRun why, TabInUse used) {
    const std::u16string tab = TabCaption(used.tab - 1);
    switch (why) {
    case EmptyRun::NoSuchTab:
        return u"he タブ番号は 1～40 で指定してください。bat ファイルの kelvo.exe 1 や kelvo.exe 2 "
               u"の"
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
        return u"he 複線を始める端が指示されていません。kelvo1.bat か kelvo2.bat で実行し、"
               u"連続線の端の線・円弧か、円・楕円を指示してください";
    case EmptyRun::NoSidePoint:
        return u"he 複線する側が指示されていません。kelvo1.bat か kelvo2.bat で実行し、"
               u"複線する側の点を指示してください";
    case EmptyRun::DistanceTooLarge:
        return u"he 複線の間隔が選んだ図形に対して大きすぎるため、作図できる線がありません。"
               u"間隔を小さくするか、複線する側の点を反対側に指示してください";
    case EmptyRun::Draws:
        break;
    }
    return u"";
}

} // namespace kelvo
