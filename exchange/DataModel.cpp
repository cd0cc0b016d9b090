// The drawing data model: defaults, construction, and the small operations every reader and
// appender uses.
#include "exchange/JwwGaibu.h"

namespace kelvo {

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
    w_IPNo = 0;
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = kDefaultFont;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
    w_PtCol = 1;
    w_SlCol = 0;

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
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();

    LGrpStat.assign(16, 0);
    LGrpName.assign(16, std::u16string());
    LayStat.assign(256, 0);
    LayName.assign(256, std::u16string());
    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;

    EntSunLine = TJwwEntLine{};
    EntSunLine.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    EntSunLine.x2 = 1;

    EntN = 0;
    EntNo.clear();
    EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
    EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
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
    t_MemN = 0;
    t_Mem.clear();
    t_PLineN = 0;
    t_PLine.clear();
    aCol = 0;
    aSCol = 0;
}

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

void TJGdata::SetEntNo(int a_yn, int a_no) {
    TJwwEntNo& entry = GrowAppend(EntNo, EntN);
    entry.yn = a_yn;
    entry.no = a_no;
}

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

} // namespace kelvo
