// The logic of the settings dialog, over the abstract view of its controls: one tab of the
// settings table is shown at a time; switching tabs and OK copy the shown values back.
#include "shell/DialogTexts.h"
#include "shell/Unit1.h"

namespace kelvo {

namespace {

// A typed width: its number (0 when it is none), or -1 (the drawing's current width) when that
// lies outside -1..kMaxWidth (Dialog test TypedWidthsFollowTheRangeRule).
int WidthFromText(const std::u16string& s) {
    const int w = TextToInt(s);
    return w < -1 || w > kMaxWidth ? -1 : w;
}

// The frame of row r (1..10): "Frame2" followed by r.
std::u16string RowFrameName(int r) { return u"Frame2" + IntToText(r); }

} // namespace

void TFrame2::DataInit(TFrame2View& row) {
    row.SetCH1Checked(false);
    row.SetEdit1Text(u"0.0");
    row.SetCH2Checked(false);
    row.SetCB1Items(ColourItems());
    row.SetCB2Items(LineTypeItems());
    row.SetCB3Items(WidthItems());
    row.SetCB1Index(0);
    row.SetCB2Index(0);
    row.SetCB3Text(u"-1");
}

void TForm1::SetTabData(int n) {
    if (!view_) return;
    const TLineTable& tab = LinTbl[n];
    view_->SetEditCText(tab.Comment);
    for (int r = 1; r <= kRowCount; ++r) {
        TFrame2View* row = view_->FindFrame(RowFrameName(r));
        if (!row) continue;
        const TLineRow& p = tab.pa[r];
        row->SetCH1Checked(p.Use);
        row->SetEdit1Text(RealToText(p.Dist));
        row->SetCH2Checked(p.ZusunF);
        // A number outside the list selects nothing (Dialog test
        // ColourNumberOutsideTheListShowsNoSelectionAndIsStoredAsMinusOne).
        row->SetCB1Index(p.Col);
        row->SetCB2Index(p.Ltp);
        row->SetCB3Text(IntToText(p.Wid));
    }
}

void TForm1::GetTabData(int n) {
    if (!view_) return;
    TLineTable& tab = LinTbl[n];
    tab.Comment = view_->EditCText();
    for (int r = 1; r <= kRowCount; ++r) {
        const TFrame2View* row = view_->FindFrame(RowFrameName(r));
        if (!row) continue;
        TLineRow& p = tab.pa[r];
        p.Use = row->CH1Checked();
        p.Dist = TextToReal(row->Edit1Text());
        p.ZusunF = row->CH2Checked();
        p.Col = row->CB1Index(); // -1 when nothing is selected
        p.Ltp = row->CB2Index();
        p.Wid = WidthFromText(row->CB3Text());
    }
}

void TForm1::TabControl1Changing(bool& AllowChange) {
    if (view_) GetTabData(view_->TabIndex() + 1);
    AllowChange = true;
}

void TForm1::TabControl1Change() {
    if (view_) SetTabData(view_->TabIndex() + 1);
}

void TForm1::Button1Click() {
    if (view_) {
        LinN = view_->TabIndex() + 1;
        GetTabData(LinN);
    }
    OKflag = true;
    if (view_) view_->Close();
}

void TForm1::Button2Click() {
    OKflag = false;
    if (view_) view_->Close();
}

} // namespace kelvo
