#pragma once

#include "DayEntry.h"
#include "MonthCard.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The commands that write the card: "Gravar" from the day being typed, the double
// click that takes a day back into it, the pop-up shortcuts on a day's row, and
// "Soma Cartão".
namespace quorrin {

inline constexpr std::string_view kMsgDayMissing = "Digite o DIA!";
inline constexpr std::string_view kMsgInvalidDay = "Dia inválido! Digite um dia de 1 a 31.";
inline constexpr std::string_view kMsgInvalidJornada = "Jornada inválida!";

// "Soma Cartão": the month totals of the card and the values sheet's salary lines.
// The eight totals are written only when the whole run succeeds. A day the card's
// competência does not have counts for nothing, whatever its row holds.
void RunMonthTotals(MonthCard& card);

// Why a card row is no day of the card's competência, as the operator is told: "Junho
// de 2026 tem 30 dias." for day 31 of 06/2026 ("Fevereiro de 2027 tem 28 dias." for day
// 29 of 03/2027 whose period starts on the 21st, its days from the 21st being
// February's). Empty when the row is a day of the period, and while the competência
// is unknown or unreadable: then every row from 1 to 31 is a day, as always.
std::string MissingDayMessage(const MonthCard& card, int row);

// The rows filled that the competência does not have, each told as the card is read:
// "O dia 31 está preenchido, mas Junho de 2026 tem 30 dias: fica fora dos totais."
std::vector<std::string> MissingDayNotices(const MonthCard& card);

enum class RecordResult {
    Recorded, // the focus goes to the day number
    InvalidDay, // kMsgInvalidDay; nothing written, the focus goes to the day number
    // A day the card's competência does not have (MissingDayMessage); nothing written,
    // the focus goes to the day number.
    MissingDay,
    // The day holds the clock's markings and its times differ from them: the operator
    // gives the adjustment's motivo and records again. Nothing written.
    MotivoNeeded,
    MotivoTooLong, // longer than kMaxMotivoCharacters; nothing written
};

// "Gravar": records the day's fields into the card's row of the day number, runs the
// month totals, clears the time fields keeping the jornada and advances the day number.
// On a day with the clock's markings (MarkedDateOfRow) the markings are treated to
// the four times (TreatMarkings), with `motivo` where an original is disregarded or a
// time included. A day number that is not a whole number throws the integer
// conversion error.
RecordResult RecordDay(MonthCard& card, DayEntry& entry, std::string_view motivo = {});

// The date of the card's row whose shift holds an original marking of the clock;
// nullopt for a row without one (every row of a card typed by hand).
std::optional<std::chrono::year_month_day> MarkedDateOfRow(const MonthCard& card, int row);

// The day number left empty: the operator is reminded with kMsgDayMissing.
bool IsDayMissing(std::string_view dayNumber);

// The double click on a day: the day number and the four clock times of the row
// go back into the day being typed, ready to be corrected and recorded again.
void LoadDay(const MonthCard& card, int row, DayEntry& entry);

// A day left for review, taken into the day being typed as the double click takes a
// recorded day: the day number and its first four markings as E1, S1, E1a and S1a (the
// fields without a marking blank), ready to be worked out and recorded.
void LoadReviewDay(const ReviewDay& day, DayEntry& entry);

enum class ShortcutResult {
    Done,
    InvalidJornada, // kMsgInvalidJornada; nothing written, no month totals
    MissingDay, // the row is no day of the competência (MissingDayMessage); nothing written
};

// The pop-up shortcuts, each on the card's current row and ending with the month totals.
// Every row a command writes, "Gravar" included, leaves the list of days to review.
// With the competência known, a day it does not have is refused (ShortcutResult::
// MissingDay, nothing written) and the rest of the month ends on its last day; "Zerar
// DIA" empties any row, so that a day the month does not have can be cleared.
ShortcutResult CopyToNextDay(MonthCard& card, int row);
ShortcutResult CopyToRestOfMonth(MonthCard& card, int row);
void ZeroDay(MonthCard& card, int row);

// "Faltou dia inteiro" and "DSR (Descanso Remunerado)": the row recorded with the
// jornada as its masked field reads it.
ShortcutResult MarkAbsence(MonthCard& card, std::string_view jornada, int row);
ShortcutResult MarkRestDay(MonthCard& card, std::string_view jornada, int row);

} // namespace quorrin
