// The sketch of a settings tab in the dialog: what a run with the tab draws on a sample chain
// (a wall corner that ends in a quarter arc), made by kelvo's own offset run, in the rows'
// pen colours and line types, fitted into a box of pixels.
#pragma once

#include <string>
#include <vector>

#include "settings/LineTable.h"

namespace kelvo {

// The scale of the sample drawing: a drawing-size row of d mm lies d * 100 real mm away.
inline constexpr double kSketchScale = 100;

struct SketchPoint {
    double x = 0, y = 0; // pixels from the box's top left corner, y downwards
};

// One piece of a drawn line: a polyline in one colour and pen width. A dashed line is made
// of one stroke per dash.
struct SketchStroke {
    std::vector<SketchPoint> points;
    int colour = 0; // red + 256 green + 65536 blue
    int width = 1;  // pixels
};

// The sample chain first, then what the run draws, in its order; and a note shown in the box
// (empty: none).
struct TabSketch {
    std::vector<SketchStroke> strokes;
    std::u16string note;
};

// The sketch of tab in a box of width x height pixels.
TabSketch SketchTab(const TLineTable& tab, int width, int height);

} // namespace kelvo
