/*
 * Tests the "Marcações" sheet that carries a card's clock markings. A file rewritten by openpyxl
 * still imports every marking. A card without markings exports no sheet, and importing such a
 * workbook clears the target's markings. Hand-typed text in any row order reads the same as
 * exported cells. Each malformed cell is refused, naming the cell and leaving the card untouched,
 * and a sheet with more rows than its limit is refused rather than cut. The helpers patch one cell
 * of an export and reduce an import to its refusal text or "(aceita)".
 */
#include "MarkingText.h"
#include "Openpyxl.h"
#include "NamedCards.h"
#include "TestFiles.h"
#include "TypedCells.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "exchange/MarkingsSheet.h"

#include "timecard/MarkingTreatment.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;
using namespace std::chrono;

namespace {


// The lookup is const and unchecked, so this is only for workbooks exported from a card with
// markings.
Sheet& MarkingsOf(Workbook& book) { return const_cast<Sheet&>(*FindMarkingsSheet(book)); }

// The exported workbook with one cell of its sheet "Marcações" replaced.
Workbook WithMarkingCell(const Workbook& exported, const char* name, const Cell& content)
{
    Workbook book = exported;
    const CellAddress address = ParseCellName(name);
    MarkingsOf(book).cellToWrite(address.row, address.column) = content;
    return book;
}

std::string RefusalOf(const Workbook& book, MonthCard& card)
{
    const ImportResult result = ImportCard(book, card);
    // "(aceita)" lets tests compare accepted and refused imports as one string.
    return result.refused ? result.detail : "(aceita)";
}

} // namespace

// A card saved again by another program, whose dates and times are its own, keeps
// every marking.
TEST(MarkingsSheet, ASaveByAnotherProgramKeepsEveryMarking)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const MonthCard card = CardWithMarkings();
    TempFolder folder;
    ExportCard(card, folder.path("cartao.xlsx"));
    // The script prints the header row, the number formats of A2 and B2, and the values of D2 and
    // I12, then saves over the same file. The import that follows therefore reads openpyxl's own
    // rewrite.
    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book["Marcações"]
print([c.value for c in sheet[1]])
print(sheet["A2"].number_format, sheet["B2"].number_format, repr(sheet["D2"].value), repr(sheet["I12"].value))
book.save(sys.argv[1])
)",
                                              folder.path("cartao.xlsx"));
    // After the resave, D2's NSR comes back as the number 11, and I12, the night exit's shift day,
    // as a datetime at midnight on June 5.
    EXPECT_EQ(output,
              "['Data', 'Hora', 'Fuso', 'NSR', 'REP', 'Tipo', 'Origem', 'Motivo', 'Dia do turno', 'Tipo de REP']\n"
              "dd/mm/yyyy hh:mm 11 datetime.datetime(2026, 6, 5, 0, 0)\n");
    MonthCard resaved;
    const ImportResult result = ImportCard(folder.path("cartao.xlsx"), resaved);
    ASSERT_FALSE(result.refused) << result.detail;
    // The whole list is compared, so every field of every marking must survive the rewrite.
    EXPECT_EQ(resaved.markings, card.markings);
}

TEST(MarkingsSheet, ACardWithoutItHasNoMarkings)
{
    MonthCard typed = CardWithMarkings();
    typed.markings.clear();
    const Workbook book = CardWorkbook(typed);
    EXPECT_EQ(FindMarkingsSheet(book), nullptr) << "a card typed by hand has no sheet of markings";

    // A workbook saved without the sheet replaces the days, and with them their markings.
    MonthCard card = CardWithMarkings();
    // Importing over a card that has markings empties them, since those markings belonged to the
    // days the import replaces.
    ASSERT_FALSE(ImportCard(book, card).refused);
    EXPECT_TRUE(card.markings.empty());

    card = CardWithMarkings();
    // Importing only the card's first sheet gives the same result as importing the whole workbook
    // without the sheet.
    ASSERT_FALSE(ImportCard(book.firstSheet(), card).refused);
    EXPECT_TRUE(card.markings.empty());
}

