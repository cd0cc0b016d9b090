#include "exchange/JwwGaibu.h"

namespace kelvo {

// SEAM: the entity commands are not built yet; they write nothing.
void TJGdata::S_Line(double, double, double, double) {}
void TJGdata::S_PLineStart() {}
void TJGdata::S_PLineEnd() {}
void TJGdata::S_PLineSet(double, double, double, double) {}
void TJGdata::S_PLine() {}
void TJGdata::S_PLineReset() {}
void TJGdata::S_Ten(double, double) {}
void TJGdata::S_Mark(double, double, double, double, int) {}
void TJGdata::S_Circle(double, double, double) {}
void TJGdata::S_Arc(double, double, double, double, double, double, double) {}
void TJGdata::S_Text(int, double, double, double, double, const std::u16string&) {}
void TJGdata::S_Dim(double, double, double, double, double, double, double, double,
                    const std::u16string&) {}
void TJGdata::S_Solid2(double, double, double, double) {}
void TJGdata::S_Solid3(double, double, double, double, double, double) {}
void TJGdata::S_Solid4(double, double, double, double, double, double, double, double) {}
void TJGdata::S_SolidC(double, double, double, double, double, double, double, int) {}
void TJGdata::S_SolidD(double, double, double, double, double, double, double, int) {}
void TJGdata::S_SolidO(double, double, double, double, double, double, double, double) {}
void TJGdata::S_SolidG(double, double, double, double, double, double, double, double) {}
void TJGdata::S_Comment(const std::u16string&) {}
void TJGdata::S_Area() {}

} // namespace kelvo
