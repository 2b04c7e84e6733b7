#pragma once

// The month the benchmarks work on: every day of the card recorded as "Gravar" records
// it, day shifts with a night shift every seventh day.
#include "timecard/DailyCalculation.h"
#include "timecard/MonthCard.h"
#include "timecard/Recording.h"

#include <string>

namespace quorrin::bench {

inline MonthCard FullMonth()
{
    MonthCard card;
    DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const bool night = day % 7 == 0;
        entry.dayNumber = std::to_string(day);
        entry.fields.entry1.set(night ? "22:00:00" : "07:58:00");
        entry.fields.exit1.set(night ? "02:00:00" : "12:03:00");
        entry.fields.entry2.set(night ? "03:00:00" : "13:01:00");
        entry.fields.exit2.set(night ? "06:10:00" : "17:49:00");
        CalculateDay(entry.fields);
        RecordDay(card, entry);
    }
    return card;
}

} // namespace quorrin::bench
