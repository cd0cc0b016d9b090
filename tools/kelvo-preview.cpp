// kelvo-preview: draws a JWC_TEMP.TXT as Jw_cad wrote it and, optionally, the answer kelvo
// wrote for it, as one SVG picture: the selection in grey, the offsets in the display colours
// of their pen colours, indicated points 1 and 2 marked and labelled.
//
//   kelvo-preview <JWC_TEMP.TXT> [answer] [-o picture.svg]
//
// Both files are read with kelvo's own reader (the answer is in the same command language),
// so the picture shows exactly what kelvo understood. Lines, circles and circular or elliptic
// arcs are drawn; other entities are left out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "myfunc/EngineAngles.h"

namespace {

using namespace kelvo;

// Picture layout in SVG pixels.
constexpr double kDrawingSize = 720; // the longer side of the drawing's extent
constexpr double kMargin = 40;
constexpr double kSelectionStroke = 2.5;
constexpr double kOffsetStroke = 1.6;
constexpr double kPointMarkRadius = 4;
constexpr double kPointLabelSize = 15;
// Elliptic arcs are drawn in pieces of at most this many degrees of the eccentric angle, so
// no piece needs SVG's ambiguous large-arc choice; the extent is sampled at this step.
constexpr double kArcPieceDeg = 90;
constexpr double kExtentStepDeg = 1;
const char* const kSelectionColour = "#9a9a9a";
const char* const kPointColour = "#d0001c";

// A point of the ellipse of an arc record at eccentric angle t (degrees): the centre plus
// (r cos t, r f sin t) turned by the tilt; both angles converted with the full pi.
Point ArcPoint(const TJwwEntArc& a, double tDeg) {
    const EllipseRad e{{a.cx, a.cy}, a.cr, a.he, DegToRad(a.ka)};
    return EllipsePointTurnedAtOrigin(e, DegToRad(tDeg));
}

// Extent of an arc in degrees, counter-clockwise from sa to ea, in (0, 360]: equal angles
// and 0..360 are the whole ellipse.
double ArcSpanDeg(const TJwwEntArc& a) {
    double span = std::fmod(a.ea - a.sa, 360.0);
    if (span <= 0) span += 360.0;
    return span;
}

bool Drawable(const TJwwEntArc& a) {
    return a.cr > 0 && a.he != 0 && std::isfinite(a.cr * a.he) && std::isfinite(a.sa) &&
           std::isfinite(a.ea);
}

struct Extent {
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    void Add(Point p) { Add(p.x, p.y); }
    void Add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    bool Empty() const { return x1 > x2; }
};

void AddToExtent(const TJGdata& jg, Extent& e) {
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine& l = jg.EntLine[i];
        e.Add(l.x1, l.y1), e.Add(l.x2, l.y2);
    }
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle& c = jg.EntCirc[i];
        if (c.cr <= 0) continue;
        e.Add(c.cx - c.cr, c.cy - c.cr), e.Add(c.cx + c.cr, c.cy + c.cr);
    }
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc& a = jg.EntArc[i];
        if (!Drawable(a)) continue;
        const double span = ArcSpanDeg(a);
        for (double t = 0; t < span; t += kExtentStepDeg) e.Add(ArcPoint(a, a.sa + t));
        e.Add(ArcPoint(a, a.sa + span));
    }
}

// Drawing coordinates to SVG pixels: one scale for both axes, y turned to point down.
struct View {
    double x0 = 0, y0 = 0, scale = 1, width = 0, height = 0;

    explicit View(Extent e) {
        if (e.Empty()) e.Add(0, 0), e.Add(100, 100);
        const double span = std::max(e.x2 - e.x1, e.y2 - e.y1);
        scale = span > 0 ? kDrawingSize / span : 1;
        x0 = e.x1, y0 = e.y2;
        width = (e.x2 - e.x1) * scale + 2 * kMargin;
        height = (e.y2 - e.y1) * scale + 2 * kMargin;
    }
    double X(double x) const { return (x - x0) * scale + kMargin; }
    double Y(double y) const { return (y0 - y) * scale + kMargin; }
};

std::string Num(double v) {
    if (std::fabs(v) < 0.005) v = 0; // no "-0.00"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string HexColour(int rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255);
    return buf;
}

