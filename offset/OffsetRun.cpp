// The offset run: for every active row of the settings tab, the row's attributes and the
// offset of the picked closed curve or chain. The rows of a chain are offset side by side,
// each into lines of its own, and appended to the answer in their order.
#include "offset/OffsetRun.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "exchange/EntityCommandBuffer.h"
#include "exchange/JwwGaibu.h"
#include "myfunc/Platform.h"
#include "myfunc/EngineAngles.h"
#include "offset/EndCaps.h"
#include "offset/Offset.h"
#include "offset/Positions.h"
#include "offset/RowOffset.h"

namespace kelvo {

namespace {

// The selection's lines, arcs and circles, and its indicated points 1 and 2, as the engine
// takes them.
TSelectionInput SelectionOf(const TJGdata& jg) {
    TSelectionInput in;
    in.lines.reserve(static_cast<std::size_t>(jg.EntLineN));
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine& l = jg.EntLine[static_cast<std::size_t>(i)];
        in.lines.push_back(Segment{{l.x1, l.y1}, {l.x2, l.y2}});
    }
    in.arcs.reserve(static_cast<std::size_t>(jg.EntArcN));
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(i)];
        in.arcs.push_back(ArcDeg{EllipseDeg{{a.cx, a.cy}, a.cr, a.he, a.ka}, a.sa, a.ea});
    }
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle& c = jg.EntCirc[static_cast<std::size_t>(i)];
        in.circles.push_back(Circle{{c.cx, c.cy}, c.cr});
    }
    in.pick = Point{jg.IPoints[1].x, jg.IPoints[1].y};
    in.side = Point{jg.IPoints[2].x, jg.IPoints[2].y};
    return in;
}

// The row's distance in the units of the coordinates: a real-size distance is turned into
// drawing units when the coordinates are in drawing size, a drawing-size distance into real
// size when they are not; with both the two steps cancel.
double RowDistance(const TJGdata& jg, const TLineRow& row) {
    const double scale = jg.LGrpScale[static_cast<std::size_t>(jg.CurLGrp)];
    double dist = row.Dist;
    if (jg.Zusun) dist = dist / scale;
    if (row.ZusunF) dist = dist * scale;
    return dist;
}

// A circle or whole ellipse: both semi-axes change by dist. A circle is drawn only while its
// radius stays above the smallest one (OffsetRun test RadiusGrowsOutsideAndShrinksInside), a
// whole ellipse only while both semi-axes do (OffsetRun test
// EllipseWhoseMinorSemiAxisVanishesIsNotDrawn).
void WriteClosedCurve(TJGdata& jg, const TCircField& c, double dist) {
    const double r = c.cr + dist;
    if (!(r > kMinRadius)) return;
    if (c.ty == 0) {
        jg.S_Circle(c.cx, c.cy, r);
        return;
    }
    const double ch = (c.cr * c.ch - c.cr) / r + 1;
    if (!(r * ch > kMinRadius)) return;
    jg.S_Arc(c.cx, c.cy, r, 0, 360, ch, RadToDeg(c.ka));
}

// The last stage of a row: each piece written as a command into the row's own buffer.
class TCommandWriter final : public TPieceSink {
  public:
    explicit TCommandWriter(EntityCommandBuffer& answer) : answer_(answer) {}
    void Add(const TDataField& f) override { WritePiece(answer_, f); }

  private:
    EntityCommandBuffer& answer_;
};

// Writes the offset of the chain at distance dist into answer; held is the calling thread's
// room for a closed chain's list.
void WriteChain(EntityCommandBuffer& answer, const PreparedChain& chain, double dist,
                std::vector<TDataField>& held) {
    TCommandWriter writer(answer);
    OffsetRow(chain, dist, writer, held);
}

} // namespace

void WritePiece(EntityCommandBuffer& answer, const TDataField& f) {
    if (f.t == PieceKind::Line) answer.Line(f.x1, f.y1, f.x2, f.y2);
    if (f.t == PieceKind::Arc) answer.Arc(f.cx, f.cy, f.cr, f.sa, f.ea, f.ch, f.ka);
}

