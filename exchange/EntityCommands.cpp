// The entity commands: segments, polylines, points, marks, circles and arcs, texts,
// dimensions, solids, the comment and the echo of the selection area. Degenerate geometry is
// dropped here without a word, so callers may hand over whatever their computation gives.
#include <cmath>
#include <initializer_list>
#include <optional>

#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// The blank-separated numbers of an entity command, or nothing when one of them is NaN or
// infinite: such a value in the answer would be corrupt, so the entity is dropped like
// degenerate geometry. Every entity writer builds its numbers here.
std::optional<std::u16string> NumberFields(std::initializer_list<double> values) {
    std::u16string out;
    for (double v : values) {
        if (!std::isfinite(v)) return std::nullopt;
        if (!out.empty()) out += u' ';
        out += RealToText(v);
    }
    return out;
}

// Command word of a text by its line-kind code; an unknown code writes "ch".
std::u16string TextWord(int no) {
    const int kind = InRangeOrZero(no, 0, kMaxLineKind);
    return std::u16string(kTextWords[static_cast<std::size_t>(kind)]);
}

} // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2)) return;
    if (auto f = NumberFields({x1, y1, x2, y2})) SendMem(*f);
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
    if (t_PLineN == 1) { // a single segment needs no brackets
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
    if (auto f = NumberFields({x, y})) SendMem(u"pt " + *f);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    if (auto f = NumberFields({x, y, MarkScale(bai), ang})) {
        SendMem(u"pt " + *f + u" " + IntToText(KnownMarkCode(cod)));
    }
}

void TJGdata::S_Circle(double x, double y, double r) {
    if (!(r > kDegenerate)) return; // a negative radius is dropped too
    if (auto f = NumberFields({x, y, r})) SendMem(u"ci " + *f);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (!ValidEllipse(r, h)) return; // a negative flatness is written
    if (auto f = NumberFields({x, y, r, sa, ea, h, ka})) SendMem(u"ci " + *f);
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m) {
    // (x2, y2) is the direction of the text, not a second point.
    if (IsNullVector(x2, y2) || IsBlankText(m)) return;
    if (auto f = NumberFields({x1, y1, x2, y2})) {
        SendMem(TextWord(no) + (u" " + *f) + u" \"" + m);
    }
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2) || IsNullVector(tx2, ty2)) return;
    const auto line = NumberFields({lx1, ly1, lx2, ly2});
    const auto place = NumberFields({tx1, ty1, tx2, ty2});
    // A dimension without text shows its length.
    const auto text = IsBlankText(m) ? NumberFields({MeasuredLength(lx1, ly1, lx2, ly2)})
                                     : std::optional<std::u16string>(m);
    if (!line || !place || !text) return;
    SendMem(u"msg");
    SendMem(*line);
    // A dimension's text is always "cs", whatever the text kind.
    SendMem(TextWord(kDimTextLineKind) + u" " + *place + u" \"" + *text);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2)) return;
    if (auto f = NumberFields({x1, y1, x2, y2})) SendMem(u"sl " + *f);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) return;
    if (auto f = NumberFields({x1, y1, x2, y2, x3, y3})) SendMem(u"sl " + *f);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    const auto triangle = [this](double ax1, double ay1, double ax2, double ay2, double ax3,
                                 double ay3) { S_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); };
    if (ReducedQuadrilateral(x1, y1, x2, y2, x3, y3, x4, y4, triangle)) return;
    if (auto f = NumberFields({x1, y1, x2, y2, x3, y3, x4, y4})) SendMem(u"sl " + *f);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h) || !IsSolidCCode(cod)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da})) {
        SendMem(u"sc " + *f + u" " + IntToText(cod));
    }
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h) || !IsSolidDCode(cod)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da})) {
        SendMem(u"se " + *f + u" " + IntToText(cod));
    }
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, h, ri)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da, ri})) SendMem(u"so " + *f);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, h, ri)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da, ri})) SendMem(u"sg " + *f);
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

void TJGdata::S_Area() {
    if (auto f = NumberFields({AreaX1, AreaY1, AreaX2, AreaY2})) SendMem(u"hn " + *f);
}

} // namespace kelvo
