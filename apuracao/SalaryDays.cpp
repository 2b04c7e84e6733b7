/*
 * Counts the days of a payroll period from the card. CountSalaryDays walks the calendar's rows, or
 * rows 1 to 31, and records the days employed, the first and last employed place, and the employed
 * days whose justification is not paid as salary. PaidFraction turns those counts into the paid
 * share of the salary under the chosen ProportionalSalary method. CountDays takes that fraction as
 * the paid days and sorts every other row into absences, férias, atestado, INSS or other justified
 * days for the resumo.
 */
#include "SalaryDays.h"

#include <algorithm>

namespace quorrin {

namespace {

// The commercial month the monthly salary is divided by.
constexpr int kCommercialMonth = 30;

} // namespace

SalaryDays CountSalaryDays(const CardDays& card, const std::optional<MonthCalendar>& calendar)
{
    std::vector<int> rows;
    if (calendar)
        rows = calendar->rows();
    else
        for (int row = kFirstDay; row <= kLastDay; ++row)
            rows.push_back(row);
    SalaryDays days;
    days.period = static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CardDay& day = card.day(rows[i]);
        if (day.status == DayStatus::Outside)
            continue;
        ++days.employed;
        // The place is the position in the period's rows counted from 1, not the row number
        // itself.
        const int place = static_cast<int>(i) + 1;
        if (days.firstEmployed == 0)
            days.firstEmployed = place;
        days.lastEmployed = place;
        if (day.justification && !day.justification->rules.paidAsSalary)
            ++days.notPaid;
    }
    return days;
}

SalaryFraction PaidFraction(const SalaryDays& days, ProportionalSalary method)
{
    // A whole period pays 1/1 whatever its length, so a fully employed February pays the full
    // salary.
    if (days.whole())
        return {1, 1};
    if (days.employed == 0)
        return {0, 1};
    switch (method) {
    case ProportionalSalary::CommercialMonth:
        // Employed days less unpaid days, capped at 30: 20 employed days of a 31-day month pay
        // 20/30, and 31 employed days with 2 unpaid pay 29/30.
        return {std::clamp(days.employed - days.notPaid, 0, kCommercialMonth), kCommercialMonth};
    case ProportionalSalary::DayNumber: {
        // Admitted on the 10th: 30 less the 9 days before; dismissed on the 19th: 19.
        const bool admitted = days.firstEmployed > 1;
        const bool dismissed = days.lastEmployed < days.period;
        // A 31-day month with admission at place 10 pays 30 − 9 = 21 days, and one with dismissal
        // at place 19 pays 19. Employment lasting to the period's last place counts up to 30, so
        // February behaves like a 30-day month.
        const int first = admitted ? days.firstEmployed : 1;
        const int last = dismissed ? std::min(days.lastEmployed, kCommercialMonth) : kCommercialMonth;
        return {std::clamp(last - first + 1 - days.notPaid, 0, kCommercialMonth), kCommercialMonth};
    }
    case ProportionalSalary::CalendarDays:
        // This is the only method whose denominator is the period's own length.
        return {std::max(days.employed - days.notPaid, 0), days.period};
    }
    // Reached only for a method value outside the switch's cases.
    return {1, 1};
}

DayCounts CountDays(const CardDays& card, const std::optional<MonthCalendar>& calendar, ProportionalSalary method)
{
    DayCounts counts;
    const SalaryFraction paid = PaidFraction(CountSalaryDays(card, calendar), method);
    // A whole month counts as 30 paid days; otherwise the fraction's numerator is used, whatever
    // its denominator.
    counts.paid = paid.of == 1 ? kCommercialMonth : static_cast<int>(paid.days);
    std::vector<int> rows;
    if (calendar)
        rows = calendar->rows();
    else
        for (int row = kFirstDay; row <= kLastDay; ++row)
            rows.push_back(row);
    for (const int row : rows) {
        const CardDay& day = card.day(row);
        // An absence is counted before any justification check, so an absence day never falls into
        // another count.
        if (day.status == DayStatus::Absence) {
            ++counts.absences;
            continue;
        }
        // Partial-day justifications (those carrying seconds), days outside the employment and
        // days with no justification are left out of every count below.
        if (!day.justification || day.justification->seconds || day.status == DayStatus::Outside)
            continue;
        const std::string& reason = day.justification->reason;
        if (reason == kFeriasReason)
            ++counts.ferias;
        else if (reason == kAtestadoReason || reason == kAccidentReason)
            ++counts.atestado;
        else if (reason == kInssReason)
            ++counts.inss;
        else if (day.justification->rules.fillsJornada) {
            ++counts.otherJustified;
            if (!day.justification->rules.paidAsSalary)
                ++counts.unpaidLeave;
        }
    }
    return counts;
}

} // namespace quorrin
