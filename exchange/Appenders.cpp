// The appenders: they add entities to the data model from code, in the same form in which the
// reader adds them from the exchange file. Attribute appenders set the attribute state (the
// same fields the command writers use as their caches); entity appenders append one record,
// register it in EntNo and stamp it with the attribute state, or with explicit attributes.
// Nothing is written to the command buffer.
#include <cmath>

#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// Widest line width Jw_cad takes; anything outside 0..kMaxWidth is stored as 0.
constexpr int kMaxWidth = 30000;
// Text types: 1..10 preset, 0 free size.
constexpr int kFirstPresetType = 1;
constexpr int kMaxTextType = 10;
// Text codes of the "cc" command.
constexpr int kMaxTextCode = 8;
// Line-kind codes of a text (0 "ch" .. 9 "c2"); a dimension text is always "cs".
constexpr int kMaxLineKind = 9;
constexpr int kDimTextLineKind = 2;
// Largest RGB value (FFFFFF) an SXF colour may carry, and the largest component.
constexpr int kMaxRGB = 0xFFFFFF;
constexpr int kMaxComponent = 255;
// Mark codes Jw_cad knows; any other code becomes kDefaultMarkCode.
constexpr int kMinMarkCode = -7;
constexpr int kMaxMarkCode = 11;
constexpr int kDefaultMarkCode = -3;
// Attribute bits of "z1".."z5"; "z5" stands for "z4" as well.
constexpr int kAttrBitsMask = 31;
constexpr int kAttrBitZ4 = 8;
constexpr int kAttrBitZ5 = 16;

int InRangeOrZero(int v, int lo, int hi) { return v < lo || v > hi ? 0 : v; }

// Two points coincide when both differences are strictly below the degenerate length.
bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x2 - x1) < kDegenerate && std::fabs(y2 - y1) < kDegenerate;
}

bool IsNullVector(double x, double y) {
    return std::fabs(x) <= kDegenerate && std::fabs(y) <= kDegenerate;
}

bool IsBlankText(const std::u16string& s) { return RemoveBlanks(s).empty(); }

// A circular or ring solid needs a radius and a flatness.
bool RoundSolidValid(double r, double h) { return r > kDegenerate && std::fabs(h) > kDegenerate; }

bool RingSolidValid(double r, double h, double ri) {
    return RoundSolidValid(r, h) && ri > kDegenerate && ri < r - kDegenerate;
}

// Adds one entity of a kind: its EntNo entry, room in the kind's array, the attribute state.
template <typename T> T& AppendEntity(TJGdata& jg, int kind, std::vector<T>& items, int& count) {
    jg.SetEntNo(kind, count);
    T& entity = GrowAppend(items, count);
    jg.SetEntAttr(entity.att);
    return entity;
}

// The explicit-attribute overloads: when the plain appender added a record, its attributes
// are replaced by the given ones.
template <typename T>
void StampAppended(std::vector<T>& items, int countBefore, int countAfter, const TJwwEntAttr& at) {
    if (countAfter > countBefore) items[static_cast<std::size_t>(countAfter - 1)].att = at;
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
    // Unlike S_Wid, this does not depend on the drawing having given a width.
    w_Wid = InRangeOrZero(wid == -1 ? CurWid : wid, 0, kMaxWidth);
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    if (mode == 1) col = ColCode(col);
    if (mjs < 0 || mjs > kMaxTextType) {
        mjs = CurMjs;
        if (mjs == 0) {
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
            col = CurMjsC;
        }
    }
    // The free size is stored whatever the type.
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = InRangeOrZero(mbs, 0, kMaxTextCode); }

void TJGdata::A_Font(const std::u16string& fnt) {
    w_Font = fnt.empty() || fnt == u"<>" ? CurFont : fnt;
}

void TJGdata::A_PCol(int col, int mode) {
    w_PtCol = mode == 1 ? ColCode(col) : col;
    aCol = GetColorDisp(w_PtCol);
}

