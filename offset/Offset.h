// The multi-offset engine: selection records and chain building, the arc offset and the
// crossing choice, the chain offset with its joints, and the offset run with its output
// passes. It knows the exchange object and one settings tab, nothing of windows.
#pragma once

#include <vector>

#include "exchange/JwwGaibu.h"
#include "offset/LineTable.h"
#include "offset/Positions.h"

namespace kelvo {

// One end of a chain element.
struct TPntField {
    double x = 0, y = 0;
    int t1 = 0;      // 0 line, 1 partial arc
    int t2 = 0;      // 0 the source entity's start, 1 its end
    int n = 0;       // index into EntLine (t1 = 0) or EntArc (t1 = 1)
    bool fl = false; // set for every entry, never read
};

// One closed curve: a circle, or a full arc (whole ellipse or circle).
struct TCircField {
    double cx = 0, cy = 0;
    double cr = 0; // semi-axis along the curve's own x axis
    double ch = 1; // flatness
    double ka = 0; // tilt in radians
    int ty = 0;    // 0 from the circle array, 1 from a full arc
};

// One offset element. Offset list: t 0 line, 1 arc. Output list: 0 removed, 1 line, 2 arc.
struct TDataField {
    int t = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, ch = 0, ka = 0;
};

enum class SelectionOutcome { Nothing, ClosedCurve, Chain };

// What the pick chose: a closed curve, or the chain in order with its side flag.
struct TSelection {
    SelectionOutcome outcome = SelectionOutcome::Nothing;
    TCircField curve;
    std::vector<TPntField> points; // NP entries, element k = entries 2k and 2k+1
    bool side = true;              // the side point lies left of the chain (or on it)
};

// ---- Selection records and chain building
TSelection BuildSelection(const TJGdata& jg);

// ---- Arc offset and crossing choice (tilts in degrees)
void OffsetArc(double& ocx, double& ocy, double d, double cx, double cy, double cr, double he,
               double sa, double ea, double ka, double sx, double sy, double ex, double ey,
               double& ocr, double& ohe, double& oka, double& osx, double& osy, double& oex,
               double& oey, double& omx, double& omy);
bool NearCrossLineEllipse(double& ox, double& oy, double lx1, double ly1, double lx2, double ly2,
                          double cx, double cy, double r, double h, double ka, double refx,
                          double refy);
bool NearCrossEllipseEllipse(double& ox, double& oy, double cx1, double cy1, double r1, double h1,
                             double ka1, double cx2, double cy2, double r2, double h2, double ka2,
                             double refx, double refy);

// True when the chain (at least two elements) ends where it starts.
bool IsClosedChain(const std::vector<TPntField>& P);

// ---- Chain offset: the offset list of one row at signed distance d (left positive); closed
// tells whether the chain ends where it starts (by default decided from P itself)
std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d,
                                    bool closed, const PositionFrame& frame = {});
std::vector<TDataField> OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P, double d);
// What the offsets of one element share in every row: the unit normal to the left of a line
// and the direction of travel at the element's last point, in degrees.
struct TElementFrame {
    double ux = 0, uy = 0;
    double endDir = 0;
};
std::vector<TElementFrame> ChainFrames(const TJGdata& jg, const std::vector<TPntField>& P);
// The same with the chain's frames, into list (emptied first): the rows of a run share the
// frames and the list's storage.
void OffsetChain(const TJGdata& jg, const std::vector<TPntField>& P,
                 const std::vector<TElementFrame>& frames, double d, bool closed,
                 const PositionFrame& frame, std::vector<TDataField>& list);

// ---- Offset run and output
// Pass 1: the output list, with gap lines between offsets that do not touch.
std::vector<TDataField> BuildOutputList(const std::vector<TDataField>& offsets,
                                        const PositionFrame& frame = {});
void BuildOutputList(const std::vector<TDataField>& offsets, const PositionFrame& frame,
                     std::vector<TDataField>& out);
// Pass 2: removes lines turned inside out; the wrap-around pairs only for a closed chain.
void RemoveInvertedLines(std::vector<TDataField>& out, bool closedChain);
// Pass 3: writes lines and arcs.
void WriteOutputList(TJGdata& jg, const std::vector<TDataField>& out);
// The whole run for one settings tab; mode 2 draws only the first active row.
void OffsetProc(TJGdata& jg, const TLineTable& tab, int mode);

} // namespace kelvo
