#pragma once

#include "spreadsheet/Workbook.h"

#include "apuracao/TreatedPayroll.h"
#include "timecard/MonthCard.h"

#include <string>

namespace quorrin {

inline constexpr std::string_view kExportTitle = "Cartao de Ponto";

// "Excel": writes the time card and the month summary into a new workbook saved as
// the .xlsx file `path` (written aside and renamed, so a failure harms no earlier
// file), with the worker's name and the competência beside "NOME:" and "MES/ANO:"
// when the page "Folha" has them. Reads the card's rows 1 to 33 and the month totals
// as they stand, and its payroll as `priced` has it; changes nothing. Throws
// quorrin::Error naming the file and the system's reason.
void ExportCard(const MonthCard& card, const CardResult& priced, const std::string& path);
// The card priced under its own page "Folha".
void ExportCard(const MonthCard& card, const std::string& path);

// The name the export offers for the card's file: "Cartão de Ponto - MARIA DA SILVA -
// 06-2026.xlsx", without the parts the page "Folha" does not know ("Cartão de
// Ponto.xlsx" at least); characters a file name cannot hold are dropped.
std::string CardFileName(const MonthCard& card);

// The workbook the export writes: the card's sheet, then the sheet "Folha" with the
// payroll `priced` gives, then the sheet "Marcações" when the card has markings, and the
// sheet "Revisar" when it has days left for review.
spreadsheet::Workbook CardWorkbook(const MonthCard& card, const CardResult& priced);
spreadsheet::Workbook CardWorkbook(const MonthCard& card);

} // namespace quorrin
