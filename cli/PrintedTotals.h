#pragma once

#include "timecard/MonthTotals.h"

#include <array>
#include <string>
#include <string_view>

namespace quorrin::cli {

// The month totals as the command line prints them: under the names the window gives
// its fields, in the order "Soma Cartão" writes them.
struct PrintedTotal {
    std::string_view name;
    std::string MonthTotals::*text;
};
inline constexpr std::array<PrintedTotal, 8> kPrintedTotals = {{
    {"HorasDiretas", &MonthTotals::directHours},
    {"HorasNoturnas", &MonthTotals::nightHours},
    {"HorasNormais", &MonthTotals::dayHours},
    {"HorasTotais", &MonthTotals::totalHours},
    {"HExtra", &MonthTotals::overtime},
    {"edtHE50", &MonthTotals::overtime50},
    {"edtHE100", &MonthTotals::overtime100},
    {"Falta", &MonthTotals::absence},
}};

} // namespace quorrin::cli
