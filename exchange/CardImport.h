#pragma once

#include "spreadsheet/WorkbookFile.h"

#include "timecalc/Error.h"
#include "timecard/FormState.h"

#include <string>
#include <string_view>

namespace quorrin {

inline constexpr std::string_view kMsgImportRefused = "ERRO ao importar arquivo EXCEL. Leiaute inválido!";

// What became of an import: the card was replaced, or the sheet does not hold a card
// the import can take (a cell that does not read, or month totals that do not sum)
// and nothing changed. The window shows a refusal in the informational box.
struct ImportResult {
    bool refused = false;
    // The refused cell and what it holds (Célula D10: "abc"), or the totals' message.
    std::string detail;

    // kMsgImportRefused and, on a second line, the detail.
    std::string message() const;
};

// What the import reads of the first sheet: rows 3 to 33, columns A to L.
inline const spreadsheet::ReadLimits kCardReadLimits{33, 12};

// A card's clock texts carry at most four hour digits: 9999:59:59.
inline constexpr double kMaxCardHours = 10000;

// "Importar Excel": reads days 1 to 31 of the card from the first sheet of the
// workbook file `path` (.xlsx, .xlsm, .xls or .ods), then runs the month totals.
// Every cell is read and the totals are summed aside; only when all of it succeeds
// are days 1 to 31 of the card, the month totals and the values sheet replaced.
// On refusal `form` is unchanged. A first sheet that is no worksheet (a chart...)
// is refused, and so is a cell that cannot be a card's: a text or an error in a
// clock column, a formula whose file keeps no calculated value, hours below zero or
// beyond kMaxCardHours, a day label longer than a cell holds. Throws
// spreadsheet::OpenError (a quorrin::Error naming the file) when the file cannot be
// read as a workbook.
ImportResult ImportCard(const std::string& path, FormState& form);

// The same over a workbook already read.
ImportResult ImportCard(const spreadsheet::Workbook& book, FormState& form);
// The same over a sheet already read, taken as a workbook's first.
ImportResult ImportCard(const spreadsheet::Sheet& sheet, FormState& form);

// What a refusal shows of a cell: a text in quotes (its first characters when
// long), a number with a decimal comma, VERDADEIRO or FALSO, an error code.
std::string DescribeCell(const spreadsheet::Cell& cell);

// The refusal of one cell: "Célula B5: " and why. The cell is named with its sheet
// when that is not the workbook's first, as spreadsheets write such references
// (Célula Folha!B5: …, Célula 'Minha folha'!B5: …).
ImportResult CellRefusal(const spreadsheet::Workbook& book, const spreadsheet::Sheet& sheet, int row, int column,
                         std::string_view why);

} // namespace quorrin
