// Test seam of the ellipse-ellipse crossing search: what its latest run cost.
#pragma once

namespace kelvo {

// Gap evaluations made by the latest CrossEllipseEllipse call on this thread; 0 when that
// call returned before searching.
long LastEllipseSearchGapCount();

} // namespace kelvo
