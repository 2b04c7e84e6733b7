/*
 * Builds the export workbook of a time card: the card's own sheet with the worker and month, the
 * grid of days and a summary of the month totals, followed by the sheets the other writers fill.
 * It also names the file and saves the workbook to a path. CardWorkbook does the building; the
 * ExportCard overloads only save what it returns, and the one-argument forms price the card first
 * with PriceCard.
 */
#include "CardExport.h"

#include "FolhaSheet.h"
#include "JustificationSheet.h"
#include "MemoriaSheet.h"
#include "MarkingsSheet.h"
#include "ReviewSheet.h"
#include "SheetCells.h"

#include "spreadsheet/Workbook.h"

#include "timecalc/Ascii.h"
#include "timecard/FileNameText.h"

#include <array>
#include <utility>

namespace quorrin {

namespace {

using spreadsheet::Sheet;

// Grid row r goes to sheet row r + 2: day 1 goes to row 3, and grid row 33 goes to row 35.
constexpr int kCardFirstSheetRow = 3; // grid row 1 (day 1) lands on sheet row 3
constexpr int kCardLastGridRow = 33; // the two kept rows after day 31 go too

// Labels go in column B and values in column C, from row 37 down. Rows 40 and 44 stay empty as
// separators, and the second "Total", at row 47, holds the whole overtime beside its 50 and 100
// parts.
void WriteSummary(Sheet& sheet, const MonthTotals& totals)
{
    const std::array<std::pair<int, const char*>, 9> labels = {{{37, "RESUMO"},
                                                                {38, "Diretas"},
                                                                {39, "Falta"},
                                                                {41, "Noturnas"},
                                                                {42, "Diurnas"},
                                                                {43, "Total"},
                                                                {45, "Extra50"},
                                                                {46, "Extra100"},
                                                                {47, "Total"}}};
    for (const auto& [row, label] : labels)
        sheet.typeText(row, 2, label);

    const std::array<std::pair<int, const std::string*>, 8> values = {{{38, &totals.directHours},
                                                                       {39, &totals.absence},
                                                                       {41, &totals.nightHours},
                                                                       {42, &totals.dayHours},
                                                                       {43, &totals.totalHours},
                                                                       {45, &totals.overtime50},
                                                                       {46, &totals.overtime100},
                                                                       {47, &totals.overtime}}};
    for (const auto& [row, text] : values)
        sheet.typeText(row, 3, *text);
}

} // namespace

spreadsheet::Workbook CardWorkbook(const MonthCard& card, const CardResult& priced)
{
    spreadsheet::Workbook book;
    book.setTitle(std::string(kExportTitle));
    Sheet& sheet = book.firstSheet();

    sheet.typeText(1, 1, "NOME:");
    sheet.typeText(1, 9, "MES/ANO:");
    // Beside the labels, what the page "Folha" knows, so that the sheet says whose
    // month it is; a name or a month that looks like a number stays a text.
    card_sheets::WriteText(sheet, 1, 2, Trim(card.folha.worker));
    card_sheets::WriteText(sheet, 1, 10, Trim(card.folha.competencia));
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        sheet.typeText(2, Index(kDayColumns[i]) + 1, kCardHeadings[i]);

    // Each 0-based card column moves one to the right in the 1-based sheet, so column 0 becomes
    // column A.
    for (int row = kFirstDay; row <= kCardLastGridRow; ++row)
        for (int column = 0; column < kCardColumnCount; ++column)
            sheet.typeText(row + kCardFirstSheetRow - 1, column + 1, card.days.cell(row, column));

    WriteSummary(sheet, card.totals);

    // Row 2 holds the bold headings and column A the bold day labels; the label column and the
    // time columns get narrow widths.
    sheet.range("A2", "L2").setBold(true);
    sheet.range("A3", "A34").setBold(true);
    sheet.range("A1").setColumnWidth(3);
    sheet.range("B1").setColumnWidth(8.3);
    sheet.range("D1", "L34").setColumnWidth(7.6);

    // "Folha" always follows the card's sheet. The markings, review and justification sheets are
    // added only when the card has something for them, so their positions vary.
    WriteFolhaSheet(card, priced, book.addSheet(std::string(kFolhaSheetName)));
    if (!card.markings.empty())
        WriteMarkingsSheet(card, book.addSheet(std::string(kMarkingsSheetName)));
    if (!card.reviewDays.empty())
        WriteReviewSheet(card, book.addSheet(std::string(kReviewSheetName)));
    if (HasJustifications(card))
        WriteJustificationSheet(card, book.addSheet(std::string(kJustificationSheetName)));
    // Last, so that every sheet the released program reads stays where it was.
    if (priced.payroll.payroll)
        WriteMemoriaSheet(priced, book.addSheet(std::string(kMemoriaSheetName)));
    return book;
}

std::string CardFileName(const MonthCard& card)
{
    std::string name = "Cartão de Ponto";
    // Each known part adds " - " and itself; with neither part known, the name is just "Cartão de
    // Ponto.xlsx".
    for (const std::string& part : {FileNameText(card.folha.worker), CompetenciaFileText(card.folha.competencia)})
        if (!part.empty())
            name += " - " + part;
    return name + ".xlsx";
}

spreadsheet::Workbook CardWorkbook(const MonthCard& card) { return CardWorkbook(card, PriceCard(card)); }

void ExportCard(const MonthCard& card, const CardResult& priced, const std::string& path)
{
    CardWorkbook(card, priced).saveAs(path);
}

void ExportCard(const MonthCard& card, const std::string& path) { CardWorkbook(card).saveAs(path); }

} // namespace quorrin
