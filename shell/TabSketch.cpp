#include "shell/TabSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "exchange/JwwGaibu.h"
#include "offset/EndCaps.h"
#include "offset/Offset.h"
#include "offset/OutputPasses.h"
#include "offset/RowOffset.h"

namespace kelvo {

namespace {

// The sample chain is drawn light and wide, under the offsets.
constexpr int kChainRed = 200, kChainGreen = 200, kChainBlue = 200;
constexpr int kChainWidth = 3;
// The sample drawing's current pen colour and line type, taken by rows that keep the current
// ones: black (pen colour 2), solid.
constexpr int kCurrentColour = 2;
constexpr int kCurrentLineType = 1;
// Pixels kept free between the drawing and the box's edge.
constexpr double kMargin = 8;
// An arc is drawn as a polyline with a corner every so many degrees of its sweep.
constexpr double kArcStepDeg = 5;
// Rows farther away than this (real mm) are left out: the sample would not stay finite.
constexpr double kLargestSketchDistance = 1e12;

// A curve of the drawing as a polyline in drawing coordinates, with its Jw_cad colour and
// line-type codes.
struct DrawnCurve {
    std::vector<Point> points;
    int colour = 0, lineType = 0;
};

double RealDistance(const TLineRow& row) { return row.ZusunF ? row.Dist * kSketchScale : row.Dist; }

bool Sketchable(const TLineRow& row) {
    const double d = std::fabs(RealDistance(row));
    return row.Use && std::isfinite(d) && d <= kLargestSketchDistance;
}

// The tab with only the rows the sketch can draw, and the largest real distance among them
// (1 when none is above 0): the sample chain is sized by it, so that every tab's offsets
// stand apart at their relative distances.
TLineTable SketchableRows(const TLineTable& tab, double& largest) {
    TLineTable rows = tab;
    largest = 0;
    for (TLineRow& row : rows.pa) {
        row.Use = Sketchable(row);
        if (row.Use) largest = std::max(largest, std::fabs(RealDistance(row)));
    }
    if (largest == 0) largest = 1;
    return rows;
}

// The sample chain, u being the largest distance: a wall line along x, a corner, a wall line
// up, and a quarter arc that ends it. Picked near the start; the side point lies inside the
// corner.
TSelectionInput SampleSelection(double u) {
    TSelectionInput in;
    in.lines = {Segment{{0, 0}, {5 * u, 0}}, Segment{{5 * u, 0}, {5 * u, 2.5 * u}}};
    in.arcs = {ArcDeg{EllipseDeg{{3.5 * u, 2.5 * u}, 1.5 * u, 1, 0}, 0, 90}};
    in.pick = Point{0.2 * u, 0};
    in.side = Point{2.5 * u, 1.25 * u};
    return in;
}

std::vector<Point> ArcPoints(const EllipseDeg& e, double sa, double ea) {
    double sweep = std::fmod(ea - sa, 360.0);
    if (sweep <= 0) sweep += 360;
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / kArcStepDeg)));
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = (sa + sweep * i / steps) * std::numbers::pi / 180;
        points.push_back(EllipsePoint(e, t));
    }
    return points;
}

// A piece of the run, in the pen of its row.
DrawnCurve PieceCurve(const TDataField& f, int colour, int lineType) {
    if (f.t == PieceKind::Arc)
        return {ArcPoints(EllipseDeg{{f.cx, f.cy}, f.cr, f.ch, f.ka}, f.sa, f.ea), colour,
                lineType};
    return {{{f.x1, f.y1}, {f.x2, f.y2}}, colour, lineType};
}

// The sample chain as curves.
std::vector<DrawnCurve> SampleCurves(const TSelectionInput& in) {
    std::vector<DrawnCurve> curves;
    for (const Segment& l : in.lines) curves.push_back({{l.a, l.b}, 0, 0});
    for (const ArcDeg& a : in.arcs) curves.push_back({ArcPoints(a.curve, a.sa, a.ea), 0, 0});
    return curves;
}

