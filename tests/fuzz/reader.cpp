// The reader: the input bytes as JWC_TEMP.TXT as they are, and behind each byte-order mark
// (UTF-8, UTF-16 LE and BE), so every decoder sees them. What was read is sent back whole
// (all entities with their own attributes, then by curve) and the answer must read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "exchange/JwwGaibu.h"

using namespace kelvo;

namespace {

constexpr int kOwn = -1;

std::string ReadAndResend(const std::string& bytes) {
    TJGdata jg;
    fuzz::Check(jg.ReadTempBytes(bytes), "the reader refused bytes in memory");
    fuzz::Check(jg.EntN >= 0 && jg.EntN <= static_cast<int>(jg.EntNo.size()),
                "entity index count outside its storage");
    jg.S_Init();
    jg.S_EntAll(kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn);
    jg.S_EntAllp(kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn);
    return jg.AnswerBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    for (const char* mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        const std::string answer = ReadAndResend(mark + raw);
        TJGdata again;
        fuzz::Check(again.ReadTempBytes(answer), "the answer does not read again");
    }
    return 0;
}
