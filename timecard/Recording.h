#pragma once

#include "FormState.h"

#include <string_view>

namespace quorrin {

inline constexpr std::string_view kMsgDayMissing = "Digite o DIA!";
inline constexpr std::string_view kMsgInvalidDay = "Dia inválido! Digite um dia de 1 a 31.";
inline constexpr std::string_view kMsgInvalidJornada = "Jornada inválida!";

// "Soma Cartão": the month totals of the card and the values sheet's salary lines.
// The eight totals are written only when the whole run succeeds.
void RunMonthTotals(FormState& form);

enum class RecordResult {
    Recorded, // the focus goes to the day number
    InvalidDay, // kMsgInvalidDay; nothing written, the focus goes to the day number
};

// "Gravar": records the day fields into the row of the day number, runs the month
// totals, clears the time fields keeping the jornada and advances the day number.
// A day number that is not a whole number throws the integer conversion error.
RecordResult RecordDay(FormState& form);

// The day number left empty: the operator is reminded with kMsgDayMissing.
bool IsDayMissing(std::string_view dia);

// The double click on a day: the day number and the four clock times of the row
// go back into the day fields, ready to be corrected and recorded again.
void LoadDay(FormState& form, int row);

// The pop-up shortcuts, each on the card's current row and ending with the month totals.
void CopyToNextDay(FormState& form, int row);
void CopyToRestOfMonth(FormState& form, int row);
void ZeroDay(FormState& form, int row);

enum class ShortcutResult {
    Done,
    InvalidJornada, // kMsgInvalidJornada; nothing written, no month totals
};

ShortcutResult MarkAbsence(FormState& form, int row); // "Faltou dia inteiro"
ShortcutResult MarkRestDay(FormState& form, int row); // "DSR (Descanso Remunerado)"

} // namespace quorrin
