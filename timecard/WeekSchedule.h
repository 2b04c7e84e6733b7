#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A contractual schedule as offices write it in their registry, one text per weekday:
// the periods of work, "08:00-12:00 13:00-17:48" (one or two; a period may cross
// midnight, "22:00-05:00"); one period with its break pre-assigned, "08:00-17:48
// P12:00-13:00" (the break is not punched, CLT art. 74 §2); "Folga"; or "DSR".
namespace quorrin {

// A stretch of clock time, in minutes of the day; an end before the start lies on the
// next day.
struct ClockPeriod {
    int start = 0; // 0 to 1439
    int end = 0; // 0 to 1439

    // Its length in minutes, 1 to 1439.
    int minutes() const;

    bool operator==(const ClockPeriod&) const = default;
};

struct DaySchedule {
    enum class Kind { Work, DayOff, Rest };

    Kind kind = Kind::Work;
    // Work: the one or two periods, in order within the shift. A pre-assigned break is
    // the gap between the two.
    std::vector<ClockPeriod> periods;
    bool breakPreassigned = false;

    // The contractual clock times in the card's order (entry, exit, entry, exit):
    // "HH:MM:00", the second pair "00:00:00" when there is one period. Work only.
    std::array<std::string, 4> times() const;
    // As the registry writes it: "08:00-12:00 13:00-17:48", "08:00-17:48 P12:00-13:00",
    // "Folga", "DSR".
    std::string text() const;

    bool operator==(const DaySchedule&) const = default;
};

// Reads a day's text; blanks around the periods, lower or upper case and "24:00" as an
// end (midnight) are taken. nullopt, with the problem in `problem`, for anything else:
// no period, more than two, periods that overlap or make a shift of 24 hours or more, a
// pre-assigned break outside its period or beside a second period.
std::optional<DaySchedule> ParseDaySchedule(std::string_view text, std::string& problem);

// The jornada a working day owes, as the "Total" the day's calculation gives for the
// schedule's own times (the night counted in reduced hours, as the card measures it):
// "08:48:00" for "08:00-12:00 13:00-17:48"; empty for a day off or a rest day, whose
// jornada is a marker (JornadaText, DayText.h).
std::string WorkJornadaText(const DaySchedule& day);

// The seven weekdays, Monday first, each given or not.
struct WeekSchedule {
    std::array<std::optional<DaySchedule>, 7> days; // Seg, Ter, Qua, Qui, Sex, Sáb, Dom

    const std::optional<DaySchedule>& of(std::chrono::weekday day) const;
    bool empty() const;
    // "Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR": weekdays in a row with
    // the same schedule are joined; days not given are left out. With the jornada, each
    // working schedule is followed by what it owes: "Seg a Sex 08:00-12:00 13:00-17:48
    // (jornada 08:48)".
    std::string summary(bool withJornada = false) const;
    // The seven texts joined by ";", as `ParseWeekSchedule` reads them.
    std::string text() const;

    bool operator==(const WeekSchedule&) const = default;
};

// Monday-first index of a weekday: Seg 0 … Dom 6.
std::size_t MondayFirstIndex(std::chrono::weekday day);
// "Seg", "Ter" … "Dom".
std::string_view ScheduleDayName(std::size_t mondayFirstIndex);

// Seven texts separated by ";", Monday first ("08:00-12:00 13:00-17:48;…;Folga;DSR"); an
// empty text leaves that weekday without a schedule. nullopt, with the problem naming
// the weekday ("Qua: …"), when there are not seven or one does not read.
std::optional<WeekSchedule> ParseWeekSchedule(std::string_view text, std::string& problem);

} // namespace quorrin
