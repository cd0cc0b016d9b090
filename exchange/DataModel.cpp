// The drawing data model: defaults, construction, and the small operations every reader and
// appender uses.
#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    // The attribute state starts as S_Init leaves it, with no pending values or open blocks.
    S_Init();
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

    MojiCode = false;
    Jikukaku = 0;
    ZumenFile.clear();
    LGrpScale.fill(1.0);
    ZumenXsize = 1189;
    ZumenYsize = 841;
    Mojisyu.fill(TJwwMojisyu{3.0, 3.0, 0.0, 2});
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;

    CurLGrp = 0;
    CurLay = 0;
    // ColCode and LtpCode return CurCol and CurLtp for arguments of 0 or less, so both give 1
    // until these are changed.
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();

    // Has to come before the assigns below, since it empties those tables too.
    DataFree();
    LGrpStat.assign(16, 0);
    LGrpName.assign(16, std::u16string());
    LayStat.assign(256, 0);
    LayName.assign(256, std::u16string());
    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    // While this is false, S_Wid writes nothing.
    WidF = false;

    EntSunLine = TJwwEntLine{};
    EntSunLine.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    EntSunLine.x2 = 1;

    EntN = 0;
    EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
    EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
    t_MemN = 0;
    t_Mem.clear();
    // S_PLineSet sizes t_PLine from this count: a stale 5 would make the next segment the sixth
    // record, behind five default ones.
    t_PLineN = 0;
    aCol = 0;
    aSCol = 0;
}

// Leaves the counts as they are; DataInit zeroes them afterwards, which must happen before
// anything is appended again.
void TJGdata::DataFree() {
    LGrpStat.clear();
    LGrpName.clear();
    LayStat.clear();
    LayName.clear();
    IPoints.clear();
    EntNo.clear();
    EntLine.clear();
    EntCirc.clear();
    EntArc.clear();
    EntText.clear();
    EntPnt.clear();
    EntMark.clear();
    EntDim.clear();
    EntBlk.clear();
    EntSld2.clear();
    EntSld3.clear();
    EntSld4.clear();
    EntSldC.clear();
    EntSldE.clear();
    EntSldO.clear();
    EntSldG.clear();
    t_Mem.clear();
    t_PLine.clear();
}

// a_no is the index in the kind's own array: AppendEntity passes the count before it grows, so the
// first line gets 0.
void TJGdata::SetEntNo(int a_yn, int a_no) {
    TJwwEntNo& entry = GrowAppend(EntNo, EntN);
    entry.yn = a_yn;
    entry.no = a_no;
}

// Gives every kind the line colour; points and texts replace Col afterwards.
void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

// Must run after SetEntAttr, which would overwrite the text colour set here. For a preset type the
// free size in w_MjsW, w_MjsH and w_MjsD is ignored, even though A_Mjs stores it for every type.
void FillTextFields(const TJGdata& jg, TJwwEntText& t) {
    t.cc = jg.w_Mbs;
    t.cn = jg.w_Mjs;
    if (IsPresetTextType(jg.w_Mjs)) {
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

} // namespace kelvo