void WriteRowAttributes(TJGdata& jg, const RowToDraw& r) {
    if (r.throughSidePoint) {
        jg.S_Col(jg.CurCol, 0);
        jg.S_Ltp(jg.CurLtp, 0);
        jg.S_Wid(jg.CurWid);
        return;
    }
    jg.S_Col(r.row->Col, 1);
    jg.S_Ltp(r.row->Ltp, 1);
    jg.S_Wid(r.row->Wid);
}

std::vector<RowToDraw> RowsToDraw(const TJGdata& jg, const TLineTable& tab, int mode,
                                  const TSelection& sel) {
    const bool throughSidePoint = mode == 2 && tab.pa[1].Use;
    std::vector<RowToDraw> rows;
    for (int r = 1; r <= kRowCount; ++r) {
        const TLineRow& row = tab.pa[r];
        if (!row.Use) continue;
        RowToDraw draw{&row, throughSidePoint && r == 1, RowDistance(jg, row)};
        if (draw.throughSidePoint) draw.dist = sel.sidePointDistance;
        if (!sel.side) draw.dist = -draw.dist;
        rows.push_back(draw);
        if (mode == 2) break;
    }
    return rows;
}

namespace {

// The largest distance of the rows from the chain.
double LargestDistance(const std::vector<RowToDraw>& rows) {
    double m = 0;
    for (const RowToDraw& r : rows) m = std::max(m, std::fabs(r.dist));
    return m;
}

// The closed curve's rows; true when any drew.
bool WriteClosedCurveRows(TJGdata& jg, const TCircField& curve,
                          const std::vector<RowToDraw>& rows) {
    bool drawn = false;
    for (const RowToDraw& r : rows) {
        WriteRowAttributes(jg, r);
        const int before = jg.t_MemN;
        WriteClosedCurve(jg, curve, r.dist);
        drawn = drawn || jg.t_MemN > before;
    }
    return drawn;
}

// The end caps of a tab with caps on: the span of its outermost rows on each side, the pen of
// the outermost row (the farthest from the chain; of two as far, the first in the tab), and
// the projection in the units of the coordinates.
struct CapsToDraw {
    CapSpan span;
    const RowToDraw* pen = nullptr;
    double projection = 0;
};

CapsToDraw CapsOf(const TJGdata& jg, const TLineTable& tab, int mode,
                  const std::vector<RowToDraw>& rows) {
    CapsToDraw caps;
    if (!tab.Tomesen || mode == 2) return caps;
    std::vector<double> dists;
    for (const RowToDraw& r : rows) dists.push_back(r.dist);
    const OutermostRows outermost = OutermostOf(dists);
    caps.span = outermost.span;
    if (outermost.pen >= 0) caps.pen = &rows[static_cast<std::size_t>(outermost.pen)];
    TLineRow projection; // a real-size length, scaled as a row's distance is
    projection.Dist = tab.TomesenDe;
    caps.projection = RowDistance(jg, projection);
    return caps;
}

// Written after the rows, where the chain lies and moved back as the rows are.
void WriteCaps(TJGdata& jg, const CapsToDraw& caps, const PreparedChain& c) {
    if (!caps.pen) return;
    const ChainOrigin& origin = c.placement.origin;
    const std::vector<Segment> lines = EndCaps(c.chain, caps.span, caps.projection, origin);
    if (lines.empty()) return;
    WriteRowAttributes(jg, *caps.pen);
    for (const Segment& s : lines) {
        jg.S_Line(s.a.x + origin.ox, s.a.y + origin.oy, s.b.x + origin.ox, s.b.y + origin.oy);
    }
}

// The chain's rows, offset side by side and written in their order, each after its
// attributes, then the end caps; true when any drew.
bool WriteChainRows(TJGdata& jg, ChainElements chain, const std::vector<RowToDraw>& rows,
                    const CapsToDraw& caps) {
    const PreparedChain prepared = PrepareChain(std::move(chain), LargestDistance(rows));
    std::vector<EntityCommandBuffer> answers(rows.size());
    std::vector<std::vector<TDataField>> lists(rows.size()); // one per thread
    RunJobs(static_cast<int>(rows.size()), [&](int i, int worker) {
        const auto k = static_cast<std::size_t>(i);
        WriteChain(answers[k], prepared, rows[k].dist, lists[static_cast<std::size_t>(worker)]);
    });
    bool drawn = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        WriteRowAttributes(jg, rows[k]);
        drawn = drawn || answers[k].count > 0;
        jg.t_Mem.Append(std::move(answers[k].lines));
        jg.t_MemN += answers[k].count;
    }
    if (drawn && !prepared.placement.closed) WriteCaps(jg, caps, prepared);
    return drawn;
}

