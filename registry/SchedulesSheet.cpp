/*
 * Reads the schedules sheet into registered weeks and fills the codes that the workers sheet
 * checks its schedule column against. Each data row gives a code, an optional description and
 * seven day cells, parsed as periods or rest. A row with any new refusal is left out, and its
 * folded code goes into the refused set so that workers citing it are not refused a second time.
 * Accepted rows are indexed by folded code to their position in the result.
 */
#include "RegistrySheets.h"

#include "CellValues.h"
#include "RegistryLayout.h"

#include "spreadsheet/CodePage.h"
#include "spreadsheet/WorkbookFile.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"
#include "timecard/Calendar.h"
#include "timecard/TaxId.h"
#include "timecard/PayParameters.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

// The sheet "Horários": the contractual weeks the workers cite by code.
namespace quorrin::registry::reading {

std::optional<std::vector<RegisteredSchedule>> ReadSchedules(SheetReading& reading, ScheduleCodes& codes)
{
    const std::optional<Columns> columns = FindColumns(reading, kScheduleColumns);
    if (!columns)
        return std::nullopt;
    // Set as soon as the header is found and before any row is read, so rows refused below still
    // leave the codes marked known.
    codes.known = true;
    const auto column = [&](ScheduleColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    std::vector<RegisteredSchedule> schedules;
    std::map<std::string, int> rowOfCode;
    for (const int row : DataRows(reading, *columns)) {
        // The count before the row; a rise after it shows this row had a refusal.
        const std::size_t before = reading.refusals();
        RegisteredSchedule schedule;
        schedule.row = row;
        const int codeColumn = column(ScheduleColumn::Code);
        std::string key;
        if (reading.blank(row, codeColumn)) {
            reading.missing(row, codeColumn, "informe o código do horário");
        } else if (const std::optional<std::string> code = reading.read(row, codeColumn, ReadText)) {
            schedule.code = *code;
            // Codes compare folded, so two spellings that fold alike are a repeat, refused with
            // the first row's number.
            key = FoldedKey(*code);
            const auto [seen, added] = rowOfCode.emplace(key, row);
            if (!added)
                reading.refuse(row, codeColumn, "repete o código da linha " + std::to_string(seen->second));
        } else if (reading.cell(row, codeColumn).kind == spreadsheet::CellKind::Text) {
            key = FoldedKey(reading.cell(row, codeColumn).text); // its workers are not refused again for it
        }
        if (const int at = column(ScheduleColumn::Description); !reading.blank(row, at))
            if (const std::optional<std::string> text = reading.read(row, at, ReadText))
                schedule.description = *text;
        for (std::size_t day = 0; day < 7; ++day) {
            // The day columns follow Monday in the enum, so Monday + day for day 0 to 6 walks the
            // week.
            const int at = column(static_cast<ScheduleColumn>(static_cast<std::size_t>(ScheduleColumn::Monday) + day));
            if (reading.blank(row, at)) {
                reading.missing(row, at, "escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR");
                continue;
            }
            const Cell& cell = reading.cell(row, at);
            if (cell.kind != spreadsheet::CellKind::Text) {
                reading.refuse(row, at,
                               "não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR");
                continue;
            }
            std::string problem;
            schedule.week.days[day] = ParseDaySchedule(cell.text, problem);
            if (!schedule.week.days[day]) {
                // The schedule's own words begin with the text in double quotes.
                const std::string quoted = Quoted(Trim(cell.text, " \t"));
                // Take a trimmed cell text 8-12. If the problem begins with "8-12" in quotes, that
                // prefix is cut, since ShownValue already shows the value. A problem that does not
                // begin with it is joined with ": ".
                reading.add(reading.place(row, at) + ": '" + ShownValue(cell) + "'" +
                            (problem.starts_with(quoted) ? problem.substr(quoted.size()) : ": " + problem));
                continue;
            }
        }
        if (reading.refusals() > before) {
            if (!key.empty())
                codes.refused.insert(key);
            continue;
        }
        // Only rows without a refusal get here, so each indexed key is unique and points at its
        // schedule's place in the vector.
        codes.index.emplace(key, schedules.size());
        schedules.push_back(std::move(schedule));
    }
    // One refused row fails the whole sheet, but every row is still read so that all problems are
    // reported.
    if (reading.refusals() > 0)
        return std::nullopt;
    return schedules;
}

} // namespace quorrin::registry::reading
