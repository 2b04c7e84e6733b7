#pragma once

#include "spreadsheet/Workbook.h"

#include "timecard/MonthCard.h"

#include <string>
#include <string_view>

// The sheet "Folha" of a card workbook: the page "Folha" of the window with the
// salary, so that a card reopened later carries its identification and payroll
// parameters. It follows the card's sheet and fits within its read limits (rows 1 to
// 33, columns A to L).
namespace quorrin {

inline constexpr std::string_view kFolhaSheetName = "Folha";

// Writes the identification, the competência and the month's holidays as texts; the
// salary (money format), divisor and night premium as numbers when they are numbers;
// the month's working and rest days; and the payroll lines as the page shows them,
// hours as time values and amounts as numbers in the money format. A value the page
// could not work out is written as "—", with the reason below the lines.
void WriteFolhaSheet(const MonthCard& card, spreadsheet::Sheet& sheet);

// The sheet named "Folha" after the first one, or nullptr.
const spreadsheet::Sheet* FindFolhaSheet(const spreadsheet::Workbook& book);

// Reads the identification, the parameters and the salary back; the working days and
// the payroll are worked out again from them. `folha` and `salary` change only when
// every cell reads; otherwise the refused cell and what it holds come back
// ("Célula Folha!B9 (Divisor): \"abc\""), and an empty text means accepted.
std::string ReadFolhaSheet(const spreadsheet::Sheet& sheet, FolhaFields& folha, std::string& salary);

} // namespace quorrin