void TJGdata::A_SCol(int col) {
    w_SlCol = InRangeOrZero(col, 0, kMaxRGB);
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int r, int g, int b) {
    w_SlCol = MakeRGB(InRangeOrZero(r, 0, kMaxComponent), InRangeOrZero(g, 0, kMaxComponent),
                      InRangeOrZero(b, 0, kMaxComponent));
    aSCol = w_SlCol;
}

void TJGdata::A_Attr(int att) {
    int bits = att & kAttrBitsMask;
    if (bits & kAttrBitZ5) bits &= ~kAttrBitZ4; // "z5" includes "z4"
    w_Attr = bits;
}

// ---- Entity appenders ------------------------------------------------------------------

namespace {

// The text fields of a text or a dimension text, as the reader fills them: a preset type
// takes its sizes and colour from Mojisyu, a free-size text the free size in force.
void FillTextFields(const TJGdata& jg, TJwwEntText& t) {
    t.cc = jg.w_Mbs;
    t.cn = jg.w_Mjs;
    if (jg.w_Mjs >= kFirstPresetType && jg.w_Mjs <= kMaxTextType) {
        const TJwwMojisyu& preset = jg.Mojisyu[jg.w_Mjs];
        t.mw = preset.mw;
        t.mh = preset.mh;
        t.md = preset.md;
        t.att.Col = preset.mc;
    } else {
        t.mw = jg.w_MjsW;
        t.mh = jg.w_MjsH;
        t.md = jg.w_MjsD;
        t.att.Col = jg.w_MjsC;
    }
    t.fo = jg.w_Font;
}

// The text of a dimension: the caller's text, or the measured length when it is blank.
std::u16string DimensionText(double lx1, double ly1, double lx2, double ly2,
                             const std::u16string& m) {
    if (!IsBlankText(m)) return m;
    const double length = Distance(lx1, ly1, lx2, ly2);
    return RealToText(std::trunc(length / kDimensionGrid + 0.5) * kDimensionGrid);
}

} // namespace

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
    if (acod < kMinMarkCode || acod > kMaxMarkCode) acod = kDefaultMarkCode;
    if (std::fabs(abai) <= kDegenerate) abai = 1;
    TJwwEntMark& e = AppendEntity(*this, kKindMark, EntMark, EntMarkN);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
    e.bai = abai;
    e.ang = aang;
    e.cod = acod;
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
    if (std::fabs(ah) <= kDegenerate) ah = 1; // a flat arc is kept as a circular one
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
    const std::u16string text = DimensionText(lx1, ly1, lx2, ly2, m);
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
    TJwwEntSld2& e = AppendEntity(*this, kKindSolid2, EntSld2, EntSld2N);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) ||
        Coincide(ax3, ay3, ax1, ay1))
        return;
    TJwwEntSld3& e = AppendEntity(*this, kKindSolid3, EntSld3, EntSld3N);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    // Corner pairs in the order of S_Solid4; the first coincidence decides.
    if (Coincide(ax1, ay1, ax2, ay2)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
    if (Coincide(ax1, ay1, ax3, ay3)) return;
    if (Coincide(ax1, ay1, ax4, ay4)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    if (Coincide(ax2, ay2, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
    if (Coincide(ax2, ay2, ax4, ay4)) return;
    if (Coincide(ax3, ay3, ax4, ay4)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    TJwwEntSld4& e = AppendEntity(*this, kKindSolid4, EntSld4, EntSld4N);
    e.Color = w_SlCol;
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

template <typename T>
void FillRoundSolid(T& e, int colour, double ax, double ay, double ar, double ah, double aka,
                    double asa, double ada) {
    e.Color = colour;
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
    const bool codeKnown = acod == 100 || acod == 5 || acod == 0 || acod == -1;
    if (!RoundSolidValid(ar, ah) || !codeKnown) return;
    TJwwEntSldC& e = AppendEntity(*this, kKindSolidC, EntSldC, EntSldCN);
    FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    const bool codeKnown = acod == 100 || acod == 0;
    if (!RoundSolidValid(ar, ah) || !codeKnown) return;
    TJwwEntSldC& e = AppendEntity(*this, kKindSolidE, EntSldE, EntSldEN);
    FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (!RingSolidValid(ar, ah, ari)) return;
    TJwwEntSldD& e = AppendEntity(*this, kKindSolidO, EntSldO, EntSldON);
    FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (!RingSolidValid(ar, ah, ari)) return;
    TJwwEntSldD& e = AppendEntity(*this, kKindSolidG, EntSldG, EntSldGN);
    FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

// ---- Entity appenders with explicit attributes ------------------------------------------
// The attributes are copied first: at may refer into an array that the append reallocates.

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
    const TJwwEntAttr copy = at;
    const int before = EntLineN;
    A_Line(ax1, ay1, ax2, ay2);
    StampAppended(EntLine, before, EntLineN, copy);
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
    const TJwwEntAttr copy = at;
    const int before = EntPntN;
    A_Ten(ax, ay);
    StampAppended(EntPnt, before, EntPntN, copy);
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int acod) {
    const TJwwEntAttr copy = at;
    const int before = EntMarkN;
    A_Mark(ax, ay, abai, aang, acod);
    StampAppended(EntMark, before, EntMarkN, copy);
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
    const TJwwEntAttr copy = at;
    const int before = EntCircN;
    A_Circle(ax, ay, ar);
    StampAppended(EntCirc, before, EntCircN, copy);
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
    const TJwwEntAttr copy = at;
    const int before = EntArcN;
    A_Arc(ax, ay, ar, asa, aea, ah, aka);
    StampAppended(EntArc, before, EntArcN, copy);
}

void TJGdata::A_Text(const TJwwEntAttr& at, int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    const TJwwEntAttr copy = at;
    const int before = EntTextN;
    A_Text(ano, ax1, ay1, ax2, ay2, am);
    StampAppended(EntText, before, EntTextN, copy);
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
    const TJwwEntAttr copy = at;
    const int before = EntDimN;
    A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
    if (EntDimN == before) return;
    TJwwEntDim& e = EntDim[static_cast<std::size_t>(EntDimN - 1)];
    e.att = copy;
    e.lin.att = copy;
    e.txt.att = copy;
    // A dimension text of a preset type keeps that type's colour.
    if (e.txt.cn >= kFirstPresetType && e.txt.cn <= kMaxTextType)
        e.txt.att.Col = Mojisyu[e.txt.cn].mc;
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
    const TJwwEntAttr copy = at;
    const int before = EntSld2N;
    A_Solid2(ax1, ay1, ax2, ay2);
    StampAppended(EntSld2, before, EntSld2N, copy);
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
    const TJwwEntAttr copy = at;
    const int before = EntSld3N;
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    StampAppended(EntSld3, before, EntSld3N, copy);
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
    // A degenerate quadrilateral becomes a triangle in EntSld3, which then carries at.
    const TJwwEntAttr copy = at;
    const int before3 = EntSld3N;
    const int before4 = EntSld4N;
    A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    StampAppended(EntSld3, before3, EntSld3N, copy);
    StampAppended(EntSld4, before4, EntSld4N, copy);
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    const TJwwEntAttr copy = at;
    const int before = EntSldCN;
    A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod);
    StampAppended(EntSldC, before, EntSldCN, copy);
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    const TJwwEntAttr copy = at;
    const int before = EntSldEN;
    A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod);
    StampAppended(EntSldE, before, EntSldEN, copy);
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    const TJwwEntAttr copy = at;
    const int before = EntSldON;
    A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari);
    StampAppended(EntSldO, before, EntSldON, copy);
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    const TJwwEntAttr copy = at;
    const int before = EntSldGN;
    A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari);
    StampAppended(EntSldG, before, EntSldGN, copy);
}

} // namespace kelvo
