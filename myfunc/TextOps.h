// Text operations on UTF-16 texts (positions 0-based, lengths in UTF-16 code units).
#pragma once

#include <string>

namespace kelvo {

int TextLength(const std::u16string& s);
std::u16string TextChar(const std::u16string& s, int i);
int TextPos(const std::u16string& sub, const std::u16string& s);
std::u16string TextFrom(const std::u16string& s, int i);
std::u16string TextMid(const std::u16string& s, int i, int c);
bool IsSingleByteChar(const std::u16string& u);
bool IsSingleByteChar(char16_t u);
std::u16string RemoveBlanks(const std::u16string& s);

} // namespace kelvo
