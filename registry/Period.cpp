#include "Period.h"


namespace quorrin::registry {

using namespace std::chrono;

MonthCalendar PeriodCalendar(const Company& company, year_month competencia)
{
    MonthCalendar calendar(competencia, {}, company.firstDay);
    for (const month_day& holiday : company.localHolidays) {
        // A period across the new year takes the day of each of its two years; 29/02
        // only in a leap year.
        for (year y = calendar.start().year(); y <= calendar.end().year(); ++y)
            if (const year_month_day date = y / holiday; date.ok())
                calendar.addHoliday(date);
    }
    for (const year_month_day& holiday : company.otherHolidays)
        calendar.addHoliday(holiday);
    return calendar;
}

WeeklyContract WorkerContract(const Registry& registry, const Worker& worker, const MonthCalendar& calendar)
{
    return WeeklyContract(registry.scheduleOf(worker).week, calendar);
}

} // namespace quorrin::registry
