#pragma once

#include "FolhaFields.h"

#include "timecalc/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the month's payroll pays the hours at: the salary, the divisor and the night
// premium, exact.
namespace quorrin {

// Limits that keep every amount exact in 64-bit centavos.
inline constexpr Centavos kMaxSalary = 100'000'000'000; // R$ 1.000.000.000,00
inline constexpr int kMaxDivisorHours = 744; // 31 days of 24 hours
inline constexpr int kMaxAdicionalNoturno = 1000; // percent
inline constexpr int kMaxParameterDecimals = 4;

// How a month not wholly paid as salary (an admission, a dismissal, férias, the INSS…)
// is paid, as the registry's "Salário proporcional" names it.
enum class ProportionalSalary {
    CommercialMonth, // B: salary ÷ 30 × the days paid, at most 30
    DayNumber, // A: from the admission's day number to 30, or to the dismissal's day number
    CalendarDays, // C: salary ÷ the period's days × the days paid
};

// The salary and the page's parameters, exactly as typed or as the registry holds them.
struct PayParameters {
    Centavos salary = 0;
    Decimal divisor; // hours the salary pays
    Decimal nightPremium; // percent
    ProportionalSalary proportional = ProportionalSalary::CommercialMonth;
};

struct PayParametersResult {
    std::optional<PayParameters> parameters;
    std::string reason; // why they cannot be read (a salary that is not a number…)
};

// From the salary and the page "Folha" as typed. Never throws for any text: what cannot
// be read is the reason.
PayParametersResult ReadPayParameters(std::string_view salary, const FolhaFields& folha);

// Why the payroll cannot use a salary, a divisor or a night premium as typed, in the
// words that follow the field's name ("deve ser de 1 a 744 horas."); empty when it can.
std::string SalaryProblem(std::string_view text);
std::string DivisorProblem(std::string_view text);
std::string NightPremiumProblem(std::string_view text);

// An amount that cannot be known, as it is shown and printed.
inline constexpr std::string_view kNotAvailable = "—";

} // namespace quorrin
