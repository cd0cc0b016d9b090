// The command buffer and the answer file.
#include "exchange/JwwGaibu.h"

namespace kelvo {

void TJGdata::S_Init() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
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
    w_PtCol = 1;
    w_SlCol = 0;
}

void TJGdata::SendMem(const std::u16string& s) { GrowAppend(t_Mem, t_MemN) = s; }

void TJGdata::StopJwwGaibu() {
    t_MemN = 0;
    t_Mem.clear();
    t_Mem.shrink_to_fit();
}

std::string TJGdata::AnswerBytes() const {
    std::u16string text;
    if (t_MemN == 0) {
        text = u"hq\r\n";
    } else {
        for (int i = 0; i < t_MemN; ++i) {
            text += t_Mem[static_cast<std::size_t>(i)];
            text += u"\r\n";
        }
    }
    return MojiCode ? EncodeUtf8Bom(text) : EncodeAnsi(text);
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
    // Written beside the old file and renamed over it: Jw_cad never sees half an answer.
    if (ReplaceFileAtomically(fn, AnswerBytes())) return true;
    if (FileFound(fn)) RemoveFile(fn);
    return false;
}

} // namespace kelvo
