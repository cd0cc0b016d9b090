// The attribute commands: layer group, layer, colour, line type, width, text type, text code,
// font, point colour, SXF colour and the attribute flags. Each cached writer keeps the value it
// wrote last and writes again only when the value changes or its force flag is set.
#include <cstdint>
#include <string>

#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// Upper-case hexadecimal without leading zeros; a negative number gives the eight digits of
// its 32-bit two's complement (AttrCommandsHex test LayerGroupAndLayerAreUpperCaseHexadecimal).
std::string HexText(int v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    auto u = static_cast<uint32_t>(v);
    std::string out;
    do {
        out.insert(out.begin(), digits[u % 16]);
        u /= 16;
    } while (u != 0);
    return out;
}

} // namespace

void TJGdata::S_LGrp(int lgrp) {
    if (!w_FlgLGrp && lgrp == w_LGrp) return;
    t_Mem.Ascii("lg").Ascii(HexText(lgrp));
    EndCommand();
    w_LGrp = lgrp;
    w_FlgLGrp = false;
    // A new layer group needs its layer again (AttrCommands test
    // LayerGroupForcesTheNextLayerOnlyWhenItIsWritten).
    w_FlgLay = true;
}

void TJGdata::S_Lay(int lay) {
    if (!w_FlgLay && lay == w_Lay) return;
    t_Mem.Ascii("ly").Ascii(HexText(lay));
    EndCommand();
    w_Lay = lay;
    w_FlgLay = false;
}

void TJGdata::S_Col(int col, int mode) {
    const int colour = mode == 1 ? ColCode(col) : col;
    if (!w_FlgCol && colour == w_Col) return;
    t_Mem.Ascii("lc").Int(colour);
    EndCommand();
    w_Col = colour;
    w_FlgCol = false;
    w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
    const int lineType = mode == 1 ? LtpCode(ltp) : ltp;
    if (!w_FlgLtp && lineType == w_Ltp) return;
    t_Mem.Ascii("lt").Int(lineType);
    EndCommand();
    w_Ltp = lineType;
    w_FlgLtp = false;
}

void TJGdata::S_Wid(int wid) {
    // The drawing gave no width: Jw_cad keeps its own (AttrCommands test
    // WidthIsNeverWrittenWithoutAWidthInTheInput).
    if (!WidF) return;
    const int width = WidthValue(*this, wid);
    if (!w_FlgWid && width == w_Wid) return;
    t_Mem.Ascii("lw").Int(width);
    EndCommand();
    w_Wid = width;
    w_FlgWid = false;
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    ResolveTextType(*this, mjs, mw, mh, md, col, mode);
    const bool sizeChanged = mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC;
    if (!w_FlgMjs && mjs == w_Mjs && (mjs != 0 || !sizeChanged)) return;
    if (mjs != 0) {
        // The cached free size stays as it was (AttrCommands test
        // PresetTextTypeIgnoresSizesAndKeepsTheCachedFreeSize).
        t_Mem.Ascii("cn").Int(mjs);
        EndCommand();
    } else {
        t_Mem.Ascii("cn0 ").Numbers({mw, mh, md, static_cast<double>(col)});
        EndCommand();
        w_MjsW = mw;
        w_MjsH = mh;
        w_MjsD = md;
        w_MjsC = col;
    }
    w_Mjs = mjs;
    w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
    const int code = InRangeOrZero(mbs, 0, kMaxTextCode);
    if (!w_FlgMbs && code == w_Mbs) return;
    t_Mem.Ascii("cc").Int(code);
    EndCommand();
    w_Mbs = code;
    w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
    const std::u16string& font = FontValue(*this, fnt);
    if (!w_FlgFont && font == w_Font) return;
    t_Mem.Ascii("cn\"$").Text(font);
    EndCommand();
    w_Font = font;
    w_FlgFont = false;
}

void TJGdata::S_PCol(int col, int mode) {
    const int colour = mode == 1 ? ColCode(col) : col;
    if (!w_FlgPCol && colour == w_PtCol) return;
    t_Mem.Ascii("pn").Int(colour);
    EndCommand();
    w_PtCol = colour;
    w_FlgPCol = false;
}

void TJGdata::S_SCol(int col) {
    const int value = InRangeOrZero(col, 0, kMaxRGB);
    const bool colourInForce = !w_FlgCol && w_Col == kRgbColour;
    if (colourInForce && !w_FlgSCol && value == w_SlCol) return;
    t_Mem.Ascii("lc10 ").Int(value);
    EndCommand();
    w_SlCol = value;
    w_FlgSCol = false;
    // The line colour is now the RGB value (AttrCommands test
    // SxfColourAndLineColourShareTheColourCache).
    w_Col = kRgbColour;
    w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) { S_SCol(RgbValue(r, g, b)); }

void TJGdata::S_Attr(int att) {
    // "z5" stands for "z4" as well (AttrCommands test
    // AttributeFlagsWriteOneLinePerBitAndZ5HidesZ4).
    const int bits = AttrBits(att);
    for (std::size_t k = 0; k < kAttrBitWords.size(); ++k) {
        if (bits & (1 << k)) {
            t_Mem.Text(kAttrBitWords[k]);
            EndCommand();
        }
    }
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
    S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

int TJGdata::ColCode(int col) const {
    if (col <= 0) return CurCol;
    if (col <= 9) return col; // pen colours
    return col + 91;          // SXF colours: settings 10 -> code 101
}

int TJGdata::LtpCode(int ltp) const {
    if (ltp <= 0) return CurLtp;
    if (ltp <= 9) return ltp;      // plain line types
    if (ltp <= 18) return ltp + 1; // random and double-length types: 11..19
    return ltp + 12;               // SXF line types: settings 19 -> code 31
}

int TJGdata::GetColorDisp(int col) {
    struct Rgb {
        int r, g, b;
    };
    // Pen colours 1..9 and the sixteen named SXF colours 101..116, as Jw_cad shows them.
    static constexpr Rgb pens[] = {{0, 192, 192}, {0, 0, 0},     {0, 192, 0},
                                   {192, 192, 0}, {192, 0, 192}, {0, 0, 255},
                                   {0, 128, 128}, {255, 0, 128}, {255, 128, 255}};
    static constexpr Rgb sxf[] = {{0, 0, 0},     {255, 0, 0},    {0, 255, 0},     {0, 0, 255},
                                  {255, 255, 0}, {255, 0, 255},  {0, 255, 255},   {0, 0, 0},
                                  {192, 0, 128}, {192, 128, 64}, {255, 128, 0},   {128, 192, 128},
                                  {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128}};
    const Rgb* c = nullptr;
    if (col >= 1 && col <= 9) c = &pens[col - 1];
    if (col >= 101 && col <= 116) c = &sxf[col - 101];
    return c ? MakeRGB(c->r, c->g, c->b) : 0;
}

} // namespace kelvo