// What a run with the rows draws on the sample chain, as a launcher's run mode 1 would: each
// row in its pen, then the end caps in the pen of the outermost row; the lines are drawn
// first and the arcs over them, as Jw_cad lists what it reads.
std::vector<DrawnCurve> OffsetsOf(const TLineTable& rows, const TSelectionInput& in) {
    const TSelection sel = BuildSelection(in);
    if (sel.outcome != SelectionOutcome::Chain) return {};
    TJGdata pens; // the sample drawing's current pen, for rows that keep it
    pens.CurCol = kCurrentColour;
    pens.CurLtp = kCurrentLineType;
    double largest = 0;
    for (const TLineRow& row : rows.pa) {
        if (row.Use) largest = std::max(largest, std::fabs(RealDistance(row)));
    }
    const PreparedChain chain = PrepareChain(sel.chain, largest);
    std::vector<DrawnCurve> lines, arcs;
    std::vector<double> dists;
    std::vector<const TLineRow*> drawing;
    std::vector<TDataField> pieces, held;
    for (const TLineRow& row : rows.pa) {
        if (!row.Use) continue;
        const double d = sel.side ? RealDistance(row) : -RealDistance(row);
        dists.push_back(d);
        drawing.push_back(&row);
        pieces.clear();
        TPieceList sink{pieces};
        OffsetRow(chain, d, sink, held);
        for (const TDataField& f : pieces) {
            (f.t == PieceKind::Arc ? arcs : lines)
                .push_back(PieceCurve(f, pens.ColCode(row.Col), pens.LtpCode(row.Ltp)));
        }
    }
    const OutermostRows outermost = OutermostOf(dists);
    const bool drew = !lines.empty() || !arcs.empty();
    if (rows.Tomesen && drew && outermost.pen >= 0) {
        const TLineRow& pen = *drawing[static_cast<std::size_t>(outermost.pen)];
        const ChainOrigin& origin = chain.placement.origin;
        const Point o{origin.ox, origin.oy};
        for (const Segment& cap : EndCaps(chain.chain, outermost.span, rows.TomesenDe, origin)) {
            lines.push_back({{cap.a + o, cap.b + o}, pens.ColCode(pen.Col), pens.LtpCode(pen.Ltp)});
        }
    }
    lines.insert(lines.end(), arcs.begin(), arcs.end());
    return lines;
}

// Drawing coordinates to the box's pixels: the whole drawing fitted in, centred, y downwards.
struct Fit {
    double scale = 1, cx = 0, cy = 0, boxCx = 0, boxCy = 0;

    SketchPoint operator()(Point p) const {
        return {boxCx + (p.x - cx) * scale, boxCy - (p.y - cy) * scale};
    }
};

Fit FitInto(const std::vector<DrawnCurve>& curves, int width, int height) {
    double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
    for (const DrawnCurve& c : curves) {
        for (const Point& p : c.points) {
            x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
        }
    }
    // The sample chain has an extent in both directions, so neither is 0.
    Fit fit;
    fit.scale = std::min(std::max(1.0, width - 2 * kMargin) / (x2 - x1),
                         std::max(1.0, height - 2 * kMargin) / (y2 - y1));
    fit.cx = (x1 + x2) / 2, fit.cy = (y1 + y2) / 2;
    fit.boxCx = width / 2.0, fit.boxCy = height / 2.0;
    return fit;
}

