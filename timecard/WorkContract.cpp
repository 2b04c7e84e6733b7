/*
 * WeeklyContract says what a date is by combining its weekday's schedule from the week with the
 * holidays of an optional month calendar, and it names the Sunday that a missed day costs.
 * CountDays runs each of a calendar's rows through any contract and counts it either as a paid
 * rest day or as a working day.
 */
#include "WorkContract.h"

namespace quorrin {

using namespace std::chrono;

WeeklyContract::WeeklyContract(WeekSchedule week, std::optional<MonthCalendar> calendar)
    : week_(std::move(week)),
      calendar_(std::move(calendar))
{
}

ContractDay WeeklyContract::on(year_month_day date) const
{
    const weekday day{sys_days{date}};
    ContractDay contract;
    contract.schedule = week_.of(day);
    const std::optional<int> row = calendar_ ? calendar_->rowOf(date) : std::nullopt;
    // A holiday takes precedence over Sunday, and Sunday over a Folga; a weekday the week marks
    // DSR keeps the WorkingDay kind.
    if (row && calendar_->isHoliday(*row))
        contract.kind = ContractDay::Kind::Holiday;
    else if (day == Sunday)
        contract.kind = ContractDay::Kind::RestDay;
    else if (contract.schedule && contract.schedule->kind == DaySchedule::Kind::DayOff)
        contract.kind = ContractDay::Kind::DayOff;
    return contract;
}

std::optional<year_month_day> WeeklyContract::restDayCostBy(year_month_day date) const
{
    // Monday to Saturday cost the Sunday after them.
    const weekday day{sys_days{date}};
    if (day == Sunday)
        return std::nullopt;
    // Weekday subtraction counts days forward, from 0 to 6: for a Wednesday it gives 4 days, which
    // lands on that week's Sunday.
    return year_month_day{sys_days{date} + (Sunday - day)};
}

std::string WeeklyContract::summary() const { return week_.summary(true); }

PeriodDays CountDays(const MonthCalendar& calendar, const WorkContract& contract)
{
    PeriodDays days;
    for (const int row : calendar.rows())
        ++(contract.on(calendar.date(row)).paidRest() ? days.rest : days.working);
    return days;
}

} // namespace quorrin
