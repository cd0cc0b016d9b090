// The appenders: they add entities to the data model from code, in the same form in which the
// reader adds them from the exchange file. Attribute appenders set the attribute state (the
// same fields the command writers use as their caches); entity appenders append one record,
// register it in EntNo and stamp it with the attribute state, or with explicit attributes.
// Nothing is written to the command buffer.
#include <cmath>

#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// Adds one entity of a kind: its EntNo entry, room in the kind's array, the attribute state.
template <typename T> T& AppendEntity(TJGdata& jg, int kind, std::vector<T>& items, int& count) {
    jg.SetEntNo(kind, count);
    T& entity = GrowAppend(items, count);
    jg.SetEntAttr(entity.att);
    return entity;
}

// Solids take the solid colour of the attribute state.
template <typename T> T& AppendSolid(TJGdata& jg, int kind, std::vector<T>& items, int& count) {
    T& solid = AppendEntity(jg, kind, items, count);
    solid.Color = jg.w_SlCol;
    return solid;
}

// The explicit-attribute overloads: when the plain appender added a record, its attributes
// are replaced by the given ones.
template <typename T>
void StampAppended(std::vector<T>& items, int countBefore, int countAfter, const TJwwEntAttr& at) {
    if (countAfter > countBefore) items[static_cast<std::size_t>(countAfter - 1)].att = at;
}

// Runs a plain appender of one kind and stamps what it added. The attributes are copied first:
// at may refer into an array that the append reallocates (Appenders test
// AttributesTakenFromTheSameArrayStayValidWhenItGrows).
template <typename T, typename Append>
void AppendWithAttr(const TJwwEntAttr& at, std::vector<T>& items, const int& count,
                    Append&& append) {
    const TJwwEntAttr copy = at;
    const int before = count;
    append();
    StampAppended(items, before, count, copy);
}

} // namespace

// ---- Attribute appenders ---------------------------------------------------------------

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

void TJGdata::A_Col(int col, int mode) {
    w_Col = mode == 1 ? ColCode(col) : col;
    aCol = GetColorDisp(w_Col);
}

void TJGdata::A_Ltp(int ltp, int mode) { w_Ltp = mode == 1 ? LtpCode(ltp) : ltp; }

void TJGdata::A_Wid(int wid) {
    // Unlike S_Wid, this does not depend on the drawing having given a width (Appenders test
    // ClampsAndDefaults).
    w_Wid = WidthValue(*this, wid);
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    ResolveTextType(*this, mjs, mw, mh, md, col, mode);
    // The free size is stored whatever the type (Appenders test
    // TextTypeFallsBackToTheCurrentTypeAndStoresTheSizesAnyway).
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = InRangeOrZero(mbs, 0, kMaxTextCode); }

void TJGdata::A_Font(const std::u16string& fnt) { w_Font = FontValue(*this, fnt); }

void TJGdata::A_PCol(int col, int mode) {
    w_PtCol = mode == 1 ? ColCode(col) : col;
    aCol = GetColorDisp(w_PtCol);
}

void TJGdata::A_SCol(int col) {
    w_SlCol = InRangeOrZero(col, 0, kMaxRGB);
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int r, int g, int b) {
    w_SlCol = RgbValue(r, g, b);
    aSCol = w_SlCol;
}

void TJGdata::A_Attr(int att) { w_Attr = AttrBits(att); }

