#pragma once

#include "spreadsheet/Workbook.h"

#include "apuracao/TreatedPayroll.h"

#include <string_view>

// The sheet "Memória de cálculo" of a card workbook: how each payroll line of the card
// was worked out, for the office's conference. Written, never read back: the payroll is
// worked out again from the card and its sheet "Folha".
namespace quorrin {

inline constexpr std::string_view kMemoriaSheetName = "Memória de cálculo";

// A block per line, in the order the lines are shown: the line and its value, its rule
// and inputs, a row per day (the date, its hours as a time value, what the day's rule
// said), the formula; a blank row between blocks. Nothing when the payroll has no values.
void WriteMemoriaSheet(const CardResult& priced, spreadsheet::Sheet& sheet);

} // namespace quorrin
