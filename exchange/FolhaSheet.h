#pragma once

#include "spreadsheet/Workbook.h"

#include "apuracao/TreatedPayroll.h"
#include "timecard/MonthCard.h"

#include <string>
#include <string_view>

// The sheet "Folha" of a card workbook: the page "Folha" of the window with the
// salary, so that a card reopened later carries its identification, payroll
// parameters and the apuração's settings. It follows the card's sheet, in columns A to
// L like it, and runs further down: rows 1 to kFolhaSheetLastRow.
namespace quorrin {

inline constexpr std::string_view kFolhaSheetName = "Folha";
inline constexpr int kFolhaSheetLastRow = 48;

// Writes the identification, the competência and the month's holidays as texts; the
// salary (money format), divisor and night premium as numbers when they are numbers;
// the month's working and rest days; the tolerances (numbers when they read), the
// night's prolongation and the contractual time of each weekday; and the payroll lines
// of `priced` as the page shows them, hours as time values and amounts as numbers in
// the money format. A value the page could not work out is written as "—", with the
// reasons below the lines.
void WriteFolhaSheet(const MonthCard& card, const CardResult& priced, spreadsheet::Sheet& sheet);

// The sheet named "Folha" after the first one, or nullptr.
const spreadsheet::Sheet* FindFolhaSheet(const spreadsheet::Workbook& book);

// Reads the identification, the parameters, the salary and the apuração's settings
// back; the working days and the payroll are worked out again from them. A sheet
// written before it held the settings leaves them as they are. `folha` and `salary`
// change only when every cell reads; otherwise the refused cell and what it holds come
// back ("Célula Folha!B9 (Divisor): \"abc\""), and an empty text means accepted.
std::string ReadFolhaSheet(const spreadsheet::Sheet& sheet, FolhaFields& folha, std::string& salary);

} // namespace quorrin
