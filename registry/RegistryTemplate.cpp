/*
 * Builds the blank registry workbook from the layout tables. It makes a company sheet, whose
 * fields run down a label column beside a value column, and four sheets that each hold one row per
 * record. WriteTable sets up each column: a bold header, its note as a cell comment, its width,
 * its column format and an example on row 2. WriteCompany calls WriteTable and then writes the
 * company's fields from row 2 down. Date and money examples are stored as numbers, so the sheet
 * shows them in the column's format and not as typed text.
 */
#include "RegistryTemplate.h"

#include "CellValues.h"
#include "RegistryLayout.h"

#include "spreadsheet/DateSerial.h"

#include <span>

namespace quorrin::registry {

namespace {

using spreadsheet::Cell;
using spreadsheet::CellKind;
using spreadsheet::Sheet;

constexpr std::string_view kTextFormat = "@";
constexpr std::string_view kDateFormat = "dd/mm/yyyy";
// Money shows with the currency prefix, thousands grouping and two decimals.
constexpr std::string_view kMoneyFormat = "\"R$\" #,##0.00";

void WriteText(Sheet& sheet, int row, int column, std::string_view text, bool bold = false)
{
    Cell& cell = sheet.cellToWrite(row, column);
    cell.kind = CellKind::Text;
    cell.text = text;
    cell.bold = bold;
}

void WriteNumber(Sheet& sheet, int row, int column, double number, std::string_view format)
{
    Cell& cell = sheet.cellToWrite(row, column);
    cell.kind = CellKind::Number;
    cell.number = number;
    cell.numberFormat = format;
}

// A Number column gets an empty format, and WriteTable then leaves that column's format as it is.
std::string_view FormatOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text: return kTextFormat;
    case ColumnKind::Date: return kDateFormat;
    case ColumnKind::Money: return kMoneyFormat;
    case ColumnKind::Number: break;
    }
    return {};
}

// An example as the office would type it into a column of that kind.
void WriteExample(Sheet& sheet, int row, int column, const ColumnLayout& layout)
{
    if (layout.example.empty())
        return;
    // why is only a sink for the readers' reasons; the example is given as a text cell, just as
    // the office would type it.
    std::string why;
    Cell typed;
    typed.kind = CellKind::Text;
    typed.text = layout.example;
    switch (layout.kind) {
    case ColumnKind::Date: {
        // The date and money examples must read through the registry's own readers, since their
        // results are dereferenced without a check. The date then becomes a day count from 1899,
        // so the cell holds a real date shown as dd/mm/yyyy.
        const std::chrono::year_month_day date = *ReadDate(typed, why);
        WriteNumber(sheet, row, column,
                    *spreadsheet::DaysSince1899(static_cast<int>(date.year()),
                                                static_cast<int>(static_cast<unsigned>(date.month())),
                                                static_cast<int>(static_cast<unsigned>(date.day()))),
                    kDateFormat);
        return;
    }
    case ColumnKind::Money: WriteNumber(sheet, row, column, MoneyNumber(*ReadMoney(typed, why)), kMoneyFormat); return;
    case ColumnKind::Number:
    case ColumnKind::Text: break;
    }
    // Number and text examples are written as typed text.
    WriteText(sheet, row, column, layout.example);
}

// A sheet of one row per record: bold headers with their notes, kept in view, and the
// example row below them.
void WriteTable(Sheet& sheet, std::span<const ColumnLayout> columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnLayout& layout = columns[i];
        // Sheet columns are 1-based, so layout i goes to column i + 1.
        const int column = static_cast<int>(i) + 1;
        WriteText(sheet, 1, column, layout.header, true);
        sheet.setComment(1, column, std::string(layout.note));
        sheet.setColumnWidth(column, layout.width);
        if (const std::string_view format = FormatOf(layout.kind); !format.empty())
            sheet.setColumnFormat(column, std::string(format));
        WriteExample(sheet, 2, column, layout);
    }
    // The header row stays in view while scrolling.
    sheet.setFrozenRows(1);
}

void WriteCompany(Sheet& sheet)
{
    WriteTable(sheet, std::span(kCompanyColumns.begin(), kCompanyColumns.end()));
    const int labelColumn = static_cast<int>(CompanyColumn::Field) + 1;
    const int valueColumn = static_cast<int>(CompanyColumn::Value) + 1;
    // The fields start on row 2, where WriteTable has just put the examples. The first field's
    // label, and its example if it has one, take those cells.
    int row = 2;
    for (const FieldLayout& field : kCompanyFields) {
        WriteText(sheet, row, labelColumn, field.label);
        sheet.setComment(row, labelColumn, std::string(field.note));
        if (!field.example.empty())
            WriteText(sheet, row, valueColumn, field.example);
        ++row;
    }
}

} // namespace

spreadsheet::Workbook RegistryTemplate()
{
    spreadsheet::Workbook book;
    book.setTitle("Cadastro da empresa");
    // The sheet the workbook starts with becomes the company sheet. The other sheets are added
    // after it in this order.
    Sheet& company = book.firstSheet();
    company.setName(std::string(kCompanySheet));
    WriteCompany(company);
    WriteTable(book.addSheet(std::string(kWorkersSheet)), kWorkerColumns);
    WriteTable(book.addSheet(std::string(kSchedulesSheet)), kScheduleColumns);
    WriteTable(book.addSheet(std::string(kAfastamentosSheet)), kAfastamentoColumns);
    WriteTable(book.addSheet(std::string(kReasonsSheet)), kReasonColumns);
    return book;
}

// Builds a fresh workbook on each call and saves it to the path.
void WriteRegistryTemplate(const std::string& path) { RegistryTemplate().saveAs(path); }

} // namespace quorrin::registry
