#pragma once

#include "timecard/CardMarking.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// A card's markings as a failure shows them: "3/6 07:58 D O 11 (motivo)", the NSR when
// there is one, the shift's day when it began on another date.
namespace quorrin {

inline std::string MarkingLine(const CardMarking& m)
{
    std::ostringstream out;
    out << static_cast<unsigned>(m.date.day()) << "/" << static_cast<unsigned>(m.date.month()) << " "
        << MarkingClockText(m) << " " << static_cast<char>(m.type) << " " << static_cast<char>(m.origin);
    if (m.nsr != 0)
        out << " " << m.nsr;
    if (!m.motivo.empty())
        out << " (" << m.motivo << ")";
    if (m.shiftDay != m.date)
        out << " [turno de " << static_cast<unsigned>(m.shiftDay.day()) << "/"
            << static_cast<unsigned>(m.shiftDay.month()) << "]";
    return out.str();
}

inline std::string MarkingLines(const std::vector<CardMarking>& markings)
{
    std::string lines;
    for (const CardMarking& m : markings)
        lines += MarkingLine(m) + "\n";
    return lines;
}

// GoogleTest prints a marking with every field, not as bytes.
inline void PrintTo(const CardMarking& m, std::ostream* out)
{
    *out << MarkingLine(m) << " zona " << ZoneText(m.zone) << " REP " << m.rep << (m.softwareClock ? " REP-P" : "");
}

} // namespace quorrin
