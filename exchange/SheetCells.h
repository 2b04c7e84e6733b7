#pragma once

#include "CellDescription.h"

#include "spreadsheet/Workbook.h"

#include "timecalc/Ascii.h"

#include <iterator>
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

} // namespace quorrin::card_sheets
