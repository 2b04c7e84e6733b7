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

// The salary and the page's parameters, exactly as typed or as the registry holds them.
struct PayParameters {
    Centavos salary = 0;
    Decimal divisor; // hours the salary pays
    Decimal nightPremium; // percent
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
