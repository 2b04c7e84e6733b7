#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; where a rule counts characters, it counts code points.
namespace quorrin::utf8 {

bool IsAscii(std::string_view text);
std::u32string Decode(std::string_view text); // invalid bytes become U+FFFD
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);
// The last character's code point, or 0 for an empty text.
char32_t LastCodePoint(std::string_view text);

} // namespace quorrin::utf8
