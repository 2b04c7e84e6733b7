#pragma once

#include "Cell.h"

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin::spreadsheet {

// Rows and columns are numbered from 1; column 1 is A.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

struct CellAddress {
    int row = 1;
    int column = 1;
    auto operator<=>(const CellAddress&) const = default;
};

// "B7" for row 7, column 2.
std::string CellName(int row, int column);
// The address of a cell name such as "L34" (letters in either case); nullopt when
// malformed or beyond the largest sheet.
std::optional<CellAddress> TryParseCellName(std::string_view name);
// The same; throws quorrin::Error for anything that is no cell name.
CellAddress ParseCellName(std::string_view name);

class Sheet;

// A rectangle of cells, from its top-left to its bottom-right cell.
class Range {
public:
    Range(Sheet& sheet, CellAddress first, CellAddress last);

    void setBold(bool bold); // every cell of the rectangle
    void setColumnWidth(double width); // every column the rectangle spans

private:
    Sheet& sheet_;
    CellAddress first_;
    CellAddress last_;
};

// What a sheet of a workbook is. Only a worksheet holds cells; the others (a chart,
// an Excel 5 dialog, an Excel 4 macro sheet, an Excel 5 Visual Basic module) are
// read as sheets without cells.
enum class SheetKind { Worksheet, Chart, Dialog, Macro, Module };

// How a formula on another sheet names a cell of the sheet `sheetName`: Folha!B5,
// with the name quoted when it is more than letters, digits, "_" and "."
// ('Minha folha'!B5, 'D''Ávila'!B5).
std::string SheetCellName(std::string_view sheetName, int row, int column);

// A chart of bars drawn over a sheet from ranges of the same sheet: a horizontal bar per
// row of the categories (names), read from the top down in the sheet's order, growing
// from the left; a series of bars per column of values, stacked one after the other on
// each row. Written only; the readers do not read charts back.
struct BarChart {
    struct Series {
        std::string name; // "HE 50 %"
        CellAddress first, last; // its values, one column
    };

    std::string title;
    CellAddress firstCategory, lastCategory; // one column, as many rows as the series
    std::vector<Series> series;
    std::string valueFormat; // of the value axis: "[h]:mm"
    CellAddress at; // the cell of its top-left corner
    // The bars' room, in rows of the sheet: a long list gets a tall chart.
    int heightInRows = 20;
    int widthInColumns = 8;
    // The distance between the value axis's marks, in the values' own unit (1.0 / 24 for
    // an hour of a duration); 0 leaves it to the spreadsheet program.
    double valueStep = 0;
};

// How a sheet prints: on A4, across the page (landscape) or down it, and scaled to
// `pagesWide` pages across (0: at its own size, the program's default), with its first
// `repeatedRows` rows atop every page.
struct PrintSetup {
    bool landscape = false;
    int pagesWide = 0;
    int repeatedRows = 0;
};

// One sheet: its name, its kind, its cells, its columns' widths and formats, the notes
// on its cells, the rows kept in view and how it prints.
class Sheet {
public:
    explicit Sheet(std::string name = "Plan1") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SheetKind kind() const { return kind_; }
    void setKind(SheetKind kind) { kind_ = kind; }

    // A cell that holds nothing reads as an empty cell.
    const Cell& cell(int row, int column) const;
    Cell& cellToWrite(int row, int column);
    // Writes a text as a spreadsheet stores what is typed (see TypedCell); the
    // cell keeps its font.
    void typeText(int row, int column, std::string_view text);

    // "A2", "L2": the rectangle between two cells; one name alone is that cell.
    Range range(std::string_view first, std::string_view last = {});

    // Width in characters of the default font; 0 when the column keeps the default.
    double columnWidth(int column) const;
    void setColumnWidth(int column, double width);

    // The number format a column gives what is typed into it later ("dd/mm/yyyy", "@"
    // for text); a cell written with a format of its own keeps that one.
    void setColumnFormat(int column, std::string numberFormat) { formats_[column] = std::move(numberFormat); }
    const std::map<int, std::string>& columnFormats() const { return formats_; }

    // A note on a cell, shown when the pointer rests on it: what the cell takes.
    void setComment(int row, int column, std::string text) { comments_[{row, column}] = std::move(text); }
    const std::map<CellAddress, std::string>& comments() const { return comments_; }

    // The rows at the top that stay in view while the rest scrolls (a header row).
    void setFrozenRows(int rows) { frozenRows_ = rows; }
    int frozenRows() const { return frozenRows_; }

    void setPrintSetup(PrintSetup setup) { print_ = setup; }
    const PrintSetup& printSetup() const { return print_; }

    void addChart(BarChart chart) { charts_.push_back(std::move(chart)); }
    const std::vector<BarChart>& charts() const { return charts_; }

    // Cells that hold a value or a format, in row order then column order.
    const std::map<CellAddress, Cell>& cells() const { return cells_; }
    const std::map<int, double>& columnWidths() const { return widths_; }

private:
    std::string name_;
    SheetKind kind_ = SheetKind::Worksheet;
    std::map<CellAddress, Cell> cells_;
    std::map<int, double> widths_;
    std::map<int, std::string> formats_;
    std::map<CellAddress, std::string> comments_;
    int frozenRows_ = 0;
    PrintSetup print_;
    std::vector<BarChart> charts_;
};

} // namespace quorrin::spreadsheet
