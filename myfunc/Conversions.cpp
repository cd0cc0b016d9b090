// Text and number conversions. Reading never fails: an empty or malformed text reads as the
// neutral value. Numbers are always read and written with the decimal point ".".
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "myfunc/Conversions.h"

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
// accepts is ASCII or has no case (Conversions test AcceptsOnlyTheTenTrueWordsInAnyAsciiCase).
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

std::optional<int32_t> IntFromText(const std::u16string& s) {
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
    if (i >= n) return std::nullopt;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (; i < n; ++i) {
        const int digit = base == 10 ? (IsDigit(s[i]) ? s[i] - u'0' : -1) : HexValue(s[i]);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t TextToInt(const std::u16string& s) { return IntFromText(s).value_or(0); }

std::u16string IntToText(int32_t v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, res.ptr);
}

std::optional<double> RealFromText(const std::u16string& s) {
    // Check the whole text against: blanks, sign, digits [. digits], [e sign digits], with at
    // least one mantissa digit; then let from_chars do the correctly rounded conversion.
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == u' ') ++i;
    // The checked text in bytes for from_chars, in storage kept from call to call: reading a
    // file converts every number of it.
    thread_local std::string ascii;
    ascii.clear();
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
    if (mantissaDigits == 0) return std::nullopt;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) ascii += static_cast<char>(s[i++]);
        int exponentDigits = 0;
        for (; i < n && IsDigit(s[i]); ++i, ++exponentDigits) ascii += static_cast<char>(s[i]);
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double value = 0;
    const char* first = ascii.data();
    if (*first == '-') ++first; // from_chars takes no sign of its own beyond '-'; keep simple
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), value);
    // Out of range: an overflow would be infinite (malformed), an underflow is zero anyway
    // (Conversions test ParsesInvariantDecimalsOrGivesZero).
    if (res.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return ascii[0] == '-' ? -value : value;
}

double TextToReal(const std::u16string& s) { return RealFromText(s).value_or(0); }

namespace {

// The largest number of 15 significant digits that a double holds.
constexpr double kLargestWritableReal = 1.79769313486231e308;

// The 15 significant digits of a positive finite value, correctly rounded (ties to even):
// digits holds D with 10^14 <= D < 10^15 and the value is about D * 10^(exp10 - 14).
struct Digits15 {
    uint64_t digits = 0;
    int exp10 = 0;
};

constexpr uint64_t kDigits15Low = 100000000000000ull; // 10^14

// The general way: the standard library's correctly rounded scientific text.
Digits15 Digits15ByCharconv(double a) {
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    Digits15 d;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
    }
    std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, d.exp10);
    return d;
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Uint128;

