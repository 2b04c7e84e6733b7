#pragma once

#include "spreadsheet/Workbook.h"

#include "timecard/MonthCard.h"

#include <string>
#include <string_view>
#include <vector>

// The sheet "Revisar" of a card workbook: the days the clock's markings left for
// review, one a row under the headings "Dia", "Marcações", "Motivo", so that a card
// saved before they were decided still shows them when it is opened again. It lies
// within the card's read limits (rows 1 to 33, columns A to L).
namespace quorrin {

inline constexpr std::string_view kReviewSheetName = "Revisar";

// Writes the card's days to review, the day as a number and the markings and the
// reason as texts.
void WriteReviewSheet(const MonthCard& card, spreadsheet::Sheet& sheet);

// The sheet named "Revisar" after the first one, or nullptr.
const spreadsheet::Sheet* FindReviewSheet(const spreadsheet::Workbook& book);

// Reads the days back, in row order. Empty rows are passed over; every other row must
// be a day of 1 to 31 not given before, markings as the clock records them and a text
// for the reason. `days` changes only when every row reads; otherwise the refused cell
// and what it holds come back ("Célula Revisar!B3 (Marcações): \"7h58\""), and an
// empty text means accepted.
std::string ReadReviewSheet(const spreadsheet::Sheet& sheet, std::vector<ReviewDay>& days);

} // namespace quorrin
