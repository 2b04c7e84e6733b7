#pragma once

#include "timecard/CardDays.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorrin {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// A period of work laid on the shift's own line of time: seconds from the midnight that
// begins the card's day. An exit before its entry on the clock lies on the next day, and
// the second period follows the first, so a shift across midnight reads in order.
struct WorkPeriod {
    std::int64_t entry = 0;
    std::int64_t exit = 0; // entry ≤ exit

    std::int64_t seconds() const { return exit - entry; }

    bool operator==(const WorkPeriod&) const = default;
};

// A day of the card as the apuração reads it: its status, its markings laid on the
// shift's line of time and its figures, in whole seconds.
struct DayReading {
    int row = 0;
    DayStatus status = DayStatus::Worked;
    // The periods punched: none (a DSR, a whole-day absence, a day of figures only), one
    // or two. A period of 00:00:00 to 00:00:00 is no period.
    std::vector<WorkPeriod> periods;
    std::int64_t direct = 0; // "Direta": clock time worked
    std::int64_t night = 0; // "Noturna": night time, reduced
    std::int64_t total = 0;
    std::int64_t overtime50 = 0;
    std::int64_t overtime100 = 0;
    std::int64_t absence = 0;

    bool hasMarkings() const { return !periods.empty(); }
    // The clock times punched, in order (entry, exit, entry, exit), in seconds of the day.
    std::vector<std::int64_t> markings() const;
};

// The row's day as the apuração reads it; nullopt, with the cell and what it holds in
// `problem`, when a marking is no time of day, a figure no quantity of hours, or a
// period has an entry without an exit. Only a day that takes part in the month
// (CardDay::takesPart) is read.
std::optional<DayReading> ReadDay(const CardDays& days, int row, std::string& problem);

} // namespace quorrin
