#pragma once

#include "apuracao/ExactDuration.h"
#include "apuracao/TreatmentSettings.h"

#include "timecard/CardDays.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin {

inline void PrintTo(ExactDuration duration, std::ostream* out)
{
    const std::int64_t sevenths = duration.sevenths();
    const std::int64_t seconds = sevenths / 7;
    const auto twoDigits = [](std::int64_t value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    *out << twoDigits(seconds / 3600) << ':' << twoDigits(seconds / 60 % 60) << ':' << twoDigits(seconds % 60);
    if (sevenths % 7 != 0)
        *out << " + " << sevenths % 7 << "/7 s";
}

} // namespace quorrin

namespace quorrin::test {

// A day as the window records it: "Calcula" over the jornada and the two periods, then
// "Gravar" into the card's row.
void WriteWorkedDay(CardDays& card, int row, std::string_view jornada, const std::array<std::string_view, 4>& times);
// "Faltou dia inteiro" and "DSR (Descanso Remunerado)" on a row.
void WriteAbsence(CardDays& card, int row, std::string_view jornada);
void WriteRestDay(CardDays& card, int row, std::string_view jornada);

// A clock duration and the sevenths of a second beyond it: Exact("10:17:08", 4) is
// 10 h 17 min 8 4/7 s.
ExactDuration Exact(std::string_view clock, std::int64_t sevenths = 0);

// Settings with the given tolerances, prolongation and week schedule ("" for none).
TreatmentSettings Settings(int perMarking, int daily, bool extendNight, std::string_view schedule = "");

inline constexpr std::string_view kNone = "00:00:00";
// Monday to Friday 08:00–12:00 13:00–17:48 (8:48), Saturday off, Sunday DSR.
inline constexpr std::string_view kWeek = "08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;"
                                          "08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;Folga;DSR";

// A row of a card: worked with its jornada and times, missed whole, or a DSR.
struct CardRow {
    enum class Kind { Worked, Absence, Rest };
    int row;
    Kind kind = Kind::Worked;
    std::string_view jornada = "08:48:00";
    std::array<std::string_view, 4> times = {kNone, kNone, kNone, kNone};
};

CardRow Worked(int row, std::array<std::string_view, 4> times, std::string_view jornada = "08:48:00");
CardRow Absence(int row);
CardRow Rest(int row);
CardDays CardOf(const std::vector<CardRow>& rows);

// June 2026 (Monday the 1st; Sundays 7, 14, 21 and 28), worked under kWeek with
// something for every rule; its figures are worked out where it is used.
CardDays WorkedJune();

} // namespace quorrin::test
