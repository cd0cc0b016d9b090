// The rules of the exchange file shared by the reader, the command writers, the appenders and
// the re-send: value ranges and their fallbacks, the line and attribute words, and the tests
// that decide when geometry is degenerate. Internal to the exchange unit.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"

namespace kelvo {

// ---- Value ranges and fallbacks

// Text types: 1..10 take a preset size and colour from Mojisyu, 0 is the free size.
inline constexpr int kFirstPresetType = 1;
inline constexpr int kMaxTextType = 10;
// Text codes of the "cc" command are 0..kMaxTextCode; any other becomes 0 (AttrCommands test
// TextCodeOutsideZeroToEightIsZero).
inline constexpr int kMaxTextCode = 8;
// Largest RGB value (FFFFFF) an SXF colour may carry, and the largest RGB component.
inline constexpr int kMaxRGB = 0xFFFFFF;
inline constexpr int kMaxComponent = 255;
// Colour code of a colour given by its RGB value (the "lc10 " line, a solid's Color field).
inline constexpr int kRgbColour = 10;
// Layer groups and layers are numbered 0..kLayersPerGroup - 1.
inline constexpr int kLayersPerGroup = 16;
// Mark codes Jw_cad knows; any other code is drawn as kFallbackMarkCode (EntityCommands test
// MarksReplaceUnknownCodesAndZeroScales).
inline constexpr int kMinMarkCode = -7;
inline constexpr int kMaxMarkCode = 11;
inline constexpr int kFallbackMarkCode = -3;

// v when it lies in lo..hi, else 0.
inline int InRangeOrZero(int v, int lo, int hi) { return v < lo || v > hi ? 0 : v; }

// A text type that takes its size and colour from Mojisyu rather than the free size.
inline bool IsPresetTextType(int mjs) { return mjs >= kFirstPresetType && mjs <= kMaxTextType; }

// The mark code drawn for cod: cod itself when Jw_cad knows it, else kFallbackMarkCode.
inline int KnownMarkCode(int cod) {
    return cod < kMinMarkCode || cod > kMaxMarkCode ? kFallbackMarkCode : cod;
}

// The scale of a mark: a scale within the degenerate length means none given, natural size 1
// (EntityCommands test MarksReplaceUnknownCodesAndZeroScales).
inline double MarkScale(double bai) { return std::fabs(bai) <= kDegenerate ? 1 : bai; }

// The width written or set for wid: -1 takes the drawing's current width; out of range gives 0
// (AttrCommands test WidthTakesTheCurrentForMinusOneAndZeroOutsideItsRange).
inline int WidthValue(const TJGdata& jg, int wid) {
    return InRangeOrZero(wid == -1 ? jg.CurWid : wid, 0, kMaxWidth);
}

// The font written or set for fnt: an empty name or "<>" takes the drawing's current font
// (AttrCommands test EmptyOrBareFontMeansTheCurrentFont).
inline const std::u16string& FontValue(const TJGdata& jg, const std::u16string& fnt) {
    return fnt.empty() || fnt == u"<>" ? jg.CurFont : fnt;
}

// An RGB value from its components; a component outside 0..kMaxComponent counts as 0
// (AttrCommands test SxfColourFromComponents).
inline int RgbValue(int r, int g, int b) {
    return MakeRGB(InRangeOrZero(r, 0, kMaxComponent), InRangeOrZero(g, 0, kMaxComponent),
                   InRangeOrZero(b, 0, kMaxComponent));
}

// The text type a type writer or appender takes: in mode 1 the colour is a settings colour
// (ColCode); a type outside 0..kMaxTextType falls back to the drawing's current type, and when
// that is the free size, to the current free size and colour as well (AttrCommands tests
// TextTypeOutOfRangeTakesTheCurrentType,
// TextTypeOutOfRangeWithCurrentFreeSizeTakesTheCurrentSizes).
inline void ResolveTextType(const TJGdata& jg, int& mjs, double& mw, double& mh, double& md,
                            int& col, int mode) {
    if (mode == 1) col = jg.ColCode(col);
    if (mjs >= 0 && mjs <= kMaxTextType) return;
    mjs = jg.CurMjs;
    if (mjs != 0) return;
    mw = jg.CurMjsW;
    mh = jg.CurMjsH;
    md = jg.CurMjsD;
    col = jg.CurMjsC;
}

// The text fields a text or a dimension text takes from the attribute state: text code, text
// type, then size and colour of the preset type or the free size, and the font.
void FillTextFields(const TJGdata& jg, TJwwEntText& t);

// ---- Words of the exchange file

// Text line words; the index is the text's line-kind code (0..kMaxLineKind).
inline constexpr std::array<std::u16string_view, 10> kTextWords = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
// The highest line-kind code ("c2").
inline constexpr int kMaxLineKind = static_cast<int>(kTextWords.size()) - 1;
// A dimension's text is always of this line kind ("cs").
inline constexpr int kDimTextLineKind = 2;

// Attribute bit words; the index k stands for the bit 2^k.
inline constexpr std::array<std::u16string_view, 5> kAttrBitWords = {u"z1", u"z2", u"z3", u"z4",
                                                                     u"z5"};
// All five attribute bits, and the bits of "z4" and "z5".
inline constexpr int kAttrBitsMask = 31;
inline constexpr int kAttrBitZ4 = 8;
inline constexpr int kAttrBitZ5 = 16;

// The attribute bits z1..z5 of att; "z5" stands for "z4" as well, so z4 is dropped beside it
// (AttrCommands test AttributeFlagsWriteOneLinePerBitAndZ5HidesZ4).
inline int AttrBits(int att) {
    int bits = att & kAttrBitsMask;
    if (bits & kAttrBitZ5) bits &= ~kAttrBitZ4;
    return bits;
}

// ---- Degenerate geometry

// Two points coincide when both differences are strictly below the degenerate length.
inline bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x2 - x1) < kDegenerate && std::fabs(y2 - y1) < kDegenerate;
}

