#pragma once

#include "Calendar.h"
#include "FolhaFields.h"
#include "MonthCard.h"
#include "MonthTotals.h"

#include "timecalc/Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The month's payroll values from the salary and the month totals: salário base,
// horas extras, adicional noturno, the DSR on them and the absences. Every line is
// worked out exactly from the hours to the second and rounded once, to the centavo,
// half away from zero.
namespace quorrin {

// The competência's calendar with the month's own holidays, or why there is none.
struct FolhaMonth {
    std::optional<MonthCalendar> calendar;
    std::string reason; // empty when the calendar is there
};
FolhaMonth FolhaMonthOf(const FolhaFields& folha);

enum class PayrollItem { SalarioBase, HorasExtras50, HorasExtras100, AdicionalNoturno, Dsr, Faltas };
inline constexpr std::size_t kPayrollLineCount = 6;
inline constexpr std::array<std::string_view, kPayrollLineCount> kPayrollDescriptions = {
    "Salário base",
    "Horas extras 50 %",
    "Horas extras 100 %",
    "Adicional noturno",
    "DSR sobre horas extras e adicional noturno",
    "Faltas e atrasos"};
inline constexpr std::string_view kTotalProventos = "Total de proventos";
inline constexpr std::string_view kTotalDescontos = "Total de descontos";
inline constexpr std::string_view kLiquido = "Líquido";

// Limits that keep every amount exact in 64-bit centavos.
inline constexpr Centavos kMaxSalary = 100'000'000'000; // R$ 1.000.000.000,00
inline constexpr int kMaxDivisorHours = 744; // 31 days of 24 hours
inline constexpr int kMaxAdicionalNoturno = 1000; // percent
inline constexpr int kMaxParameterDecimals = 4;
inline constexpr int kMaxPayrollHours = 9999;

struct PayrollLine {
    PayrollItem item = PayrollItem::SalarioBase;
    std::string referencia; // "220:00:00", "12:30:00", "25/6"
    // The hours the reference stands for, in seconds; nullopt for the DSR.
    std::optional<std::int64_t> seconds;
    bool desconto = false; // the amount is a desconto, not a provento
    // nullopt when the amount cannot be known; Payroll::missing says why.
    std::optional<Centavos> amount;
};

struct Payroll {
    std::array<PayrollLine, kPayrollLineCount> lines;
    std::optional<Centavos> totalProventos;
    Centavos totalDescontos = 0;
    std::optional<Centavos> liquido; // proventos less descontos
    std::string missing; // why an amount is not available; empty when all are
};

struct PayrollResult {
    std::optional<Payroll> payroll;
    std::string reason; // why there are no values at all (a salary that is not a number…)
};

// The payroll of the salary text, the page's parameters and the month-total texts
// as the card holds them. Never throws for any text: what cannot be read is the
// reason.
PayrollResult ComputePayroll(std::string_view salary, const FolhaFields& folha, const MonthTotals& totals);
PayrollResult ComputePayroll(const MonthCard& card);

// Why the payroll cannot use a salary, a divisor or a night premium as typed, in the
// words that follow the field's name ("deve ser de 1 a 744 horas."); empty when it can.
std::string SalaryProblem(std::string_view text);
std::string DivisorProblem(std::string_view text);
std::string NightPremiumProblem(std::string_view text);

// The payroll as it is shown and printed.
inline constexpr std::string_view kNotAvailable = "—";

struct PayrollTextLine {
    std::string descricao;
    std::string referencia;
    std::string proventos; // "1.234,56", kNotAvailable, or empty when the line is a desconto
    std::string descontos;

    bool operator==(const PayrollTextLine&) const = default;
};

struct PayrollTexts {
    // The six lines; empty when no value can be given.
    std::vector<PayrollTextLine> lines;
    std::string totalProventos;
    std::string totalDescontos;
    std::string liquido;
    // Why values are missing: all of them when `lines` is empty, else those shown as
    // kNotAvailable. Empty when everything is there.
    std::string reason;

    bool available() const { return !lines.empty(); }
};

PayrollTexts PayrollTextsOf(const MonthCard& card);

// Hours as the month totals write them, "176:00:00" or "8:30" (blanks around them
// allowed), in seconds; nullopt for anything else or past 9999:59:59.
std::optional<std::int64_t> ParseHours(std::string_view text);
// Seconds as hours, two digits at least: "08:30:00", "176:00:00".
std::string HoursText(std::int64_t seconds);

} // namespace quorrin
