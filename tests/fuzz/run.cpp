// The whole run: the input bytes as JWC_TEMP.TXT, answered in run modes 1, 2 and 3
// with one fixed tab whose active rows mix both signs and both distance units (real size and
// drawing size, which the drawing's scales turn into real size). The answer must read again
// without error and hold no number that is not finite.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "shell/RunMode.h"

using namespace kelvo;

namespace {

TLineTable FixedTab() {
    TLineTable tab;
    tab.Comment = u"fuzz";
    // Use, Dist, ZusunF (drawing-size mm), Col, Ltp, Wid
    tab.pa[1] = {true, 5.0, false, 0, 0, -1};
    tab.pa[2] = {true, -3.0, true, 2, 3, 4};
    tab.pa[3] = {false, 7.0, false, 0, 0, -1};
    tab.pa[4] = {true, 0.25, true, 9, 1, 0};
    tab.pa[5] = {true, -1000.0, false, 1, 9, -1};
    tab.pa[6] = {true, 0.0, false, 0, 0, -1};
    return tab;
}

bool IsNonFiniteWord(const std::u16string& t) {
    std::u16string up;
    for (char16_t c : t) up += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (!up.empty() && (up[0] == u'-' || up[0] == u'+')) up.erase(0, 1);
    return up == u"NAN" || up == u"INF" || up == u"INFINITY";
}

void CheckAnswer(const std::string& bytes) {
    TJGdata again;
    fuzz::Check(again.ReadTempBytes(bytes), "the answer does not read again");
    TextEncoding encoding;
    ForEachLine(DecodeText(bytes, encoding), [](const std::u16string& line) {
        std::u16string word;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != u' ' && line[i] != u'\t') {
                word += line[i];
                continue;
            }
            fuzz::Check(!IsNonFiniteWord(word), "the answer holds a non-finite number");
            word.clear();
        }
    });
}

void RunMode(const std::string& input, int mode) {
    const auto answerPath = fuzz::ProcessFolder() / "JWC_TEMP.TXT";
    Settings settings;
    settings.LinTbl[1] = FixedTab();
    settings.LinN = 1;
    const auto JG = std::make_unique<TJGdata>();
    JG->ReadTempBytes(input);
    JG->S_Init();
    RunGaibuProc(*JG, settings, mode, 0, FromUtf8(answerPath.string()));

    std::string answer;
    fuzz::Check(ReadFileBytes(FromUtf8(answerPath.string()), answer), "no answer written");
    CheckAnswer(answer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    RunMode(input, 1);
    RunMode(input, 2);
    RunMode(input, 3);
    return 0;
}
