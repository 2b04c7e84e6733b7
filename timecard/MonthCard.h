#pragma once

#include "CellGrid.h"
#include "FolhaFields.h"
#include "MonthTotals.h"

#include <string>

namespace quorrin {

// One worker's card of one month, the document every command works on: the days as
// recorded, the month totals, the values sheet with the salary, and the page "Folha"
// (identification and payroll parameters). Every text is kept as typed or recorded.
struct MonthCard {
    CellGrid days = NewTimeCard(); // rows 1 to 31 are the days; row 0 the headings
    MonthTotals totals;
    CellGrid values = NewValuesSheet();
    std::string salary = "0,00";
    FolhaFields folha;

    bool operator==(const MonthCard&) const = default;
};

} // namespace quorrin
