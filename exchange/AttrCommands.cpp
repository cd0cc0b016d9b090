#include "exchange/JwwGaibu.h"

namespace kelvo {

// SEAM: the attribute commands are not built yet; they write nothing.
void TJGdata::S_LGrp(int) {}
void TJGdata::S_Lay(int) {}
void TJGdata::S_Col(int, int) {}
void TJGdata::S_Ltp(int, int) {}
void TJGdata::S_Wid(int) {}
void TJGdata::S_Mjs(int, double, double, double, int, int) {}
void TJGdata::S_Mbs(int) {}
void TJGdata::S_Font(const std::u16string&) {}
void TJGdata::S_PCol(int, int) {}
void TJGdata::S_SCol(int) {}
void TJGdata::S_SColRGB(int, int, int) {}
void TJGdata::S_Attr(int) {}
void TJGdata::S_Attr(bool, bool, bool, bool, bool) {}
void TJGdata::S_Attr(int, int, int, int, int) {}
int TJGdata::ColCode(int col) const { return col; }
int TJGdata::LtpCode(int ltp) const { return ltp; }
int TJGdata::GetColorDisp(int) { return 0; }

} // namespace kelvo
