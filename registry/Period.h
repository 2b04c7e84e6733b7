#pragma once

#include "Registry.h"

#include "timecard/Calendar.h"

#include <array>
#include <chrono>
#include <string>

// The company's payroll period of a competência and what each day of it owes a worker,
// for filling his card.
namespace quorrin::registry {

// The period that ends in `competencia` (from the company's first day), with its
// holidays: the national ones, the local ones of every year the period touches, and
// the other dated ones that fall in it.
MonthCalendar PeriodCalendar(const Company& company, std::chrono::year_month competencia);

// The jornada of each row of the worker's card in the period: his schedule's for the
// row's weekday, and a rest day's (every hour at 100 %) on a holiday. Empty for a row
// without a date and for a day he was not employed (before his admission, after his
// dismissal): that day is not his and stays empty on the card.
RowJornadas WorkerJornadas(const Registry& registry, const Worker& worker, const MonthCalendar& calendar);

} // namespace quorrin::registry
