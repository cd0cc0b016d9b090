/*
 * Supplies the wording the settings dialog shows, in two ways. Lists and help lines that never
 * vary are built once and handed out by reference, while messages that depend on a tab, a row or
 * typed text are put together at each call and returned by value. Those messages take tab numbers
 * counted from 1 and subtract 1 for TabCaption, which counts from 0. In the colour and line-type
 * lists an item's position is its number, so an item inserted in the middle shifts the meaning of
 * the indexes after it.
 */
#include "shell/DialogTexts.h"

#include "myfunc/MyFunc.h"
#include "shell/FormLayout.h"
#include "shell/TabSketch.h"

namespace kelvo {

namespace {

// Adds prefix + n for n = first .. last.
void AddNumbered(std::vector<std::u16string>& items, const std::u16string& prefix, int first,
                 int last) {
    for (int n = first; n <= last; ++n) items.push_back(prefix + IntToText(n));
}

std::vector<std::u16string> MakeColourItems() {
    std::vector<std::u16string> items = {u"現在線色"};
    // Index 0 is the current colour, so 線色n sits at index n; the 17 named items after these take
    // indexes 9 to 25.
    AddNumbered(items, u"線色", 1, 8);
    items.insert(items.end(),
                 {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色",
                  u"SXF/紫色", u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色",
                  u"S/明緑色", u"S/明青色", u"S/薄紫色", u"S/明灰色", u"S/暗灰色"});
    // SXF-17 lands at index 26, which puts SXF-n at n + 9 and ends the list at 265.
    AddNumbered(items, u"SXF-", 17, 256);
    return items;
}

std::vector<std::u16string> MakeLineTypeItems() {
    std::vector<std::u16string> items = {u"現在線種",  u"実線",      u"点線1",     u"点線2",
                                         u"点線3",     u"一点鎖線1", u"一点鎖線2", u"二点鎖線1",
                                         u"二点鎖線2", u"補助線種"};
    // Ten items come before these, so this group takes indexes 10 to 14 and the next one 15 to 18.
    AddNumbered(items, u"ランダム線", 1, 5);
    AddNumbered(items, u"倍長線種", 1, 4);
    // These 16 items take indexes 19 to 34. The reserved last one holds its place so that SXF-n
    // sits at n + 18, from SXF-17 at 35.
    items.insert(items.end(),
                 {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線",
                  u"三点長鎖線", u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線",
                  u"二点短鎖線", u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線", u"(予約)"});
    AddNumbered(items, u"SXF-", 17, 32);
    return items;
}

} // namespace

const std::vector<std::u16string>& ColourItems() {
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::u16string> items = MakeColourItems();
    return items;
}

const std::vector<std::u16string>& LineTypeItems() {
    static const std::vector<std::u16string> items = MakeLineTypeItems();
    return items;
}

const std::vector<std::u16string>& WidthItems() {
    // 50, 70, 100 and 200 occur twice, so a width has no unique position here; the row view passes
    // the width as text, not as an index.
    static const std::vector<std::u16string> items = {
        u"-1", u"0",  u"10",  u"20",  u"30",  u"40",  u"50",  u"60",  u"70",
        u"80", u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13",
        u"18", u"25", u"35",  u"50",  u"70",  u"100", u"140", u"200"};
    return items;
}

const std::vector<std::u16string>& HelpTextLines() {
    // Continuation lines begin with an ideographic space (U+3000).
    static const std::vector<std::u16string> lines = {
        u"◆範囲選択で大量データを",
        u"\u3000選択すると遅くなります",
        u"\u3000ので注意して下さい。",
        u"\u3000",
        u"◆項目の最初のチェックは",
        u"\u3000作図するか否かを指定",
        u"\u3000線10本まで同時作図可能",
        u"\u3000チェックが１つもない場合",
        u"\u3000作図されません",
        u"◆間隔値は基準線からの",
        u"\u3000距離で、通常実寸mm",
        u"\u3000図寸mmで入力する場合",
        u"\u3000にはその項目にチェック",
        u"\u3000重複線にならないよう",
        u"\u3000注意して下さい",
        u"◆現在のレイヤグループ",
        u"\u3000・レイヤに作図します",
        u"◆線幅に-1を指定すると",
        u"\u3000現在の線幅指示",
        u"\u30000～30000まで指示可能",
        u"\u3000但し外部変形では",
        u"\u3000最大5000の様子です",
        u"\u3000",
        u"◆ブロック図形内のもの",
        u"\u3000は処理出来ませんので",
        u"\u3000御注意下さい。",
        u"\u3000ブロック編集内で行う",
        u"\u3000場合には、本ソフトを",
        u"\u3000Jw_cadのインストール・",
        u"\u3000フォルダに配置して",
        u"\u3000実行を行う必要がある",
        u"\u3000場合があります。",
    };
    return lines;
}

// The closing statement, that the file keeps its former settings, relies on SaveSettingsFile
// renaming a finished file over the old one.
std::u16string SettingsNotSavedText(const std::u16string& datFile) {
    return u"設定を保存できませんでした。\n" + datFile + u"\nファイルは前の設定のままです。";
}

std::u16string TabTipText(const std::u16string& comment, bool draws, bool launchers) {
    std::u16string tip = comment.empty() ? u"（コメントなし）" : comment;
    if (!draws) tip += u"\n（作図する行がありません）";
    if (launchers) tip += u"\n（kelvo1.bat・kelvo2.bat・kelvo3.bat が使うタブ）";
    return tip;
}

std::u16string LauncherTabText(int launchersTab, int shownTab) {
    const std::u16string used = u"kelvo1.bat・kelvo2.bat・kelvo3.bat が使うタブ：" +
                                TabCaption(launchersTab - 1) + u"（色の付いたタブ）\n";
    // With launchersTab 3 and shownTab 21 the text names ③, then says OK passes the role to 21;
    // when both are equal, OK changes no role.
    if (launchersTab == shownTab) return used + u"［ＯＫ］で設定を保存します。";
    return used + u"［ＯＫ］を押すと、表示しているタブ " + TabCaption(shownTab - 1) +
           u" がこのタブになります。";
}

std::u16string SketchUnreadableRowsText(const std::vector<int>& rows) {
    if (rows.empty()) return u"";
    std::u16string list;
    for (const int r : rows) {
        // The separator goes before every row but the first: rows 2 and 5 give "2・5".
        if (!list.empty()) list += u"・";
        list += IntToText(r);
    }
    return list + u" 行目は間隔が読めないため描いていません";
}

std::u16string SketchTitleText() { return u"見本（灰色の線を複線）"; }

std::u16string SketchScaleText() {
    // The cast drops a fraction, so the ratio shown is exact only for a whole kSketchScale.
    return u"図寸の行は 1:" + IntToText(static_cast<int>(kSketchScale)) + u" で表示";
}

std::u16string UnreadableNumberText(int tab, int row, RowNumberField field,
                                    const std::u16string& text) {
    // Whatever is not Distance gets the width wording, so a new field would need its own case.
    const bool distance = field == RowNumberField::Distance;
    return u"タブ " + TabCaption(tab - 1) + u" の " + IntToText(row) + u" 行目の" +
           (distance ? u"間隔" : u"線幅") + u"「" + text + u"」は数値として読めません。\n" +
           (distance ? u"数字で入力してください（例：150、25.5、-10）。"
                     : u"-1（現在の線幅）か 0～30000 の整数で入力してください。");
}

std::u16string UnreadableProjectionText(int tab, const std::u16string& text) {
    return u"タブ " + TabCaption(tab - 1) + u" の留線出「" + text +
           u"」は数値として読めません。\n数字で入力してください（例：0、50）。";
}

} // namespace kelvo
