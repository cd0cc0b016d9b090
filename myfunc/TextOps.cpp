// Text operations on UTF-16 texts; positions are 0-based, lengths in code units.
#include "myfunc/TextOps.h"

namespace kelvo {

// Lookups and cuts by position that answer an out-of-range request with an empty text, and a
// failed search with -1, where substr could throw. Counting is by code unit, so a surrogate pair
// has length 2 and TextChar can return half of one.
int TextLength(const std::u16string& s) { return static_cast<int>(s.size()); }

std::u16string TextChar(const std::u16string& s, int i) {
    if (i < 0 || i >= TextLength(s)) return u"";
    return s.substr(static_cast<std::size_t>(i), 1);
}

int TextPos(const std::u16string& sub, const std::u16string& s) {
    const std::size_t p = s.find(sub);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

std::u16string TextFrom(const std::u16string& s, int i) {
    if (i < 0) i = 0;
    if (i >= TextLength(s)) return u"";
    return s.substr(static_cast<std::size_t>(i));
}

std::u16string TextMid(const std::u16string& s, int i, int c) {
    // A negative start moves to 0 without shortening c: start -1 with count 2 on "abcd" gives
    // "ab".
    if (i < 0) i = 0;
    if (c <= 0 || i >= TextLength(s)) return u"";
    return s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(c));
}

bool IsSingleByteChar(char16_t u) {
    return (u >= 0x0020 && u <= 0x007E) || (u >= 0xFF61 && u <= 0xFF9F);
}

bool IsSingleByteChar(const std::u16string& u) { return u.size() == 1 && IsSingleByteChar(u[0]); }

std::u16string RemoveBlanks(const std::u16string& s) {
    std::u16string out;
    for (char16_t c : s) {
        // Drops control characters along with the space, and the ideographic space U+3000.
        if (c > 0x0020 && c != 0x3000) out += c;
    }
    return out;
}

} // namespace kelvo
