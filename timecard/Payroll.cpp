/*
 * Reads the salary, divisor and night premium typed for the month, checks them against exact
 * limits, and combines them with the card's month totals into payroll lines in exact centavos.
 * ComputePayroll reads every input in a fixed order and stops at the first one that fails,
 * returning only that field's reason. Otherwise it fills the base, overtime, night premium,
 * absence and DSR lines, derives the DSR from the variable lines and the competência's calendar,
 * and sums proventos and descontos. PayrollTextsOf runs the same computation and turns each amount
 * into display text. The ...Problem functions reuse the same readers, so a field's message matches
 * what the payroll would report.
 */
#include "Payroll.h"

#include "timecalc/Ascii.h"
#include "timecalc/NumberText.h"

namespace quorrin {

namespace {

using Wide = __int128; // products of hours, salary and parameters stay below 2^112

// Prefix for the salary's reason, in the same "label: problem" form that Labelled builds for the
// divisor and the night premium.
constexpr std::string_view kSalaryLabel = "Salário (página Valores)";

constexpr std::int64_t kSecondsPerHour = 3600;

// Scales a Decimal's units to whole ones. Every caller passes a scale already limited to
// kMaxParameterDecimals, so the result is at most 10000.
constexpr std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// numerator ÷ denominator rounded half away from zero; denominator > 0.
std::int64_t RoundedQuotient(Wide numerator, Wide denominator)
{
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    // Adding the denominator to twice the magnitude before dividing rounds half up, and the sign
    // goes back on afterwards. Example: 5 ÷ 2 gives (10 + 2) ÷ 4 = 3, −5 ÷ 2 gives −3, and 7 ÷ 4
    // gives (14 + 4) ÷ 8 = 2.
    const Wide quotient = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<std::int64_t>(negative ? -quotient : quotient);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A number of the page, kept exactly, between `min` and `max` with at most four
// decimals; why not in `problem` otherwise.
std::optional<Decimal> ReadParameter(std::string_view text, std::string_view missing, int min, int max,
                                     std::string_view unit, std::string& problem)
{
    // A blank field, or one holding only spaces, gets the field's own prompt instead of a format
    // error.
    if (Trim(text, " ").empty()) {
        problem = missing;
        return std::nullopt;
    }
    // The double is only a screen. A number outside the range is refused with the range message
    // before ParseDecimal ever sees it.
    double approximate = 0;
    if (!TryStrToFloat(text, approximate)) {
        problem = Quoted(text) + " não é um número.";
        return std::nullopt;
    }
    const std::string range =
        "deve ser de " + std::to_string(min) + " a " + std::to_string(max) + std::string(unit) + ".";
    if (approximate < min || approximate > max) {
        problem = range;
        return std::nullopt;
    }
    // For the exact value, more than four decimals, or text that ParseDecimal cannot hold, gets
    // the decimals message.
    const std::optional<Decimal> value = ParseDecimal(text);
    if (!value || value->scale > kMaxParameterDecimals) {
        problem = "use no máximo quatro casas decimais.";
        return std::nullopt;
    }
    const std::int64_t unitsPerOne = PowerOfTen(value->scale);
    // The exact bound compares units against min and max scaled to the same number of decimals.
    // Example: a divisor of two hundred twenty and a half, held as 2205 units at scale 1, is
    // checked against 10 … 7440.
    if (value->units < min * unitsPerOne || value->units > max * unitsPerOne) {
        problem = range;
        return std::nullopt;
    }
    return value;
}

std::optional<Decimal> ReadDivisor(std::string_view text, std::string& problem)
{
    // The minimum of 1 keeps the divisor above zero, which HourlyAmount's denominator and
    // RoundedQuotient's precondition depend on.
    return ReadParameter(text, "informe as horas mensais que o salário paga (por exemplo, 220).", 1, kMaxDivisorHours,
                         " horas", problem);
}

std::optional<Decimal> ReadNightPremium(std::string_view text, std::string& problem)
{
    // Zero is allowed here; a premium of zero pays nothing on the night hours.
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
    // The sign is tested before the size, so a negative amount gets the sign message even when
    // ParseMoney cannot read it. After that, an amount ParseMoney cannot read, or one above
    // kMaxSalary, gets the ceiling message.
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
    // The reason is written only on failure, so a later successful read never clears a reason that
    // is already set.
    std::string problem;
    auto value = read(text, problem);
    if (!value)
        reason = std::string(label) + ": " + problem;
    return value;
}

// Runs a reader only for its message. The readers set the problem only when they fail, so an empty
// result means the text is usable.
template <class Reader>
std::string ProblemOf(Reader read, std::string_view text)
{
    std::string problem;
    read(text, problem);
    return problem;
}

// On failure the reason names the total and the accepted range; on success the reason is left as
// it was.
std::optional<std::int64_t> ReadHours(std::string_view label, std::string_view text, std::string& reason)
{
    std::optional<std::int64_t> seconds = ParseHours(text);
    if (!seconds)
        reason = std::string(label) + " do mês: " + Quoted(text) + " não é uma quantidade de horas (de 00:00:00 a " +
            std::to_string(kMaxPayrollHours) + ":59:59).";
    return seconds;
}

// hours × (salary ÷ divisor) × factor, the factor being numerator ÷ denominator.
Centavos HourlyAmount(std::int64_t seconds, Centavos salary, const Decimal& divisor, std::int64_t factorNumerator,
                      std::int64_t factorDenominator)
{
    // Everything is multiplied before a single division, so no intermediate value is rounded; the
    // divisor's scale moves into the numerator. Example: 36000 s, salary 220000 centavos, divisor
    // 220 and factor 3/2 give 36000·220000·3 ÷ (3600·220·2) = 15000 centavos.
    const Wide numerator = Wide{seconds} * salary * PowerOfTen(divisor.scale) * factorNumerator;
    const Wide denominator = Wide{kSecondsPerHour} * divisor.units * factorDenominator;
    return RoundedQuotient(numerator, denominator);
}

std::string AmountText(const std::optional<Centavos>& amount)
{
    return amount ? FormatMoney(*amount) : std::string(kNotAvailable);
}

} // namespace

std::string SalaryProblem(std::string_view text) { return ProblemOf(ReadSalary, text); }

std::string DivisorProblem(std::string_view text) { return ProblemOf(ReadDivisor, text); }

std::string NightPremiumProblem(std::string_view text) { return ProblemOf(ReadNightPremium, text); }

std::optional<std::int64_t> ParseHours(std::string_view text)
{
    text = Trim(text, " ");
    std::size_t pos = 0;
    // Reads between minDigits and maxDigits digits starting at pos. A digit still waiting after
    // maxDigits fails the read, so a fifth hour digit is refused rather than split off.
    const auto number = [&](std::size_t minDigits, std::size_t maxDigits) -> std::optional<std::int64_t> {
        const std::size_t start = pos;
        std::int64_t value = 0;
        while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits)
            value = value * 10 + (text[pos++] - '0');
        if (pos - start < minDigits || (pos < text.size() && IsDigit(text[pos])))
            return std::nullopt;
        return value;
    };
    // Advances past one character even when it is not a colon; a failed separator always ends the
    // parse, so the lost position is never used.
    const auto separator = [&] { return pos < text.size() && text[pos++] == ':'; };

