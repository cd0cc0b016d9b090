// The logic of the settings dialog, over the abstract view of its controls: one tab of the
// settings table is shown at a time; switching tabs and OK copy the shown values back.
#include "shell/DialogTexts.h"
#include "shell/EmptyRun.h"
#include "shell/TypedNumbers.h"
#include "shell/Unit1.h"

namespace kelvo {

namespace {

// A typed width: its number, or -1 (the drawing's current width) when that lies outside
// -1..kMaxWidth (Dialog test TypedWidthsFollowTheRangeRule). Only texts that read get here.
int WidthFromText(const std::u16string& s) {
    const int w = TypedInt(s).value_or(0);
    return w < -1 || w > kMaxWidth ? -1 : w;
}

} // namespace

void TFrame2::DataInit(TFrame2View& row) {
    row.SetDrawChecked(false);
    row.SetDistanceText(u"0.0");
    row.SetDrawingSizeChecked(false);
    row.SetColourItems(ColourItems());
    row.SetLineTypeItems(LineTypeItems());
    row.SetWidthItems(WidthItems());
    row.SetColourIndex(0);
    row.SetLineTypeIndex(0);
    row.SetWidthText(u"-1");
}

void TForm1::SetTabData(int n) {
    if (!view_) return;
    const TLineTable& tab = settings.LinTbl[n];
    view_->SetCommentText(tab.Comment);
    for (int r = 1; r <= kRowCount; ++r) {
        TFrame2View* row = view_->Row(r);
        if (!row) continue;
        const TLineRow& p = tab.pa[r];
        row->SetDrawChecked(p.Use);
        row->SetDistanceText(RealToText(p.Dist));
        row->SetDrawingSizeChecked(p.ZusunF);
        // A number outside the list selects nothing (Dialog test
        // ColourNumberOutsideTheListShowsNoSelectionAndIsStoredAsMinusOne).
        row->SetColourIndex(p.Col);
        row->SetLineTypeIndex(p.Ltp);
        row->SetWidthText(IntToText(p.Wid));
    }
    view_->SetEndCapsChecked(tab.Tomesen);
    view_->SetProjectionText(RealToText(tab.TomesenDe));
}

// Tab n as the controls show it; the rows of a view without them keep the table's values.
TLineTable TForm1::ShownTab(int n) const {
    TLineTable tab = settings.LinTbl[n];
    if (!view_) return tab;
    tab.Comment = view_->CommentText();
    for (int r = 1; r <= kRowCount; ++r) {
        const TFrame2View* row = view_->Row(r);
        if (!row) continue;
        TLineRow& p = tab.pa[r];
        p.Use = row->DrawChecked();
        p.Dist = TypedReal(row->DistanceText()).value_or(0);
        p.ZusunF = row->DrawingSizeChecked();
        p.Col = row->ColourIndex(); // -1 when nothing is selected
        p.Ltp = row->LineTypeIndex();
        p.Wid = WidthFromText(row->WidthText());
    }
    tab.Tomesen = view_->EndCapsChecked();
    tab.TomesenDe = TypedReal(view_->ProjectionText()).value_or(0);
    return tab;
}

void TForm1::GetTabData(int n) {
    if (view_) settings.LinTbl[n] = ShownTab(n);
}

// A distance or width that reads as no number is never stored as 0: the user is told which
// field it is and gets it selected, and the shown tab stays (Dialog test
// UnreadableNumberKeepsTheDialogOpenAndWritesNothing).
bool TForm1::ShownNumbersRead() {
    const int tab = view_->TabIndex() + 1;
    for (int r = 1; r <= kRowCount; ++r) {
        TFrame2View* row = view_->Row(r);
        if (!row) continue;
        if (const std::u16string text = row->DistanceText(); !TypedReal(text)) {
            view_->ShowError(UnreadableNumberText(tab, r, RowNumberField::Distance, text));
            row->SelectDistance();
            return false;
        }
        if (const std::u16string text = row->WidthText(); !TypedInt(text)) {
            view_->ShowError(UnreadableNumberText(tab, r, RowNumberField::Width, text));
            row->SelectWidth();
            return false;
        }
    }
    if (const std::u16string text = view_->ProjectionText(); !TypedReal(text)) {
        view_->ShowError(UnreadableProjectionText(tab, text));
        view_->SelectProjection();
        return false;
    }
    return true;
}

// The launchers' tab is LinN until OK makes the shown tab theirs (Dialog test
// DialogNamesTheLaunchersTabAndWhatOkDoes).
void TForm1::ShowLauncherTab() {
    if (view_) view_->SetLauncherTabText(LauncherTabText(settings.LinN, view_->TabIndex() + 1));
}

void TForm1::TabControl1Changing(bool& AllowChange) {
    AllowChange = !view_ || ShownNumbersRead();
    if (view_ && AllowChange) GetTabData(view_->TabIndex() + 1);
}

void TForm1::TabControl1Change() {
    if (!view_) return;
    SetTabData(view_->TabIndex() + 1);
    ShowLauncherTab();
}

void TForm1::Button1Click() {
    if (view_ && !ShownNumbersRead()) return;
    if (view_) {
        settings.LinN = view_->TabIndex() + 1;
        GetTabData(settings.LinN);
    }
    OKflag = true;
    if (view_) view_->Close();
}

void TForm1::Button2Click() {
    OKflag = false;
    if (view_) view_->Close();
}

// The shown tab as typed so far, without the rows whose distance does not read yet, which
// the note names (Dialog test SketchFollowsTheRowsAsTyped).
TabSketch TForm1::SketchOfShownTab(int width, int height) const {
    if (!view_) return SketchTab(settings.LinTbl[settings.LinN], width, height);
    TLineTable tab = ShownTab(view_->TabIndex() + 1);
    std::vector<int> unreadable;
    for (int r = 1; r <= kRowCount; ++r) {
        const TFrame2View* row = view_->Row(r);
        if (!row || !row->DrawChecked() || TypedReal(row->DistanceText())) continue;
        tab.pa[r].Use = false;
        unreadable.push_back(r);
    }
    TabSketch sketch = SketchTab(tab, width, height);
    sketch.note = SketchUnreadableRowsText(unreadable);
    return sketch;
}

bool TForm1::TabDraws(int n) const {
    const bool shown = view_ && view_->TabIndex() + 1 == n;
    const TLineTable tab = shown ? ShownTab(n) : settings.LinTbl[n];
    return HasActiveRow(tab);
}

std::u16string TForm1::TabTip(int n) const {
    const bool shown = view_ && view_->TabIndex() + 1 == n;
    return TabTipText(shown ? view_->CommentText() : settings.LinTbl[n].Comment, TabDraws(n),
                      n == settings.LinN);
}

} // namespace kelvo
