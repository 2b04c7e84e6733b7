#pragma once

#include "CellGrid.h"

#include <array>
#include <string>
#include <string_view>

namespace quorrin {

// The eight month-total fields of "Resumo do MÊS".
struct MonthTotals {
    std::string horasDiretas = "00:00:00";
    std::string horasNoturnas = "00:00:00";
    std::string horasNormais = "00:00:00";
    std::string horasTotais = "00:00:00";
    std::string hExtra = "00:00:00";
    std::string edtHE50 = "00:00:00";
    std::string edtHE100 = "00:00:00";
    std::string falta = "00:00:00";

    bool operator==(const MonthTotals&) const = default;
};

// The month-total fields by the names of the window's edits, in the order a run
// writes them.
struct MonthTotalField {
    std::string_view name;
    std::string MonthTotals::*text;
};
inline constexpr std::array<MonthTotalField, 8> kMonthTotalFields = {{
    {"HorasDiretas", &MonthTotals::horasDiretas},
    {"HorasNoturnas", &MonthTotals::horasNoturnas},
    {"HorasNormais", &MonthTotals::horasNormais},
    {"HorasTotais", &MonthTotals::horasTotais},
    {"HExtra", &MonthTotals::hExtra},
    {"edtHE50", &MonthTotals::edtHE50},
    {"edtHE100", &MonthTotals::edtHE100},
    {"Falta", &MonthTotals::falta},
}};

// "Soma Cartão": sums days 1 to 31 of the card afresh. A row counts when its direct
// hours are neither empty nor blank; a cell of 24 hours or more, in any column, counts
// at its full value. Writes the salary line of every day row into the values sheet as it goes.
// Throws the conversion error of the first text that does not read (the salary first);
// the values-sheet lines of the rows before the failing one stay written.
MonthTotals SumMonth(const CellGrid& card, std::string_view salary, CellGrid& values);

// The salary field when left: the number rewritten as "##0.00" ("1500,00").
// Throws the floating point conversion error and leaves the text as typed.
void ReformatSalary(std::string& salary);

} // namespace quorrin
