/*
 * Holds the steps shared by every registry sheet reader. FindColumns finds the header row and
 * where each layout column sits. DataRows lists the data rows below it. The text checks bound a
 * text's character count and its encodability in Windows-1252. FindColumns runs first, and its
 * Columns, with 0 for a column not present, drive DataRows and the per-sheet readers. Problems go
 * to the SheetReading, and a refusal count above zero stops the caller.
 */
#include "RegistrySheets.h"

#include "CellValues.h"
#include "RegistryLayout.h"

#include "spreadsheet/CodePage.h"
#include "spreadsheet/WorkbookFile.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"
#include "timecard/Calendar.h"
#include "timecard/TaxId.h"
#include "timecard/PayParameters.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

namespace quorrin::registry::reading {

namespace {

// A header row lies within the first rows; a title may stand above it.
constexpr int kHeaderSearchRows = 10;

// "Identificador", "Nome" e "Horário".
std::string NameList(const std::vector<std::string_view>& names)
{
    // For the names A, B and C it gives "A", "B" e "C". One name comes back simply quoted, and
    // none gives an empty text.
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " e " : ", ";
        list += Quoted(names[i]);
    }
    return list;
}

bool HeaderMatches(const ColumnLayout& layout, std::string_view key)
{
    if (key == FoldedKey(layout.header))
        return true;
    // Each alias is compared with the folded key exactly as written, one segment of the
    // bar-separated list at a time. For cpf|documento, cpf is tried, then documento, and the last
    // segment runs to the end of the list.
    std::string_view aliases = layout.aliases;
    while (!aliases.empty()) {
        const std::size_t bar = aliases.find('|');
        if (aliases.substr(0, bar) == key)
            return true;
        aliases.remove_prefix(bar == std::string_view::npos ? aliases.size() : bar + 1);
    }
    return false;
}

std::optional<std::size_t> ColumnNamed(std::span<const ColumnLayout> layouts, const Cell& header)
{
    // Only text cells can name a column, and the first layout that the folded text matches wins.
    if (header.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    const std::string key = FoldedKey(header.text);
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (HeaderMatches(layouts[i], key))
            return i;
    return std::nullopt;
}

} // namespace

std::size_t CharacterCount(std::string_view text) { return utf8::Decode(text).size(); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The header row is the first of the first rows that names a column of the sheet.
std::optional<Columns> FindColumns(SheetReading& reading, std::span<const ColumnLayout> layouts)
{
    const auto& cells = reading.sheet().cells();
    Columns columns{0, std::vector<int>(layouts.size(), 0)};
    // Cells are walked in address order, row by row. The walk stops past the search rows or at the
    // first cell on a row after the header row, so one row alone supplies the headers.
    for (auto it = cells.begin(); it != cells.end() && it->first.row <= kHeaderSearchRows; ++it) {
        if (columns.headerRow != 0 && it->first.row != columns.headerRow)
            break;
        const std::optional<std::size_t> layout = ColumnNamed(layouts, it->second);
        if (!layout)
            continue;
        // The first row holding any recognised header becomes the header row, even if it names
        // just one column.
        columns.headerRow = it->first.row;
        int& at = columns.at[*layout];
        // A column named twice keeps its first place, and the second is reported with the cell
        // where the first one stands.
        if (at != 0) {
            reading.add(reading.place(it->first.row, it->first.column) + ": a coluna " +
                        Quoted(layouts[*layout].header) + " aparece de novo (já em " +
                        spreadsheet::CellName(columns.headerRow, at) + ")");
            continue;
        }
        at = it->first.column;
    }
    std::vector<std::string_view> absent;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].required && columns.at[i] == 0)
            absent.push_back(layouts[i].header);
    // With no header row every required column is absent, so one message lists them all instead of
    // one problem each.
    if (columns.headerRow == 0) {
        reading.sheetProblem("falta a linha de cabeçalho, com " +
                             std::string(absent.size() == 1 ? "a coluna " : "as colunas ") + NameList(absent));
        return std::nullopt;
    }
    for (const std::string_view header : absent)
        reading.sheetProblem("falta a coluna " + Quoted(header) + " na linha de cabeçalho (linha " +
                             std::to_string(columns.headerRow) + ")");
    // Duplicate and missing columns both land here, and a sheet with either gives no Columns.
    if (reading.refusals() > 0)
        return std::nullopt;
    return columns;
}

// The rows below the header that hold something in one of the sheet's columns.
std::vector<int> DataRows(const SheetReading& reading, const Columns& columns)
{
    std::vector<int> rows;
    const auto& cells = reading.sheet().cells();
    int checked = 0;
    // upper_bound past the last possible column of the header row starts at the first cell of the
    // next row.
    for (auto it = cells.upper_bound(CellAddress{columns.headerRow, spreadsheet::kMaxColumns}); it != cells.end();
         ++it) {
        const int row = it->first.row;
        // A row's cells come together, so remembering the last row checked visits each row once.
        if (row == checked)
            continue;
        checked = row;
        // A row whose only contents sit outside the sheet's columns is not a data row.
        for (const int column : columns.at) {
            if (!reading.blank(row, column)) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

// The text when it has at most `most` characters (the AEJ's bounds).
std::optional<std::string> AtMost(std::optional<std::string> text, std::size_t most, std::string& why)
{
    // Counts decoded UTF-8 characters, not bytes: José is 4 characters in 5 bytes. A text the
    // reader already refused passes through with the reader's reason untouched.
    if (text && CharacterCount(*text) > most) {
        why = "tem mais de " + std::to_string(most) + " caracteres";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadName(const Cell& cell, std::string& why)
{
    return AtMost(ReadText(cell, why), kMaxNameCharacters, why);
}

// A text that goes into the events file, which the payroll program reads in
// Windows-1252 (a matrícula, an event code).
std::optional<std::string> ReadEventText(const Cell& cell, std::string& why)
{
    std::optional<std::string> text = ReadText(cell, why);
    // A text with any character the code page cannot encode is refused as a whole.
    if (text && !spreadsheet::CodePage::Windows1252().encode(*text)) {
        why = "tem um caractere que o arquivo de eventos (Windows-1252) não grava";
        return std::nullopt;
    }
    return text;
}

} // namespace quorrin::registry::reading
