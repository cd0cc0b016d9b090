#include "shell/Unit1.h"

namespace kelvo {

// SEAM: the dialog's rows and tabs are not built yet.
void TFrame2::DataInit(TFrame2View&) {}
void TForm1::SetTabData(int) {}
void TForm1::GetTabData(int) {}
void TForm1::TabControl1Changing(bool& AllowChange) { AllowChange = true; }
void TForm1::TabControl1Change() {}
void TForm1::Button1Click() {
    OKflag = true;
    if (view_) view_->Close();
}
void TForm1::Button2Click() {
    OKflag = false;
    if (view_) view_->Close();
}

} // namespace kelvo
