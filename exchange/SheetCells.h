#pragma once

#include "CellDescription.h"

#include "spreadsheet/Workbook.h"

#include "timecalc/Ascii.h"
#include "timecard/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Cells of the workbooks the program itself writes (the card's sheets, the close's
// resumo), written as they are meant (a text stays a
// text, whatever it looks like) rather than as a spreadsheet takes what is typed.
namespace quorrin::card_sheets {

inline void WriteText(spreadsheet::Sheet& sheet, int row, int column, std::string_view text, bool bold = false)
{
    spreadsheet::Cell& cell = sheet.cellToWrite(row, column);
    cell.kind = text.empty() ? spreadsheet::CellKind::Empty : spreadsheet::CellKind::Text;
    cell.text = text;
    cell.bold = bold;
}

inline void WriteNumber(spreadsheet::Sheet& sheet, int row, int column, double number, std::string_view format = {},
                        bool bold = false)
{
    spreadsheet::Cell& cell = sheet.cellToWrite(row, column);
    cell.kind = spreadsheet::CellKind::Number;
    cell.number = number;
    cell.numberFormat = format;
    cell.bold = bold;
}

// The sheet of that name after the card's own, or nullptr: the card's sheet is never
// taken for one of the others, whatever it is called.
inline const spreadsheet::Sheet* FindSheetAfterFirst(const spreadsheet::Workbook& book, std::string_view name)
{
    const auto& sheets = book.sheets();
    for (auto sheet = std::next(sheets.begin()); sheet != sheets.end(); ++sheet)
        if (sheet->name() == name)
            return &*sheet;
    return nullptr;
}

// Why the sheet's heading row is not ours, or nothing: a sheet of another layout that
// happens to carry one of our sheets' names is refused at its headings, not read as if
// it were ours.
inline std::string RefusedHeadings(const spreadsheet::Sheet& sheet, std::string_view sheetName, int row,
                                   std::span<const std::string_view> headings)
{
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        const spreadsheet::Cell& heading = sheet.cell(row, column);
        if (heading.kind != spreadsheet::CellKind::Text || Trim(heading.text) != headings[i])
            return "Célula " + spreadsheet::SheetCellName(sheetName, row, column) + ": " + DescribeCell(heading) +
                " (esperado \"" + std::string(headings[i]) + "\")";
    }
    return {};
}

// A cell refused on one of our sheets, named with its column's heading, and why.
inline std::string RefusedCell(std::string_view sheetName, std::span<const std::string_view> headings, int row,
                               int column, const spreadsheet::Cell& cell, std::string_view why = {})
{
    std::string text = "Célula " + spreadsheet::SheetCellName(sheetName, row, column) + " (" +
        std::string(headings[static_cast<std::size_t>(column - 1)]) + "): " + DescribeCell(cell);
    if (!why.empty())
        text += " (" + std::string(why) + ")";
    return text;
}

// A day of the month's card as a sheet holds it: a whole number, or its digits as text.
inline std::optional<int> DayOfCell(const spreadsheet::Cell& cell)
{
    double number = 0;
    if (cell.kind == spreadsheet::CellKind::Number && !cell.dateTime)
        number = cell.number;
    else if (cell.kind == spreadsheet::CellKind::Text && !cell.text.empty() && cell.text.size() <= 2 &&
             std::all_of(cell.text.begin(), cell.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        number = std::stoi(cell.text);
    else
        return std::nullopt;
    if (number != std::trunc(number) || number < kFirstDay || number > kLastDay)
        return std::nullopt;
    return static_cast<int>(number);
}

// Whether the row holds nothing from column `first` to `last`.
inline bool RowIsEmpty(const spreadsheet::Sheet& sheet, int row, int first, int last)
{
    for (int column = first; column <= last; ++column)
        if (sheet.cell(row, column).kind != spreadsheet::CellKind::Empty)
            return false;
    return true;
}

} // namespace quorrin::card_sheets
