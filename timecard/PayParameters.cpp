/*
 * Reads the salary, the divisor and the night premium into exact values. Each reader returns
 * nullopt and writes a Portuguese problem text when its field does not read. ReadPayParameters
 * reads them in the order salary, divisor, premium, stops at the first failure and prefixes its
 * problem with the field's label. The …Problem functions return one field's problem, which is
 * empty when the field reads.
 */
#include "PayParameters.h"

#include "timecalc/Ascii.h"
#include "timecalc/NumberText.h"

namespace quorrin {

namespace {

constexpr std::string_view kSalaryLabel = "Salário (página Valores)";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A number of the page, kept exactly, between `min` and `max` with at most four
// decimals; why not in `problem` otherwise.
std::optional<Decimal> ReadParameter(std::string_view text, std::string_view missing, int min, int max,
                                     std::string_view unit, std::string& problem)
{
    // A field of spaces only gets the field's own prompt rather than a conversion message.
    if (Trim(text, " ").empty()) {
        problem = missing;
        return std::nullopt;
    }
    double approximate = 0;
    if (!TryStrToFloat(text, approximate)) {
        problem = Quoted(text) + " não é um número.";
        return std::nullopt;
    }
    const std::string range =
        "deve ser de " + std::to_string(min) + " a " + std::to_string(max) + std::string(unit) + ".";
    // The range is checked on the approximate value before the exact parse, so an out-of-range
    // number reports the range rather than its decimals.
    if (approximate < min || approximate > max) {
        problem = range;
        return std::nullopt;
    }
    const std::optional<Decimal> value = ParseDecimal(text);
    if (!value || value->scale > kMaxParameterDecimals) {
        problem = "use no máximo quatro casas decimais.";
        return std::nullopt;
    }
    // The exact bounds decide at the value's own scale. For example, "220,5" read as 2205 at scale
    // 1 is compared with min × 10 and max × 10.
    const std::int64_t unitsPerOne = PowerOfTen(value->scale);
    if (value->units < min * unitsPerOne || value->units > max * unitsPerOne) {
        problem = range;
        return std::nullopt;
    }
    return value;
}

std::optional<Decimal> ReadDivisor(std::string_view text, std::string& problem)
{
    return ReadParameter(text, "informe as horas mensais que o salário paga (por exemplo, 220).", 1, kMaxDivisorHours,
                         " horas", problem);
}

std::optional<Decimal> ReadNightPremium(std::string_view text, std::string& problem)
{
    return ReadParameter(text, "informe o percentual (por exemplo, 20).", 0, kMaxAdicionalNoturno, " %", problem);
}

std::optional<Centavos> ReadSalary(std::string_view text, std::string& problem)
{
    double approximate = 0;
    if (!TryStrToFloat(text, approximate)) {
        problem = Quoted(text) + " não é um número; use vírgula nos centavos (2500,00).";
        return std::nullopt;
    }
    const std::optional<Centavos> salary = ParseMoney(text);
    // A negative is caught on either reading, the approximate one or the exact one.
    if (approximate < 0 || (salary && *salary < 0)) {
        problem = "não pode ser negativo.";
        return std::nullopt;
    }
    if (!salary || *salary > kMaxSalary) {
        problem = "passa de " + FormatMoney(kMaxSalary) + ".";
        return std::nullopt;
    }
    return salary;
}

// The reading of a field, or why not after the field's name.
template <class Reader>
auto Labelled(Reader read, std::string_view label, std::string_view text, std::string& reason)
{
    std::string problem;
    auto value = read(text, problem);
    // `reason` is written only on failure, so a field that reads leaves it as it was.
    if (!value)
        reason = std::string(label) + ": " + problem;
    return value;
}

template <class Reader>
std::string ProblemOf(Reader read, std::string_view text)
{
    std::string problem;
    read(text, problem);
    return problem;
}

} // namespace

std::string SalaryProblem(std::string_view text) { return ProblemOf(ReadSalary, text); }

std::string DivisorProblem(std::string_view text) { return ProblemOf(ReadDivisor, text); }

std::string NightPremiumProblem(std::string_view text) { return ProblemOf(ReadNightPremium, text); }

PayParametersResult ReadPayParameters(std::string_view salaryText, const FolhaFields& folha)
{
    PayParametersResult result;
    // Each later field is read only after the earlier ones succeed, so `reason` names the first
    // failing field only.
    const std::optional<Centavos> salary = Labelled(ReadSalary, kSalaryLabel, salaryText, result.reason);
    if (!salary)
        return result;
    const std::optional<Decimal> divisor = Labelled(ReadDivisor, "Divisor", folha.divisor, result.reason);
    if (!divisor)
        return result;
    const std::optional<Decimal> premium =
        Labelled(ReadNightPremium, "Adicional noturno", folha.nightPremium, result.reason);
    if (!premium)
        return result;
    // `parameters` is set only when all three fields read; every earlier return leaves it unset
    // with `reason` filled.
    result.parameters = PayParameters{*salary, *divisor, *premium};
    return result;
}

} // namespace quorrin
