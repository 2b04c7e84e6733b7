/*
 * Tests that per-day justifications make a round trip through the card's "Justificativas" sheet. A
 * card with outside, justified and vacation days is exported to a file, read back, and compared
 * day by day and by its priced payroll. A card without justifications exports no such sheet, and
 * importing it over a justified card clears the old justifications. One bad cell in an otherwise
 * valid export must make the import refuse, with a message that names the cell and its column, and
 * leave the target card empty.
 */
#include "TestFiles.h"
#include "TypedCells.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "exchange/JustificationSheet.h"

#include "timecard/DayText.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

// A card of the close: days 1 and 2 before the admission, an atestado on the 3rd, two
// hours of abono on the 4th, the 5th a Sunday of férias (no hours of its own).
MonthCard CardWithJustifications()
{
    MonthCard card;
    card.folha.worker = "Ana Lima";
    // Days 3 and 4 start as absences against an 08:48:00 jornada, so the justifications below have
    // missing hours to cover.
    MarkAbsence(card, "08:48:00", 3);
    MarkAbsence(card, "08:48:00", 4);
    // Days 1 and 2 become Outside; they are rows 2 and 3 of the exported sheet, which the A2
    // refusal case depends on.
    for (const int row : {1, 2}) {
        CardDay outside;
        outside.status = DayStatus::Outside;
        card.days.replaceDay(row, std::move(outside));
    }
    // Reads the day out, applies a justification that carries the rules of the built-in reason
    // with the same name, and writes the day back. BuiltInReason is dereferenced unchecked, so
    // every name passed must be a built-in reason. A nullopt seconds leaves the hours unset.
    const auto justify = [&](int row, std::string_view name, std::optional<std::int64_t> seconds,
                             std::string document) {
        CardDay day = card.days.day(row);
        ApplyJustification(day, Justification{std::string(name), seconds, std::move(document),
                                              BuiltInReason(name)->rules});
        card.days.replaceDay(row, std::move(day));
    };
    justify(3, "Atestado médico", std::nullopt, "CID J11");
    // 7200 seconds is the two hours of abono, 02:00:00.
    justify(4, "Abono do empregador", 7200, "");
    justify(5, "Férias", std::nullopt, "");
    // Totals are recomputed after the days change, so the exported card carries totals that match
    // its justified days.
    RunMonthTotals(card);
    return card;
}

Workbook WithCell(const Workbook& exported, const char* name, const Cell& content)
{
    // A copy, so each refusal case patches its own workbook and the shared export stays valid.
    Workbook book = exported;
    // The sheet is found through a const lookup and dereferenced unchecked; this only works on
    // exports of a card that has justifications.
    Sheet& sheet = const_cast<Sheet&>(*FindJustificationSheet(book));
    const CellAddress address = ParseCellName(name);
    sheet.cellToWrite(address.row, address.column) = content;
    return book;
}

} // namespace

TEST(JustificationSheet, ExportThenImportKeepsEachDaysReason)
{
    const MonthCard card = CardWithJustifications();
    const Workbook book = CardWorkbook(card);
    // The in-memory workbook must hold the sheet before the test trusts the round trip through a
    // real .xlsx file.
    ASSERT_NE(FindJustificationSheet(book), nullptr);

    TempFolder folder;
    ExportCard(card, folder.path("cartao.xlsx"));
    MonthCard again;
    const ImportResult result = ImportCard(folder.path("cartao.xlsx"), again);
    ASSERT_FALSE(result.refused) << result.detail;
    for (const int row : {3, 4, 5}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(again.days.day(row).justification, card.days.day(row).justification);
    }
    // Days 3 and 4 come back Justified; day 5's status is not checked here.
    EXPECT_EQ(again.days.day(3).status, DayStatus::Justified);
    EXPECT_EQ(again.days.day(4).status, DayStatus::Justified);
    // Priced the same: the days paid, and nothing missed.
    EXPECT_EQ(PayrollTextsOf(PriceCard(again).payroll).lines, PayrollTextsOf(PriceCard(card).payroll).lines);
    // Outside days have no justification row of their own, yet their status still comes back.
    EXPECT_EQ(again.days.day(1).status, DayStatus::Outside);
    EXPECT_EQ(again.days.day(2).status, DayStatus::Outside);
    // Day 6 was never justified and must not pick up a justification on import.
    EXPECT_FALSE(again.days.day(6).justification);
}

// A card without justifications has no sheet, and one read over a justified card leaves
// none of the justifications behind: they were the replaced days'.
TEST(JustificationSheet, OldCardsReadAsBefore)
{
    MonthCard plain;
    MarkAbsence(plain, "08:48:00", 3);
    const Workbook book = CardWorkbook(plain);
    // An absence alone is not a justification, so the export writes no sheet.
    EXPECT_EQ(FindJustificationSheet(book), nullptr);
    MonthCard card = CardWithJustifications();
    // The import replaces every day of the target, so day 3 comes back a plain absence and carries
    // no trace of the atestado it had before.
    ASSERT_FALSE(ImportCard(book, card).refused);
    EXPECT_FALSE(card.days.day(3).justification);
    EXPECT_EQ(card.days.day(3).status, DayStatus::Absence);
}

TEST(JustificationSheet, RefusesWhatIsNoJustificationNamingItsCell)
{
    const Workbook exported = CardWorkbook(CardWithJustifications());
    // Rows: 2 and 3 the days outside, 4 the atestado, 5 the abono, 6 the férias.
    const std::pair<Workbook, const char*> cases[] = {
        {WithCell(exported, "A4", TextCell("três")),
         "Célula Justificativas!A4 (Dia): \"três\" (esperado um dia de 1 a 31)"},
        {WithCell(exported, "A5", NumberCell(3)), "Célula Justificativas!A5 (Dia): 3 (dia repetido)"},
        {WithCell(exported, "B4", NumberCell(1)), "Célula Justificativas!B4 (Motivo): 1 (esperado o motivo)"},
        {WithCell(exported, "C5", TextCell("duas horas")),
         "Célula Justificativas!C5 (Horas): \"duas horas\" (esperadas as horas, como 02:00:00)"},
        {WithCell(exported, "E4", TextCell("Talvez")),
         "Célula Justificativas!E4 (Pago como salário): \"Talvez\" (esperado Sim ou Não)"},
        {WithCell(exported, "A2", NumberCell(3)),
         "Célula Justificativas!B2 (Motivo): \"Fora do contrato\" (o dia tem horas no cartão)"},
        {WithCell(exported, "B1", TextCell("Razão")), "Célula Justificativas!B1: \"Razão\" (esperado \"Motivo\")"},
    };
    // Each message gives the sheet, the cell, the column header in parentheses and the reason. A
    // refused import writes nothing, so the fresh card must still equal MonthCard{}. Setting A2 to
    // 3 makes row 2 claim day 3, which has hours, so the refusal names B2's outside reason rather
    // than A2, and it comes before row 4's duplicate of day 3.
    for (const auto& [book, detail] : cases) {
        SCOPED_TRACE(detail);
        MonthCard card;
        const ImportResult result = ImportCard(book, card);
        EXPECT_TRUE(result.refused);
        EXPECT_EQ(result.detail, detail);
        EXPECT_EQ(card, MonthCard{}) << "nothing read";
    }
}
