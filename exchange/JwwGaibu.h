// Unit JwwGaibu: the exchange object TJGdata through which kelvo talks to Jw_cad. It holds
// what JWC_TEMP.TXT brought in (settings, current attributes, indicated points, entities),
// the attribute state shared by the reader, the command writers and the appenders, and the
// buffer of answer lines.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "exchange/AnswerLines.h"
#include "myfunc/IndexedArray.h"
#include "myfunc/MyFunc.h"

namespace kelvo {

// Widest line width Jw_cad takes; a width outside 0..kMaxWidth becomes 0.
inline constexpr int kMaxWidth = 30000;

struct TJwwIndPoint {
    bool flg = false;
    double x = 0, y = 0;
    int sta = 0; // suffix of the "hp" line: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

struct TJwwEntNo {
    int yn = 0; // kind code 1..15
    int no = 0; // 0-based index into that kind's array
};

struct TJwwEntAttr {
    int IPNo = 0, LGrp = 0, Lay = 0, Col = 0, Ltp = 0, Wid = 0, Attr = 0;
    bool operator==(const TJwwEntAttr&) const = default;
};

struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
};

struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0, cc = 0, cn = 0;
    double mw = 0, mh = 0, md = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::u16string fo, st;
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0, bai = 0, ang = 0;
    int cod = 0;
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    std::u16string nam;
};

struct TJwwEntSld2 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    int fl = 0;
};

struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;
};

struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwMojisyu {
    double mw = 0, mh = 0, md = 0;
    int mc = 0;
    bool operator==(const TJwwMojisyu&) const = default;
};

// Entity kind codes of TJwwEntNo.yn.
enum TJwwKind : int {
    kKindLine = 1,
    kKindCircle = 2,
    kKindArc = 3,
    kKindText = 4,
    kKindPoint = 5,
    kKindMark = 6,
    kKindDim = 7,
    kKindBlock = 8,
    kKindSolid2 = 9,
    kKindSolid3 = 10,
    kKindSolid4 = 11,
    kKindSolidC = 12,
    kKindSolidE = 13,
    kKindSolidO = 14,
    kKindSolidG = 15,
};

// The growth rule of every growable array: count up; when the new count N has
// N mod 1000 = 1 the storage becomes N + 999 long; the new element is at N - 1.
template <typename T> T& GrowAppend(std::vector<T>& items, int& count) {
    ++count;
    if (count % 1000 == 1) {
        const std::size_t length = static_cast<std::size_t>(count) + 999;
        // Room taken four times over when it runs out: a large selection copies its arrays
        // into new memory a few times, not a dozen.
        if (items.capacity() < length) items.reserve(std::max(length, 4 * items.capacity()));
        items.resize(length);
    }
    T& slot = items[static_cast<std::size_t>(count - 1)];
    slot = T{};
    return slot;
}

inline const char16_t* const kDefaultFont = u"<ＭＳ ゴシック>";

class TJGdata {
  public:
    TJGdata();
    virtual ~TJGdata();
    TJGdata(const TJGdata&) = delete;
    TJGdata& operator=(const TJGdata&) = delete;

    // ---- Attribute state: shared by the reader, the command writers and the appenders.
    // While reading, the flags mean "first value not yet taken as current"; while writing,
    // "write the next command of this kind even if unchanged".
    bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
         w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
    int w_IPNo = 0;
    int w_LGrp = 0;
    int w_Lay = 0;
    int w_Col = 1;
    int w_Ltp = 1;
    int w_Wid = 0;
    int w_Mjs = 1;
    double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
    int w_MjsC = 1;
    int w_Mbs = 0;
    std::u16string w_Font = kDefaultFont;
    int w_Attr = 0;
    int w_CrvNo = 0;
    bool w_CrvFl = false;
    bool w_DimFl = false;
    int w_PtCol = 1;
    int w_SlCol = 0;

    // ---- Drawing settings
    bool MojiCode = false;
    double Jikukaku = 0;
    std::u16string ZumenFile;
    std::array<double, 16> LGrpScale{};
    double ZumenXsize = 1189, ZumenYsize = 841;
    IndexedArray<TJwwMojisyu, 1, 10> Mojisyu;
    IndexedArray<int, 1, 356> RGB;
    bool Zusun = false;
    double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;

    // ---- Current attributes of the drawing: the first value of each kind read
    int CurLGrp = 0, CurLay = 0;
    int CurCol = 1, CurLtp = 1, CurWid = 0;
    int CurMjs = 1;
    double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
    int CurMjsC = 1;
    std::u16string CurFont;

    // ---- Indicated points (slots 1..99) and flags
    std::vector<TJwwIndPoint> IPoints; // 100 entries, index 0 never filled
    int IPointN = 0;
    bool WidF = false;

    // ---- Layer tables
    std::vector<int> LGrpStat;            // 16
    std::vector<std::u16string> LGrpName; // 16
    std::vector<int> LayStat;             // 256, index group * 16 + layer
    std::vector<std::u16string> LayName;  // 256

    // ---- Input-order index
    int EntN = 0;
    std::vector<TJwwEntNo> EntNo;

