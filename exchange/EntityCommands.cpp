// The entity commands: segments, polylines, points, marks, circles and arcs, texts,
// dimensions, solids, the comment and the echo of the selection area. Degenerate geometry is
// dropped here without a word, so callers may hand over whatever their computation gives.
#include <cmath>
#include <initializer_list>

#include "exchange/EntityCommandBuffer.h"
#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// An entity command holding NaN or an infinite number would be corrupt: such an entity is
// dropped like degenerate geometry. Every entity writer checks its numbers here
// (EntityCommandsNonFinite test AnEntityHoldingNanOrInfinityIsNotWrittenAtAll).
bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Command word of a text by its line-kind code; an unknown code writes "ch" (EntityCommands
// test Texts).
std::u16string_view TextWord(int no) {
    return kTextWords[static_cast<std::size_t>(InRangeOrZero(no, 0, kMaxLineKind))];
}

} // namespace

bool LineCommand(TAnswerLines& lines, double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2) || !AllFinite({x1, y1, x2, y2})) return false;
    lines.Numbers({x1, y1, x2, y2});
    lines.EndLine();
    return true;
}

bool CircleCommand(TAnswerLines& lines, double x, double y, double r) {
    // A negative radius is dropped too (EntityCommands test CirclesAndArcs).
    if (!(r > kDegenerate)) return false;
    if (!AllFinite({x, y, r})) return false;
    lines.Ascii("ci ").Numbers({x, y, r});
    lines.EndLine();
    return true;
}

bool ArcCommand(TAnswerLines& lines, double x, double y, double r, double sa, double ea, double h,
                double ka) {
    // A negative flatness is written (EntityCommands test CirclesAndArcs).
    if (!ValidEllipse(r, h)) return false;
    if (!AllFinite({x, y, r, sa, ea, h, ka})) return false;
    lines.Ascii("ci ").Numbers({x, y, r, sa, ea, h, ka});
    lines.EndLine();
    return true;
}

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    t_MemN += LineCommand(t_Mem, x1, y1, x2, y2);
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
    t_PLine.resize(static_cast<std::size_t>(t_PLineN) + 1);
    t_PLine[static_cast<std::size_t>(t_PLineN)] = {px1, py1, px2, py2};
    ++t_PLineN;
}

void TJGdata::S_PLine() {
    if (t_PLineN == 0) return;
    const auto segment = [this](int i) {
        const TJwwPLine& p = t_PLine[static_cast<std::size_t>(i)];
        S_Line(p.x1, p.y1, p.x2, p.y2);
    };
    // A single segment needs no brackets (EntityCommandsPolyline test
    // BracketsOnlyTwoOrMoreSegments).
    if (t_PLineN == 1) {
        segment(0);
        return;
    }
    S_PLineStart();
    for (int i = 0; i < t_PLineN; ++i) segment(i);
    S_PLineEnd();
}

void TJGdata::S_PLineReset() {
    t_PLineN = 0;
    t_PLine.clear();
}

void TJGdata::S_Ten(double x, double y) {
    if (!AllFinite({x, y})) return;
    t_Mem.Ascii("pt ").Numbers({x, y});
    EndCommand();
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    const double scale = MarkScale(bai);
    if (!AllFinite({x, y, scale, ang})) return;
    t_Mem.Ascii("pt ").Numbers({x, y, scale, ang}).Ascii(" ").Int(KnownMarkCode(cod));
    EndCommand();
}

void TJGdata::S_Circle(double x, double y, double r) { t_MemN += CircleCommand(t_Mem, x, y, r); }

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    t_MemN += ArcCommand(t_Mem, x, y, r, sa, ea, h, ka);
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m) {
    // (x2, y2) is the direction of the text, not a second point.
    if (IsNullVector(x2, y2) || IsBlankText(m)) return;
    if (!AllFinite({x1, y1, x2, y2})) return;
    t_Mem.Text(TextWord(no)).Ascii(" ").Numbers({x1, y1, x2, y2}).Ascii(" \"").Text(m);
    EndCommand();
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2) || IsNullVector(tx2, ty2)) return;
    // A dimension without text shows its length (EntityCommands test Dimensions).
    const bool showLength = IsBlankText(m);
    const double length = showLength ? MeasuredLength(lx1, ly1, lx2, ly2) : 0;
    if (!AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, length})) return;
    SendMem(u"msg");
    t_Mem.Numbers({lx1, ly1, lx2, ly2});
    EndCommand();
    // A dimension's text is always "cs", whatever the text kind (EntityCommands test
    // Dimensions).
    t_Mem.Text(TextWord(kDimTextLineKind)).Ascii(" ").Numbers({tx1, ty1, tx2, ty2}).Ascii(" \"");
    if (showLength) {
        t_Mem.Numbers({length});
    } else {
        t_Mem.Text(m);
    }
    EndCommand();
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2) || !AllFinite({x1, y1, x2, y2})) return;
    t_Mem.Ascii("sl ").Numbers({x1, y1, x2, y2});
    EndCommand();
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) return;
    if (!AllFinite({x1, y1, x2, y2, x3, y3})) return;
    t_Mem.Ascii("sl ").Numbers({x1, y1, x2, y2, x3, y3});
    EndCommand();
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    const auto triangle = [this](double ax1, double ay1, double ax2, double ay2, double ax3,
                                 double ay3) { S_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); };
    if (ReducedQuadrilateral(x1, y1, x2, y2, x3, y3, x4, y4, triangle)) return;
    if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    t_Mem.Ascii("sl ").Numbers({x1, y1, x2, y2, x3, y3, x4, y4});
    EndCommand();
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h) || !IsSolidCCode(cod)) return;
    if (!AllFinite({x, y, r, h, ka, sa, da})) return;
    t_Mem.Ascii("sc ").Numbers({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod);
    EndCommand();
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h) || !IsSolidDCode(cod)) return;
    if (!AllFinite({x, y, r, h, ka, sa, da})) return;
    t_Mem.Ascii("se ").Numbers({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod);
    EndCommand();
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, h, ri)) return;
    if (!AllFinite({x, y, r, h, ka, sa, da, ri})) return;
    t_Mem.Ascii("so ").Numbers({x, y, r, h, ka, sa, da, ri});
    EndCommand();
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, h, ri)) return;
    if (!AllFinite({x, y, r, h, ka, sa, da, ri})) return;
    t_Mem.Ascii("sg ").Numbers({x, y, r, h, ka, sa, da, ri});
    EndCommand();
}

void TJGdata::S_Comment(const std::u16string& s) {
    t_Mem.Ascii("h#").Text(s);
    EndCommand();
}

void TJGdata::S_Area() {
    if (!AllFinite({AreaX1, AreaY1, AreaX2, AreaY2})) return;
    t_Mem.Ascii("hn ").Numbers({AreaX1, AreaY1, AreaX2, AreaY2});
    EndCommand();
}

} // namespace kelvo
