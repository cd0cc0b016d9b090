// The command buffer in blocks of bytes.
#include "exchange/AnswerLines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "myfunc/MyFunc.h"

namespace kelvo {

namespace {

// Large enough that the blocks cost nothing to keep apart, small enough to waste little.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

} // namespace

// Even n = 0 on an empty buffer allocates a block, so Commit has a last one to measure against.
// Commit must follow before the next Room, which would otherwise hand out the same bytes again.
char* TAnswerLines::Room(std::size_t n) {
    // A piece is never split: with 10 bytes left and n = 30 a new block opens and the 10 stay
    // unused.
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < n) {
        const std::size_t capacity = std::max(kBlockBytes, n);
        // Not value-initialised: a page is first touched when it is written.
        blocks_.push_back(Block{std::unique_ptr<char[]>(new char[capacity]), 0, capacity});
    }
    return blocks_.back().bytes.get() + blocks_.back().size;
}

TAnswerLines& TAnswerLines::Ascii(std::string_view s) {
    char* out = Room(s.size());
    Commit(std::copy(s.begin(), s.end(), out));
    return *this;
}

TAnswerLines& TAnswerLines::Text(std::u16string_view s) {
    // Three bytes is the most one code unit takes; a surrogate pair takes six, as two units.
    char* out = Room(3 * s.size());
    for (const char16_t c : s) {
        // Zero is kept out of this path: it is also stored as one byte, but has to clear ascii_.
        if (c >= 1 && c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        ascii_ = false;
        if (c < 0x80) {
            *out++ = '\0';
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    Commit(out);
    return *this;
}

TAnswerLines& TAnswerLines::Int(int32_t v) {
    Commit(WriteIntText(Room(kNumberTextBytes), v));
    return *this;
}

TAnswerLines& TAnswerLines::Numbers(std::initializer_list<double> values) {
    // The + 1 is for the blank before a number; the first has none, so one byte stays spare.
    char* out = Room(values.size() * (kNumberTextBytes + 1));
    bool first = true;
    for (const double v : values) {
        if (!first) *out++ = ' ';
        out = WriteRealText(out, v);
        first = false;
    }
    Commit(out);
    return *this;
}

void TAnswerLines::EndLine() {
    char* out = Room(2);
    *out++ = '\r';
    *out++ = '\n';
    Commit(out);
    ++lines_;
}

void TAnswerLines::Append(TAnswerLines&& other) {
    for (Block& block : other.blocks_) blocks_.push_back(std::move(block));
    lines_ += other.lines_;
    ascii_ = ascii_ && other.ascii_;
    // The moved-from blocks still carry their sizes but hold null pointers, so they must go before
    // other is used again.
    other.clear();
}

std::u16string TAnswerLines::Text() const {
    std::u16string text;
    for (const std::string_view block : Blocks()) {
        // A code unit never spans two blocks: Text takes room for the whole piece (Writer test
        // LinesReadBackExactlyAndTheAnswerIsTheirEncodedText).
        for (std::size_t i = 0; i < block.size();) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII
            // without this cast.
            const auto b = static_cast<unsigned char>(block[i]);
            if (b < 0x80) {
                text += static_cast<char16_t>(b);
                i += 1;
            } else if (b < 0xE0) {
                text += static_cast<char16_t>(((b & 0x1F) << 6) | (block[i + 1] & 0x3F));
                i += 2;
            } else {
                // U+3042 is stored as E3 81 82 and comes back as (3 << 12) | (1 << 6) | 2.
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
        // "a\r\n\r\n" gives "a" and an empty line; start then equals the text's size, so the final
        // break adds no further line.
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::u16string TAnswerLines::operator[](std::size_t i) const { return Lines().at(i); }

// The views point into the blocks and own nothing: clear() ends them, and bytes written later do
// not show in them.
std::vector<std::string_view> TAnswerLines::Blocks() const {
    std::vector<std::string_view> views;
    views.reserve(blocks_.size());
    for (const Block& block : blocks_) views.emplace_back(block.bytes.get(), block.size);
    return views;
}

void TAnswerLines::clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    lines_ = 0;
    ascii_ = true;
}

} // namespace kelvo
