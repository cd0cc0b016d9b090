// The command buffer: the answer's lines with their CR LF, as bytes in blocks that are never
// moved once written. Numbers and command words are written straight into it. A text is
// stored one UTF-16 code unit at a time in the pattern of UTF-8 (a lone surrogate too), so
// that the lines read back exactly; while every byte is in 1..127 the buffer is the answer's
// bytes as they stand, in the ANSI code page as in UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class TAnswerLines {
  public:
    // A line is built from pieces and ended by EndLine.
    TAnswerLines& Ascii(std::string_view s);
    TAnswerLines& Text(std::u16string_view s);
    TAnswerLines& Int(int32_t v);
    // Blank-separated numbers in the text of RealToText.
    TAnswerLines& Numbers(std::initializer_list<double> values);
    void EndLine();
    // The lines of other after these; other's blocks are taken over as they are, not copied.
    void Append(TAnswerLines&& other);

    std::size_t size() const { return lines_; }
    // Line i without its line break, found by scanning the buffer: for checks, not for loops.
    std::u16string operator[](std::size_t i) const;
    // Every line, in order.
    std::vector<std::u16string> Lines() const;
    // The whole text, line breaks included.
    std::u16string Text() const;
    // True while the buffer holds only bytes 1..127.
    bool IsAscii() const { return ascii_; }
    // The buffer's bytes, block after block.
    std::vector<std::string_view> Blocks() const;

    void clear();

  private:
    // Bytes written in place, never moved: a block is allocated whole and filled from the front.
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0, capacity = 0;
    };
    // Where the next n bytes go; Commit(end) takes what was written up to end.
    char* Room(std::size_t n);
    void Commit(const char* end) {
        blocks_.back().size = static_cast<std::size_t>(end - blocks_.back().bytes.get());
    }

    std::vector<Block> blocks_;
    std::size_t lines_ = 0;
    bool ascii_ = true;
};

} // namespace kelvo
