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

// The rows whose caps are drawn, by their signed distances: the span of the outermost rows on
// each side, and the row that lends its pen to the caps, the farthest from the chain (of two
// as far, the first), or -1 when there is none.
struct OutermostRows {
    CapSpan span;
    int pen = -1;
};
OutermostRows OutermostOf(const std::vector<double>& dists);

// The caps of an open chain, first at its start, then at its end, in the chain's frame: each
// joins the ends of the outermost rows on the two sides there (the chain's own end for a side
// without rows), moved out of the chain by projection along the end's direction of travel. At
// a line's end the rows end on its normal; at an arc's end where the arc offset ends them.
// None for a closed chain, a span of no width, or a row that yields no offset.
std::vector<Segment> EndCaps(const ChainElements& chain, CapSpan span, double projection,
                             const ChainOrigin& frame = {});

} // namespace kelvo
