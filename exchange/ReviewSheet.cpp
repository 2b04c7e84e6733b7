/*
 * Writes the card's days left for review to the "Revisar" sheet and reads them back. The writer
 * puts the headings in row 1 and one ReviewDay per row from row 2 on. The reader first checks the
 * headings, then checks every non-empty row from row 2 to kLastRow into a local list. It moves
 * that list into the caller's vector only after every row passes, so any refusal leaves `days` as
 * it was.
 */
#include "ReviewSheet.h"

#include "CellDescription.h"
#include "SheetCells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorrin {

namespace {

using card_sheets::WriteNumber;
using card_sheets::WriteText;
using spreadsheet::Cell;
using spreadsheet::CellKind;
using spreadsheet::Sheet;

constexpr int kHeadingRow = 1;
constexpr int kFirstDayRow = 2;
constexpr int kLastRow = 33; // the card's read limit
constexpr std::array<std::string_view, 3> kHeadings = {"Dia", "Marcações", "Motivo"};
enum Column { DayColumn = 1, MarkingsColumn, ReasonColumn };
// The rows for days 1 to kLastDay, starting at row 2, must end by kLastRow, so any day the writer
// puts on its own row is also read back.
static_assert(kFirstDayRow + kLastDay - 1 <= kLastRow, "every day of a month must fit the card's read limits");

// Builds the refusal message, naming the cell and its column's heading, for example "(Marcações)".
std::string Refusal(int row, int column, const Cell& cell, std::string_view why = {})
{
    return card_sheets::RefusedCell(kReviewSheetName, kHeadings, row, column, cell, why);
}

} // namespace

void WriteReviewSheet(const MonthCard& card, Sheet& sheet)
{
    for (std::size_t i = 0; i < kHeadings.size(); ++i)
        WriteText(sheet, kHeadingRow, static_cast<int>(i) + 1, kHeadings[i], true);
    int row = kFirstDayRow;
    for (const ReviewDay& day : card.reviewDays) {
        WriteNumber(sheet, row, DayColumn, day.row);
        WriteText(sheet, row, MarkingsColumn, day.markings);
        WriteText(sheet, row, ReasonColumn, day.reason);
        ++row;
    }
    sheet.setColumnWidth(DayColumn, 6);
    sheet.setColumnWidth(MarkingsColumn, 40);
    sheet.setColumnWidth(ReasonColumn, 36);
}

const Sheet* FindReviewSheet(const spreadsheet::Workbook& book)
{
    return card_sheets::FindSheetAfterFirst(book, kReviewSheetName);
}

std::string ReadReviewSheet(const Sheet& sheet, std::vector<ReviewDay>& days)
{
    if (std::string refusal = card_sheets::RefusedHeadings(sheet, kReviewSheetName, kHeadingRow, kHeadings);
        !refusal.empty())
        return refusal;
    std::vector<ReviewDay> read;
    // Rows past kLastRow are never looked at.
    for (int row = kFirstDayRow; row <= kLastRow; ++row) {
        // A row with columns A to C all empty is skipped, so gaps between days are allowed.
        if (card_sheets::RowIsEmpty(sheet, row, DayColumn, ReasonColumn))
            continue;
        const Cell& dayCell = sheet.cell(row, DayColumn);
        const std::optional<int> day = card_sheets::DayOfCell(dayCell);
        if (!day)
            return Refusal(row, DayColumn, dayCell, "esperado um dia de 1 a 31");
        // A day already read from an earlier row refuses this one, so each day appears once in the
        // result.
        if (FindReviewDay(read, *day) != nullptr)
            return Refusal(row, DayColumn, dayCell, "dia repetido");
        const Cell& markings = sheet.cell(row, MarkingsColumn);
        // Only a text cell that MarkingTimes accepts is taken, so a cell typed as a number or a
        // date is refused.
        if (markings.kind != CellKind::Text || !MarkingTimes(markings.text))
            return Refusal(row, MarkingsColumn, markings, "esperadas as marcações, como 07:58 12:00 13:01");
        const Cell& reason = sheet.cell(row, ReasonColumn);
        // An empty reason is accepted; any other kind of cell that is not text, such as a number,
        // is refused.
        if (reason.kind != CellKind::Text && reason.kind != CellKind::Empty)
            return Refusal(row, ReasonColumn, reason, "esperado um texto");
        read.push_back({*day, markings.text, reason.text});
    }
    // Rows may come in any order on the sheet, so the result is sorted by day: rows holding days
    // 12 and 3 come back as 3, 12.
    std::sort(read.begin(), read.end(), [](const ReviewDay& a, const ReviewDay& b) { return a.row < b.row; });
    days = std::move(read);
    return {};
}

} // namespace quorrin
