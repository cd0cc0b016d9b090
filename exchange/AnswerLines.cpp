// The command buffer in blocks of bytes.
#include "exchange/AnswerLines.h"

#include <algorithm>
#include <cmath>

#include "myfunc/MyFunc.h"

namespace kelvo {

namespace {

// Large enough that the blocks cost nothing to keep apart, small enough to waste little.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
// Room for one number of RealToText and its blank.
constexpr std::size_t kNumberBytes = 40;

} // namespace

std::string& TAnswerLines::Room(std::size_t n) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < n) {
        blocks_.emplace_back().reserve(std::max(kBlockBytes, n));
    }
    return blocks_.back();
}

TAnswerLines& TAnswerLines::Ascii(std::string_view s) {
    Room(s.size()).append(s);
    return *this;
}

TAnswerLines& TAnswerLines::Text(std::u16string_view s) {
    std::string& out = Room(3 * s.size());
    for (const char16_t c : s) {
        if (c >= 1 && c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        ascii_ = false;
        if (c < 0x80) {
            out += '\0';
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return *this;
}

TAnswerLines& TAnswerLines::Int(int32_t v) {
    AppendIntText(Room(kNumberBytes), v);
    return *this;
}

TAnswerLines& TAnswerLines::Numbers(std::initializer_list<double> values) {
    bool first = true;
    for (const double v : values) {
        std::string& out = Room(kNumberBytes);
        if (!first) out += ' ';
        AppendRealText(out, v);
        first = false;
    }
    return *this;
}

void TAnswerLines::EndLine() {
    Room(2).append("\r\n");
    ++lines_;
}

std::u16string TAnswerLines::Text() const {
    std::u16string text;
    for (const std::string& block : blocks_) {
        // A code unit never spans two blocks: Text takes room for the whole piece (Writer test
        // LinesReadBackExactlyAndTheAnswerIsTheirEncodedText).
        for (std::size_t i = 0; i < block.size();) {
            const auto b = static_cast<unsigned char>(block[i]);
            if (b < 0x80) {
                text += static_cast<char16_t>(b);
                i += 1;
            } else if (b < 0xE0) {
                text += static_cast<char16_t>(((b & 0x1F) << 6) | (block[i + 1] & 0x3F));
                i += 2;
            } else {
                text += static_cast<char16_t>(((b & 0x0F) << 12) | ((block[i + 1] & 0x3F) << 6) |
                                              (block[i + 2] & 0x3F));
                i += 3;
            }
        }
    }
    return text;
}

std::vector<std::u16string> TAnswerLines::Lines() const {
    std::vector<std::u16string> lines;
    const std::u16string text = Text();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::u16string TAnswerLines::operator[](std::size_t i) const { return Lines().at(i); }

std::vector<std::string_view> TAnswerLines::Blocks() const {
    return std::vector<std::string_view>(blocks_.begin(), blocks_.end());
}

void TAnswerLines::clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    lines_ = 0;
    ascii_ = true;
}

} // namespace kelvo