// ---- Entity appenders ------------------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntLine& e = AppendEntity(*this, kKindLine, EntLine, EntLineN);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
    TJwwEntPnt& e = AppendEntity(*this, kKindPoint, EntPnt, EntPntN);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
    TJwwEntMark& e = AppendEntity(*this, kKindMark, EntMark, EntMarkN);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
    e.bai = MarkScale(abai);
    e.ang = aang;
    e.cod = KnownMarkCode(acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
    if (!(ar > kDegenerate)) return;
    TJwwEntCircle& e = AppendEntity(*this, kKindCircle, EntCirc, EntCircN);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
    if (!(ar > kDegenerate)) return;
    // A flat arc is kept as a circular one (Appenders test
    // ArcKeepsItsFieldsAndANearZeroFlatnessBecomesOne).
    if (std::fabs(ah) <= kDegenerate) ah = 1;
    TJwwEntArc& e = AppendEntity(*this, kKindArc, EntArc, EntArcN);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    e.he = ah;
    e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    if (IsNullVector(ax2, ay2) || IsBlankText(am)) return;
    TJwwEntText& e = AppendEntity(*this, kKindText, EntText, EntTextN);
    e.no = InRangeOrZero(ano, 0, kMaxLineKind);
    FillTextFields(*this, e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.st = am;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2) || IsNullVector(tx2, ty2)) return;
    // A dimension without text shows its measured length (Appenders test
    // DimensionHoldsItsLineAndItsMeasuredText).
    const std::u16string text = IsBlankText(m) ? RealToText(MeasuredLength(lx1, ly1, lx2, ly2)) : m;
    TJwwEntDim& e = AppendEntity(*this, kKindDim, EntDim, EntDimN);
    SetEntAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    SetEntAttr(e.txt.att);
    e.txt.no = kDimTextLineKind;
    FillTextFields(*this, e.txt);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.st = text;
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntSld2& e = AppendSolid(*this, kKindSolid2, EntSld2, EntSld2N);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) ||
        Coincide(ax3, ay3, ax1, ay1))
        return;
    TJwwEntSld3& e = AppendSolid(*this, kKindSolid3, EntSld3, EntSld3N);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    const auto triangle = [this](double x1, double y1, double x2, double y2, double x3, double y3) {
        A_Solid3(x1, y1, x2, y2, x3, y3);
    };
    if (ReducedQuadrilateral(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4, triangle)) return;
    TJwwEntSld4& e = AppendSolid(*this, kKindSolid4, EntSld4, EntSld4N);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
}

namespace {

// The fields that circular and ring solids share.
template <typename T>
void FillRoundSolid(T& e, double ax, double ay, double ar, double ah, double aka, double asa,
                    double ada) {
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
}

} // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    if (!ValidEllipse(ar, ah) || !IsSolidCCode(acod)) return;
    TJwwEntSldC& e = AppendSolid(*this, kKindSolidC, EntSldC, EntSldCN);
    FillRoundSolid(e, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    if (!ValidEllipse(ar, ah) || !IsSolidDCode(acod)) return;
    TJwwEntSldC& e = AppendSolid(*this, kKindSolidE, EntSldE, EntSldEN);
    FillRoundSolid(e, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (!ValidRing(ar, ah, ari)) return;
    TJwwEntSldD& e = AppendSolid(*this, kKindSolidO, EntSldO, EntSldON);
    FillRoundSolid(e, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (!ValidRing(ar, ah, ari)) return;
    TJwwEntSldD& e = AppendSolid(*this, kKindSolidG, EntSldG, EntSldGN);
    FillRoundSolid(e, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

// ---- Entity appenders with explicit attributes ------------------------------------------

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
    AppendWithAttr(at, EntLine, EntLineN, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
    AppendWithAttr(at, EntPnt, EntPntN, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int acod) {
    AppendWithAttr(at, EntMark, EntMarkN, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
    AppendWithAttr(at, EntCirc, EntCircN, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
    AppendWithAttr(at, EntArc, EntArcN, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJwwEntAttr& at, int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    AppendWithAttr(at, EntText, EntTextN, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
    const TJwwEntAttr copy = at; // at may refer into EntDim, which the append may reallocate
    const int before = EntDimN;
    A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
    if (EntDimN == before) return;
    TJwwEntDim& e = EntDim[static_cast<std::size_t>(EntDimN - 1)];
    e.att = copy;
    e.lin.att = copy;
    e.txt.att = copy;
    // A dimension text of a preset type keeps that type's colour (Appenders test
    // DimensionTextOfAPresetTypeKeepsThePresetColour).
    if (IsPresetTextType(e.txt.cn)) e.txt.att.Col = Mojisyu[e.txt.cn].mc;
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
    AppendWithAttr(at, EntSld2, EntSld2N, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
    AppendWithAttr(at, EntSld3, EntSld3N, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
    // A degenerate quadrilateral becomes a triangle in EntSld3, which then carries at
    // (Appenders test DegenerateQuadrilateralGivesATriangleCarryingTheAttributes).
    const TJwwEntAttr copy = at; // at may refer into an array the append reallocates
    const int before3 = EntSld3N;
    const int before4 = EntSld4N;
    A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    StampAppended(EntSld3, before3, EntSld3N, copy);
    StampAppended(EntSld4, before4, EntSld4N, copy);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    AppendWithAttr(at, EntSldC, EntSldCN, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    AppendWithAttr(at, EntSldE, EntSldEN, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    AppendWithAttr(at, EntSldO, EntSldON, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    AppendWithAttr(at, EntSldG, EntSldGN, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

} // namespace kelvo
