// The offset run, where the engine meets the exchange object: the selection read into the
// engine's elements, and the answer of every active row written after its attributes.
#pragma once

#include <vector>

#include "settings/LineTable.h"
#include "offset/Offset.h"

namespace kelvo {

class TJGdata;
struct EntityCommandBuffer;

// The selection of the exchange object, read into the engine: the pick, the chain in order and
// the side point's side and distance.
TSelection BuildSelection(const TJGdata& jg);

// One row to draw: the row of the tab, whether it goes through the side point (mode 2, with the
// current attributes), and its signed distance (left of the chain or outside the curve
// positive).
struct RowToDraw {
    const TLineRow* row = nullptr;
    bool throughSidePoint = false;
    double dist = 0;
};
// The active rows of the tab with their signed distances; mode 2 draws only the first, and
// row 1, when it is active, through the side point.
std::vector<RowToDraw> RowsToDraw(const TJGdata& jg, const TLineTable& tab, int mode,
                                  const TSelection& sel);
// The row's colour, line type and width, each written when it changes.
void WriteRowAttributes(TJGdata& jg, const RowToDraw& r);

// The last stage of a row: a line or arc piece (in the drawing's coordinates) written as a
// command; a removed entry writes nothing.
void WritePiece(EntityCommandBuffer& answer, const TDataField& piece);

// What the run of a tab came to: something drawn; nothing asked (no pick, or no active row);
// or rows to draw of which none drew anything, every distance being too large for the shape.
enum class TabRun { Drew, NothingAsked, NoneDrew };
// The whole run for one settings tab; mode 2 draws only the first active row.
TabRun OffsetProc(TJGdata& jg, const TLineTable& tab, int mode);

// Run mode 3: every closed outline, circle and ellipse of the selection offset with every
// active row of the tab, each on the side (inside or outside) that the side point gives for
// the one picked, each measured against itself only; open runs are left alone.
enum class OutlineRun { Drew, NoneDrew, NoOutline };
OutlineRun OffsetEveryOutline(TJGdata& jg, const TLineTable& tab);

} // namespace kelvo
