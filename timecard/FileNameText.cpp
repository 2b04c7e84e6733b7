/*
 * Builds pieces of file names from card texts: FileNameText drops characters a file name cannot
 * hold and closes up the blanks, and CompetenciaFileText writes a parsed competência as
 * month-year.
 */
#include "FileNameText.h"

#include "Calendar.h"

#include "timecalc/Ascii.h"

#include <cstdio>

namespace quorrin {

std::string FileNameText(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            continue;
        // A blank is dropped at the start or right after another blank, so "a  b" gives "a b";
        // Trim then takes off a trailing one.
        if (c == ' ' && (name.empty() || name.back() == ' '))
            continue;
        name += c;
    }
    return std::string(Trim(name));
}

std::string CompetenciaFileText(std::string_view competencia)
{
    const auto month = ParseCompetencia(Trim(competencia));
    if (!month)
        return {};
    char text[16];
    // The month is zero-padded and the year written in full: month 3 of 2026 gives "03-2026".
    std::snprintf(text, sizeof text, "%02u-%d", static_cast<unsigned>(month->month()), static_cast<int>(month->year()));
    return text;
}

} // namespace quorrin
