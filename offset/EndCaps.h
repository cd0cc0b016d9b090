// End caps (留線): at each free end of an open chain, one line across the rows drawn there,
// closing a wall's offsets as Jw_cad's own double-offset command does.
#pragma once

#include <vector>

#include "myfunc/GeometryTypes.h"
#include "offset/Offset.h"

namespace kelvo {

// The signed distances (left of the chain positive) of the outermost rows on the two sides:
// left >= 0 >= right; a side without rows keeps the chain itself (0).
struct CapSpan {
    double left = 0, right = 0;
};

// The caps of an open chain, first at its start, then at its end: each lies along the end
// element's normal from the right span to the left one, moved out of the chain by projection
// along the end's direction of travel. None for a closed chain or a span of no width.
std::vector<Segment> EndCaps(const ChainElements& chain, CapSpan span, double projection);

} // namespace kelvo
