#pragma once

#include "CardContext.h"
#include "LineDerivation.h"
#include "MonthTreatment.h"
#include "OvertimeBands.h"
#include "TreatmentSettings.h"

#include "timecard/MonthCard.h"
#include "timecard/PayParameters.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The month's payroll from the treated card: the salary, the overtime and the night
// premium as the law lets them be paid, the rest and the break that were not given,
// the DSR on the variable pay, the absences and the rest days they cost. Every line is
// worked out exactly from the treated hours and rounded once, to the centavo, half away
// from zero.
namespace quorrin {

enum class PayrollItem {
    SalarioBase,
    HorasExtras50,
    HorasExtras100,
    AdicionalNoturno,
    AdicionalNoturnoHorasExtras,
    Interjornada,
    Dsr,
    IntervaloIntrajornada,
    Faltas,
    DsrFaltas,
    // Overtime at a rate of the collective agreement's bands other than 50 % and 100 %;
    // one line a rate, after the ten.
    HorasExtrasFaixa,
};
inline constexpr std::size_t kPayrollLineCount = 10;
inline constexpr std::array<std::string_view, kPayrollLineCount> kPayrollDescriptions = {
    "Salário base",
    "Horas extras 50 %",
    "Horas extras 100 %",
    "Adicional noturno",
    "Adicional noturno sobre horas extras",
    "Interjornada (art. 66)",
    "DSR sobre horas extras e adicional noturno",
    "Intervalo intrajornada (art. 71)",
    "Faltas e atrasos",
    "DSR descontado por faltas"};
inline constexpr std::string_view kTotalProventos = "Total de proventos";
inline constexpr std::string_view kTotalDescontos = "Total de descontos";
inline constexpr std::string_view kLiquido = "Líquido";

struct PayrollLine {
    PayrollItem item = PayrollItem::SalarioBase;
    // "220:00:00", "12:30:00", "25/6" (dias úteis/domingos e feriados), "1" (Sundays
    // lost); empty while it cannot be known.
    std::string referencia;
    // The hours the reference stands for, rounded to the second; nullopt for the DSR
    // lines and while unknown.
    std::optional<std::int64_t> seconds;
    bool desconto = false; // the amount is a desconto, not a provento
    // nullopt when the amount cannot be known; Payroll::missing says why.
    std::optional<Centavos> amount;
    // The rate of a line of HorasExtrasFaixa, in hundredths of a per cent (7 000).
    std::int64_t rate = 0;
    // How the line was worked out, recorded as it was.
    LineDerivation derivation;
};

// "Horas extras 70 %" for a band's line, the ten lines' own names otherwise.
std::string PayrollDescription(const PayrollLine& line);

struct Payroll {
    std::array<PayrollLine, kPayrollLineCount> lines;
    // The lines of the bands' other rates, by rate; empty without bands.
    std::vector<PayrollLine> bandLines;
    // Each day's overtime as the bands priced it; empty without bands.
    std::vector<BandShare> bandShares;
    std::optional<Centavos> totalProventos;
    std::optional<Centavos> totalDescontos;
    std::optional<Centavos> liquido; // proventos less descontos
    // Why amounts are not available, one reason a line; empty when all are.
    std::vector<std::string> missing;
};

// The lines in the order they are shown: the ten, each band's rate among the overtime
// lines by its rate.
std::vector<const PayrollLine*> OrderedLines(const Payroll& payroll);

struct PayrollResult {
    std::optional<Payroll> payroll;
    std::string reason; // why there are no values at all (a salary that is not a number…)
};

// The card treated and priced once, under its context: what the window's page "Folha",
// the card's sheet "Folha", the espelho, the resumo and the events file all read.
struct CardResult {
    CardContext context;
    TreatmentResult treatment; // or the card's cell that could not be read
    PayrollResult payroll;
};

// Never throws for any text: what cannot be read is the reason.
CardResult PriceCard(const MonthCard& card, CardContext context);
// Under the card's own page "Folha" (ContextOfPage).
CardResult PriceCard(const MonthCard& card);

// Cards handed over one at a time with their results, as a close makes them: sets both
// to the next and returns true, or returns false when there are no more. Both stay
// valid until the next call.
using PricedCardFeed = std::function<bool(const MonthCard*& card, const CardResult*& priced)>;

// How many cards this process has treated and priced: a close's test reads it to see
// each worker's card treated and priced once.
std::uint64_t PricedCardCount();

// The payroll as it is shown and printed.
struct PayrollTextLine {
    std::string descricao;
    std::string referencia;
    std::string proventos; // "1.234,56", kNotAvailable, or empty when the line is a desconto
    std::string descontos;

    bool operator==(const PayrollTextLine&) const = default;
};

struct PayrollTexts {
    // The ten lines, and a line a band's rate among them; empty when no value can be given.
    std::vector<PayrollTextLine> lines;
    std::string totalProventos;
    std::string totalDescontos;
    std::string liquido;
    // Why values are missing, one reason a line: all of them when `lines` is empty, else
    // those shown as kNotAvailable. Empty when everything is there.
    std::string reason;

    bool available() const { return !lines.empty(); }
};

PayrollTexts PayrollTextsOf(const PayrollResult& result);

// The memória de cálculo of a line: the line and its value, its rule, its inputs, a row
// per day ("Horas extras 70 % — 09/06/2026: 01:00:00 (faixa Útil/Dia acima de 02:00)")
// and the formula; and of the whole payroll, the lines in the order they are shown.
std::vector<std::string> MemoriaLines(const PayrollLine& line, const std::optional<MonthCalendar>& calendar);
std::vector<std::string> MemoriaLines(const CardResult& result);
// A day as the memória names it: "09/06/2026"; "Dia 09" for a row without a date.
std::string MemoriaDate(const std::optional<MonthCalendar>& calendar, int row);
// Hours as the memória writes them, exactly: "02:17:08 e 4/7 s".
std::string HoursExact(ExactDuration duration);

} // namespace quorrin
