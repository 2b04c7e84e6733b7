/*
 * Tests the "Revisar" sheet of an exported card workbook: the sheet is left out when no day is
 * open, its rows are read in any order, and a bad cell refuses the whole import with a message
 * naming that cell. WithReviewCell copies an exported workbook and changes one cell of it.
 * RefusalOf runs the import and returns the refusal text, so each case is checked by one string
 * comparison.
 */
#include "PrintReviewDay.h"
#include "NamedCards.h"
#include "TestFiles.h"
#include "TypedCells.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "exchange/ReviewSheet.h"

#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

// The exported workbook with one cell of its sheet "Revisar" replaced.
Workbook WithReviewCell(const Workbook& exported, const char* name, const Cell& content)
{
    // Works on a copy, so one exported workbook can feed every case without one case's change
    // showing up in the next.
    Workbook book = exported;
    // The workbook must hold a "Revisar" sheet, since the pointer is dereferenced unchecked; the
    // cast lets the local copy be edited.
    Sheet& review = const_cast<Sheet&>(*FindReviewSheet(book));
    const CellAddress address = ParseCellName(name);
    review.cellToWrite(address.row, address.column) = content;
    return book;
}

std::string RefusalOf(const Workbook& book, MonthCard& card)
{
    const ImportResult result = ImportCard(book, card);
    // An accepted import returns "(aceita)", which matches no expected refusal and so fails the
    // comparison.
    return result.refused ? result.detail : "(aceita)";
}

} // namespace

TEST(ReviewSheet, CardsWithoutItHaveNoDaysToReview)
{
    MonthCard decided = CardWithDaysToReview();
    // With no open days, the export writes no "Revisar" sheet.
    decided.reviewDays.clear();
    const Workbook book = CardWorkbook(decided);
    EXPECT_EQ(FindReviewSheet(book), nullptr) << "nothing to review, no sheet";

    // A workbook saved before the sheet existed replaces the days, and with them the
    // days that were open.
    MonthCard card = CardWithDaysToReview();
    // The card starts with open days; importing a workbook without the sheet must leave it with
    // none.
    ASSERT_FALSE(ImportCard(book, card).refused);
    EXPECT_TRUE(card.reviewDays.empty());

    card = CardWithDaysToReview();
    // The first sheet alone is read the same way as the whole workbook without "Revisar".
    ASSERT_FALSE(ImportCard(book.firstSheet(), card).refused);
    EXPECT_TRUE(card.reviewDays.empty());
}

TEST(ReviewSheet, ReadsRowsInAnyOrderAndPassesOverEmptyOnes)
{
    Workbook book = CardWorkbook(CardWithDaysToReview());
    Sheet& review = const_cast<Sheet&>(*FindReviewSheet(book));
    // Day 9 moved below an empty row, its day typed as text.
    review.cellToWrite(3, 1) = Cell{};
    review.cellToWrite(3, 2) = Cell{};
    review.cellToWrite(3, 3) = Cell{};
    review.cellToWrite(12, 1) = TextCell("9");
    review.cellToWrite(12, 2) = TextCell("07:00 11:00 22:00 23:30");
    MonthCard card;
    ASSERT_FALSE(ImportCard(book, card).refused);
    // Day 9 is still expected second, so its new place in the sheet does not set its place in the
    // card.
    ASSERT_EQ(card.reviewDays.size(), 3u);
    EXPECT_EQ(card.reviewDays[1], (ReviewDay{9, "07:00 11:00 22:00 23:30", ""}));
    EXPECT_EQ(card.reviewDays[2].row, 30);
}

TEST(ReviewSheet, RefusesWhatIsNoDayToReviewNamingItsCellAndChangesNothing)
{
    const Workbook exported = CardWorkbook(CardWithDaysToReview());
    const std::pair<Workbook, const char*> cases[] = {
        {WithReviewCell(exported, "A2", TextCell("cinco")),
         "Célula Revisar!A2 (Dia): \"cinco\" (esperado um dia de 1 a 31)"},
        {WithReviewCell(exported, "A2", NumberCell(0)), "Célula Revisar!A2 (Dia): 0 (esperado um dia de 1 a 31)"},
        {WithReviewCell(exported, "A2", NumberCell(32)), "Célula Revisar!A2 (Dia): 32 (esperado um dia de 1 a 31)"},
        {WithReviewCell(exported, "A2", NumberCell(5.5)), "Célula Revisar!A2 (Dia): 5,5 (esperado um dia de 1 a 31)"},
        {WithReviewCell(exported, "A3", NumberCell(5)), "Célula Revisar!A3 (Dia): 5 (dia repetido)"},
        {WithReviewCell(exported, "B4", TextCell("7h58")),
         "Célula Revisar!B4 (Marcações): \"7h58\" (esperadas as marcações, como 07:58 12:00 13:01)"},
        {WithReviewCell(exported, "B4", TextCell("07:58 24:00")),
         "Célula Revisar!B4 (Marcações): \"07:58 24:00\" (esperadas as marcações, como 07:58 12:00 13:01)"},
        {WithReviewCell(exported, "B4", TextCell("(06) 07:58")),
         "Célula Revisar!B4 (Marcações): \"(06) 07:58\" (esperadas as marcações, como 07:58 12:00 13:01)"},
        // A spreadsheet that took a single marking for a time value.
        {WithReviewCell(exported, "B4", NumberCell(0.332, true)),
         "Célula Revisar!B4 (Marcações): 0,332 (esperadas as marcações, como 07:58 12:00 13:01)"},
        {WithReviewCell(exported, "C2", NumberCell(3)), "Célula Revisar!C2 (Motivo): 3 (esperado um texto)"},
        {WithReviewCell(exported, "A5", NumberCell(12)),
         "Célula Revisar!B5 (Marcações): vazia (esperadas as marcações, como 07:58 12:00 13:01)"},
        // A sheet "Revisar" of some other layout is not read as ours.
        {WithReviewCell(exported, "B1", TextCell("Horas")), "Célula Revisar!B1: \"Horas\" (esperado \"Marcações\")"},
    };
    for (const auto& [book, detail] : cases) {
        SCOPED_TRACE(detail);
        MonthCard card = CardWithDaysToReview();
        // The card is made to differ from the workbook, so an import that wrongly went through
        // would change it and fail the check below.
        card.reviewDays.pop_back();
        const MonthCard before = card;
        EXPECT_EQ(RefusalOf(book, card), detail);
        EXPECT_EQ(card, before);
    }

    // A bad card cell is named before a bad "Revisar" cell.
    Workbook both = WithReviewCell(exported, "A2", NumberCell(0));
    // The day card is checked before "Revisar", so D10 is the cell the refusal names.
    both.firstSheet().cellToWrite(10, 4) = TextCell("xyz");
    MonthCard card;
    EXPECT_EQ(RefusalOf(both, card), "Célula D10: \"xyz\"");
}
