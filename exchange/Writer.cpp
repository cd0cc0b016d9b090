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

void TJGdata::SendMem(const std::u16string& s) {
    t_Mem.Text(s);
    EndCommand();
}

void TJGdata::EndCommand() {
    t_Mem.EndLine();
    ++t_MemN;
}

void TJGdata::StopJwwGaibu() {
    t_MemN = 0;
    t_Mem.clear();
}

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kEmptyAnswer = "hq\r\n";

// Hands the answer's bytes in pieces to write. Plain ASCII is the same in the ANSI code page
// as in UTF-8, so then the buffer goes out as it stands; any other text is encoded whole
// (Writer test LinesReadBackExactlyAndTheAnswerIsTheirEncodedText).
template <typename Write> bool WithAnswerPieces(const TJGdata& jg, Write&& write) {
    const bool empty = jg.t_MemN == 0;
    if (empty || jg.t_Mem.IsAscii()) {
        std::vector<std::string_view> pieces;
        if (jg.MojiCode) pieces.push_back(kUtf8Bom);
        if (empty) {
            pieces.push_back(kEmptyAnswer);
        } else {
            for (const std::string_view block : jg.t_Mem.Blocks()) pieces.push_back(block);
        }
        return write(pieces);
    }
    const std::u16string text = jg.t_Mem.Text();
    const std::string bytes = jg.MojiCode ? EncodeUtf8Bom(text) : EncodeAnsi(text);
    return write(std::vector<std::string_view>{bytes});
}

} // namespace

std::string TJGdata::AnswerBytes() const {
    std::string bytes;
    WithAnswerPieces(*this, [&bytes](const std::vector<std::string_view>& pieces) {
        for (const std::string_view piece : pieces) bytes += piece;
        return true;
    });
    return bytes;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
    // Written beside the old file and renamed over it: Jw_cad never sees half an answer (Writer
    // test AFailedWriteLeavesNoPartialFile).
    const bool written = WithAnswerPieces(*this, [&fn](const std::vector<std::string_view>& p) {
        return ReplaceFileAtomically(fn, p);
    });
    if (written) return true;
    if (FileFound(fn)) RemoveFile(fn);
    return false;
}

} // namespace kelvo
