#pragma once

#include <string_view>

// The few character tests every layer needs, on the ASCII letters and digits only:
// a text's digits and blanks never depend on the locale.
namespace quorrin {

constexpr bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the given characters at either end (spaces, tabs and line ends
// unless told otherwise).
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = " \t\r\n")
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace quorrin