TEST(MarkingsSheet, ReadsCellsAsSpreadsheetsTypeThemInAnyRowOrder)
{
    const MonthCard card = CardWithMarkings();
    Workbook book = CardWorkbook(card);
    Sheet& sheet = MarkingsOf(book);
    // The first marking moved below an empty row, typed as texts by hand.
    for (int column = 1; column <= 10; ++column) {
        sheet.cellToWrite(40, column) = sheet.cell(2, column);
        sheet.cellToWrite(2, column) = Cell{};
    }
    // Each cell is retyped the way a person might type it: a date without leading zeros, an NSR
    // with leading zeros, the REP as a plain number, a lowercase type, and an origin padded with
    // spaces.
    sheet.cellToWrite(40, 1) = TextCell("3/6/2026");
    sheet.cellToWrite(40, 2) = TextCell("07:58:00");
    sheet.cellToWrite(40, 4) = TextCell("000000011");
    sheet.cellToWrite(40, 5) = NumberCell(4004330001234);
    sheet.cellToWrite(40, 6) = TextCell("d");
    sheet.cellToWrite(40, 7) = TextCell(" o ");
    MonthCard again;
    ASSERT_EQ(RefusalOf(book, again), "(aceita)");
    // The marking typed in row 40 still comes first, so the import orders the markings itself and
    // does not follow the row order.
    EXPECT_EQ(again.markings.front(), card.markings.front());
    EXPECT_EQ(again.markings, card.markings);
}

