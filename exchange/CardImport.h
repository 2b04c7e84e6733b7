#pragma once

#include "FolhaSheet.h"
#include "JustificationSheet.h"
#include "MarkingsSheet.h"
#include "ReviewSheet.h"

#include "spreadsheet/WorkbookFile.h"

#include "timecalc/Error.h"
#include "timecard/MonthCard.h"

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

// What the import reads of the first sheet: rows 3 to 33, columns A to L; and of the
// sheets "Folha", "Revisar" and "Marcações", in the same columns, down to the last row
// of "Folha" (one more than a card keeps for the markings, so that a longer sheet is
// refused rather than cut).
inline const spreadsheet::ReadLimits kCardReadLimits{
    33,
    12,
    {std::string(kFolhaSheetName), std::string(kReviewSheetName), std::string(kMarkingsSheetName),
     std::string(kJustificationSheetName)},
    kFolhaSheetLastRow,
    {{std::string(kMarkingsSheetName), kMarkingsSheetLastRow + 1}}};

// A card's clock texts carry at most four hour digits: 9999:59:59.
inline constexpr double kMaxCardHours = 10000;

// "Importar Excel": reads days 1 to 31 of the card from the first sheet of the
// workbook file `path` (.xlsx, .xlsm, .xls or .ods), the page "Folha" with the
// salary from its sheet "Folha" when there is one, the days to review from its sheet
// "Revisar" and the markings from its sheet "Marcações" (none when there is no such
// sheet), then runs the month totals. Every cell is read and the totals are summed
// aside; only when all of it succeeds are days 1 to 31 of the card, the month totals,
// the values sheet, the salary, the page "Folha", the days to review and the markings
// replaced.
// On refusal `card` is unchanged. A first sheet that is no worksheet (a chart...)
// is refused, and so is a cell that cannot be a card's: a text or an error in a
// clock column, a formula whose file keeps no calculated value, hours below zero or
// beyond kMaxCardHours, a day label longer than a cell holds. Throws
// spreadsheet::OpenError (a quorrin::Error naming the file) when the file cannot be
// read as a workbook.
ImportResult ImportCard(const std::string& path, MonthCard& card);

// The same over a workbook already read: the card from its first sheet and, when the
// workbook has a sheet "Folha" after it, the page "Folha" and the salary from there
// (a workbook without it leaves them as they are); the days to review from its sheet
// "Revisar" and the markings from its sheet "Marcações", none without them. A refused
// card cell is named before a refused "Folha" cell, and that before a refused
// "Revisar" or "Marcações" cell; either way `card` is unchanged.
ImportResult ImportCard(const spreadsheet::Workbook& book, MonthCard& card);

// The card alone, over a sheet already read, taken as a workbook's first: the card
// keeps no markings and no days to review, since they were the days just replaced.
ImportResult ImportCard(const spreadsheet::Sheet& sheet, MonthCard& card);

// The refusal of one cell: "Célula B5: " and why. The cell is named with its sheet
// when that is not the workbook's first, as spreadsheets write such references
// (Célula Folha!B5: …, Célula 'Minha folha'!B5: …).
ImportResult CellRefusal(const spreadsheet::Workbook& book, const spreadsheet::Sheet& sheet, int row, int column,
                         std::string_view why);

} // namespace quorrin
