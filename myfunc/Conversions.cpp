// Text and number conversions. Reading never fails: an empty or malformed text reads as the
// neutral value. Numbers are always read and written with the decimal point ".".
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "myfunc/MyFunc.h"

namespace kelvo {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Upper case for the comparison of TextToFlag: ASCII letters only, since every word it
// accepts is ASCII or has no case.
std::u16string UpperAscii(std::u16string s) {
    for (char16_t& c : s) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return s;
}

} // namespace

bool TextToFlag(const std::u16string& s) {
    static const char16_t* const kTrueWords[] = {u"T",  u"TR", u"TRU", u"TRUE", u"1",
                                                 u"１", u"○",  u"ON",  u"真",   u"正"};
    const std::u16string upper = UpperAscii(s);
    for (const char16_t* word : kTrueWords) {
        if (upper == word) return true;
    }
    return false;
}

std::u16string FlagToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(const std::u16string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    int base = 10;
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (; i < n; ++i) {
        const int digit = base == 10 ? (IsDigit(s[i]) ? s[i] - u'0' : -1) : HexValue(s[i]);
        if (digit < 0) return 0;
        value = value * base + digit;
        if (value > limit) return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::u16string IntToText(int32_t v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, res.ptr);
}

double TextToReal(const std::u16string& s) {
    // Check the whole text against: blanks, sign, digits [. digits], [e sign digits], with at
    // least one mantissa digit; then let from_chars do the correctly rounded conversion.
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == u' ') ++i;
    std::string ascii;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < n && IsDigit(s[i]); ++i, ++mantissaDigits) ascii += static_cast<char>(s[i]);
    if (i < n && s[i] == u'.') {
        ascii += '.';
        for (++i; i < n && IsDigit(s[i]); ++i, ++mantissaDigits) ascii += static_cast<char>(s[i]);
    }
    if (mantissaDigits == 0) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) ascii += static_cast<char>(s[i++]);
        int exponentDigits = 0;
        for (; i < n && IsDigit(s[i]); ++i, ++exponentDigits) ascii += static_cast<char>(s[i]);
        if (exponentDigits == 0) return 0;
    }
    if (i != n) return 0;
    double value = 0;
    const char* first = ascii.data();
    if (*first == '-') ++first; // from_chars takes no sign of its own beyond '-'; keep simple
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), value);
    // Out of range: an overflow would be infinite (malformed), an underflow is zero anyway.
    if (res.ec != std::errc() || !std::isfinite(value)) return 0;
    return ascii[0] == '-' ? -value : value;
}

// The largest number of 15 significant digits that a double holds.
constexpr double kLargestWritableReal = 1.79769313486231e308;

std::u16string RealToText(double v) {
    if (std::isnan(v)) return u"NAN";
    if (std::isinf(v)) return v < 0 ? u"-INF" : u"INF";
    if (v == 0) return u"0"; // negative zero too
    // Rounded to 15 digits, the largest doubles would read back as an overflow (so as 0):
    // they are written as the largest 15-digit number that fits.
    if (std::abs(v) > kLargestWritableReal) v = std::copysign(kLargestWritableReal, v);
    // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]xx
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    const std::size_t mantStart = negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t k = mantStart; k < ePos; ++k) {
        if (sci[k] != '.') digits += sci[k];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int e = std::stoi(sci.substr(ePos + 1)) + 1; // value = 0.d1d2... * 10^e

    std::string out = negative ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-e), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= e) {
            out += digits;
            out.append(static_cast<std::size_t>(e) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(e));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(e - 1);
    }
    return std::u16string(out.begin(), out.end());
}

} // namespace kelvo
