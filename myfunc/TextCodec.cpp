// Encodings of the exchange and settings files: UTF-8 (with or without the byte-order mark),
// UTF-16 LE/BE with the mark, and the ANSI code page (the system's on Windows, code page 932
// elsewhere).
#include <algorithm>
#include <cstring>

#include "myfunc/TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace kelvo {

namespace {

// Converts between file bytes and UTF-16 text. DecodeText picks a decoder from the leading bytes,
// and unmarked input with every byte in 1..127 is widened directly, without a code page
// conversion. Encoding goes through ToUtf8 or through EncodeAnsiImpl, which like DecodeAnsi has
// one body for Windows and one built on iconv. No function here reports an error: UTF-8 sequences
// that fail the decoder's checks and unpaired surrogates met by ToUtf8 become kReplacement.
constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate; ToUtf8 sees to both. The lead byte
// takes the top bits and each following byte six more: U+3042 gives E3 81 82.
void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Removing 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, hence
        // D83D DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

std::u16string DecodeUtf8(const std::string& s, std::size_t start) {
    std::u16string out;
    // start must not exceed the size, or this unsigned subtraction wraps. One unit per byte is
    // enough room, since even a four-byte sequence yields only two units.
    out.reserve(s.size() - start);
    std::size_t i = start;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot begin a sequence;
            // each one gives its own replacement.
            out += kReplacement;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const std::size_t j = i + static_cast<std::size_t>(k);
            // The bounds test comes first, so a sequence cut off by the end of the input is
            // rejected without reading past it.
            if (j >= n || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh: E3 41
            // gives U+FFFD and then "A", not a swallowed letter.
            out += kReplacement;
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string DecodeUtf16(const std::string& s, std::size_t start, bool bigEndian) {
    std::u16string out;
    out.reserve((s.size() - start) / 2);
    // Needs two bytes per unit; an odd last byte is dropped.
    for (std::size_t i = start; i + 1 < s.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        out += static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
    }
    return out;
}

#ifdef _WIN32

std::u16string DecodeAnsi(const std::string& s) {
    // The API reports a zero length as a failure, so empty input never reaches it.
    if (s.empty()) return {};
    // The first call only measures. Because the byte count is passed explicitly, len includes no
    // terminator.
    const int len =
        MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(len), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), len);
    // wchar_t has 16 bits on Windows, so units copy one to one and surrogate pairs survive.
    return std::u16string(w.begin(), w.end());
}

std::string EncodeAnsiImpl(const std::u16string& text) {
    if (text.empty()) return {};
    const std::wstring w(text.begin(), text.end());
    const int len = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                        "?", nullptr);
    std::string out(static_cast<std::size_t>(len), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), len, "?",
                        nullptr);
    return out;
}

#else

// Code page 932 through glibc's iconv; a byte sequence it cannot convert becomes U+FFFD
// (decoding; TextCodec test UnconvertibleAnsiBytesBecomeReplacementCharacters) and a character
// it cannot represent becomes "?" (encoding; Writer test
// UnrepresentableCharactersBecomeQuestionMarks).
class Iconv {
  public:
    // A failed open is kept as the -1 handle; callers must test ok() before Run.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    // The object owns its descriptor; a copy would close it a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts as much as possible; returns false at an unconvertible sequence, leaving
    // in/inLeft at it.
    bool Run(char*& in, std::size_t& inLeft, std::string& out) {
        char buf[4096];
        while (inLeft > 0) {
            char* outPtr = buf;
            std::size_t outLeft = sizeof buf;
            const std::size_t r = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buf, static_cast<std::size_t>(outPtr - buf));
            if (r == static_cast<std::size_t>(-1)) {
                // E2BIG only means buf is full. Its content is already appended and iconv has
                // advanced in and inLeft, so the loop goes on with an empty buffer.
                if (errno == E2BIG) continue;
                // Puts the descriptor back in its initial state, so the caller can skip the bad
                // input and call Run again.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t cd_;
};

std::u16string DecodeAnsi(const std::string& s) {
    Iconv cv("UTF-16LE", "CP932");
    if (!cv.ok()) return DecodeUtf8(s, 0);
    std::string bytes(s);
    char* in = bytes.data();
    std::size_t left = bytes.size();
    std::string utf16;
    // Run returns false only while left is above zero, so stepping one byte is valid and the loop
    // ends. A double-byte character cut off at the end takes this path too.
    while (!cv.Run(in, left, utf16)) {
        utf16 += "\xFD\xFF"; // U+FFFD, little-endian
        ++in;
        --left;
    }
    return DecodeUtf16(utf16, 0, false);
}

std::string EncodeAnsiImpl(const std::u16string& text) {
    Iconv cv("CP932", "UTF-16LE");
    std::string utf16;
    utf16.reserve(text.size() * 2);
    for (char16_t c : text) {
        // Low byte first on any host, to match the UTF-16LE named above.
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    if (!cv.ok()) return ToUtf8(text);
    char* in = utf16.data();
    std::size_t left = utf16.size();
    std::string out;
    while (!cv.Run(in, left, out)) {
        out += '?';
        // Skip the character: two bytes, or four for a surrogate pair (Writer test
        // UnrepresentableCharactersBecomeQuestionMarks).
        const auto hi = static_cast<unsigned char>(in[1]);
        // in[1] is the high byte of a little-endian unit; D8..DB marks a leading surrogate, whose
        // partner must go with it.
        const std::size_t skip = (hi >= 0xD8 && hi <= 0xDB && left >= 4) ? 4 : 2;
        in += skip;
        left -= skip < left ? skip : left;
    }
    return out;
}

#endif

} // namespace

std::u16string FromUtf8(const std::string& s) { return DecodeUtf8(s, 0); }

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // Reverses AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendCodePoint(out, cp);
    }
    return out;
}

std::u16string DecodeText(const std::string& bytes, TextEncoding& encoding) {
    auto startsWith = [&](const char* bom, std::size_t len) {
        return bytes.size() >= len && std::memcmp(bytes.data(), bom, len) == 0;
    };
    if (startsWith("\xEF\xBB\xBF", 3)) {
        encoding = TextEncoding::Utf8Bom;
        return DecodeUtf8(bytes, 3);
    }
    if (startsWith("\xFF\xFE", 2)) {
        encoding = TextEncoding::Utf16LE;
        return DecodeUtf16(bytes, 2, false);
    }
    if (startsWith("\xFE\xFF", 2)) {
        encoding = TextEncoding::Utf16BE;
        return DecodeUtf16(bytes, 2, true);
    }
    // Unmarked input is reported as Ansi even when it is plain ASCII or empty.
    encoding = TextEncoding::Ansi;
    if (IsPlainText(bytes)) return std::u16string(bytes.begin(), bytes.end());
    return DecodeAnsi(bytes);
}

bool IsPlainText(std::string_view bytes) {
    // Where char is signed, bytes from 0x80 up are negative, so one comparison rejects them and
    // NUL. Empty input counts as plain.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; });
}

std::string EncodeUtf8Bom(const std::u16string& text) { return "\xEF\xBB\xBF" + ToUtf8(text); }

std::string EncodeAnsi(const std::u16string& text) { return EncodeAnsiImpl(text); }

} // namespace kelvo
