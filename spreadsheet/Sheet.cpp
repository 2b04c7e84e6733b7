/*
 * Converts between cell names and row/column numbers, writes how a formula on another sheet names
 * a cell, and keeps a sheet's cells and column widths in ordered maps. Reading a cell that was
 * never written returns one shared empty cell and adds nothing. Writing goes through cellToWrite,
 * which creates the entry. A Range orders its corners when built, then changes cells or columns
 * through its Sheet.
 */
#include "Sheet.h"

#include "timecalc/Ascii.h"
#include "timecalc/Error.h"

#include <algorithm>

namespace quorrin::spreadsheet {

namespace {

const Cell kEmptyCell;

} // namespace

// Bijective base 26 with no zero digit: for column 28, (28 - 1) % 26 = 1 gives B, then c = 27 / 26
// = 1 gives A, so "AB"; a column below 1 gives no letters.
std::string CellName(int row, int column)
{
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

std::optional<CellAddress> TryParseCellName(std::string_view name)
{
    CellAddress address{0, 0};
    std::size_t pos = 0;
    // At most three letters are taken, enough for the last column XFD: 24 × 676 + 6 × 26 + 4 =
    // 16384. A fourth letter ends the loop and then fails the digit check.
    for (; pos < name.size() && pos < 3; ++pos) {
        char c = name[pos];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        address.column = address.column * 26 + (c - 'A' + 1);
    }
    const std::size_t digits = name.size() - pos;
    // The digit count is tested before name[pos] is read, so a name of letters only never reads
    // past its end. A leading 0 refuses row 0 and padded rows, and seven digits keep the sum
    // within int until the kMaxRows check.
    bool valid = pos > 0 && digits > 0 && digits <= 7 && name[pos] != '0';
    for (std::size_t i = pos; valid && i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            valid = false;
        else
            address.row = address.row * 10 + (name[i] - '0');
    }
    if (!valid || address.row > kMaxRows || address.column > kMaxColumns)
        return std::nullopt;
    return address;
}

std::string SheetCellName(std::string_view sheetName, int row, int column)
{
    // Letters beyond ASCII (Março, Férias) need no quotes; a name that begins with a
    // digit or could be read as a cell name does.
    bool plain = !sheetName.empty() && !IsDigit(sheetName.front()) && !sheetName.starts_with('.') &&
        !TryParseCellName(sheetName);
    // Bytes of 0x80 and above pass, so every byte of a multi-byte UTF-8 letter counts as plain.
    for (const char c : sheetName)
        plain = plain &&
            (static_cast<unsigned char>(c) >= 0x80 || IsDigit(c) || c == '_' || c == '.' || (c >= 'A' && c <= 'Z') ||
             (c >= 'a' && c <= 'z'));
    std::string out;
    if (plain) {
        out = sheetName;
    } else {
        out = "'";
        for (const char c : sheetName) {
            out += c;
            if (c == '\'')
                out += c;
        }
        out += "'";
    }
    return out + "!" + CellName(row, column);
}

CellAddress ParseCellName(std::string_view name)
{
    const std::optional<CellAddress> address = TryParseCellName(name);
    if (!address)
        throw Error("Referência de célula inválida: \"" + std::string(name) + "\"");
    return *address;
}

// Each axis is ordered on its own, so corners L2 and A5 give rows 2 to 5, columns A to L.
Range::Range(Sheet& sheet, CellAddress first, CellAddress last)
    : sheet_(sheet),
      first_{std::min(first.row, last.row), std::min(first.column, last.column)},
      last_{std::max(first.row, last.row), std::max(first.column, last.column)}
{
}

void Range::setBold(bool bold)
{
    // cellToWrite creates an entry at every address, so cells that held nothing are listed by
    // cells() afterwards.
    for (int row = first_.row; row <= last_.row; ++row)
        for (int column = first_.column; column <= last_.column; ++column)
            sheet_.cellToWrite(row, column).bold = bold;
}

void Range::setColumnWidth(double width)
{
    for (int column = first_.column; column <= last_.column; ++column)
        sheet_.setColumnWidth(column, width);
}

const Cell& Sheet::cell(int row, int column) const
{
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? kEmptyCell : found->second;
}

Cell& Sheet::cellToWrite(int row, int column) { return cells_[{row, column}]; }

void Sheet::typeText(int row, int column, std::string_view text)
{
    if (text.empty() && !cells_.contains({row, column}))
        return; // nothing typed into a cell that holds nothing
    // TypedCell replaces the whole cell, so only the old bold flag carries over.
    Cell& cell = cellToWrite(row, column);
    const bool bold = cell.bold;
    cell = TypedCell(text);
    cell.bold = bold;
}

Range Sheet::range(std::string_view first, std::string_view last)
{
    const CellAddress a = ParseCellName(first);
    return Range(*this, a, last.empty() ? a : ParseCellName(last));
}

double Sheet::columnWidth(int column) const
{
    const auto found = widths_.find(column);
    return found == widths_.end() ? 0 : found->second;
}

void Sheet::setColumnWidth(int column, double width) { widths_[column] = width; }

} // namespace quorrin::spreadsheet
