/*
 * Rewrites a time text into the eight-position masked form. A text already shaped as HH:MM:SS
 * passes through unchanged. Any other text is split by Mask at its first two colons, and PlacePart
 * right-aligns each piece in two positions. The work runs on bytes for ASCII text and on decoded
 * code points otherwise, so one non-ASCII character fills one position.
 */
#include "MaskedTime.h"

#include "Utf8.h"

#include <algorithm>

namespace quorrin {

namespace {

// One part of the written text placed right-aligned in its two positions.
template <typename Char>
void PlacePart(std::basic_string_view<Char> part, bool present, std::basic_string<Char>& out)
{
    // A part that is absent because its colon is missing, or empty between two colons, becomes two
    // blanks.
    if (!present || part.empty()) {
        out.append(2, Char(' '));
    } else if (part.size() == 1) {
        out.push_back(Char(' '));
        out.push_back(part[0]);
    } else {
        // A longer part keeps only its last two characters, so "123" gives "23".
        out.append(part.substr(part.size() - 2));
    }
}

template <typename Char>
std::basic_string<Char> Mask(std::basic_string_view<Char> text)
{
    using View = std::basic_string_view<Char>;
    const std::size_t first = text.find(Char(':'));
    // Only the first two colons cut the text; any later colon stays inside the seconds part, which
    // then keeps only its last two characters.
    const std::size_t second = first == View::npos ? View::npos : text.find(Char(':'), first + 1);

    const View hours = text.substr(0, first);
    const View minutes =
        first == View::npos ? View() : text.substr(first + 1, second == View::npos ? View::npos : second - first - 1);
    // Example: for "7:30" second is npos, so the seconds are absent and the result is " 7:30:  ".
    const View seconds = second == View::npos ? View() : text.substr(second + 1);

    std::basic_string<Char> out;
    out.reserve(8);
    PlacePart(hours, true, out);
    out.push_back(Char(':'));
    PlacePart(minutes, first != View::npos, out);
    out.push_back(Char(':'));
    PlacePart(seconds, second != View::npos, out);
    return out;
}

} // namespace

std::string MaskTimeText(std::string_view text)
{
    // A text already in the field's form stays as it is.
    if (text.size() == 8 && text[2] == ':' && text[5] == ':' && std::count(text.begin(), text.end(), ':') == 2 &&
        utf8::IsAscii(text))
        return std::string(text);
    if (utf8::IsAscii(text))
        return Mask(text);
    const std::u32string wide = utf8::Decode(text);
    return utf8::Encode(Mask(std::u32string_view(wide)));
}

} // namespace quorrin
