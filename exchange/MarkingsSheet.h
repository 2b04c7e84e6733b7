#pragma once

#include "spreadsheet/Workbook.h"

#include "timecard/MonthCard.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The sheet "Marcações" of a card workbook: the clock's markings of the card's period
// and their treatment, one a row under the headings Data, Hora, Fuso, NSR, REP, Tipo,
// Origem, Motivo, "Dia do turno" (only where the shift began the day before: a marking
// after midnight) and "Tipo de REP" (REP-P where a software clock wrote it), so that a
// card reopened later still says what the clock recorded and what the operator did
// with it.
namespace quorrin {

inline constexpr std::string_view kMarkingsSheetName = "Marcações";
// About 160 markings a day: far beyond any real month, and a bound on what is read.
inline constexpr std::size_t kMaxCardMarkings = 5000;
inline constexpr int kMarkingsSheetLastRow = 1 + static_cast<int>(kMaxCardMarkings);

// Writes the card's markings: the date and the time as date and time values, the
// NSR as a number, the rest as texts.
void WriteMarkingsSheet(const MonthCard& card, spreadsheet::Sheet& sheet);

// The sheet named "Marcações" after the first one, or nullptr.
const spreadsheet::Sheet* FindMarkingsSheet(const spreadsheet::Workbook& book);

// Reads the markings back, in time order. Empty rows are passed over; every other row
// must hold a marking as the treatment keeps it: a date, a time of whole minutes, a
// zone or none, the NSR and the REP of an original only, E, S or D (D for an original
// only), O, I or P, and a motivo for a disregarded or included one. `markings` changes
// only when every row reads; otherwise the refused cell and what it holds come back
// ("Célula Marcações!B5 (Hora): \"7h58\" (esperada uma hora, como 07:58)"), and an
// empty text means accepted. The sheet must be read one row past kMarkingsSheetLastRow,
// so that a longer one is refused rather than cut.
std::string ReadMarkingsSheet(const spreadsheet::Sheet& sheet, std::vector<CardMarking>& markings);

} // namespace quorrin
