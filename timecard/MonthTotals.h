#pragma once

#include "CardDays.h"
#include "CellGrid.h"

#include <string>
#include <string_view>

namespace quorrin {

// The eight month totals of "Resumo do MÊS", as clock texts.
struct MonthTotals {
    std::string directHours = "00:00:00";
    std::string nightHours = "00:00:00"; // reduced night hours
    std::string dayHours = "00:00:00";
    std::string totalHours = "00:00:00";
    std::string overtime = "00:00:00"; // at 50 % and at 100 %
    std::string overtime50 = "00:00:00";
    std::string overtime100 = "00:00:00";
    std::string absence = "00:00:00";

    bool operator==(const MonthTotals&) const = default;
};

// "Soma Cartão": sums days 1 to 31 of the card afresh. A row counts when its direct
// hours are neither empty nor blank; a cell of 24 hours or more, in any column, counts
// at its full value. Writes the salary line of every day row into the values sheet as it goes.
// Throws the conversion error of the first text that does not read (the salary first);
// the values-sheet lines of the rows before the failing one stay written.
// A day whose seven figures are values written as the card writes them is added from
// its values, to the same bit its texts read as; any other day through its texts, as
// the grid shows them, with their conversions and errors.
MonthTotals SumMonth(const CardDays& card, std::string_view salary, CellGrid& values);

// The salary field when left: the number rewritten as "##0.00" ("1500,00").
// Throws the floating point conversion error and leaves the text as typed.
void ReformatSalary(std::string& salary);

} // namespace quorrin
