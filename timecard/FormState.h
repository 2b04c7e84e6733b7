#pragma once

#include "CellGrid.h"
#include "DayFields.h"
#include "FolhaFields.h"
#include "MonthTotals.h"

#include <string>

namespace quorrin {

// The texts of the window's controls, which are the program's whole state: the day
// being worked on, the day number, the card, the month totals, the values sheet and
// the salary, and the page "Folha". The window fills the day and month parts from its controls before a
// command and writes them back after it; the two grids live here.
struct FormState {
    DayFields day;
    std::string dia = "01";
    CellGrid card = NewTimeCard();
    MonthTotals totals;
    CellGrid values = NewValuesSheet();
    std::string salario = "0,00";
    FolhaFields folha;

    bool operator==(const FormState&) const = default;
};

} // namespace quorrin