// 10^0 .. 10^22: every one times a 53-bit significand fits 128 bits.
constexpr std::array<Uint128, 23> PowersOfTen() {
    std::array<Uint128, 23> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<Uint128, 23> kPowersOfTen = PowersOfTen();

// The fast way for 1e-8 <= a < 1e15, where coordinates live: a = m * 2^e exactly, so
// m * 10^p / 2^-e rounded to an integer is exact in 128-bit arithmetic. False outside.
bool Digits15Exact(double a, Digits15& d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false; // subnormal (Conversions test MatchesTheDefinitionOnEdgeCases)
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 1075 - biased; // a = m / 2^shift
    // floor(log10(a)) is this estimate or one more.
    // (x * 78913) >> 18 is floor(x * log10(2)) for |x| < 1650.
    int exp10 = ((biased - 1023) * 78913) >> 18;
    for (;;) {
        const int p = 14 - exp10;
        if (p < 0 || p > 22 || shift <= 0 || shift >= 128) return false;
        const Uint128 x = kPowersOfTen[static_cast<std::size_t>(p)] * m;
        Uint128 q = x >> shift;
        const Uint128 rest = x - (q << shift);
        const Uint128 half = Uint128{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
        if (q < kDigits15Low * 10) {
            d.digits = static_cast<uint64_t>(q);
            d.exp10 = exp10;
            return true;
        }
        ++exp10; // the estimate was one short, or the rounding carried into a new digit
    }
}
#else
bool Digits15Exact(double, Digits15&) { return false; }
#endif

Digits15 Digits15Of(double a) {
    Digits15 d;
    if (Digits15Exact(a, d)) return d;
    return Digits15ByCharconv(a);
}

// The 15 digits of 10^14 <= n < 10^15 into out, two at a time and in 32-bit arithmetic.
void WriteFifteenDigits(char* out, uint64_t n) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930"
        "31323334353637383940414243444546474849505152535455565758596061"
        "62636465666768697071727374757677787980818283848586878889909192"
        "93949596979899";
    auto low = static_cast<uint32_t>(n % 100000000);
    auto high = static_cast<uint32_t>(n / 100000000); // seven digits
    for (int i = 15; i > 7; i -= 2, low /= 100)
        std::memcpy(out + i - 2, kPairs + 2 * (low % 100), 2);
    for (int i = 7; i > 1; i -= 2, high /= 100)
        std::memcpy(out + i - 2, kPairs + 2 * (high % 100), 2);
    out[0] = static_cast<char>('0' + high);
}

// Sixteen bytes from a table into out at once: the texts below are assembled in fixed-size
// pieces, each followed by the next or cut off by the returned end.
void Put16(char* out, const char* from) { std::memcpy(out, from, 16); }

} // namespace

char* WriteRealText(char* buf, double v) {
    char* out = buf;
    if (std::isnan(v)) return std::copy_n("NAN", 3, out);
    if (std::isinf(v)) return v < 0 ? std::copy_n("-INF", 4, out) : std::copy_n("INF", 3, out);
    if (v == 0) { // negative zero too (Conversions test WritesAtMostFifteenSignificantDigits)
        *out = '0';
        return out + 1;
    }
    // Rounded to 15 digits, the largest doubles would read back as an overflow (so as 0):
    // they are written as the largest 15-digit number that fits (Conversions test
    // WritesAtMostFifteenSignificantDigits).
    if (std::fabs(v) > kLargestWritableReal) v = std::copysign(kLargestWritableReal, v);
    if (v < 0) *out++ = '-';
    // A whole number below 10^15 has at most 15 digits, all significant or trailing zeros of
    // its integer part: its text is the integer itself.
    const double a = std::fabs(v);
    if (a < 1e15 && a == std::floor(a)) {
        return std::to_chars(out, buf + kNumberTextBytes, static_cast<uint64_t>(a)).ptr;
    }
    const Digits15 d = Digits15Of(a);
    // The significant digits without trailing zeros; the copies below read the whole array.
    char digits[32] = {};
    WriteFifteenDigits(digits, d.digits);
    int count = 15;
    while (digits[count - 1] == '0') --count;
    static constexpr char kZeros[] = "0000000000000000";
    const int e = d.exp10 + 1; // value = 0.d1d2... * 10^e
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            Put16(out, "0.00000000000000");
            out += 2 - e;
            Put16(out, digits);
            return out + count;
        }
        Put16(out, digits);
        if (count <= e) {
            Put16(out + count, kZeros);
            return out + e;
        }
        out[e] = '.';
        Put16(out + e + 1, digits + e);
        return out + count + 1;
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        Put16(out, digits + 1);
        out += count - 1;
    }
    *out++ = 'E';
    return std::to_chars(out, buf + kNumberTextBytes, e - 1).ptr;
}

char* WriteIntText(char* out, int32_t v) {
    return std::to_chars(out, out + kNumberTextBytes, v).ptr;
}

std::u16string RealToText(double v) {
    char buf[kNumberTextBytes];
    return std::u16string(buf, WriteRealText(buf, v));
}

} // namespace kelvo
