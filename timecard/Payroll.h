#pragma once

#include "Calendar.h"
#include "FolhaFields.h"

#include "timecalc/HoursText.h"
#include "timecalc/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the month's payroll is worked out from, besides the card: the salary, the
// divisor, the night premium and the competência's calendar, read from the texts the
// operator typed; and the hours as the payroll shows them.
namespace quorrin {

// The competência's calendar with the month's own holidays, or why there is none.
struct FolhaMonth {
    std::optional<MonthCalendar> calendar;
    std::string reason; // empty when the calendar is there
};
FolhaMonth FolhaMonthOf(const FolhaFields& folha);

// Limits that keep every amount exact in 64-bit centavos.
inline constexpr Centavos kMaxSalary = 100'000'000'000; // R$ 1.000.000.000,00
inline constexpr int kMaxDivisorHours = 744; // 31 days of 24 hours
inline constexpr int kMaxAdicionalNoturno = 1000; // percent
inline constexpr int kMaxParameterDecimals = 4;

// The salary and the page's parameters, exactly as typed.
struct PayParameters {
    Centavos salary = 0;
    Decimal divisor; // hours the salary pays
    Decimal nightPremium; // percent
};

struct PayParametersResult {
    std::optional<PayParameters> parameters;
    std::string reason; // why they cannot be read (a salary that is not a number…)
};

// Never throws for any text: what cannot be read is the reason.
PayParametersResult ReadPayParameters(std::string_view salary, const FolhaFields& folha);

// Why the payroll cannot use a salary, a divisor or a night premium as typed, in the
// words that follow the field's name ("deve ser de 1 a 744 horas."); empty when it can.
std::string SalaryProblem(std::string_view text);
std::string DivisorProblem(std::string_view text);
std::string NightPremiumProblem(std::string_view text);

// An amount that cannot be known, as it is shown and printed.
inline constexpr std::string_view kNotAvailable = "—";

} // namespace quorrin
