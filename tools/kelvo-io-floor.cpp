// The I/O floor of a kelvo run: reads JWC_TEMP.TXT of a folder, parses every number in it,
// and writes an answer of a given size in one piece, the way kelvo does (beside the file,
// then renamed over it). Nothing is computed, so no run of kelvo on the same file can be
// faster.
//
//   kelvo-io-floor folder answer-bytes
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Every blank-separated token that reads as a number.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && IsBlank(*p)) ++p;
        const char* token = p;
        while (p < end && !IsBlank(*p)) ++p;
        // Command words run into their first value ("hp1", "lg0"): skip the letters.
        while (token < p && !(*token == '-' || *token == '.' || (*token >= '0' && *token <= '9'))) {
            ++token;
        }
        double v = 0;
        if (token < p && std::from_chars(token, p, v).ec == std::errc()) numbers.push_back(v);
    }
    return numbers;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kelvo-io-floor folder answer-bytes\n", stderr);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "JWC_TEMP.TXT";
    const std::size_t answerBytes = std::strtoull(argv[2], nullptr, 10);
    std::string text(std::filesystem::file_size(file), '\0');
    {
        std::ifstream in(file, std::ios::binary);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::vector<double> numbers = Numbers(text);
    // The answer: the input's bytes over and over, held whole like kelvo's command buffer.
    std::string answer;
    answer.reserve(answerBytes);
    while (!text.empty() && answer.size() < answerBytes) {
        answer.append(text, 0, std::min(text.size(), answerBytes - answer.size()));
    }
    const std::filesystem::path temp = file.string() + ".kelvo-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    }
    std::filesystem::rename(temp, file);
    std::printf("%zu numbers\n", numbers.size());
    return 0;
}
