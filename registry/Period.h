#pragma once

#include "Registry.h"

#include "timecard/Calendar.h"
#include "timecard/WorkContract.h"

#include <array>
#include <chrono>
#include <string>

// The company's payroll period of a competência and a worker's contract over it.
namespace quorrin::registry {

// The period that ends in `competencia` (from the company's first day), with its
// holidays: the national ones, the local ones of every year the period touches, and
// the other dated ones that fall in it.
MonthCalendar PeriodCalendar(const Company& company, std::chrono::year_month competencia);

// The worker's contract over the period: his schedule of the sheet "Horários" laid over
// the period's calendar with its holidays. Whether a day is his at all (his admission,
// his dismissal) is Worker::employedOn.
WeeklyContract WorkerContract(const Registry& registry, const Worker& worker, const MonthCalendar& calendar);

} // namespace quorrin::registry
