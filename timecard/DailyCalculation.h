#pragma once

#include "DayFields.h"

#include <string_view>

namespace quorrin {

inline constexpr std::string_view kMsgJornadaMissing =
    "Digite a Jornada Diária para cálculo das horas extras e ausências!";

// The jornadas that mean "none typed": "Calcula" asks for one, "DSR" and
// "Faltou dia inteiro" refuse them.
bool IsMissingJornada(std::string_view jornada);

enum class DayResult {
    Calculated, // the summary is written; the focus goes to "Gravar"
    JornadaMissing, // kMsgJornadaMissing; nothing written, the focus goes to the jornada
};

// "Calcula": works out the day summary from the jornada and the two work periods; a
// marker jornada (MarkedStatus) makes the whole total overtime at 50 % or at 100 %.
// Writes the fields one by one; a conversion error (ConvertError) leaves written
// what was written before the failing step.
DayResult CalculateDay(DayFields& day);

} // namespace quorrin
