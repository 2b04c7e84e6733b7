/*
 * Writes the "Memória de cálculo" sheet, which shows how each payroll line of a priced card was
 * worked out. Each line in the order OrderedLines gives gets a bold heading row with its
 * description, its hours or referência, and its amount. Rows for the rule, each input, each day
 * and the formula follow, then one blank row before the next line.
 */
#include "MemoriaSheet.h"

#include "SheetCells.h"

#include "spreadsheet/DateSerial.h"

namespace quorrin {

namespace {

using card_sheets::WriteNumber;
using card_sheets::WriteText;

constexpr std::string_view kMoneyFormat = "#,##0.00";

} // namespace

void WriteMemoriaSheet(const CardResult& priced, spreadsheet::Sheet& sheet)
{
    // The widths are set before the early return, so a card without payroll values still gets the
    // laid-out empty sheet.
    sheet.setColumnWidth(1, 34);
    sheet.setColumnWidth(2, 12);
    sheet.setColumnWidth(3, 90);
    if (!priced.payroll.payroll)
        return;
    const std::optional<MonthCalendar>& calendar = priced.context.calendar();
    int row = 1;
    for (const PayrollLine* line : OrderedLines(*priced.payroll.payroll)) {
        const LineDerivation& memoria = line->derivation;
        WriteText(sheet, row, 1, PayrollDescription(*line), true);
        // Seconds become a fraction of a day so the cell reads as a time: 27000 s / 86400 =
        // 0.3125, which shows as 07:30.
        if (line->seconds)
            WriteNumber(sheet, row, 2, static_cast<double>(*line->seconds) / 86400, spreadsheet::kElapsedTimeFormat,
                        true);
        else
            WriteText(sheet, row, 2, line->referencia, true);
        if (line->amount)
            WriteNumber(sheet, row, 3, MoneyNumber(*line->amount), kMoneyFormat, true);
        else
            WriteText(sheet, row, 3, kNotAvailable, true);
        ++row;
        WriteText(sheet, row, 1, "Regra");
        WriteText(sheet, row++, 3, memoria.rule);
        for (const std::string& input : memoria.inputs) {
            WriteText(sheet, row, 1, "Dado");
            WriteText(sheet, row++, 3, input);
        }
        for (const DerivedDay& day : memoria.days) {
            WriteText(sheet, row, 1, MemoriaDate(calendar, day.row));
            WriteNumber(sheet, row, 2, static_cast<double>(day.hours.roundedSeconds()) / 86400,
                        spreadsheet::kElapsedTimeFormat);
            WriteText(sheet, row++, 3, day.note);
        }
        WriteText(sheet, row, 1, "Cálculo");
        WriteText(sheet, row++, 3, memoria.formula);
        // This skip leaves the blank row that separates one line's block from the next.
        ++row;
    }
}

} // namespace quorrin