// Dash and gap lengths in pixels of a Jw_cad line-type code; empty for a solid line.
std::vector<double> DashPattern(int lineType) {
    static const std::vector<double> kSolid, kDashed{6, 3}, kShortDashed{3, 3}, kDotted{1, 2},
        kChain{10, 3, 2, 3}, kLongChain{16, 3, 2, 3}, kTwoDotChain{10, 3, 2, 3, 2, 3},
        kLongTwoDotChain{16, 3, 2, 3, 2, 3}, kThreeDotChain{16, 3, 2, 3, 2, 3, 2, 3},
        kAuxiliary{2, 2}, kRandom{8, 3, 3, 3, 1, 3}, kSkipDashed{6, 6}, kShortChain{6, 2, 2, 2},
        kShortTwoDotChain{6, 2, 2, 2, 2, 2};
    // 1..9 the plain types, 11..15 random, 16..19 double length, 31..46 the named SXF types.
    switch (lineType) {
    case 2:
        return kDashed;
    case 3:
        return kShortDashed;
    case 4:
        return kDotted;
    case 5:
        return kChain;
    case 6:
        return kLongChain;
    case 7:
        return kTwoDotChain;
    case 8:
        return kLongTwoDotChain;
    case 9:
        return kAuxiliary;
    case 32:
        return kDashed;
    case 33:
        return kSkipDashed;
    case 34:
        return kLongChain;
    case 35:
        return kLongTwoDotChain;
    case 36:
        return kThreeDotChain;
    case 37:
        return kDotted;
    case 38:
        return kChain;
    case 39:
        return kTwoDotChain;
    default:
        break;
    }
    if (lineType >= 11 && lineType <= 15) return kRandom;
    if (lineType >= 16 && lineType <= 19) {
        std::vector<double> doubled = DashPattern(lineType - 14);
        for (double& v : doubled) v *= 2;
        return doubled;
    }
    if (lineType == 40 || lineType == 42) return kShortChain;
    if (lineType >= 41 && lineType <= 45) return kShortTwoDotChain;
    if (lineType >= 47) return kDashed; // the SXF types a drawing defines
    return kSolid;
}

// The polyline as strokes: whole, or cut into its dashes along its length.
void AddStrokes(std::vector<SketchStroke>& out, const std::vector<SketchPoint>& line,
                const std::vector<double>& pattern, int colour, int width) {
    if (line.size() < 2) return;
    if (pattern.empty()) {
        out.push_back({line, colour, width});
        return;
    }
    std::size_t k = 0;
    double left = pattern[0]; // of the current dash or gap
    bool on = true;
    SketchStroke dash{{line[0]}, colour, width};
    for (std::size_t i = 1; i < line.size(); ++i) {
        const SketchPoint a = line[i - 1], b = line[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double at = 0;
        while (length - at > left) {
            at += left;
            const SketchPoint p{a.x + (b.x - a.x) * at / length, a.y + (b.y - a.y) * at / length};
            if (on) {
                dash.points.push_back(p);
                out.push_back(dash);
            }
            dash.points = {p};
            on = !on;
            k = (k + 1) % pattern.size();
            left = pattern[k];
        }
        left -= length - at;
        if (on) dash.points.push_back(b);
    }
    if (on && dash.points.size() >= 2) out.push_back(dash);
}

} // namespace

TabSketch SketchTab(const TLineTable& tab, int width, int height) {
    double largest = 1;
    const TLineTable rows = SketchableRows(tab, largest);

    const TSelectionInput sample = SampleSelection(largest);
    const std::vector<DrawnCurve> chain = SampleCurves(sample);
    const std::vector<DrawnCurve> drawn = OffsetsOf(rows, sample);

    std::vector<DrawnCurve> all = chain;
    all.insert(all.end(), drawn.begin(), drawn.end());
    const Fit fit = FitInto(all, width, height);
    TabSketch sketch;
    const auto pixels = [&fit](const DrawnCurve& c) {
        std::vector<SketchPoint> out;
        for (const Point& p : c.points) out.push_back(fit(p));
        return out;
    };
    for (const DrawnCurve& c : chain) {
        AddStrokes(sketch.strokes, pixels(c), {}, MakeRGB(kChainRed, kChainGreen, kChainBlue),
                   kChainWidth);
    }
    for (const DrawnCurve& c : drawn) {
        AddStrokes(sketch.strokes, pixels(c), DashPattern(c.lineType),
                   TJGdata::GetColorDisp(c.colour), 1);
    }
    return sketch;
}

} // namespace kelvo
