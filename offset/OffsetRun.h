// The offset run, where the engine meets the exchange object: the selection read into the
// engine's elements, and the answer of every active row written after its attributes.
#pragma once

#include "offset/LineTable.h"
#include "offset/Offset.h"

namespace kelvo {

class TJGdata;

// The selection of the exchange object, read into the engine: the pick, the chain in order and
// the side point's side and distance.
TSelection BuildSelection(const TJGdata& jg);

// The whole run for one settings tab; mode 2 draws only the first active row. True when some
// row was to be drawn and none drew anything: every distance was too large for the shape.
bool OffsetProc(TJGdata& jg, const TLineTable& tab, int mode);

} // namespace kelvo
