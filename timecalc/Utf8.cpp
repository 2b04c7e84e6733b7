/*
 * Converts between UTF-8 text and code points through the utf8 library. Decode checks the whole
 * text once: valid text is decoded unchecked, and any other text is first repaired with U+FFFD.
 * Encoding writes U+FFFD for any value that is not a character.
 */
#include "Utf8.h"

#include <utf8.h>

#include <iterator>

namespace quorrin::utf8 {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// A character is at most U+10FFFF and outside the surrogate range D800–DFFF.
constexpr bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

} // namespace

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsValid(std::string_view text) { return ::utf8::is_valid(text.begin(), text.end()); }

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    if (IsValid(text)) {
        ::utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(out));
        return out;
    }
    // Ill-formed text is first rewritten with each bad sequence as U+FFFD, so the unchecked
    // decoder below only ever sees well-formed bytes.
    std::string repaired;
    repaired.reserve(text.size() + 8);
    ::utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired), kReplacement);
    ::utf8::unchecked::utf8to32(repaired.begin(), repaired.end(), std::back_inserter(out));
    return out;
}

void Append(std::string& out, char32_t c)
{
    ::utf8::unchecked::append(IsCharacter(c) ? c : kReplacement, std::back_inserter(out));
}

std::string Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        Append(out, c);
    return out;
}

char32_t LastCodePoint(std::string_view text)
{
    if (text.empty())
        return 0;
    // Steps back over at most three continuation bytes (10xxxxxx) to the last sequence's lead
    // byte: for "aé" (61 C3 A9) start moves from 2 to 1, and Decode of C3 A9 gives U+00E9.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4)
        --start;
    const std::u32string last = Decode(text.substr(start));
    return last.empty() ? 0 : last.back();
}

} // namespace quorrin::utf8