// A text direction or placement vector is null when both components are within the degenerate
// length (edge included).
inline bool IsNullVector(double x, double y) {
    return std::fabs(x) <= kDegenerate && std::fabs(y) <= kDegenerate;
}

// A text of nothing but blanks.
inline bool IsBlankText(const std::u16string& s) { return RemoveBlanks(s).empty(); }

// An arc or a circular solid needs a radius and a flatness beyond the degenerate length (a
// negative flatness counts by its size; EntityCommands tests CirclesAndArcs,
// CircularAndRingSolids).
inline bool ValidEllipse(double r, double h) {
    return r > kDegenerate && std::fabs(h) > kDegenerate;
}

// A ring solid needs, besides, an inner radius beyond the degenerate length that stays more
// than the degenerate length inside the outer radius r.
inline bool ValidRing(double r, double h, double ri) {
    return ValidEllipse(r, h) && ri > kDegenerate && ri < r - kDegenerate;
}

// A quadrilateral solid with two coinciding corners is the triangle of the other corners, or
// nothing when the coinciding corners are opposite; the first pair that coincides, in this
// order, decides. Hands the triangle to triangle(x1, y1, x2, y2, x3, y3); false when no two
// corners coincide and the quadrilateral stands as it is (EntityCommands test
// QuadrilateralWithEqualCornersBecomesATriangleOrNothing).
template <typename Triangle>
bool ReducedQuadrilateral(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, Triangle&& triangle) {
    if (Coincide(x1, y1, x2, y2)) {
        triangle(x1, y1, x3, y3, x4, y4);
        return true;
    }
    if (Coincide(x1, y1, x3, y3)) return true; // opposite corners
    if (Coincide(x1, y1, x4, y4)) {
        triangle(x1, y1, x2, y2, x3, y3);
        return true;
    }
    if (Coincide(x2, y2, x3, y3)) {
        triangle(x1, y1, x2, y2, x4, y4);
        return true;
    }
    if (Coincide(x2, y2, x4, y4)) return true; // opposite corners
    if (Coincide(x3, y3, x4, y4)) {
        triangle(x1, y1, x2, y2, x3, y3);
        return true;
    }
    return false;
}

// The codes a circular solid "sc" takes, and those of "se".
inline bool IsSolidCCode(int cod) { return cod == 100 || cod == 5 || cod == 0 || cod == -1; }
inline bool IsSolidDCode(int cod) { return cod == 100 || cod == 0; }

// The length a dimension without text shows: the distance of its line, rounded to the nearest
// multiple of the dimension grid.
inline double MeasuredLength(double x1, double y1, double x2, double y2) {
    return std::trunc(Distance(x1, y1, x2, y2) / kDimensionGrid + 0.5) * kDimensionGrid;
}

} // namespace kelvo
