// The re-send: every entity read from the exchange file written back as commands, in input
// order, each preceded by its own attributes (the attribute writers cache, so only changes
// produce lines), with optional overrides. Holding Esc cancels and empties the whole buffer.
#include <map>
#include <optional>
#include <vector>

#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// Esc is polled at every position that is a multiple of this.
constexpr int kEscPollInterval = 100;
// An override argument of this value selects the entity's own attribute.
constexpr int kOwnValue = -1;
// A layer group or layer override outside 0..15 selects the entity's own (Resend test
// OverridesReplaceTheEntitiesOwnAttributes).
int LayerOr(int given, int own) { return given >= 0 && given < kLayersPerGroup ? given : own; }

int ValueOr(int given, int own) { return given == kOwnValue ? own : given; }

bool EscPollDue(int position) { return position % kEscPollInterval == 0; }

// The line at a position of EntNo, or none when the position holds another kind.
const TJwwEntLine* LineAt(const TJGdata& jg, int position) {
    const TJwwEntNo& entry = jg.EntNo[static_cast<std::size_t>(position)];
    if (entry.yn != kKindLine || entry.no < 0 || entry.no >= jg.EntLineN) return nullptr;
    return &jg.EntLine[static_cast<std::size_t>(entry.no)];
}

// Layer group, then layer (a new layer group forces the layer line).
void SendLayers(TJGdata& jg, const TJwwEntAttr& att, int a1, int a2) {
    jg.S_LGrp(LayerOr(a1, att.LGrp));
    jg.S_Lay(LayerOr(a2, att.Lay));
}

// Colour, line type and width of a drawn line.
void SendPen(TJGdata& jg, const TJwwEntAttr& att, int a3, int a4, int a5) {
    jg.S_Col(ValueOr(a3, att.Col), 0);
    jg.S_Ltp(ValueOr(a4, att.Ltp), 0);
    jg.S_Wid(ValueOr(a5, att.Wid));
}

} // namespace

// ---- Per-kind senders --------------------------------------------------------------------

