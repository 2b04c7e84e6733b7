#pragma once

#include "spreadsheet/Cell.h"

#include <string_view>

// Cells as a spreadsheet program would have typed them into a card's sheet, for the
// tests that replace one cell of an exported workbook.
namespace quorrin::testing {

inline spreadsheet::Cell TextCell(std::string_view text)
{
    spreadsheet::Cell cell;
    cell.kind = spreadsheet::CellKind::Text;
    cell.text = text;
    return cell;
}

inline spreadsheet::Cell NumberCell(double number, bool dateTime = false)
{
    spreadsheet::Cell cell;
    cell.kind = spreadsheet::CellKind::Number;
    cell.number = number;
    cell.dateTime = dateTime;
    return cell;
}

} // namespace quorrin::testing
