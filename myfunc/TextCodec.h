// Text encodings of the exchange and settings files, and UTF-8 <-> UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo {

// UTF-8 <-> UTF-16 (for literals in tests, paths and the UTF-8 files).
std::u16string FromUtf8(const std::string& s);
std::string ToUtf8(const std::u16string& s);

enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };
// Decodes a whole file: a byte-order mark selects UTF-8 or UTF-16 LE/BE; without one the
// bytes are in the ANSI code page (the system's on Windows, code page 932 elsewhere).
std::u16string DecodeText(const std::string& bytes, TextEncoding& encoding);
// True when every byte is in 1..127: no byte-order mark, and the same characters in the ANSI
// code page (932 included) as in UTF-8, so DecodeText only widens them.
bool IsPlainText(std::string_view bytes);
// Splits at CR LF, lone CR and lone LF; a break at the very end adds no empty line (TextCodec
// test LinesBreakAtCrLfCrAndLfAndAFinalBreakAddsNoLine). Text is a string or a string view,
// of bytes or of UTF-16; fn takes each line as a piece of the same type.
template <typename Text, typename Fn> void ForEachLine(const Text& text, Fn&& fn);
// UTF-8 with the byte-order mark EF BB BF.
std::string EncodeUtf8Bom(const std::u16string& text);
// ANSI code page; characters it cannot represent become "?" (Writer test
// UnrepresentableCharactersBecomeQuestionMarks).
std::string EncodeAnsi(const std::u16string& text);

template <typename Text, typename Fn> void ForEachLine(const Text& text, Fn&& fn) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        fn(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) fn(text.substr(start));
}

} // namespace kelvo
