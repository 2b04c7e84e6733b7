#pragma once

#include "Calendar.h"
#include "WeekSchedule.h"

#include <chrono>
#include <optional>
#include <string>

// The contract of a date: what a worker's contract makes of each day. Everything that
// asks whether a day is a working day, a day off, the week's paid rest or a holiday,
// or what the day's schedule and jornada are, asks it here.
namespace quorrin {

// A date under the contract.
struct ContractDay {
    // What the date is in the worker's week, as payroll counts it: a working day, a
    // day off, the week's paid rest (DSR) or a holiday. The paid rest and the holidays
    // are the days the DSR on variable pay is spread over (Lei 605/49); a working day
    // missed whole costs a paid rest (WorkContract::restDayCostBy).
    enum class Kind { WorkingDay, DayOff, RestDay, Holiday };

    Kind kind = Kind::WorkingDay;
    // What the contract asks of the date: its times, with the break it pre-assigns; a
    // day off ("Folga", every hour at 50 %) or a rest day ("DSR", at 100 %); none where
    // the contract says nothing of it.
    std::optional<DaySchedule> schedule;

    bool paidRest() const { return kind == Kind::RestDay || kind == Kind::Holiday; }

    bool operator==(const ContractDay&) const = default;
};

class WorkContract {
public:
    virtual ~WorkContract() = default;

    virtual ContractDay on(std::chrono::year_month_day date) const = 0;
    // The paid rest whose pay a working day missed whole on `date` costs (Lei 605/49
    // art. 6); nullopt when missing that day costs none.
    virtual std::optional<std::chrono::year_month_day> restDayCostBy(std::chrono::year_month_day date) const = 0;
    // The contract as the espelho prints it, each working schedule with the jornada it
    // owes: "Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48); Sáb folga; Dom DSR".
    virtual std::string summary() const = 0;
};

// A contractual week laid over a calendar: each date's schedule is its weekday's (the
// page "Folha" or the registry's "Horários"); the calendar's holidays are holidays, and
// Sunday is the week's paid rest (the law's week: Monday to Saturday, then the Sunday
// that a day missed in it costs). A weekday the week calls DSR makes its hours 100 %,
// and one it calls Folga a day off; both still count among the working days the DSR is
// spread from, as the law's week has them.
class WeeklyContract final : public WorkContract {
public:
    // Without a calendar no date is a holiday.
    explicit WeeklyContract(WeekSchedule week, std::optional<MonthCalendar> calendar = std::nullopt);

    ContractDay on(std::chrono::year_month_day date) const override;
    std::optional<std::chrono::year_month_day> restDayCostBy(std::chrono::year_month_day date) const override;
    std::string summary() const override;

    const WeekSchedule& week() const { return week_; }

private:
    WeekSchedule week_;
    std::optional<MonthCalendar> calendar_;
};

// The period's days as the DSR on variable pay divides them: the working days ("dias
// úteis", days off included) and the paid rest days ("domingos e feriados").
struct PeriodDays {
    int working = 0;
    int rest = 0;

    bool operator==(const PeriodDays&) const = default;
};
PeriodDays CountDays(const MonthCalendar& calendar, const WorkContract& contract);

} // namespace quorrin