    // ---- Entity arrays (count authoritative; storage may be longer)
    int EntLineN = 0;
    std::vector<TJwwEntLine> EntLine;
    TJwwEntLine EntSunLine;
    int EntCircN = 0;
    std::vector<TJwwEntCircle> EntCirc;
    int EntArcN = 0;
    std::vector<TJwwEntArc> EntArc;
    int EntTextN = 0;
    std::vector<TJwwEntText> EntText;
    int EntPntN = 0;
    std::vector<TJwwEntPnt> EntPnt;
    int EntMarkN = 0;
    std::vector<TJwwEntMark> EntMark;
    int EntDimN = 0;
    std::vector<TJwwEntDim> EntDim;
    int EntBlkN = 0;
    std::vector<TJwwEntBlk> EntBlk;
    int EntSld2N = 0;
    std::vector<TJwwEntSld2> EntSld2;
    int EntSld3N = 0;
    std::vector<TJwwEntSld3> EntSld3;
    int EntSld4N = 0;
    std::vector<TJwwEntSld4> EntSld4;
    int EntSldCN = 0;
    std::vector<TJwwEntSldC> EntSldC;
    int EntSldEN = 0;
    std::vector<TJwwEntSldC> EntSldE;
    int EntSldON = 0;
    std::vector<TJwwEntSldD> EntSldO;
    int EntSldGN = 0;
    std::vector<TJwwEntSldD> EntSldG;

    // ---- Output
    int t_MemN = 0;
    TAnswerLines t_Mem;
    int t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;

    // ---- Display colours set by the appenders
    int aCol = 0, aSCol = 0;

    // ---- Data model
    void DataInit();
    void DataFree();
    void SetEntNo(int a_yn, int a_no);
    void SetEntAttr(TJwwEntAttr& at) const;
    static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

    // ---- Reader
    bool OpenTempFile(const std::u16string& fn);
    // The same from the file's bytes in memory.
    bool ReadTempBytes(const std::string& bytes);
    void ReadTempData(const std::u16string& s);

    // ---- Command buffer and answer file
    void S_Init();
    void SendMem(const std::u16string& s);
    void StopJwwGaibu();
    bool SaveTempFile(const std::u16string& fn);
    // The bytes SaveTempFile writes.
    std::string AnswerBytes() const;

    // ---- Attribute commands
    void S_LGrp(int lgrp);
    void S_Lay(int lay);
    void S_Col(int col, int mode);
    void S_Ltp(int ltp, int mode);
    void S_Wid(int wid);
    void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void S_Mbs(int mbs);
    void S_Font(const std::u16string& fnt);
    void S_PCol(int col, int mode);
    void S_SCol(int col);
    void S_SColRGB(int r, int g, int b);
    void S_Attr(int att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(int at1, int at2, int at3, int at4, int at5);
    int ColCode(int col) const;
    int LtpCode(int ltp) const;
    static int GetColorDisp(int col);

    // ---- Entity commands
    void S_Line(double x1, double y1, double x2, double y2);
    void S_PLineStart();
    void S_PLineEnd();
    void S_PLineSet(double px1, double py1, double px2, double py2);
    void S_PLine();
    void S_PLineReset();
    void S_Ten(double x, double y);
    void S_Mark(double x, double y, double bai, double ang, int cod);
    void S_Circle(double x, double y, double r);
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    void S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m);
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string& m);
    void S_Solid2(double x1, double y1, double x2, double y2);
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);
    void S_Comment(const std::u16string& s);
    void S_Area();

    // ---- Entity re-send
    // For other external transformations built on this library: no run of kelvo calls these.
    void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);

    // ---- Appenders: attributes
    // For other external transformations built on this library: no run of kelvo calls these.
    void A_LGrp(int lgrp);
    void A_Lay(int lay);
    void A_Col(int col, int mode);
    void A_Ltp(int ltp, int mode);
    void A_Wid(int wid);
    void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void A_Mbs(int mbs);
    void A_Font(const std::u16string& fnt);
    void A_PCol(int col, int mode);
    void A_SCol(int col);
    void A_SColRGB(int r, int g, int b);
    void A_Attr(int att);

    // ---- Appenders: entities, plain and with explicit attributes
    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
    void A_Ten(double ax, double ay);
    void A_Ten(const TJwwEntAttr& at, double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, int acod);
    void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int acod);
    void A_Circle(double ax, double ay, double ar);
    void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
               double ah, double aka);
    void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
    void A_Text(const TJwwEntAttr& at, int ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string& am);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string& m);
    void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
               double ty1, double tx2, double ty2, const std::u16string& m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                  double ax4, double ay4);
    void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3, double ax4, double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);

  private:
    // Ends the command line being built in t_Mem and counts it.
    void EndCommand();

    // Re-send: one sender per entity kind (see Resend.cpp).
    void SendEntLine(int i, int a1, int a2, int a3, int a4, int a5);
    void SendEntPLine(int i, int k, int& crv, int a1, int a2, int a3, int a4, int a5);
    void SendEntCircle(int i, int a1, int a2, int a3, int a4, int a5);
    void SendEntArc(int i, int a1, int a2, int a3, int a4, int a5);
    void SendEntText(int i, int a1, int a2, int a6, int a7);
    void SendEntPnt(int i, int a1, int a2, int a3, int a5);
    void SendEntMark(int i, int a1, int a2, int a3, int a5);
    void SendEntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    void SendEntSld2(int i, int a1, int a2, int a3, int a8, int a5);
    void SendEntSld3(int i, int a1, int a2, int a3, int a8);
    void SendEntSld4(int i, int a1, int a2, int a3, int a8);
    void SendEntSldC(int i, int a1, int a2, int a3, int a8);
    void SendEntSldE(int i, int a1, int a2, int a3, int a8, int a5);
    void SendEntSldO(int i, int a1, int a2, int a3, int a8);
    void SendEntSldG(int i, int a1, int a2, int a3, int a8);
    // Dispatches one EntNo entry for S_EntAll / the first pass of S_EntAllp.
    void SendEntry(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
};

} // namespace kelvo
