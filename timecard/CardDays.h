#pragma once

#include "CardDay.h"
#include "CellGrid.h"

#include <array>
#include <string>
#include <vector>

namespace quorrin {

// A row's twelve texts: the day label, then the eleven clock texts of a day.
using DayTexts = std::array<std::string, kCardColumnCount>;

// The days of the month's card: the heading row 0, days 1 to 31, and the rows past them
// that are kept and read back but never shown. Each day is a CardDay; the grid's texts
// are its view (DayText.h), so a cell reads back exactly the text written into it.
class CardDays {
public:
    // The headings in row 0, the day labels 1 to 31, no day recorded.
    CardDays();

    int rowCount() const { return kLastDay + 1; } // rows shown, the heading row included
    int columnCount() const { return kCardColumnCount; }

    // The day of a row of 1 or more; a row never written is an empty day.
    const CardDay& day(int row) const;
    // Replaces a row's day. A negative row fails with "List index out of bounds (%d)";
    // row 0 takes the day's texts as its headings.
    void setDay(int row, CardDay day);
    // Replaces a row's day, its label staying as it stands.
    void replaceDay(int row, CardDay day);

    // Never fails for a row of 0 or more; an unwritten cell reads as empty text.
    std::string cell(int row, int column) const;
    std::string cell(int row, CardColumn column) const { return cell(row, Index(column)); }
    DayTexts texts(int row) const;
    // Writes a cell's text, and with it the day it belongs to. Empty text clears the cell.
    // A negative row fails with "List index out of bounds (%d)".
    void setCell(int row, int column, std::string text);
    void setCell(int row, CardColumn column, std::string text) { setCell(row, Index(column), std::move(text)); }
    // Writes a row's twelve texts at once.
    void setTexts(int row, const DayTexts& texts);

    bool operator==(const CardDays&) const = default;

private:
    void check(int row, int column) const;

    DayTexts headings_;
    std::vector<CardDay> days_; // row 1 first; grows with the rows written
};

inline constexpr std::array<const char*, 11> kCardHeadings = {
    "Entrada", "Saída", "Entrada", "Saída", "Direta", "Noturna", "Diurna", "Total", "Extra50", "Extra100", "Ausente"};

} // namespace quorrin