// SVG path of an arc: pieces of at most kArcPieceDeg along the ellipse. The sweep flag is 0
// for a counter-clockwise arc (f > 0), because the picture's y axis points down.
std::string ArcPathData(const View& v, const TJwwEntArc& a) {
    const double span = ArcSpanDeg(a);
    const int pieces = static_cast<int>(std::ceil(span / kArcPieceDeg));
    const std::string radii = Num(a.cr * v.scale) + " " + Num(std::fabs(a.cr * a.he) * v.scale);
    const std::string turn = Num(-a.ka) + " 0 " + (a.he > 0 ? "0" : "1");
    const Point start = ArcPoint(a, a.sa);
    // Appended piece by piece: "M" + a temporary string trips a false -Wrestrict in GCC 12.
    std::string d = "M";
    d += Num(v.X(start.x)) + " " + Num(v.Y(start.y));
    for (int i = 1; i <= pieces; ++i) {
        const Point p = ArcPoint(a, a.sa + span * i / pieces);
        d += " A" + radii + " " + turn + " " + Num(v.X(p.x)) + " " + Num(v.Y(p.y));
    }
    return d;
}

// The lines, circles and arcs of one file, each stroked in the colour given for its record.
template <typename ColourOf>
void WriteEntities(std::ostream& out, const View& v, const TJGdata& jg, ColourOf colour) {
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine& l = jg.EntLine[i];
        out << "  <line x1=\"" << Num(v.X(l.x1)) << "\" y1=\"" << Num(v.Y(l.y1)) << "\" x2=\""
            << Num(v.X(l.x2)) << "\" y2=\"" << Num(v.Y(l.y2)) << "\" stroke=\"" << colour(l.att)
            << "\"/>\n";
    }
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle& c = jg.EntCirc[i];
        if (c.cr <= 0) continue;
        out << "  <circle cx=\"" << Num(v.X(c.cx)) << "\" cy=\"" << Num(v.Y(c.cy)) << "\" r=\""
            << Num(c.cr * v.scale) << "\" stroke=\"" << colour(c.att) << "\"/>\n";
    }
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc& a = jg.EntArc[i];
        if (!Drawable(a)) continue;
        out << "  <path d=\"" << ArcPathData(v, a) << "\" stroke=\"" << colour(a.att) << "\"/>\n";
    }
}

void WritePointMarks(std::ostream& out, const View& v, const TJGdata& jg) {
    out << "<g fill=\"" << kPointColour << "\" font-family=\"sans-serif\" font-size=\""
        << Num(kPointLabelSize) << "\" font-weight=\"bold\">\n";
    for (int n = 1; n <= 2; ++n) {
        const TJwwIndPoint& p = jg.IPoints[n];
        if (!p.flg) continue;
        const double x = v.X(p.x), y = v.Y(p.y);
        out << "  <circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\""
            << Num(kPointMarkRadius) << "\"/>\n";
        out << "  <text x=\"" << Num(x + kPointMarkRadius + 2) << "\" y=\""
            << Num(y - kPointMarkRadius - 2) << "\">" << n << "</text>\n";
    }
    out << "</g>\n";
}

void WriteSvg(std::ostream& out, const TJGdata& selection, const TJGdata* answer) {
    Extent e;
    AddToExtent(selection, e);
    if (answer) AddToExtent(*answer, e);
    for (int n = 1; n <= 2; ++n)
        if (selection.IPoints[n].flg) e.Add(selection.IPoints[n].x, selection.IPoints[n].y);
    const View v(e);

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(v.width) << "\" height=\""
        << Num(v.height) << "\" viewBox=\"0 0 " << Num(v.width) << " " << Num(v.height) << "\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\""
        << Num(kSelectionStroke) << "\">\n";
    WriteEntities(out, v, selection, [](const TJwwEntAttr&) { return kSelectionColour; });
    out << "</g>\n";
    if (answer) {
        out << "<g fill=\"none\" stroke-linecap=\"round\" stroke-width=\"" << Num(kOffsetStroke)
            << "\">\n";
        WriteEntities(out, v, *answer, [](const TJwwEntAttr& att) {
            return HexColour(TJGdata::GetColorDisp(att.Col));
        });
        out << "</g>\n";
    }
    WritePointMarks(out, v, selection);
    out << "</svg>\n";
}

bool ReadExchangeFile(const std::string& path, TJGdata& jg) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    jg.ReadTempBytes(bytes.str());
    return true;
}

int Usage() {
    std::cerr << "usage: kelvo-preview <JWC_TEMP.TXT> [answer] [-o picture.svg]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            files.push_back(arg);
    }
    if (files.empty() || files.size() > 2) return Usage();

    TJGdata selection, answer;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReadExchangeFile(files[i], i == 0 ? selection : answer)) {
            std::cerr << "kelvo-preview: cannot read " << files[i] << "\n";
            return 1;
        }
    }
    const TJGdata* shownAnswer = files.size() == 2 ? &answer : nullptr;
    if (output.empty()) {
        WriteSvg(std::cout, selection, shownAnswer);
        return std::cout ? 0 : 1;
    }
    std::ofstream out(output, std::ios::binary);
    WriteSvg(out, selection, shownAnswer);
    out.close();
    if (!out) {
        std::cerr << "kelvo-preview: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
