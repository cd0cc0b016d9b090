// The offset run: for every active row of the settings tab, the row's attributes and the
// offset of the picked closed curve or chain, with the three output passes of a chain (gap
// lines, removal of inverted lines, writing).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "offset/EngineAngles.h"
#include "offset/Offset.h"
#include "offset/Positions.h"
#include "offset/TrueOffset.h"

namespace kelvo {

namespace {

// True when the point lies outside the closed curve or on it (tilt in radians; OffsetRun test
// RadiusGrowsOutsideAndShrinksInside).
bool OutsideCurve(const TCircField& c, double px, double py) {
    return !(EllipseRadius(px, py, c.cx, c.cy, c.cr, c.ch, c.ka) < c.cr);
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

// The signed distance d for which the ellipse with semi-axes a + d and b + d (the offset as it
// is drawn) passes through (u, v), given in the ellipse's own frame; d > -min(a, b). The sum
// (u / (a + d))^2 + (v / (b + d))^2 falls as d grows, so halving the interval finds d to the
// last bit. A point on the degenerate ellipse (d = -min(a, b)) or inside it gives that bound.
double OffsetThroughPoint(double u, double v, double a, double b) {
    const double lowest = -std::min(a, b);
    auto outside = [&](double d) {
        const double p = u / (a + d), q = v / (b + d);
        return p * p + q * q > 1;
    };
    double lo = lowest;                    // the point lies outside the drawn ellipse
    double hi = std::hypot(u, v) + lowest; // both semi-axes reach the point: not outside
    for (int step = 0; step < kBisectionStepCap; ++step) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        if (outside(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

// Mode 2 on an ellipse (flatness other than 1): the distance of the offset through the side
// point, tilt in radians (OffsetRun test ModeTwoOnAnEllipse OffsetPassesThroughTheSidePoint).
double EllipseSideDistance(double px, double py, double cx, double cy, double cr, double ch,
                           double tiltRad) {
    const double dx = px - cx, dy = py - cy;
    const double c = std::cos(tiltRad), s = std::sin(tiltRad);
    return std::abs(OffsetThroughPoint(dx * c + dy * s, dy * c - dx * s, cr, cr * ch));
}

// The side-point distance of an ellipse is solved; circles keep the radial difference
// (OffsetRun test ModeTwoOnACircleTakesTheSidePointsRadius).
bool SolvesEllipseDistance(double px, double py, double cr, double ch) {
    return ch != 1.0 && cr > 0 && cr * ch > 0 && std::isfinite(px) && std::isfinite(py) &&
           std::isfinite(cr * ch);
}

// Mode 2, row 1: the distance of the side point from the picked curve or from the element the
// side was judged on; the side is taken again for curves and arcs.
double SidePointDistance(const TJGdata& jg, const TSelection& sel, double px, double py,
                         bool& side) {
    if (sel.outcome == SelectionOutcome::ClosedCurve) {
        const TCircField& c = sel.curve;
        const double v = EllipseRadius(px, py, c.cx, c.cy, c.cr, c.ch, c.ka);
        side = (v >= c.cr);
        if (SolvesEllipseDistance(px, py, c.cr, c.ch)) {
            return EllipseSideDistance(px, py, c.cx, c.cy, c.cr, c.ch, c.ka);
        }
        return std::abs(v - c.cr);
    }
    const TPntField& p0 = sel.points[2 * static_cast<std::size_t>(sel.sideElement)];
    const TPntField& p1 = sel.points[2 * static_cast<std::size_t>(sel.sideElement) + 1];
    if (p0.t1 == 0) return std::abs(PointLineDistance(p0.x, p0.y, p1.x, p1.y, px, py));
    const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(p0.n)];
    const double v = EllipseRadiusDeg(px, py, a.cx, a.cy, a.cr, a.he, a.ka);
    side = (v >= a.cr);
    if (p0.t2 == 0) side = !side;
    if (SolvesEllipseDistance(px, py, a.cr, a.he)) {
        return EllipseSideDistance(px, py, a.cx, a.cy, a.cr, a.he, DegToRad(a.ka));
    }
    return std::abs(v - a.cr);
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

// Where the chain offset sees the chain. Far from the origin the chain is moved so that its
// first point is the origin: the crossings compute in the coordinates they are given, and near
// 10^5 their rounding turns a tangent into two crossings 1e-5 apart (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer). Closedness is decided where the chain lies.
struct ChainFrame {
    bool moved = false;
    PositionFrame origin; // where the frame's origin lies in the drawing
    bool closed = false;
    double largest = 0; // the chain's largest absolute coordinate in the drawing
};

double LargestChainCoordinate(const TJGdata& jg, const std::vector<TPntField>& P) {
    double m = 0;
    for (const TPntField& p : P) {
        m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
        if (p.t1 != 1) continue;
        const TJwwEntArc& a = jg.EntArc[static_cast<std::size_t>(p.n)];
        m = std::max({m, std::fabs(a.cx), std::fabs(a.cy)});
    }
    return m;
}

// Moves the chain into the frame whose origin lies at o. Linked elements meet exactly in the
// frame: each one starts where the one before it ends (a closed chain ends where it starts). A
// recomputed arc end and its neighbour's written end differ by up to the scaled tolerance, and a
// line offset that should touch a corner circle would miss it by that much (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer). Whether two ends are linked is decided where they lie
// in the drawing, before either is moved.
void MoveIntoFrame(std::vector<TPntField>& P, const PositionFrame& o, bool closed) {
    const std::size_t np = P.size();
    auto move = [&o](TPntField& p) {
        p.x -= o.ox;
        p.y -= o.oy;
    };
    move(P[0]);
    for (std::size_t j = 1; j < np; j += 2) {
        if (j + 1 == np) {
            move(P[j]);
            break;
        }
        const bool linked = SamePosition(P[j].x, P[j].y, P[j + 1].x, P[j + 1].y);
        move(P[j]);
        if (linked) {
            P[j + 1].x = P[j].x;
            P[j + 1].y = P[j].y;
        } else {
            move(P[j + 1]);
        }
    }
    if (closed) {
        P[np - 1].x = P[0].x;
        P[np - 1].y = P[0].y;
    }
}

// Decides the chain's frame and moves the chain into it.
void MakeFrame(ChainFrame& f, const TJGdata& jg, std::vector<TPntField>& P) {
    f.closed = IsClosedChain(P);
    f.largest = LargestChainCoordinate(jg, P);
    f.origin.chainTol = PositionTolerance(f.largest);
    if (!(f.largest > kLocalFrameLimit)) return;
    f.moved = true;
    f.origin.ox = P[0].x;
    f.origin.oy = P[0].y;
    MoveIntoFrame(P, f.origin, f.closed);
}

// An output list filled entry by entry.
struct OutputVector final : TOutputSink {
    explicit OutputVector(std::vector<TOutputField>& list) : out(list) {}
    void Add(const TOutputField& entry) override { out.push_back(entry); }
    std::vector<TOutputField>& out;
};

// Writes the offset of the chain at distance dist into jg, with the run's frames and, for a
// closed chain, a list of the calling thread's. Each entry goes through the true-offset pass
// once pass 2 no longer changes it.
void WriteChain(TJGdata& jg, const std::vector<TPntField>& points, const ChainFrame& frame,
                const TChainFrames& frames, const TrueOffsetChain& chain, double dist,
                std::vector<TOutputField>& out) {
    TOutputWriter writer(jg, frame.origin);
    TTrueOffsetFilter filter(chain, dist, writer);
    if (!frame.closed) {
        // An open chain's row is written as it is made.
        TInvertedLineRemover pass2(filter);
        TOutputListBuilder builder(pass2, frame.origin);
        OffsetChain(points, frames, dist, false, frame.origin, builder);
        pass2.Finish();
        filter.Finish();
        return;
    }
    // Pass 2 of a closed chain starts across its two ends: the row's list is held whole. Room
    // for the longest list any row can make is taken once, so that no row copies it into new
    // memory: a chain of n elements has at most n corner arcs, and every offset at most one
    // gap line before it.
    out.clear();
    out.reserve(2 * points.size());
    OutputVector sink{out};
    TOutputListBuilder builder(sink, frame.origin);
    OffsetChain(points, frames, dist, true, frame.origin, builder);
    RemoveInvertedLines(out, true);
    for (const TOutputField& f : out) filter.Add(f);
    filter.Finish();
}

// One row to draw: the row of the tab, whether it goes through the side point (mode 2, with the
// current attributes), and its signed distance.
struct RowToDraw {
    const TLineRow* row = nullptr;
    bool throughSidePoint = false;
    double dist = 0;
};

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

TOutputField OutputLine(double x1, double y1, double x2, double y2) {
    TOutputField f;
    f.t = OutputKind::Line;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    return f;
}

bool IsLine(const TOutputField& f) { return f.t == OutputKind::Line; }

// Writes one output entry, moved from the chain's frame back into the drawing. Without a frame
// the origin adds nothing but the sign of a zero, which is written as 0.
void WriteOutputEntry(TJGdata& jg, const TOutputField& f, const PositionFrame& frame) {
    const double ox = frame.ox, oy = frame.oy;
    if (f.t == OutputKind::Line) jg.S_Line(f.x1 + ox, f.y1 + oy, f.x2 + ox, f.y2 + oy);
    if (f.t == OutputKind::Arc) jg.S_Arc(f.cx + ox, f.cy + oy, f.cr, f.sa, f.ea, f.ch, f.ka);
}

} // namespace

std::vector<TOutputField> BuildOutputList(const std::vector<TDataField>& offsets,
                                          const PositionFrame& frame) {
    std::vector<TOutputField> out;
    out.reserve(2 * offsets.size());
    OutputVector sink{out};
    TOutputListBuilder builder(sink, frame);
    for (const TDataField& o : offsets) builder.Add(o);
    return out;
}

TOutputListBuilder::TOutputListBuilder(TOutputSink& out, const PositionFrame& frame)
    : out_(out), frame_(frame) {}

void TOutputListBuilder::Add(const TDataField& o) {
    // Offsets that do not touch are bridged by a gap line, not from the last to the first
    // (OffsetRun test GapLinesBridgeOffsetsThatDoNotTouch).
    if (!first_ && !frame_.Same(prevX_, prevY_, o.x1, o.y1)) {
        TOutputField gap = OutputLine(prevX_, prevY_, o.x1, o.y1);
        gap.element = o.element;
        gap.gap = true;
        out_.Add(gap);
    }
    if (o.t == OffsetKind::Line) {
        TOutputField line = OutputLine(o.x1, o.y1, o.x2, o.y2);
        line.element = o.element;
        out_.Add(line);
    } else if (o.t == OffsetKind::Arc) {
        // An arc keeps its first and last points in chain direction too; they are not written.
        TOutputField a = OutputLine(o.x1, o.y1, o.x2, o.y2);
        a.t = OutputKind::Arc;
        a.element = o.element;
        a.corner = o.corner;
        a.cx = o.cx;
        a.cy = o.cy;
        a.cr = o.cr;
        a.sa = o.sa;
        a.ea = o.ea;
        a.ch = o.ch;
        a.ka = o.ka;
        out_.Add(a);
    }
    first_ = false;
    prevX_ = o.x2;
    prevY_ = o.y2;
}

void RemoveInvertedLines(std::vector<TOutputField>& out, bool closedChain) {
    const int m = static_cast<int>(out.size());
    // A closed chain needs more than three entries (OffsetRun test ThreeEntriesAreLeftAlone);
    // an open one has an interior entry from three on (three open lines with an inverted
    // middle one: OffsetRun test InvertedMiddleOfThreeOpenLinesIsRemoved).
    if (closedChain ? m <= 3 : m < 3) return;
    for (int k = 0; k < m; ++k) {
        const bool wraps = (k == 0 || k == m - 1);
        // An open chain has no neighbour across its two ends (OffsetRun test
        // OpenChainDoesNotTestAcrossItsEnds).
        if (wraps && !closedChain) continue;
        const int p = (k == 0) ? m - 1 : k - 1;
        const int q = (k == m - 1) ? 0 : k + 1;
        RemoveIfInverted(out[static_cast<std::size_t>(p)], out[static_cast<std::size_t>(k)],
                         out[static_cast<std::size_t>(q)]);
    }
}

void RemoveIfInverted(TOutputField& fp, TOutputField& fk, TOutputField& fq) {
    if (!IsLine(fk) || !IsLine(fp) || !IsLine(fq)) return;
    double x = 0, y = 0;
    // The neighbours' offsets cross within both: the line between them turned inside out.
    if (CrossLineLine(fp.x1, fp.y1, fp.x2, fp.y2, fq.x1, fq.y1, fq.x2, fq.y2, x, y) != 1) return;
    fk.t = OutputKind::Removed;
    fk.x1 = x;
    fk.y1 = y;
    fp.x2 = x;
    fp.y2 = y;
    fq.x1 = x;
    fq.y1 = y;
}

void WriteOutputList(TJGdata& jg, const std::vector<TOutputField>& out,
                     const PositionFrame& frame) {
    for (const TOutputField& f : out) WriteOutputEntry(jg, f, frame);
}

TInvertedLineRemover::TInvertedLineRemover(TOutputSink& next) : next_(next) {}

void TInvertedLineRemover::Add(const TOutputField& entry) {
    // The last three entries in turn: entry n is held in place n % 3.
    held_[count_ % 3] = entry;
    ++count_;
    if (count_ < 3) return;
    // Pass 2 at the middle one of the last three; the first of them changes no more.
    TOutputField& first = held_[(count_ - 3) % 3];
    RemoveIfInverted(first, held_[(count_ - 2) % 3], held_[(count_ - 1) % 3]);
    next_.Add(first);
}

void TInvertedLineRemover::Finish() {
    // The last two entries (or fewer), in order.
    for (std::size_t n = count_ >= 2 ? count_ - 2 : 0; n < count_; ++n) next_.Add(held_[n % 3]);
    count_ = 0;
}

TOutputWriter::TOutputWriter(TJGdata& jg, const PositionFrame& frame) : jg_(jg), frame_(frame) {}

void TOutputWriter::Add(const TOutputField& entry) { WriteOutputEntry(jg_, entry, frame_); }

bool OffsetProc(TJGdata& jg, const TLineTable& tab, int mode) {
    TSelection sel = BuildSelection(jg);
    if (sel.outcome == SelectionOutcome::Nothing) return false;
    const TJwwIndPoint& sidePoint = jg.IPoints[2];
    bool side = sel.side;
    if (sel.outcome == SelectionOutcome::ClosedCurve) {
        side = OutsideCurve(sel.curve, sidePoint.x, sidePoint.y);
    }
    // Mode 2 draws row 1, when it is active, through the side point: its distance is taken
    // where the chain lies in the drawing.
    const bool throughSidePoint = mode == 2 && tab.pa[1].Use;
    const double sidePointDist =
        throughSidePoint ? SidePointDistance(jg, sel, sidePoint.x, sidePoint.y, side) : 0;
    ChainFrame frame;
    if (sel.outcome == SelectionOutcome::Chain) MakeFrame(frame, jg, sel.points);

    std::vector<RowToDraw> rows;
    for (int r = 1; r <= kRowCount; ++r) {
        const TLineRow& row = tab.pa[r];
        if (!row.Use) continue;
        RowToDraw draw{&row, throughSidePoint && r == 1, RowDistance(jg, row)};
        if (draw.throughSidePoint) draw.dist = sidePointDist;
        if (!side) draw.dist = -draw.dist;
        rows.push_back(draw);
        if (mode == 2) break;
    }
    if (sel.outcome == SelectionOutcome::ClosedCurve) {
        bool drawn = false;
        for (const RowToDraw& r : rows) {
            WriteRowAttributes(jg, r);
            const int before = jg.t_MemN;
            WriteClosedCurve(jg, sel.curve, r.dist);
            drawn = drawn || jg.t_MemN > before;
        }
        return !rows.empty() && !drawn;
    }
    if (rows.empty()) return false;
    // The rows of a chain are offset side by side, each into an answer of its own, and written
    // in their order, each after its attributes.
    const TChainFrames frames = ChainFrames(jg, sel.points, frame.origin);
    const TrueOffsetChain chain =
        TrueOffsetChainOf(sel.points, frames, frame.origin, frame.largest, frame.closed);
    std::vector<TJGdata> answers(rows.size());
    std::vector<std::vector<TOutputField>> lists(rows.size()); // one per thread
    RunJobs(static_cast<int>(rows.size()), [&](int i, int worker) {
        const auto k = static_cast<std::size_t>(i);
        WriteChain(answers[k], sel.points, frame, frames, chain, rows[k].dist,
                   lists[static_cast<std::size_t>(worker)]);
    });
    bool drawn = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        WriteRowAttributes(jg, rows[k]);
        drawn = drawn || answers[k].t_MemN > 0;
        jg.t_Mem.Append(std::move(answers[k].t_Mem));
        jg.t_MemN += answers[k].t_MemN;
    }
    return !drawn;
}

} // namespace kelvo
