#include "shell/Unit1.h"

namespace kelvo {

// SEAM: the settings file is not read yet; the defaults stand.
void TForm1::OpenDatFile() {
    Fmx = 50;
    Fmy = 50;
    LinN = 1;
    LinTbl.fill(TLineTable{});
}

// SEAM: the settings file is not written yet.
void TForm1::SaveDatFile() {}

} // namespace kelvo
