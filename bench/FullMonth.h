#pragma once

// The month the benchmarks work on: every day of the card recorded as "Gravar" records
// it, day shifts with a night shift every seventh day.
#include "timecard/DailyCalculation.h"
#include "timecard/FormState.h"
#include "timecard/Recording.h"

#include <string>

namespace quorrin::bench {

inline FormState FullMonth()
{
    FormState form;
    form.day.jornada.set("08:00:00");
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const bool night = day % 7 == 0;
        form.dia = std::to_string(day);
        form.day.e1.set(night ? "22:00:00" : "07:58:00");
        form.day.s1.set(night ? "02:00:00" : "12:03:00");
        form.day.e1a.set(night ? "03:00:00" : "13:01:00");
        form.day.s1a.set(night ? "06:10:00" : "17:49:00");
        CalculateDay(form.day);
        RecordDay(form);
    }
    return form;
}

} // namespace quorrin::bench