void TJGdata::SendEntLine(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine& e = EntLine[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendPen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::SendEntPLine(int i, int k, int& crv, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine& e = EntLine[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendPen(*this, e.att, a3, a4, a5);
    if (e.CrvNo > 0 && e.CrvNo != crv) {
        S_PLineStart();
        crv = e.CrvNo;
    }
    S_Attr(e.att.Attr);
    S_Line(e.x1, e.y1, e.x2, e.y2);
    // The polyline goes on when position k + 1 holds the next line of the same curve.
    const int next = k + 1;
    if (crv > 0 && next <= EntN - 1) {
        const TJwwEntLine* following = LineAt(*this, next);
        if (following != nullptr && following->CrvNo == crv) return;
    }
    if (crv > 0) S_PLineEnd();
    crv = 0;
}

void TJGdata::SendEntCircle(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntCircle& e = EntCirc[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendPen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::SendEntArc(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntArc& e = EntArc[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendPen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

namespace {

// Text type, text code and font of a text or a dimension text. A text colour override turns
// the text into a free-size text of its own sizes (Resend test
// TextsKeepTheirTypeOrBecomeFreeSizeWithTheTextColour).
void SendTextAttributes(TJGdata& jg, const TJwwEntText& t, int a6, int a7) {
    if (a6 == kOwnValue)
        jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    else
        jg.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
    jg.S_Mbs(ValueOr(a7, t.cc));
    jg.S_Font(t.fo);
}

// The colour of a solid: its RGB value when its colour code is 10, else the colour code; the
// override 10 gives every solid the RGB value a8 (Resend test
// SolidsWriteTheirRgbColourOnlyWhenTheirColourIs10).
void SendSolidColour(TJGdata& jg, const TJwwEntAttr& att, int color, int a3, int a8) {
    if (a3 == kOwnValue) {
        if (att.Col == kRgbColour)
            jg.S_SCol(color);
        else
            jg.S_Col(att.Col, 0);
    } else if (a3 == kRgbColour) {
        jg.S_SCol(a8);
    } else {
        jg.S_Col(a3, 0);
    }
}

// The attribute lines of a solid of any kind: layer group and layer, colour, width, flags.
// Only the kinds that take a width override (two-point solids and SolidE) write the width.
template <typename Solid>
void SendSolidAttributes(TJGdata& jg, const Solid& e, int a1, int a2, int a3, int a8,
                         std::optional<int> a5 = std::nullopt) {
    SendLayers(jg, e.att, a1, a2);
    SendSolidColour(jg, e.att, e.Color, a3, a8);
    if (a5) jg.S_Wid(ValueOr(*a5, e.att.Wid));
    jg.S_Attr(e.att.Attr);
}

} // namespace

void TJGdata::SendEntText(int i, int a1, int a2, int a6, int a7) {
    const TJwwEntText& e = EntText[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendTextAttributes(*this, e, a6, a7);
    S_Attr(e.att.Attr);
    S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::SendEntPnt(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntPnt& e = EntPnt[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    S_PCol(ValueOr(a3, e.att.Col), 0);
    S_Wid(ValueOr(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_Ten(e.px, e.py);
}

void TJGdata::SendEntMark(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntMark& e = EntMark[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    S_PCol(ValueOr(a3, e.att.Col), 0);
    S_Wid(ValueOr(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::SendEntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    // Layer and flags from the dimension, line attributes from its line, text attributes from
    // its text.
    const TJwwEntDim& e = EntDim[static_cast<std::size_t>(i)];
    SendLayers(*this, e.att, a1, a2);
    SendPen(*this, e.lin.att, a3, a4, a5);
    SendTextAttributes(*this, e.txt, a6, a7);
    S_Attr(e.att.Attr);
    S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

void TJGdata::SendEntSld2(int i, int a1, int a2, int a3, int a8, int a5) {
    const TJwwEntSld2& e = EntSld2[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8, a5);
    S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::SendEntSld3(int i, int a1, int a2, int a3, int a8) {
    const TJwwEntSld3& e = EntSld3[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8);
    S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::SendEntSld4(int i, int a1, int a2, int a3, int a8) {
    const TJwwEntSld4& e = EntSld4[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8);
    S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::SendEntSldC(int i, int a1, int a2, int a3, int a8) {
    const TJwwEntSldC& e = EntSldC[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8);
    S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::SendEntSldE(int i, int a1, int a2, int a3, int a8, int a5) {
    const TJwwEntSldC& e = EntSldE[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8, a5);
    S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::SendEntSldO(int i, int a1, int a2, int a3, int a8) {
    const TJwwEntSldD& e = EntSldO[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8);
    S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::SendEntSldG(int i, int a1, int a2, int a3, int a8) {
    const TJwwEntSldD& e = EntSldG[static_cast<std::size_t>(i)];
    SendSolidAttributes(*this, e, a1, a2, a3, a8);
    S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// ---- Dispatch ----------------------------------------------------------------------------

namespace {

// The count of a kind's array; 0 for block inserts and unknown kinds, which are not re-sent
// (Resend test BlockInsertsUnknownKindsAndDanglingEntriesWriteNothing).
int SentKindCount(const TJGdata& jg, int kind) {
    switch (kind) {
    case kKindLine:
        return jg.EntLineN;
    case kKindCircle:
        return jg.EntCircN;
    case kKindArc:
        return jg.EntArcN;
    case kKindText:
        return jg.EntTextN;
    case kKindPoint:
        return jg.EntPntN;
    case kKindMark:
        return jg.EntMarkN;
    case kKindDim:
        return jg.EntDimN;
    case kKindSolid2:
        return jg.EntSld2N;
    case kKindSolid3:
        return jg.EntSld3N;
    case kKindSolid4:
        return jg.EntSld4N;
    case kKindSolidC:
        return jg.EntSldCN;
    case kKindSolidE:
        return jg.EntSldEN;
    case kKindSolidO:
        return jg.EntSldON;
    case kKindSolidG:
        return jg.EntSldGN;
    default:
        return 0;
    }
}

} // namespace

void TJGdata::SendEntry(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const TJwwEntNo entry = EntNo[static_cast<std::size_t>(i)];
    // An entry that points outside its array is skipped rather than read out of bounds (Resend
    // test BlockInsertsUnknownKindsAndDanglingEntriesWriteNothing).
    if (entry.no < 0 || entry.no >= SentKindCount(*this, entry.yn)) return;
    const int n = entry.no;
    switch (entry.yn) {
    case kKindLine:
        return SendEntLine(n, a1, a2, a3, a4, a5);
    case kKindCircle:
        return SendEntCircle(n, a1, a2, a3, a4, a5);
    case kKindArc:
        return SendEntArc(n, a1, a2, a3, a4, a5);
    case kKindText:
        return SendEntText(n, a1, a2, a6, a7);
    case kKindPoint:
        return SendEntPnt(n, a1, a2, a3, a5);
    case kKindMark:
        return SendEntMark(n, a1, a2, a3, a5);
    case kKindDim:
        return SendEntDim(n, a1, a2, a3, a4, a5, a6, a7);
    case kKindSolid2:
        return SendEntSld2(n, a1, a2, a3, a8, a5);
    case kKindSolid3:
        return SendEntSld3(n, a1, a2, a3, a8);
    case kKindSolid4:
        return SendEntSld4(n, a1, a2, a3, a8);
    case kKindSolidC:
        return SendEntSldC(n, a1, a2, a3, a8);
    case kKindSolidE:
        return SendEntSldE(n, a1, a2, a3, a8, a5);
    case kKindSolidO:
        return SendEntSldO(n, a1, a2, a3, a8);
    case kKindSolidG:
        return SendEntSldG(n, a1, a2, a3, a8);
    default:
        return; // block inserts are not re-sent
    }
}

// ---- The re-send operations --------------------------------------------------------------

namespace {

// Esc: nothing written so far reaches the answer. The attribute caches would still claim the
// discarded lines as written, so every force flag is set again and the next command of each
// kind is written whatever its value (Resend test
// EscAtTheFirstPositionEmptiesTheBufferAndKeepsOnlyTheLayerLines).
void CancelResend(TJGdata& jg) {
    jg.StopJwwGaibu();
    jg.w_FlgLGrp = jg.w_FlgLay = jg.w_FlgCol = jg.w_FlgLtp = jg.w_FlgWid = true;
    jg.w_FlgMjs = jg.w_FlgMbs = jg.w_FlgFont = jg.w_FlgPCol = jg.w_FlgSCol = true;
}

} // namespace

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    if (Zusun) SendMem(u"bz");
    for (int i = 0; i < EntN; ++i) {
        if (EscPollDue(i) && EscPressed()) {
            CancelResend(*this);
            break;
        }
        SendEntry(i, a1, a2, a3, a4, a5, a6, a7, a8);
    }
    // The drawing's current layer group and layer are restored, also after a cancel.
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    if (Zusun) SendMem(u"bz");
    int crv = 0;
    bool cancelled = false;
    // The positions of each curve's segments in input order, by ascending curve number. Curve
    // numbers that no line carries would write nothing, so they are not visited (Resend test
    // CurveNumbersNeedNotFollowEachOther).
    std::map<int, std::vector<int>> curves;

    // First pass: everything but the lines of curves, in input order.
    for (int i = 0; i < EntN; ++i) {
        if (EscPollDue(i) && EscPressed()) {
            cancelled = true;
            break;
        }
        const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(i)];
        if (entry.yn != kKindLine) {
            SendEntry(i, a1, a2, a3, a4, a5, a6, a7, a8);
            continue;
        }
        const TJwwEntLine* line = LineAt(*this, i);
        if (line == nullptr) continue;
        if (line->CrvNo > 0)
            curves[line->CrvNo].push_back(i);
        else
            SendEntPLine(entry.no, i, crv, a1, a2, a3, a4, a5);
    }

    // Second pass: each curve as one polyline.
    if (!cancelled) {
        for (const auto& [curve, positions] : curves) {
            if (EscPressed()) {
                cancelled = true;
                break;
            }
            crv = 0;
            for (std::size_t s = 0; s < positions.size(); ++s) {
                // k: the position just before the curve's next segment, or past the end.
                const int k = s + 1 < positions.size() ? positions[s + 1] - 1 : EntN + 1;
                const int i = positions[s];
                SendEntPLine(EntNo[static_cast<std::size_t>(i)].no, k, crv, a1, a2, a3, a4, a5);
            }
        }
    }

    if (cancelled) CancelResend(*this);
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

} // namespace kelvo
