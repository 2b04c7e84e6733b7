/*
 * Reads one row of the card grid into a CardDay: first the six hour figures, then the two entry
 * and exit periods. The first cell that fails to read stops the row, puts a message naming the day
 * and column into `problem` and yields nullopt. Periods lie end to end on one running count of
 * seconds, so a period that crosses midnight ends past one day; markings folds them back to clock
 * times.
 */
#include "CardDay.h"

#include "timecalc/MaskedTime.h"
#include "timecard/Payroll.h"

#include <array>

namespace quorrin {

namespace {

// One figure cell: its column, the name used in messages, and the CardDay member it fills.
struct FigureColumn {
    CardColumn column;
    const char* name;
    std::int64_t CardDay::*seconds;
};
constexpr std::array<FigureColumn, 6> kFigures = {{
    {CardColumn::Direta, "Direta", &CardDay::direct},
    {CardColumn::Noturna, "Noturna", &CardDay::night},
    {CardColumn::Total, "Total", &CardDay::total},
    {CardColumn::Extra50, "Extra50", &CardDay::overtime50},
    {CardColumn::Extra100, "Extra100", &CardDay::overtime100},
    {CardColumn::Ausente, "Ausente", &CardDay::absence},
}};

struct MarkingColumns {
    CardColumn entry;
    CardColumn exit;
    const char* entryName;
    const char* exitName;
};
constexpr std::array<MarkingColumns, 2> kPeriods = {{
    {CardColumn::Entrada1, CardColumn::Saida1, "Entrada 1", "Saída 1"},
    {CardColumn::Entrada2, CardColumn::Saida2, "Entrada 2", "Saída 2"},
}};

// Row 5 gives "Cartão, dia 05"; row 12 gives "Cartão, dia 12".
std::string DayLabel(int row) { return "Cartão, dia " + std::string(row < 10 ? "0" : "") + std::to_string(row); }

std::string CellProblem(int row, const char* column, const std::string& text, const char* why)
{
    return DayLabel(row) + ", " + column + ": \"" + text + "\" " + why;
}

// A marking cell: blank (empty, or the blank time field), or a clock time in seconds
// of the day.
struct Marking {
    bool blank = true;
    std::int64_t seconds = 0;

    // The card writes 00:00:00 into the times of a period not worked.
    bool punched() const { return !blank && seconds != 0; }
};

std::optional<Marking> ReadMarking(const CellGrid& card, int row, CardColumn column, const char* name,
                                   std::string& problem)
{
    const std::string& text = card.cell(row, column);
    if (text.empty() || text == kBlankTime)
        return Marking{};
    const std::optional<std::int64_t> seconds = ParseHours(text);
    // A marking is a clock time, so a whole day or more is refused even when ParseHours reads it.
    if (!seconds || *seconds >= kSecondsPerDay) {
        problem = CellProblem(row, name, text, "não é uma hora do dia.");
        return std::nullopt;
    }
    return Marking{false, *seconds};
}

// Seconds forward on the clock from one time of day to another: 0 to 86399.
std::int64_t Forward(std::int64_t from, std::int64_t to)
{
    // C++ keeps the sign of the left operand in %, so one day is added back before the second %.
    // From 22:00 (79200) to 06:00 (21600): (-57600 % 86400 + 86400) % 86400 = 28800.
    return ((to - from) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

} // namespace

std::vector<std::int64_t> CardDay::markings() const
{
    std::vector<std::int64_t> times;
    for (const WorkPeriod& p : periods) {
        // Folds the running times back to clock times: an exit of 108000 is shown as 21600, which
        // is 06:00.
        times.push_back(p.entry % kSecondsPerDay);
        times.push_back(p.exit % kSecondsPerDay);
    }
    return times;
}

bool TakesPart(const CellGrid& card, int row)
{
    const std::string& direct = card.cell(row, CardColumn::Direta);
    return !direct.empty() && direct != kBlankTime;
}

std::optional<CardDay> ReadCardDay(const CellGrid& card, int row, std::string& problem)
{
    CardDay day;
    day.row = row;
    for (const FigureColumn& figure : kFigures) {
        const std::string& text = card.cell(row, figure.column);
        const std::optional<std::int64_t> seconds = ParseHours(text);
        // Figure cells have no blank case; any text that ParseHours refuses stops the row.
        if (!seconds) {
            problem = CellProblem(row, figure.name, text, "não é uma quantidade de horas.");
            return std::nullopt;
        }
        day.*figure.seconds = *seconds;
    }
    for (const MarkingColumns& columns : kPeriods) {
        const std::optional<Marking> entry = ReadMarking(card, row, columns.entry, columns.entryName, problem);
        if (!entry)
            return std::nullopt;
        const std::optional<Marking> exit = ReadMarking(card, row, columns.exit, columns.exitName, problem);
        if (!exit)
            return std::nullopt;
        // Midnight is a marking when the other end of its period is one: 22:00 to 00:00.
        if (!entry->punched() && !exit->punched())
            continue;
        // One end is punched and the other is blank. With Entrada 1 blank the message reads
        // "Cartão, dia 05: Saída 1 sem Entrada 1."
        if (entry->blank || exit->blank) {
            problem = DayLabel(row) + ": " + (entry->blank ? columns.exitName : columns.entryName) + " sem " +
                (entry->blank ? columns.entryName : columns.exitName) + ".";
            return std::nullopt;
        }
        WorkPeriod period;
        // A later period starts forward from the last exit. After 08:00–12:00 (43200), an entry at
        // 13:00 gives 43200 + 3600 = 46800.
        period.entry = day.periods.empty() ? entry->seconds
                                           : day.periods.back().exit + Forward(day.periods.back().exit, entry->seconds);
        // Equal entry and exit times give a period of zero length, not one of a whole day.
        period.exit = period.entry + Forward(entry->seconds, exit->seconds);
        day.periods.push_back(period);
    }
    return day;
}

} // namespace quorrin
