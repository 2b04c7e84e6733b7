/*
 * Builds the text of how each payroll line was worked out. Each line starts with its name and
 * amount, or kNotAvailable. Indented lines follow with the rule, each input, each day's hours with
 * its date and note, and the formula. The card version joins every line's block in OrderedLines
 * order, and HoursExact writes the hours with any leftover sevenths.
 */
#include "TreatedPayroll.h"

#include "timecalc/HoursText.h"

namespace quorrin {

namespace {

std::string TwoDigits(unsigned value)
{
    // Keeps only the last two digits: 5 gives "05", and any hundreds are dropped.
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::string MemoriaDate(const std::optional<MonthCalendar>& calendar, int row)
{
    // A row with no known date is labelled by its row, "Dia 31".
    if (!calendar || !calendar->hasDate(row))
        return "Dia " + TwoDigits(static_cast<unsigned>(row));
    const std::chrono::year_month_day date = calendar->date(row);
    return TwoDigits(static_cast<unsigned>(date.day())) + "/" + TwoDigits(static_cast<unsigned>(date.month())) + "/" +
        std::to_string(static_cast<int>(date.year()));
}

std::vector<std::string> MemoriaLines(const PayrollLine& line, const std::optional<MonthCalendar>& calendar)
{
    const LineDerivation& derivation = line.derivation;
    const std::string name = PayrollDescription(line);
    std::vector<std::string> lines;
    lines.push_back(name + ": " + (line.amount ? FormatMoney(*line.amount) : std::string(kNotAvailable)));
    if (!derivation.rule.empty())
        lines.push_back("  Regra: " + derivation.rule);
    for (const std::string& input : derivation.inputs)
        lines.push_back("  Dado: " + input);
    for (const DerivedDay& day : derivation.days)
        lines.push_back("  " + name + " — " + MemoriaDate(calendar, day.row) + ": " + HoursExact(day.hours) +
                        (day.note.empty() ? std::string() : " (" + day.note + ")"));
    if (!derivation.formula.empty())
        lines.push_back("  Cálculo: " + derivation.formula);
    return lines;
}

std::vector<std::string> MemoriaLines(const CardResult& result)
{
    std::vector<std::string> lines;
    // A card with no payroll gives no lines.
    if (!result.payroll.payroll)
        return lines;
    for (const PayrollLine* line : OrderedLines(*result.payroll.payroll)) {
        const std::vector<std::string> block = MemoriaLines(*line, result.context.calendar());
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

std::string HoursExact(ExactDuration duration)
{
    const std::int64_t sevenths = duration.sevenths();
    const std::int64_t seconds = sevenths / ExactDuration::kSeventhsPerSecond;
    std::string text = HoursText(seconds);
    // The sevenths left over a whole second are shown as a fraction: 25 sevenths give 3 s and " e
    // 4/7 s".
    if (const std::int64_t rest = sevenths % ExactDuration::kSeventhsPerSecond; rest != 0)
        text += " e " + std::to_string(rest) + "/7 s";
    return text;
}

} // namespace quorrin
