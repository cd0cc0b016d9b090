// The settings table: 40 tabs of a comment and ten offset-line rows each. The dialog edits
// it, the settings file keeps it, and the offset run draws with the rows of one tab.
#pragma once

#include <string>

#include "myfunc/IndexedArray.h"

namespace kelvo {

inline constexpr int kRowCount = 10; // offset-line rows of one tab
inline constexpr int kTabCount = 40; // tabs of the settings table

struct TLineRow {
    bool Use = false;    // draw this offset line
    double Dist = 0;     // distance from the base line (real-size mm, or drawing mm with ZusunF)
    bool ZusunF = false; // Dist is given in drawing-size millimetres
    int Col = 0;         // settings colour number, 0 = the drawing's current colour
    int Ltp = 0;         // settings line-type number, 0 = the current line type
    int Wid = -1;        // line width, -1 = the drawing's current width
    bool operator==(const TLineRow&) const = default;
};

struct TLineTable {
    std::u16string Comment;
    IndexedArray<TLineRow, 1, kRowCount> pa;
    // End caps (留線): an open chain's free ends are closed by a line across the outermost
    // rows, moved out of the chain by TomesenDe (real-size mm, 留線出).
    bool Tomesen = false;
    double TomesenDe = 0;
    bool operator==(const TLineTable&) const = default;
};

using TLineTables = IndexedArray<TLineTable, 1, kTabCount>;

} // namespace kelvo
