// The entity commands: segments, polylines, points, marks, circles and arcs, texts,
// dimensions, solids, the comment and the echo of the selection area. Degenerate geometry is
// dropped here without a word, so callers may hand over whatever their computation gives.
#include <cmath>
#include <initializer_list>
#include <optional>

#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// Mark codes Jw_cad knows; any other code is drawn as kFallbackMarkCode.
constexpr int kMinMarkCode = -7;
constexpr int kMaxMarkCode = 11;
constexpr int kFallbackMarkCode = -3;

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

bool Coincide(double x1, double y1, double x2, double y2) {
    return std::abs(x2 - x1) < kDegenerate && std::abs(y2 - y1) < kDegenerate;
}

// A text direction or placement vector that is zero gives no text.
bool NullVector(double x, double y) {
    return std::abs(x) <= kDegenerate && std::abs(y) <= kDegenerate;
}

bool BlankText(const std::u16string& m) { return RemoveBlanks(m).empty(); }

// Command word of a text by its line-kind code.
const char16_t* TextWord(int no) {
    static constexpr const char16_t* words[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                u"cp", u"ct", u"ck", u"cz", u"c2"};
    return no >= 1 && no <= 9 ? words[no] : words[0];
}

// The length a dimension without text shows: rounded to the nearest multiple of the grid.
double MeasuredLength(double x1, double y1, double x2, double y2) {
    return std::trunc(Distance(x1, y1, x2, y2) / kDimensionGrid + 0.5) * kDimensionGrid;
}

bool ValidEllipse(double r, double h) { return r > kDegenerate && std::abs(h) > kDegenerate; }

bool ValidRing(double r, double ri, double h) {
    return ValidEllipse(r, h) && ri > kDegenerate && ri < r - kDegenerate;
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
    if (cod < kMinMarkCode || cod > kMaxMarkCode) cod = kFallbackMarkCode;
    if (std::abs(bai) <= kDegenerate) bai = 1; // no size given: natural size
    if (auto f = NumberFields({x, y, bai, ang})) SendMem(u"pt " + *f + u" " + IntToText(cod));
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
    if (NullVector(x2, y2) || BlankText(m)) return;
    if (auto f = NumberFields({x1, y1, x2, y2})) {
        SendMem(TextWord(no) + (u" " + *f) + u" \"" + m);
    }
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2) || NullVector(tx2, ty2)) return;
    const auto line = NumberFields({lx1, ly1, lx2, ly2});
    const auto place = NumberFields({tx1, ty1, tx2, ty2});
    // A dimension without text shows its length.
    const auto text = BlankText(m) ? NumberFields({MeasuredLength(lx1, ly1, lx2, ly2)})
                                   : std::optional<std::u16string>(m);
    if (!line || !place || !text) return;
    SendMem(u"msg");
    SendMem(*line);
    SendMem(u"cs " + *place + u" \"" + *text); // always "cs", whatever the text kind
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
    // A quadrilateral with two equal corners is a triangle, or nothing when the equal
    // corners are opposite; the first pair that coincides decides.
    if (Coincide(x1, y1, x2, y2)) return S_Solid3(x1, y1, x3, y3, x4, y4);
    if (Coincide(x1, y1, x3, y3)) return;
    if (Coincide(x1, y1, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
    if (Coincide(x2, y2, x3, y3)) return S_Solid3(x1, y1, x2, y2, x4, y4);
    if (Coincide(x2, y2, x4, y4)) return;
    if (Coincide(x3, y3, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
    if (auto f = NumberFields({x1, y1, x2, y2, x3, y3, x4, y4})) SendMem(u"sl " + *f);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h)) return;
    if (cod != 100 && cod != 5 && cod != 0 && cod != -1) return; // the codes "sc" takes
    if (auto f = NumberFields({x, y, r, h, ka, sa, da})) {
        SendMem(u"sc " + *f + u" " + IntToText(cod));
    }
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!ValidEllipse(r, h)) return;
    if (cod != 100 && cod != 0) return; // the codes "se" takes
    if (auto f = NumberFields({x, y, r, h, ka, sa, da})) {
        SendMem(u"se " + *f + u" " + IntToText(cod));
    }
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, ri, h)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da, ri})) SendMem(u"so " + *f);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!ValidRing(r, ri, h)) return;
    if (auto f = NumberFields({x, y, r, h, ka, sa, da, ri})) SendMem(u"sg " + *f);
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

void TJGdata::S_Area() {
    if (auto f = NumberFields({AreaX1, AreaY1, AreaX2, AreaY2})) SendMem(u"hn " + *f);
}

} // namespace kelvo