    // Accepts H:MM up to HHHH:MM, optionally followed by :SS. Example: "08:30" gives 30600 seconds
    // and "220:00:00" gives 792000, while "8:5", "08:60" and "12345:00" return nullopt.
    const std::optional<std::int64_t> hours = number(1, 4);
    if (!hours || !separator())
        return std::nullopt;
    const std::optional<std::int64_t> minutes = number(2, 2);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    std::int64_t seconds = 0;
    // Anything after the minutes must be exactly a colon and two digits that end the text.
    if (pos < text.size()) {
        const std::optional<std::int64_t> s = separator() ? number(2, 2) : std::nullopt;
        if (!s || *s > 59 || pos != text.size())
            return std::nullopt;
        seconds = *s;
    }
    return *hours * kSecondsPerHour + *minutes * 60 + seconds;
}

std::string HoursText(std::int64_t seconds)
{
    // Hours are padded to two digits and may run longer; minutes and seconds are always two.
    // Example: 30600 gives 08:30:00 and 792000 gives 220:00:00.
    const std::int64_t hours = seconds / kSecondsPerHour;
    const auto twoDigits = [](std::int64_t value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    return (hours < 10 ? "0" : "") + std::to_string(hours) + ":" + twoDigits(seconds / 60 % 60) + ":" +
        twoDigits(seconds % 60);
}

FolhaMonth FolhaMonthOf(const FolhaFields& folha)
{
    // The competência is checked before the holidays, so only the first problem is reported.
    if (Trim(folha.competencia, " ").empty())
        return {std::nullopt, "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR."};
    const std::optional<std::chrono::year_month> month = ParseCompetencia(folha.competencia);
    if (!month)
        return {std::nullopt,
                "Competência " + Quoted(folha.competencia) + " inválida: use MM/AAAA (por exemplo, 03/2026)."};
    const std::optional<std::vector<int>> holidays = ParseDayList(folha.holidays);
    if (!holidays)
        return {std::nullopt,
                "Feriados do mês " + Quoted(folha.holidays) +
                    " inválidos: use dias de 1 a 31 separados por vírgula (por exemplo, 2,15)."};
    return {MonthCalendar(*month, *holidays, folha.firstDay), {}};
}

PayrollResult ComputePayroll(std::string_view salaryText, const FolhaFields& folha, const MonthTotals& totals)
{
    PayrollResult result;
    // The hour totals are read only after all three parameters have been read successfully.
    const std::optional<Centavos> salary = Labelled(ReadSalary, kSalaryLabel, salaryText, result.reason);
    if (!salary)
        return result;
    const std::optional<Decimal> divisor = Labelled(ReadDivisor, "Divisor", folha.divisor, result.reason);
    if (!divisor)
        return result;
    const std::optional<Decimal> adicional =
        Labelled(ReadNightPremium, "Adicional noturno", folha.nightPremium, result.reason);
    if (!adicional)
        return result;
    const std::optional<std::int64_t> he50 = ReadHours("H.E.50%", totals.overtime50, result.reason);
    if (!he50)
        return result;
    const std::optional<std::int64_t> he100 = ReadHours("H.E.100%", totals.overtime100, result.reason);
    if (!he100)
        return result;
    const std::optional<std::int64_t> night = ReadHours("Horas Noturnas", totals.nightHours, result.reason);
    if (!night)
        return result;
    const std::optional<std::int64_t> absence = ReadHours("Ausências", totals.absence, result.reason);
    if (!absence)
        return result;

    Payroll payroll;
    // payroll.lines is indexed by PayrollItem. Each line filled gets its item set here, so a slot
    // and its item always agree.
    auto line = [&](PayrollItem item) -> PayrollLine& {
        PayrollLine& l = payroll.lines[static_cast<std::size_t>(item)];
        l.item = item;
        return l;
    };
    const auto hoursLine = [&](PayrollItem item, std::int64_t seconds, std::int64_t numerator,
                               std::int64_t denominator) {
        PayrollLine& l = line(item);
        l.seconds = seconds;
        l.referencia = HoursText(seconds);
        l.amount = HourlyAmount(seconds, *salary, *divisor, numerator, denominator);
    };

    // Salário base: the salary, against the hours of the divisor.
    PayrollLine& base = line(PayrollItem::SalarioBase);
    // The divisor shown as hours: 220 gives 792000 seconds, shown as 220:00:00, and 2205 units at
    // scale 1 give 793800, shown as 220:30:00.
    base.seconds = RoundedQuotient(Wide{divisor->units} * kSecondsPerHour, PowerOfTen(divisor->scale));
    base.referencia = HoursText(*base.seconds);
    base.amount = *salary;

    // The factors are 3/2 for overtime at 50% and 2/1 for overtime at 100%. The night premium's
    // percent becomes units over 100·10^scale, so 20 gives 20/100.
    hoursLine(PayrollItem::HorasExtras50, *he50, 3, 2);
    hoursLine(PayrollItem::HorasExtras100, *he100, 2, 1);
    // The night hours are already reduced hours: only the premium is paid on them.
    hoursLine(PayrollItem::AdicionalNoturno, *night, adicional->units, 100 * PowerOfTen(adicional->scale));
    // Absences are valued at the plain hourly rate and flagged desconto, so the totals subtract
    // them instead of adding them.
    hoursLine(PayrollItem::Faltas, *absence, 1, 1);
    line(PayrollItem::Faltas).desconto = true;

    // DSR on the variable pay (TST Súmula 172): what the working days earned, spread
    // over the Sundays and holidays of the month.
    const Centavos variable = *line(PayrollItem::HorasExtras50).amount + *line(PayrollItem::HorasExtras100).amount +
        *line(PayrollItem::AdicionalNoturno).amount;
    PayrollLine& dsr = line(PayrollItem::Dsr);
    const FolhaMonth month = FolhaMonthOf(folha);
    // The working and rest days are shown whenever the calendar reads, even when the DSR amount
    // cannot be worked out.
    if (month.calendar)
        dsr.referencia =
            std::to_string(month.calendar->workingDays()) + "/" + std::to_string(month.calendar->restDays());
    // A zero variable pay gives a DSR of zero before any calendar is needed, so a card without a
    // competência can still complete.
    if (variable == 0) {
        dsr.amount = 0; // nothing to spread, whatever the calendar
    } else if (!month.calendar) {
        // The DSR amount stays unknown. The calendar's reason goes to payroll.missing rather than
        // result.reason, so the payroll is still returned.
        payroll.missing = month.reason;
    } else if (month.calendar->workingDays() == 0) {
        payroll.missing = "O mês não tem dias úteis: o DSR não pode ser calculado.";
    } else {
        // Example: a variable pay of 15000 centavos with 25 working days and 6 rest days gives
        // 15000·6 ÷ 25 = 3600 centavos.
        dsr.amount = RoundedQuotient(Wide{variable} * month.calendar->restDays(), month.calendar->workingDays());
    }

    Centavos proventos = 0;
    bool complete = true;
    // Descontos are always summed. A provento line with no amount, such as an unknown DSR, leaves
    // totalProventos and liquido unset rather than wrong.
    for (const PayrollLine& l : payroll.lines) {
        if (l.desconto)
            payroll.totalDescontos += *l.amount;
        else if (l.amount)
            proventos += *l.amount;
        else
            complete = false;
    }
    if (complete) {
        payroll.totalProventos = proventos;
        payroll.liquido = proventos - payroll.totalDescontos;
    }
    result.payroll = std::move(payroll);
    return result;
}

PayrollResult ComputePayroll(const MonthCard& card) { return ComputePayroll(card.salary, card.folha, card.totals); }

PayrollTexts PayrollTextsOf(const MonthCard& card)
{
    // When an input cannot be read, only the reason is filled. Otherwise every line is shown, with
    // an unknown amount as kNotAvailable in its column, and the reason carries payroll.missing.
    const PayrollResult result = ComputePayroll(card);
    PayrollTexts texts;
    if (!result.payroll) {
        texts.reason = result.reason;
        return texts;
    }
    const Payroll& payroll = *result.payroll;
    for (const PayrollLine& l : payroll.lines) {
        PayrollTextLine& shown = texts.lines.emplace_back();
        shown.descricao = kPayrollDescriptions[static_cast<std::size_t>(l.item)];
        shown.referencia = l.referencia;
        (l.desconto ? shown.descontos : shown.proventos) = AmountText(l.amount);
    }
    texts.totalProventos = AmountText(payroll.totalProventos);
    // totalDescontos is always known, so it is formatted directly.
    texts.totalDescontos = FormatMoney(payroll.totalDescontos);
    texts.liquido = AmountText(payroll.liquido);
    texts.reason = payroll.missing;
    return texts;
}

} // namespace quorrin
