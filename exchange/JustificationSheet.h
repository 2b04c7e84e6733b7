#pragma once

#include "spreadsheet/Workbook.h"

#include "timecard/MonthCard.h"

#include <string>
#include <string_view>

// The sheet "Justificativas" of a card workbook: each justified day's reason, hours and
// document with what the reason does to the pay, and the days outside the employment,
// one a row, so that a card closed with its afastamentos prices the same when it is
// opened again. A program that does not know the sheet passes it by.
namespace quorrin {

inline constexpr std::string_view kJustificationSheetName = "Justificativas";
// The reason a day outside the employment is written with.
inline constexpr std::string_view kOutsideContract = "Fora do contrato";

// Whether the card has anything for the sheet.
bool HasJustifications(const MonthCard& card);
void WriteJustificationSheet(const MonthCard& card, spreadsheet::Sheet& sheet);

// The sheet named "Justificativas" after the first one, or nullptr.
const spreadsheet::Sheet* FindJustificationSheet(const spreadsheet::Workbook& book);

// Reads the sheet into the card's days 1 to 31 (their texts already read). Empty rows
// are passed over; every other row must be a day of 1 to 31 not given before, a reason,
// hours ("02:00:00") or nothing, a document or nothing, and Sim or Não for each rule.
// The card changes only when every row reads; otherwise the refused cell and what it
// holds come back, and an empty text means accepted.
std::string ReadJustificationSheet(const spreadsheet::Sheet& sheet, MonthCard& card);

} // namespace quorrin
