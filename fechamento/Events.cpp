/*
 * Turns one worker's payroll into lines of the registry's event layout and encodes the lines as
 * the events file. Each line gets the worker's matricula and CPF, the competência as digits, the
 * registry's code, and the hours written two ways along with a value. Payroll lines without a code
 * are collected rather than written. A value that does not fit the layout makes the whole worker
 * fail, with a problem text. EventsFileBytes then turns the gathered UTF-8 lines into Windows-1252
 * bytes with CR LF endings.
 */
#include "Events.h"

#include "spreadsheet/CodePage.h"
#include "timecalc/Error.h"
#include "timecalc/Money.h"

#include <cstdio>
#include <tuple>

namespace quorrin::fechamento {

namespace {

// This gives half-up rounding for non-negative values. Example: value 54 and divisor 36 give
// (108+36)/72 = 2, so 1.5 becomes 2.
std::int64_t RoundedDivision(std::int64_t value, std::int64_t divisor) { return (2 * value + divisor) / (2 * divisor); }

// "202606".
std::string CompetenciaDigits(std::chrono::year_month month)
{
    const auto number = static_cast<unsigned>(month.month());
    return std::to_string(static_cast<int>(month.year())) + (number < 10 ? "0" : "") + std::to_string(number);
}

} // namespace

// Example: 126252 seconds are 3507 hundredths of an hour, which gives "35,07".
std::string DecimalHours(std::int64_t seconds)
{
    // Hundredths of an hour are 36 seconds.
    return FormatDecimal(Decimal{RoundedDivision(seconds, 36), 2});
}

std::string HoursAndMinutes(std::int64_t seconds)
{
    // Example: 126252 seconds round to 2104 minutes, which are 35 hours and 4 minutes, so the
    // result is "3504".
    const std::int64_t minutes = RoundedDivision(seconds, 60);
    char text[24];
    // %02lld sets only a minimum width, so 100 hours or more give more digits. Example: 6000
    // minutes give "10000".
    std::snprintf(text, sizeof text, "%02lld%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

// Builds the lines in three passes: first the fixed payroll lines in kEventLines order, then each
// overtime band under its rate's code, then, when days is given, the day-count lines. The first
// line the layout refuses ends the whole call with nullopt, and the lines built so far are
// dropped.
std::optional<WorkerEvents> EventsOf(const registry::Company& company, const registry::Worker& worker,
                                     std::chrono::year_month competencia, const Payroll& payroll, std::string& problem,
                                     const DayCounts* days)
{
    using registry::EventField;
    WorkerEvents events;
    // One line of the file; false, with the problem, when the layout cannot hold it.
    const auto write = [&](const std::string& code, std::string_view what, std::string horas, std::string hhmm,
                           Centavos amount) {
        registry::EventValues values;
        const auto set = [&](EventField field, std::string value) {
            values[static_cast<std::size_t>(field)] = std::move(value);
        };
        set(EventField::Matricula, worker.matricula);
        set(EventField::Cpf, worker.cpf);
        set(EventField::Competencia, CompetenciaDigits(competencia));
        set(EventField::Codigo, code);
        set(EventField::Horas, std::move(horas));
        set(EventField::Hhmm, std::move(hhmm));
        set(EventField::Valor, FormatDecimal(Decimal{amount, 2}));
        std::string why;
        // On refusal, FormatEventLine fills why. The problem then names the layout, the reason and
        // the worker, by matricula or, without one, by identifier.
        std::optional<std::string> text = registry::FormatEventLine(company.eventLayout, values, why);
        if (!text) {
            problem = "Leiaute dos eventos \"" + company.eventLayout.text + "\": " + why + " (" + std::string(what) +
                " de " + (worker.matricula.empty() ? worker.identifier : worker.matricula) + " " + worker.name + ").";
            return false;
        }
        events.lines.push_back(std::move(*text));
        return true;
    };
    // The ten lines in the table's order, each band's rate after them.
    std::vector<std::pair<const PayrollLine*, std::string>> coded;
    // The pointer-to-member picks each item's code field from the registry, so the codes follow
    // the order of kEventLines.
    for (const EventLine& event : kEventLines)
        coded.emplace_back(&payroll.lines[static_cast<std::size_t>(event.item)], company.codes.*event.code);
    for (const PayrollLine& band : payroll.bandLines)
        coded.emplace_back(&band, company.codes.overtimeCode(band.rate));
    for (const auto& [shown, code] : coded) {
        const PayrollLine& line = *shown;
        // A line with no value or a zero value writes nothing, and it is not reported as lacking a
        // code either.
        if (!line.amount || *line.amount == 0)
            continue;
        // A missing code is recorded rather than treated as fatal: bands are recorded by rate, and
        // other lines by item.
        if (code.empty()) {
            if (line.item == PayrollItem::HorasExtrasFaixa)
                events.ratesWithoutCode.push_back(line.rate);
            else
                events.withoutCode.push_back(line.item);
            continue;
        }
        if (!write(code, PayrollDescription(line), DecimalHours(line.seconds.value_or(0)),
                   HoursAndMinutes(line.seconds.value_or(0)), *line.amount))
            return std::nullopt;
    }
    if (days != nullptr) {
        // INSS days and unpaid leave share the leave code. Example: 5 and 3 days give one line of
        // 8 days.
        const int away = days->inss + days->unpaidLeave;
        for (const auto& [code, count, what] :
             {std::tuple{&company.codes.feriasDays, days->ferias, "Dias de férias"},
              std::tuple{&company.codes.leaveDays, away, "Dias de afastamento"}}) {
            if (code->empty() || count == 0)
                continue;
            // Days are written like hours. Example: 10 days give 1000 hundredths ("10,00") and
            // 36000 seconds ("1000"), with a value of zero.
            if (!write(*code, what, FormatDecimal(Decimal{std::int64_t{count} * 100, 2}),
                       HoursAndMinutes(std::int64_t{count} * 3600), 0))
                return std::nullopt;
        }
    }
    return events;
}

std::string EventsFileBytes(const std::vector<std::string>& lines)
{
    const spreadsheet::CodePage windows = spreadsheet::CodePage::Windows1252();
    std::string bytes;
    for (const std::string& line : lines) {
        // One character outside Windows-1252 refuses the whole file rather than dropping the line.
        // Every line ends with CR LF, the last one included.
        const std::optional<std::string> encoded = windows.encode(line);
        if (!encoded)
            throw Error("O arquivo de eventos (Windows-1252) não grava a linha \"" + line + "\".");
        bytes += *encoded + "\r\n";
    }
    return bytes;
}

} // namespace quorrin::fechamento
