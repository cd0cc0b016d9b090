// Distances and widths as a Japanese user types them: the input method gives full-width
// digits, signs, points and blanks, which read as their ASCII forms.
#pragma once

#include <optional>
#include <string>

namespace kelvo {

// The text with full-width digits, "．", "－", "＋" and ideographic blanks (U+3000) in their
// ASCII forms and the blanks around it removed.
std::u16string AsciiNumberText(const std::u16string& s);

// A typed distance, or nothing when the text is no number.
std::optional<double> TypedReal(const std::u16string& s);
// A typed width (a whole number), or nothing when the text is none.
std::optional<int> TypedInt(const std::u16string& s);

} // namespace kelvo