// ---- Run mode 3: every closed outline, circle and ellipse, each measured against itself

// An outline made ready for every row, and its side.
struct PreparedOutline {
    PreparedChain prepared;
    bool left = true;
};

// Each row, after its attributes: the offsets of every outline on its side, then of every
// circle and ellipse; the rows are offset side by side. True when any drew.
bool WriteOutlineRows(TJGdata& jg, TOutlines all, const std::vector<RowToDraw>& rows) {
    std::vector<PreparedOutline> outlines;
    outlines.reserve(all.outlines.size());
    for (TOutline& o : all.outlines)
        outlines.push_back({PrepareChain(std::move(o.chain), LargestDistance(rows)), o.left});
    std::vector<EntityCommandBuffer> answers(rows.size());
    std::vector<std::vector<TDataField>> lists(rows.size()); // one per thread
    RunJobs(static_cast<int>(rows.size()), [&](int i, int worker) {
        const auto k = static_cast<std::size_t>(i);
        for (const PreparedOutline& o : outlines) {
            WriteChain(answers[k], o.prepared, o.left ? rows[k].dist : -rows[k].dist,
                       lists[static_cast<std::size_t>(worker)]);
        }
    });
    bool drawn = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        WriteRowAttributes(jg, rows[k]);
        const int before = jg.t_MemN;
        jg.t_Mem.Append(std::move(answers[k].lines));
        jg.t_MemN += answers[k].count;
        // Outside of a curve is the positive side.
        for (const TCircField& c : all.curves)
            WriteClosedCurve(jg, c, all.inside ? -rows[k].dist : rows[k].dist);
        drawn = drawn || jg.t_MemN > before;
    }
    return drawn;
}

} // namespace

TSelection BuildSelection(const TJGdata& jg) { return BuildSelection(SelectionOf(jg)); }

TabRun OffsetProc(TJGdata& jg, const TLineTable& tab, int mode) {
    TSelection sel = BuildSelection(jg);
    if (sel.outcome == SelectionOutcome::Nothing) return TabRun::NothingAsked;
    const std::vector<RowToDraw> rows = RowsToDraw(jg, tab, mode, sel);
    if (rows.empty()) return TabRun::NothingAsked;
    const bool drew =
        sel.outcome == SelectionOutcome::ClosedCurve
            ? WriteClosedCurveRows(jg, sel.curve, rows)
            : WriteChainRows(jg, std::move(sel.chain), rows, CapsOf(jg, tab, mode, rows));
    return drew ? TabRun::Drew : TabRun::NoneDrew;
}

OutlineRun OffsetEveryOutline(TJGdata& jg, const TLineTable& tab) {
    TOutlines all = BuildOutlines(SelectionOf(jg));
    if (!all.any) return OutlineRun::NoOutline;
    // Every active row, with its own attributes and unsigned distance.
    const std::vector<RowToDraw> rows = RowsToDraw(jg, tab, 1, TSelection{});
    if (rows.empty()) return OutlineRun::Drew;
    return WriteOutlineRows(jg, std::move(all), rows) ? OutlineRun::Drew : OutlineRun::NoneDrew;
}

} // namespace kelvo
