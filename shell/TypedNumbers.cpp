/*
 * Both readers take the output of AsciiNumberText, so conversion and trimming happen once, before
 * RealFromText or IntFromText decides whether the text is a number.
 */
#include "shell/TypedNumbers.h"

#include "myfunc/MyFunc.h"

namespace kelvo {

namespace {

constexpr char16_t kFullWidthZero = u'\uFF10';
constexpr char16_t kFullWidthNine = u'\uFF19';
constexpr char16_t kIdeographicBlank = u'\u3000';

char16_t AsciiForm(char16_t c) {
    if (c >= kFullWidthZero && c <= kFullWidthNine) {
        // The full-width digits are consecutive code points, so U+FF13 lies 3 above U+FF10 and
        // becomes u'3'.
        return static_cast<char16_t>(u'0' + (c - kFullWidthZero));
    }
    switch (c) {
    case u'\uFF0E': // ．
        return u'.';
    case u'\uFF0D': // －
        return u'-';
    case u'\uFF0B': // ＋
        return u'+';
    case kIdeographicBlank:
        return u' ';
    default:
        return c;
    }
}

} // namespace

std::u16string AsciiNumberText(const std::u16string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t c : s) out += AsciiForm(c);
    const std::size_t first = out.find_first_not_of(u' ');
    // Empty or all-blank text must leave here, since substr would throw std::out_of_range at npos.
    if (first == std::u16string::npos) return u"";
    return out.substr(first, out.find_last_not_of(u' ') - first + 1);
}

std::optional<double> TypedReal(const std::u16string& s) {
    return RealFromText(AsciiNumberText(s));
}

std::optional<int> TypedInt(const std::u16string& s) { return IntFromText(AsciiNumberText(s)); }

} // namespace kelvo
