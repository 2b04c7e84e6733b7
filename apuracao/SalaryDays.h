#pragma once

#include "timecard/Calendar.h"
#include "timecard/CardDays.h"
#include "timecard/PayParameters.h"

#include <optional>

// The days of a payroll period the month's salary pays: the days of the employment
// that no férias, INSS, maternity, unpaid leave or suspension takes out.
namespace quorrin {

struct SalaryDays {
    int period = 0; // the period's days
    int employed = 0; // of them, the worker's (admitted and not yet dismissed)
    int notPaid = 0; // of those, not paid as salary
    // The first and last day of the employment in the period, counted from 1; a period
    // without a day of his has both 0.
    int firstEmployed = 0;
    int lastEmployed = 0;

    // The whole period inside the employment and paid: the whole salary, whatever the
    // month's length.
    bool whole() const { return employed == period && notPaid == 0; }
};

// From the card's days: a day Outside is not his; a day whose justification is not
// paid as salary is his but unpaid. Without a calendar the rows 1 to 31 are the period.
SalaryDays CountSalaryDays(const CardDays& card, const std::optional<MonthCalendar>& calendar);

// The part of the salary the days pay, as a fraction: the whole salary is 1/1.
struct SalaryFraction {
    std::int64_t days = 1; // the days paid
    std::int64_t of = 1; // over 30, or over the period's days (method C)
};
SalaryFraction PaidFraction(const SalaryDays& days, ProportionalSalary method);

// The period's days by what the month made of them, as the resumo counts them for the
// payroll program: the days the salary pays, the days of férias, of atestado (the
// employer's fifteen), under the INSS, justified for any other reason, and the working
// days missed without one (which CLT art. 130 counts against the férias).
struct DayCounts {
    int paid = 0;
    int ferias = 0;
    int atestado = 0;
    int inss = 0;
    int otherJustified = 0;
    int absences = 0;
    // Of the other justified days, those not paid as salary either (maternity, unpaid
    // leave, a suspension).
    int unpaidLeave = 0;

    bool operator==(const DayCounts&) const = default;
};
DayCounts CountDays(const CardDays& card, const std::optional<MonthCalendar>& calendar, ProportionalSalary method);

} // namespace quorrin