TEST(MarkingsSheet, RefusesWhatIsNoMarkingNamingItsCellAndChangesNothing)
{
    // Every case patches one cell of the same valid export.
    const Workbook exported = CardWorkbook(CardWithMarkings());
    // Row 2: the original disregarded at 07:58; row 3: the 08:00 included; row 8: the
    // pre-assigned break's start; row 12: the night's exit, a day after its shift began.
    const std::pair<Workbook, const char*> cases[] = {
        {WithMarkingCell(exported, "A2", TextCell("31/06/2026")),
         "Célula Marcações!A2 (Data): \"31/06/2026\" (esperada uma data, como 03/06/2026)"},
        {WithMarkingCell(exported, "A2", NumberCell(46176.5, true)),
         "Célula Marcações!A2 (Data): 46176,5 (esperada uma data, como 03/06/2026)"},
        {WithMarkingCell(exported, "B2", TextCell("7h58")),
         "Célula Marcações!B2 (Hora): \"7h58\" (esperada uma hora, como 07:58)"},
        {WithMarkingCell(exported, "B2", NumberCell(0.3333, true)),
         "Célula Marcações!B2 (Hora): 0,3333 (esperada uma hora, como 07:58)"},
        {WithMarkingCell(exported, "B2", TextCell("24:00")),
         "Célula Marcações!B2 (Hora): \"24:00\" (esperada uma hora, como 07:58)"},
        {WithMarkingCell(exported, "C2", TextCell("-3")),
         "Célula Marcações!C2 (Fuso): \"-3\" (esperado um fuso como -0300, ou vazio)"},
        {WithMarkingCell(exported, "C2", NumberCell(-300)),
         "Célula Marcações!C2 (Fuso): -300 (esperado um fuso como -0300, ou vazio)"},
        {WithMarkingCell(exported, "D2", NumberCell(1.5)),
         "Célula Marcações!D2 (NSR): 1,5 (esperado o NSR, um número de até 9 dígitos, ou vazio)"},
        {WithMarkingCell(exported, "D2", TextCell("1234567890")),
         "Célula Marcações!D2 (NSR): \"1234567890\" (esperado o NSR, um número de até 9 dígitos, ou vazio)"},
        {WithMarkingCell(exported, "E2", TextCell("000040043300012345")),
         "Célula Marcações!E2 (REP): \"000040043300012345\" (esperado o número do REP, até 17 dígitos, ou vazio)"},
        {WithMarkingCell(exported, "F2", TextCell("X")), "Célula Marcações!F2 (Tipo): \"X\" (esperado E, S ou D)"},
        {WithMarkingCell(exported, "G2", TextCell("Original")),
         "Célula Marcações!G2 (Origem): \"Original\" (esperado O, I ou P)"},
        {WithMarkingCell(exported, "H2", Cell{}),
         "Célula Marcações!H2 (Motivo): vazia (uma marcação desconsiderada precisa de motivo)"},
        {WithMarkingCell(exported, "H3", TextCell("  ")),
         "Célula Marcações!H3 (Motivo): \"  \" (uma marcação incluída precisa de motivo)"},
        {WithMarkingCell(exported, "H2", NumberCell(3)), "Célula Marcações!H2 (Motivo): 3 (esperado um texto)"},
        {WithMarkingCell(exported, "F3", TextCell("D")),
         "Célula Marcações!F3 (Tipo): \"D\" (só uma marcação original é desconsiderada; as outras são retiradas)"},
        {WithMarkingCell(exported, "D8", NumberCell(99)),
         "Célula Marcações!D8 (NSR): 99 (só a marcação original vem do relógio e tem NSR)"},
        {WithMarkingCell(exported, "E3", TextCell("123")),
         "Célula Marcações!E3 (REP): \"123\" (só a marcação original vem de um REP)"},
        {WithMarkingCell(exported, "I12", TextCell("04/06/2026")),
         "Célula Marcações!I12 (Dia do turno): \"04/06/2026\" (esperada a data da marcação ou a do dia anterior, ou "
         "vazio)"},
        {WithMarkingCell(exported, "J2", TextCell("REP-C")),
         "Célula Marcações!J2 (Tipo de REP): \"REP-C\" (esperado REP-P numa marcação original, ou vazio)"},
        {WithMarkingCell(exported, "J3", TextCell("REP-P")),
         "Célula Marcações!J3 (Tipo de REP): \"REP-P\" (esperado REP-P numa marcação original, ou vazio)"},
        // A sheet "Marcações" of some other layout is not read as ours.
        {WithMarkingCell(exported, "B1", TextCell("Horário")), "Célula Marcações!B1: \"Horário\" (esperado \"Hora\")"},
    };
    for (const auto& [book, detail] : cases) {
        SCOPED_TRACE(detail);
        // The last marking is dropped so the card differs from the export; the card must still
        // equal its prior state after a refusal.
        MonthCard card = CardWithMarkings();
        card.markings.pop_back();
        const MonthCard before = card;
        EXPECT_EQ(RefusalOf(book, card), detail);
        EXPECT_EQ(card, before);
    }

    // One character past kMaxMotivoCharacters. The message quotes only the start of the motive,
    // ends it with an ellipsis, and states the limit as 150.
    std::string longest(kMaxMotivoCharacters + 1, 'x');
    MonthCard card;
    const std::string tooLong = RefusalOf(WithMarkingCell(exported, "H2", TextCell(longest.c_str())), card);
    EXPECT_TRUE(tooLong.starts_with("Célula Marcações!H2 (Motivo): \"xxx")) << tooLong;
    EXPECT_TRUE(tooLong.ends_with("…\" (motivo com mais de 150 caracteres)")) << tooLong;

    // A bad card cell is named before a bad "Marcações" cell.
    Workbook both = WithMarkingCell(exported, "B2", TextCell("7h58"));
    // Row 10, column 4 of the card sheet is D10. The card sheet's error is the one reported, even
    // though the "Marcações" sheet is also bad.
    both.firstSheet().cellToWrite(10, 4) = TextCell("xyz");
    EXPECT_EQ(RefusalOf(both, card), "Célula D10: \"xyz\"");
}

TEST(MarkingsSheet, AMonthOfMoreMarkingsThanASheetKeepsIsRefusedNotCut)
{
    Workbook book = CardWorkbook(CardWithMarkings());
    Sheet& sheet = MarkingsOf(book);
    // Copies row 2 one row past kMarkingsSheetLastRow. Under the header row, 5000 markings fill
    // rows 2 to 5001, so the extra row is 5002.
    for (int column = 1; column <= 10; ++column)
        sheet.cellToWrite(kMarkingsSheetLastRow + 1, column) = sheet.cell(2, column);
    MonthCard card;
    EXPECT_EQ(RefusalOf(book, card), "Planilha Marcações: mais de 5000 marcações (linha 5002)");

    // The import reads that one row past the last, whatever the file's format.
    TempFolder folder;
    // Saving and reopening with kCardReadLimits checks that the file reader still reaches row 5002
    // instead of stopping at the last allowed row.
    book.saveAs(folder.path("longa.xlsx"));
    EXPECT_EQ(RefusalOf(OpenWorkbook(folder.path("longa.xlsx"), kCardReadLimits), card),
              "Planilha Marcações: mais de 5000 marcações (linha 5002)");
}
