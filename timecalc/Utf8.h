#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; where a rule counts characters, it counts code points.
// A text is taken in only when it is valid UTF-8 (IsValid); the decoding is strict all
// the same, so an overlong form, a surrogate or a byte out of place never reads as a
// character it imitates.
namespace quorrin::utf8 {

bool IsAscii(std::string_view text);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short or byte out of place.
bool IsValid(std::string_view text);
// Each ill-formed sequence becomes one U+FFFD.
std::u32string Decode(std::string_view text);
// Code points that are no character (surrogates, above U+10FFFF) are written as U+FFFD.
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);
// The last character's code point, or 0 for an empty text.
char32_t LastCodePoint(std::string_view text);

} // namespace quorrin::utf8
