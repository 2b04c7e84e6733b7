#pragma once

#include "CardDays.h"
#include "CardMarking.h"
#include "CellGrid.h"
#include "FolhaFields.h"
#include "MonthTotals.h"
#include "ReviewDay.h"

#include <string>
#include <vector>

namespace quorrin {

// One worker's card of one month, the document every command works on: the days as
// recorded (typed, CardDay), the month totals, the values sheet with the salary, the
// page "Folha" (identification and payroll parameters), the clock's markings of the
// period with their treatment, and the days those markings left for review. Every text
// is kept as typed or recorded.
struct MonthCard {
    CardDays days; // rows 1 to 31 are the days; row 0 the headings
    MonthTotals totals;
    CellGrid values = NewValuesSheet();
    std::string salary = "0,00";
    FolhaFields folha;
    // In time order; none on a card typed by hand.
    std::vector<CardMarking> markings;
    // In row order, one per row at most; a day leaves the list when it is recorded.
    std::vector<ReviewDay> reviewDays;

    bool operator==(const MonthCard&) const = default;
};

} // namespace quorrin
