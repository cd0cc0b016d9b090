// Small drawings for the offset engine's tests: entities and indicated points put straight
// into a TJGdata, as the reader would leave them; and pass 1 over a whole offset list.
#pragma once

#include <vector>

#include "exchange/JwwGaibu.h"
#include "offset/OutputPasses.h"

namespace kelvo::testing {

// Pass 1 over a whole offset list: the output list, with gap lines between offsets that do not
// touch.
inline std::vector<TDataField> BuildOutputList(const std::vector<TDataField>& offsets,
                                               const ChainOrigin& origin = {}) {
    std::vector<TDataField> out;
    TPieceList sink{out};
    TOutputListBuilder builder(sink, origin);
    for (const TDataField& o : offsets) builder.Add(o);
    return out;
}

inline void AddLine(TJGdata& jg, double x1, double y1, double x2, double y2) {
    TJwwEntLine& l = GrowAppend(jg.EntLine, jg.EntLineN);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
}

inline void AddCircle(TJGdata& jg, double cx, double cy, double cr) {
    TJwwEntCircle& c = GrowAppend(jg.EntCirc, jg.EntCircN);
    c.cx = cx;
    c.cy = cy;
    c.cr = cr;
}

inline void AddArc(TJGdata& jg, double cx, double cy, double cr, double sa, double ea,
                   double he = 1, double ka = 0) {
    TJwwEntArc& a = GrowAppend(jg.EntArc, jg.EntArcN);
    a.cx = cx;
    a.cy = cy;
    a.cr = cr;
    a.sa = sa;
    a.ea = ea;
    a.he = he;
    a.ka = ka;
}

inline void SetPoint(TJGdata& jg, int no, double x, double y) {
    jg.IPoints[static_cast<std::size_t>(no)].flg = true;
    jg.IPoints[static_cast<std::size_t>(no)].x = x;
    jg.IPoints[static_cast<std::size_t>(no)].y = y;
}

// Pick point (indicated point 1) and side point (indicated point 2).
inline void SetPickAndSide(TJGdata& jg, double px, double py, double sx, double sy) {
    SetPoint(jg, 1, px, py);
    SetPoint(jg, 2, sx, sy);
}

} // namespace kelvo::testing
