#include "exchange/JwwGaibu.h"

namespace kelvo {

// SEAM: the temp-file reader is not built yet; nothing is read.
bool TJGdata::OpenTempFile(const std::u16string&) {
    MojiCode = false;
    return false;
}
bool TJGdata::ReadTempBytes(const std::string&) { return false; }
void TJGdata::ReadTempData(const std::u16string&) {}

} // namespace kelvo
