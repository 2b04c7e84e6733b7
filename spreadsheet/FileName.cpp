/*
 * Drops leading dots, blanks and forbidden bytes, turns later forbidden bytes into "_", cuts to 80
 * bytes, then trims trailing blanks.
 */
#include "FileName.h"

namespace quorrin::spreadsheet {

namespace {

constexpr std::size_t kLongestName = 80;

} // namespace

std::string SafeFileName(std::string_view name)
{
    std::string safe;
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        const bool forbidden = code < 0x20 || code == 0x7F || c == '/' || c == '\\';
        if (safe.empty() && (c == '.' || c == ' ' || forbidden))
            continue;
        safe += forbidden ? '_' : c;
    }
    if (safe.size() > kLongestName) {
        std::size_t cut = kLongestName;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls before a
        // character's first byte.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80)
            --cut; // not inside a character
        safe.resize(cut);
    }
    while (!safe.empty() && safe.back() == ' ')
        safe.pop_back();
    return safe;
}

} // namespace quorrin::spreadsheet
