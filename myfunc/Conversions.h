// Text and number conversions, with the decimal point "." whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo {

bool TextToFlag(const std::u16string& s);
std::u16string FlagToText(bool b);
int32_t TextToInt(const std::u16string& s);
std::u16string IntToText(int32_t v);
double TextToReal(const std::u16string& s);
// The same, without the neutral value: nothing when the text is no number.
std::optional<int32_t> IntFromText(const std::u16string& s);
std::optional<double> RealFromText(const std::u16string& s);
std::u16string RealToText(double v);
// The texts of RealToText and IntToText written as plain ASCII into a buffer with room for
// kNumberTextBytes characters; each returns the end of what it wrote.
constexpr std::size_t kNumberTextBytes = 32;
char* WriteRealText(char* out, double v);
char* WriteIntText(char* out, int32_t v);

} // namespace kelvo
