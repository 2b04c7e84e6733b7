#pragma once

#include "Registry.h"

#include "timecard/Calendar.h"
#include "timecard/CardDay.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

// A worker's afastamentos over a payroll period: the justification each day of it
// carries, and the days the INSS takes over a long illness.
namespace quorrin::registry {

// An illness (or accident) of more than fifteen days: the employer pays the first
// fifteen, counted from the first day away, and the INSS from the sixteenth (Lei
// 8.213/91 art. 60 §3). Atestados of the same illness (the same Documento) within 60
// days of the return add up (Decreto 3.048/99 art. 75 §3).
inline constexpr int kEmployerPaidSickDays = 15;
inline constexpr int kSameIllnessDays = 60;

struct InssStart {
    std::chrono::year_month_day date; // the sixteenth day away
    std::string document;
};

struct WorkerLeave {
    // The period's days an afastamento covers, each with its justification; from the
    // sixteenth day of an illness, "Afastamento INSS" with the atestado's document.
    std::map<std::chrono::year_month_day, Justification> days;
    // Each illness the INSS takes over in the period, or before it and still running.
    std::vector<InssStart> inssStarts;
};

WorkerLeave LeaveOf(const Registry& registry, const Worker& worker, const MonthCalendar& period);

} // namespace quorrin::registry
