#pragma once

#include "CardDay.h"
#include "MonthCard.h"
#include "Recording.h"

#include <optional>
#include <string_view>
#include <vector>

// The pop-up shortcuts on days that hold the clock's markings, and "Justificar dia…".
// A shortcut that writes over a day holding the clock's originals treats them as
// "Gravar" does: an original the day no longer has is disregarded, and only with a
// motivo, so that the espelho never prints as worked what the card no longer counts.
namespace quorrin {

enum class Shortcut { CopyToNextDay, CopyToRestOfMonth, ZeroDay, MarkAbsence };

// Whether the shortcut on `row` would change the clock's markings of a day it writes.
bool ShortcutNeedsMotivo(const MonthCard& card, Shortcut shortcut, int row);

// The markings of the days the shortcut writes, treated to the times it writes there
// (none for "Zerar DIA" and "Faltou dia inteiro", the copied row's for a copy), with the
// motivo; called before the shortcut itself. False, and nothing changed, when a motivo is
// needed and `motivo` is empty or too long.
bool TreatShortcutMarkings(MonthCard& card, Shortcut shortcut, int row, std::string_view motivo);

// "Justificar dia…": the row's justification given or taken away. A day justified that
// holds no hours is first recorded as missed with `jornada`, as "Faltou dia inteiro"
// records it, so the justification has the jornada it fills; InvalidJornada, and nothing
// written, when that jornada does not read. The month totals run.
ShortcutResult JustifyDay(MonthCard& card, int row, std::string_view jornada,
                          std::optional<Justification> justification);

} // namespace quorrin
