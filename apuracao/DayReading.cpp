/*
 * Reads one row of the time card into a DayReading, giving nullopt with a message in `problem` at
 * the first cell that cannot be read. The six figures are read through a table that ties each
 * column to its label and to the DayReading field it fills. The two entry and exit periods are
 * then read and laid on one line of time, so a shift that crosses midnight stays in order. Each
 * message names the day and the column.
 */
#include "DayReading.h"

#include "timecalc/MaskedTime.h"

#include <array>

namespace quorrin {

namespace {

// Each entry ties a card column to its label in messages and to the DayReading field it fills, so
// ReadDay sets all six figures in one loop.
struct FigureColumn {
    CardColumn column;
    const char* name;
    std::int64_t DayReading::*seconds;
};
constexpr std::array<FigureColumn, 6> kFigures = {{
    {CardColumn::Direta, "Direta", &DayReading::direct},
    {CardColumn::Noturna, "Noturna", &DayReading::night},
    {CardColumn::Total, "Total", &DayReading::total},
    {CardColumn::Extra50, "Extra50", &DayReading::overtime50},
    {CardColumn::Extra100, "Extra100", &DayReading::overtime100},
    {CardColumn::Ausente, "Ausente", &DayReading::absence},
}};

struct MarkingColumns {
    CardColumn entry;
    CardColumn exit;
    const char* entryName;
    const char* exitName;
};
// Read in this order: the second period's entry is laid after the first period's exit.
constexpr std::array<MarkingColumns, 2> kPeriods = {{
    {CardColumn::Entrada1, CardColumn::Saida1, "Entrada 1", "Saída 1"},
    {CardColumn::Entrada2, CardColumn::Saida2, "Entrada 2", "Saída 2"},
}};

// The day is padded to two digits: row 7 gives "Cartão, dia 07".
std::string DayLabel(int row) { return "Cartão, dia " + std::string(row < 10 ? "0" : "") + std::to_string(row); }

std::string CellProblem(int row, const char* column, const std::string& text, const char* why)
{
    return DayLabel(row) + ", " + column + ": \"" + text + "\" " + why;
}

// A time cell: blank (empty, or the blank time field), or a clock time in seconds of
// the day.
struct PunchedTime {
    bool blank = true;
    std::int64_t seconds = 0;

    // The card writes 00:00:00 into the times of a period not worked.
    bool punched() const { return !blank && seconds != 0; }
};

// Gives a blank time when nothing parsed and the kept text is absent or the blank field. Gives
// nullopt, with `problem` set, for other text that did not parse or for a value of a whole day or
// more.
std::optional<PunchedTime> ReadTime(const CardDays& days, int row, CardColumn column, const char* name,
                                    std::string& problem)
{
    const CardDay& day = days.day(row);
    const std::optional<std::int64_t>& seconds = day.value(column);
    if (!seconds) {
        const std::string* text = day.keptText(column);
        if (text == nullptr || *text == kBlankTime)
            return PunchedTime{};
    }
    // `!seconds` still holds here only when the cell kept text that is not the blank field.
    if (!seconds || *seconds >= kSecondsPerDay) {
        problem = CellProblem(row, name, days.cell(row, column), "não é uma hora do dia.");
        return std::nullopt;
    }
    return PunchedTime{false, *seconds};
}

// Seconds forward on the clock from one time of day to another: 0 to 86399.
std::int64_t Forward(std::int64_t from, std::int64_t to)
{
    // Adding a day before the second modulo keeps the result non-negative, since % keeps the sign
    // of its left side. From 22:00 (79200) to 02:00 (7200): -72000 % 86400 = -72000, plus 86400
    // gives 14400, four hours.
    return ((to - from) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

} // namespace

std::vector<std::int64_t> DayReading::markings() const
{
    std::vector<std::int64_t> times;
    for (const WorkPeriod& p : periods) {
        // Reduces the line of time back to a clock time, so 93600 reads 02:00.
        times.push_back(p.entry % kSecondsPerDay);
        times.push_back(p.exit % kSecondsPerDay);
    }
    return times;
}

std::optional<DayReading> ReadDay(const CardDays& days, int row, std::string& problem)
{
    const CardDay& card = days.day(row);
    DayReading day;
    day.row = row;
    day.status = card.status;
    for (const FigureColumn& figure : kFigures) {
        const std::optional<std::int64_t>& seconds = card.value(figure.column);
        if (!seconds) {
            problem = CellProblem(row, figure.name, days.cell(row, figure.column), "não é uma quantidade de horas.");
            return std::nullopt;
        }
        day.*figure.seconds = *seconds;
    }
    for (const MarkingColumns& columns : kPeriods) {
        const std::optional<PunchedTime> entry = ReadTime(days, row, columns.entry, columns.entryName, problem);
        if (!entry)
            return std::nullopt;
        const std::optional<PunchedTime> exit = ReadTime(days, row, columns.exit, columns.exitName, problem);
        if (!exit)
            return std::nullopt;
        // Midnight is a marking when the other end of its period is one: 22:00 to 00:00.
        if (!entry->punched() && !exit->punched())
            continue;
        // Past the check above, at least one end is punched. A blank end means the pair is
        // missing, but 00:00 against a punched end is kept as midnight.
        if (entry->blank || exit->blank) {
            problem = DayLabel(row) + ": " + (entry->blank ? columns.exitName : columns.entryName) + " sem " +
                (entry->blank ? columns.entryName : columns.exitName) + ".";
            return std::nullopt;
        }
        WorkPeriod period;
        // First period 22:00 to 02:00 gives 79200 to 93600. A second entry at 03:00 becomes 93600
        // + Forward(93600, 10800) = 93600 + 3600 = 97200.
        period.entry = day.periods.empty() ? entry->seconds
                                           : day.periods.back().exit + Forward(day.periods.back().exit, entry->seconds);
        period.exit = period.entry + Forward(entry->seconds, exit->seconds);
        day.periods.push_back(period);
    }
    return day;
}

} // namespace quorrin
