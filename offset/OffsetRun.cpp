#include "offset/Offset.h"

namespace kelvo {

// SEAM: the offset run is not built yet; it draws nothing.
void OffsetProc(TJGdata&, const TLineTable&, int) {}

} // namespace kelvo
