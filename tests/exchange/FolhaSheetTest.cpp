/*
 * Tests the sheet "Folha" that CardWorkbook writes after the card and before the payroll's
 * memória, and how ImportCard reads it back into the card's page. WithFolhaCell builds a two-sheet
 * workbook from an export with one Folha cell replaced. RefusalOf turns an ImportResult into its
 * detail or "(aceita)", so the import tests can vary one cell at a time. The tests check the
 * written layout and values, and how spreadsheet-typed cells become the page's texts. They also
 * cover refusals that name the cell and change nothing, the registry and period fields, older
 * layouts, and a reading by openpyxl.
 */
#include "Openpyxl.h"
#include "NamedCards.h"
#include "TestFiles.h"
#include "TypedCells.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "exchange/FolhaSheet.h"

#include "apuracao/TreatedPayroll.h"
#include "timecalc/Money.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

// The exported workbook with one cell of its sheet "Folha" replaced.
Workbook WithFolhaCell(const Workbook& exported, const char* name, const Cell& content)
{
    // The result holds only the card and Folha: the export's third sheet is left out, and the
    // imports built on it still succeed.
    Workbook book;
    book.firstSheet() = exported.firstSheet();
    Sheet& folha = book.addSheet("Folha");
    folha = exported.sheets()[1];
    const CellAddress address = ParseCellName(name);
    // cellToWrite gives a writable cell, so the content replaces whatever the export put there,
    // and an empty Cell{} clears it.
    folha.cellToWrite(address.row, address.column) = content;
    return book;
}

std::string RefusalOf(const Workbook& book, MonthCard& card)
{
    const ImportResult result = ImportCard(book, card);
    // "(aceita)" makes an unexpected acceptance show up as a readable mismatch against the
    // expected detail.
    return result.refused ? result.detail : "(aceita)";
}

} // namespace

TEST(FolhaSheet, FollowsTheCardWithThePageAndItsPayroll)
{
    const MonthCard card = WorkedMonth();
    const Workbook book = CardWorkbook(card);
    // The card, its page "Folha", and last the memória of its payroll.
    ASSERT_EQ(book.sheets().size(), 3u);
    // Order matters: the import takes the page only from a sheet that comes after the card.
    EXPECT_EQ(book.sheets()[0].name(), "Plan1");
    EXPECT_EQ(book.sheets()[2].name(), "Memória de cálculo");
    const Sheet& sheet = book.sheets()[1];
    EXPECT_EQ(sheet.name(), "Folha");

    struct Expected {
        const char* cell;
        CellKind kind;
        double number;
        const char* text;
        const char* format;
    };
    // Labels sit in column A and values in column B. The CNPJ, CPF and competência stay texts,
    // while salary, divisor and premium are numbers, and only the salary uses the money format.
    // Payroll hours are day fractions in [h]:mm:ss, so 220.5 h of base salary is 220.5/24.
    const Expected expected[] = {
        {"A2", CellKind::Text, 0, "Empresa", ""},
        {"B2", CellKind::Text, 0, "Padaria Pão Quente Ltda", ""},
        {"B3", CellKind::Text, 0, "11.222.333/0001-81", ""},
        {"B5", CellKind::Text, 0, "529.982.247-25", ""},
        {"B6", CellKind::Text, 0, "12/2024", ""},
        {"A8", CellKind::Text, 0, "Salário", ""},
        {"B8", CellKind::Number, 2500.5, "", "#,##0.00"},
        {"B9", CellKind::Number, 220.5, "", ""},
        {"B10", CellKind::Number, 37.5, "", ""},
        {"B11", CellKind::Text, 0, "8,24", ""},
        // December 2024 with the 8th and the 24th added: the 8th is a Sunday already, so
        // Christmas Eve alone adds a rest day to the five Sundays and Christmas.
        {"B12", CellKind::Number, 24, "", ""},
        {"B13", CellKind::Number, 7, "", ""},
        // The apuração's settings as the page has them: tolerances as numbers.
        {"A15", CellKind::Text, 0, "Tolerância por marcação (min)", ""},
        {"B15", CellKind::Number, 5, "", ""},
        {"A16", CellKind::Text, 0, "Tolerância diária (min)", ""},
        {"B16", CellKind::Number, 10, "", ""},
        {"A17", CellKind::Text, 0, "Prorrogação do horário noturno", ""},
        {"B17", CellKind::Text, 0, "Sim", ""},
        {"A18", CellKind::Text, 0, "Horário contratual (Seg)", ""},
        {"B18", CellKind::Text, 0, "08:00-12:00 13:00-16:00", ""},
        {"A24", CellKind::Text, 0, "Horário contratual (Dom)", ""},
        {"B24", CellKind::Empty, 0, "", ""},
        {"A26", CellKind::Text, 0, "Descrição", ""},
        {"A27", CellKind::Text, 0, "Salário base", ""},
        {"B27", CellKind::Number, 220.5 / 24, "", "[h]:mm:ss"},
        // 7:08:34 of overtime a day, 31 days: 221:25:34.
        {"B28", CellKind::Number, (221 * 3600 + 25 * 60 + 34) / 86400.0, "", "[h]:mm:ss"},
        // 23:00 to 07:00 is 8 h of rest: 3 h missing on each of 30 mornings.
        {"B32", CellKind::Number, 90 / 24.0, "", "[h]:mm:ss"},
        {"B33", CellKind::Text, 0, "7 dom./fer. ÷ 24 dias úteis", ""},
        {"A36", CellKind::Text, 0, "DSR descontado por faltas", ""},
        {"B36", CellKind::Number, 0, "", ""},
        {"A37", CellKind::Text, 0, "Total de proventos", ""},
        {"A39", CellKind::Text, 0, "Líquido", ""},
    };
    for (const Expected& e : expected) {
        const CellAddress a = ParseCellName(e.cell);
        const Cell& cell = sheet.cell(a.row, a.column);
        EXPECT_EQ(cell.kind, e.kind) << e.cell;
        EXPECT_NEAR(cell.number, e.number, 1e-12) << e.cell;
        EXPECT_EQ(cell.text, e.text) << e.cell;
        EXPECT_EQ(cell.numberFormat, e.format) << e.cell;
    }

    // Amounts are numbers in the money format, each the page's amount to the centavo.
    const PayrollTexts texts = PayrollTextsOf(PriceCard(card).payroll);
    ASSERT_TRUE(texts.available());
    for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
        // Faltas and DsrFaltas are deductions, written in column D; every other line is an earning
        // in column C, one line a row from row 27 down.
        const bool desconto =
            i == static_cast<std::size_t>(PayrollItem::Faltas) || i == static_cast<std::size_t>(PayrollItem::DsrFaltas);
        const Cell& amount = sheet.cell(27 + static_cast<int>(i), desconto ? 4 : 3);
        EXPECT_EQ(amount.kind, CellKind::Number) << i;
        EXPECT_EQ(amount.numberFormat, "#,##0.00") << i;
        // A written 2500.5 becomes 250050 centavos before formatting, so a floating-point error
        // below half a centavo cannot change the text.
        EXPECT_EQ(FormatMoney(std::llround(amount.number * 100)),
                  desconto ? texts.lines[i].descontos : texts.lines[i].proventos)
            << i;
    }
    // The totals follow the lines: proventos at row 37 and the líquido at row 39, both in column
    // C.
    EXPECT_EQ(FormatMoney(std::llround(sheet.cell(37, 3).number * 100)), texts.totalProventos);
    EXPECT_EQ(FormatMoney(std::llround(sheet.cell(39, 3).number * 100)), texts.liquido);
    // Row 41 is where the reasons for missing results start, as the next test shows.
    EXPECT_EQ(sheet.cell(41, 1).kind, CellKind::Empty) << "nothing is missing";

    // Everything lies within what the card's import reads of the sheet "Folha".
    for (const auto& [address, cell] : sheet.cells()) {
        // A cell beyond kCardReadLimits would be written but never read back by the import.
        EXPECT_LE(address.row, kCardReadLimits.otherSheetsLastRow);
        EXPECT_LE(address.column, kCardReadLimits.lastColumn);
    }
}

TEST(FolhaSheet, MarksWhatCannotBeWorkedOutAndWhy)
{
    MonthCard card = WorkedMonth();
    // Without a competência the days have no dates, so the working days, the DSR and what depends
    // on them cannot be computed; those cells show a dash, and the reasons follow from row 41, one
    // a row.
    card.folha.competencia = "";
    Workbook book = CardWorkbook(card);
    const Sheet& partial = book.sheets()[1];
    EXPECT_EQ(partial.cell(33, 3).text, "—") << "the DSR";
    EXPECT_EQ(partial.cell(37, 3).text, "—") << "the proventos";
    EXPECT_EQ(partial.cell(12, 2).kind, CellKind::Empty) << "no working days without a competência";
    // The reasons one a row.
    EXPECT_EQ(partial.cell(41, 1).text, "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR.");
    EXPECT_EQ(partial.cell(42, 1).text.rfind("Sem a competência os dias não têm data", 0), 0u);
    EXPECT_EQ(partial.cell(43, 1).kind, CellKind::Empty);

    // A salary that is no number is kept as typed in B8, and the salary line keeps its description
    // but gets no amount; its reason takes row 41.
    card.salary = "abc";
    book = CardWorkbook(card);
    const Sheet& none = book.sheets()[1];
    EXPECT_EQ(none.cell(8, 2).text, "abc") << "kept as typed";
    EXPECT_EQ(none.cell(27, 1).text, "Salário base");
    EXPECT_EQ(none.cell(27, 3).kind, CellKind::Empty);
    EXPECT_EQ(none.cell(41, 1).text,
              "Salário (página Valores): \"abc\" não é um número; use vírgula nos centavos (2500,00).");
}

TEST(FolhaSheet, TakesTheValuesAsASpreadsheetMayHaveMadeThem)
{
    const Workbook exported = CardWorkbook(WorkedMonth());
    using Field = const std::string& (*)(const MonthCard&);
    const Field competencia = [](const MonthCard& c) -> const std::string& { return c.folha.competencia; };
    const Field workerId = [](const MonthCard& c) -> const std::string& { return c.folha.workerId; };
    const Field cnpj = [](const MonthCard& c) -> const std::string& { return c.folha.cnpj; };
    const Field company = [](const MonthCard& c) -> const std::string& { return c.folha.company; };
    const Field divisor = [](const MonthCard& c) -> const std::string& { return c.folha.divisor; };
    const Field premium = [](const MonthCard& c) -> const std::string& { return c.folha.nightPremium; };
    const Field holidays = [](const MonthCard& c) -> const std::string& { return c.folha.holidays; };
    const Field salary = [](const MonthCard& c) -> const std::string& { return c.salary; };
    const Field perMarking = [](const MonthCard& c) -> const std::string& {
        return c.folha.treatment.tolerancePerMarking;
    };
    const Field daily = [](const MonthCard& c) -> const std::string& { return c.folha.treatment.toleranceDaily; };
    const Field extension = [](const MonthCard& c) -> const std::string& { return c.folha.treatment.nightExtension; };
    // Schedule index 0 is Monday and index 3 is Thursday, matching the rows B18 and B21 in the
    // cases.
    const Field thursday = [](const MonthCard& c) -> const std::string& { return c.folha.treatment.schedule[3]; };
    const Field monday = [](const MonthCard& c) -> const std::string& { return c.folha.treatment.schedule[0]; };
    const Field breakTolerance = [](const MonthCard& c) -> const std::string& {
        return c.folha.treatment.breakTolerance;
    };
    struct Case {
        const char* cell;
        Cell content;
        Field field;
        const char* expected;
    };
    // A Boolean FALSE cell, as a spreadsheet stores one.
    Cell no;
    no.kind = CellKind::Boolean;
    no.number = 0;
    // Numbers become the page's texts with a decimal comma: 37.5 reads as "37,5" and a salary of
    // 1800 as "1800,00". An empty salary reads as "0,00", while an empty divisor or holiday list
    // stays empty. Texts are taken untrimmed, as " 3 " shows.
    const Case cases[] = {
        // "11/2026" typed into a spreadsheet becomes the first of November.
        {"B6", NumberCell(46327, true), competencia, "11/2026"},
        // Numbers lose a CPF's or CNPJ's leading zeros; the field gets them back.
        {"B5", NumberCell(1234567890), workerId, "01234567890"},
        {"B3", NumberCell(11222333000181), cnpj, "11222333000181"},
        {"B2", NumberCell(42), company, "42"},
        {"B9", TextCell("220,5"), divisor, "220,5"},
        {"B9", NumberCell(200), divisor, "200"},
        {"B9", Cell{}, divisor, ""},
        {"B10", NumberCell(37.5), premium, "37,5"},
        {"B11", NumberCell(15), holidays, "15"},
        {"B11", Cell{}, holidays, ""},
        {"B8", NumberCell(1800), salary, "1800,00"},
        {"B8", TextCell("1800,5"), salary, "1800,5"},
        {"B8", Cell{}, salary, "0,00"},
        {"B15", TextCell(" 3 "), perMarking, " 3 "},
        {"B15", NumberCell(0), perMarking, "0"},
        {"B16", NumberCell(15), daily, "15"},
        {"B17", TextCell("NÃO"), extension, "NÃO"},
        // A spreadsheet's FALSO is an answer too.
        {"B17", no, extension, "Não"},
        {"B21", TextCell("Folga"), thursday, "Folga"},
        {"B18", Cell{}, monday, ""},
        {"B18", TextCell("08:00-17:48 P12:00-13:00"), monday, "08:00-17:48 P12:00-13:00"},
        {"E15", NumberCell(0), breakTolerance, "0"},
        {"E15", TextCell("10"), breakTolerance, "10"},
        // A card written before the break's tolerance: its default.
        {"D15", Cell{}, breakTolerance, "5"},
    };
    // Each case starts from an empty card, so the field's value comes from the workbook alone.
    for (const Case& c : cases) {
        MonthCard card;
        const ImportResult result = ImportCard(WithFolhaCell(exported, c.cell, c.content), card);
        ASSERT_FALSE(result.refused) << c.cell << ": " << result.detail;
        EXPECT_EQ(c.field(card), c.expected) << c.cell;
    }
}

TEST(FolhaSheet, RefusesABadValueNamingItsCellAndChangesNothing)
{
    const Workbook exported = CardWorkbook(WorkedMonth());
    // A Boolean TRUE, refused as a salary and shown as VERDADEIRO in the detail.
    Cell yes;
    yes.kind = CellKind::Boolean;
    yes.number = 1;
    // A formula cell saved without its result.
    Cell uncalculated;
    uncalculated.uncalculatedFormula = true;
    // Each detail names the sheet and cell, the field's label in parentheses, and the value as the
    // spreadsheet had it: texts in quotes, numbers with a decimal comma (0,5), and an empty cell
    // as vazia. A wrong label is reported with the label expected there. Limits shown here: a
    // tolerance of 61 minutes or a fractional one is refused, as are a holiday on day 32, a month
    // 13 and a fractional CPF.
    const std::pair<Workbook, const char*> cases[] = {
        {WithFolhaCell(exported, "B9", TextCell("abc")), "Célula Folha!B9 (Divisor): \"abc\""},
        {WithFolhaCell(exported, "E15", NumberCell(61)), "Célula Folha!E15 (Tolerância do intervalo (min)): 61"},
        {WithFolhaCell(exported, "B8", yes), "Célula Folha!B8 (Salário): VERDADEIRO"},
        {WithFolhaCell(exported, "B8", TextCell("1.500,00")), "Célula Folha!B8 (Salário): \"1.500,00\""},
        {WithFolhaCell(exported, "B6", TextCell("13/2024")), "Célula Folha!B6 (Competência): \"13/2024\""},
        {WithFolhaCell(exported, "B6", NumberCell(0.5, true)), "Célula Folha!B6 (Competência): 0,5"},
        {WithFolhaCell(exported, "B11", TextCell("1,x")), "Célula Folha!B11 (Feriados do mês): \"1,x\""},
        {WithFolhaCell(exported, "B11", NumberCell(32)), "Célula Folha!B11 (Feriados do mês): 32"},
        {WithFolhaCell(exported, "B5", NumberCell(1.5)), "Célula Folha!B5 (CPF): 1,5"},
        {WithFolhaCell(exported, "B10", NumberCell(0.25, true)), "Célula Folha!B10 (Adicional noturno %): 0,25"},
        // As strictly as the card: a formula saved without its result (=2500*2) is no
        // salary of 0,00, and a text longer than a cell holds is not cut short.
        {WithFolhaCell(exported, "B8", uncalculated),
         "Célula Folha!B8 (Salário): fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e salve-o "
         "antes de importar)"},
        {WithFolhaCell(exported, "B4", TextCell(std::string(32768, 'a'))),
         "Célula Folha!B4 (Trabalhador): texto com mais de 32767 caracteres"},
        {WithFolhaCell(exported, "B15", TextCell("cinco")),
         "Célula Folha!B15 (Tolerância por marcação (min)): \"cinco\""},
        {WithFolhaCell(exported, "B16", NumberCell(61)), "Célula Folha!B16 (Tolerância diária (min)): 61"},
        {WithFolhaCell(exported, "B16", NumberCell(2.5)), "Célula Folha!B16 (Tolerância diária (min)): 2,5"},
        {WithFolhaCell(exported, "B16", Cell{}), "Célula Folha!B16 (Tolerância diária (min)): vazia"},
        {WithFolhaCell(exported, "B17", TextCell("talvez")),
         "Célula Folha!B17 (Prorrogação do horário noturno): \"talvez\""},
        {WithFolhaCell(exported, "B19", TextCell("8 às 17")),
         "Célula Folha!B19 (Horário contratual (Ter)): \"8 às 17\""},
        {WithFolhaCell(exported, "B20", NumberCell(8)), "Célula Folha!B20 (Horário contratual (Qua)): 8"},
        {WithFolhaCell(exported, "A17", TextCell("Adicional")),
         "Célula Folha!A17: \"Adicional\" (esperado \"Prorrogação do horário noturno\")"},
        // A sheet "Folha" of some other layout is not read as ours.
        {WithFolhaCell(exported, "A8", TextCell("Salary")), "Célula Folha!A8: \"Salary\" (esperado \"Salário\")"},
        {WithFolhaCell(exported, "A2", Cell{}), "Célula Folha!A2: vazia (esperado \"Empresa\")"},
    };
    // The card is given a company unlike the workbook's, so an import that wrote any field before
    // refusing would leave it different from before.
    for (const auto& [book, detail] : cases) {
        SCOPED_TRACE(detail);
        MonthCard card = WorkedMonth();
        card.folha.company = "Outra";
        const MonthCard before = card;
        EXPECT_EQ(RefusalOf(book, card), detail);
        EXPECT_EQ(card, before) << detail;
    }

    // A bad card cell is named before a bad "Folha" cell.
    Workbook both = WithFolhaCell(exported, "B9", TextCell("abc"));
    both.firstSheet().cellToWrite(10, 4) = TextCell("xyz");
    MonthCard card;
    EXPECT_EQ(RefusalOf(both, card), "Célula D10: \"xyz\"");
}

// A card of the monthly close carries who the worker is in the registry and the day
// its period starts: a card of 06/2026 from the 21st runs from 21/05 to 20/06, and
// must price and print the same period wherever it is opened again.
TEST(FolhaSheet, KeepsTheRegistrysWorkerAndThePeriodsFirstDay)
{
    MonthCard card = WorkedMonth();
    card.folha.competencia = "06/2026";
    card.folha.firstDay = 21;
    card.folha.matricula = "0042";
    card.folha.role = "Caixa";
    card.folha.admission = "02/01/2024";
    const Workbook exported = CardWorkbook(card);
    // 21/05 to 20/06/2026: 31 days less four Sundays and the page's holiday 08/06 (its
    // other one, 24/05, is a Sunday).
    EXPECT_EQ(exported.sheets()[1].cell(12, 2).number, 26);
    MonthCard again;
    ASSERT_FALSE(ImportCard(exported, again).refused);
    ExpectSameCard(again, card);

    // A workbook written before these fields reads the calendar month and no
    // registry data, whatever the page held.
    Workbook old;
    old.firstSheet() = exported.firstSheet();
    Sheet& folha = old.addSheet("Folha");
    folha = exported.sheets()[1];
    // Rows 2 to 5 of columns D and E are cleared, taking away where the new fields sit, as in a
    // workbook written before them.
    for (int row = 2; row <= 5; ++row)
        for (const int column : {4, 5})
            folha.cellToWrite(row, column) = Cell{};
    // again still holds the first import's period and registry data, so these checks show that the
    // older layout resets them rather than leaving them.
    ASSERT_FALSE(ImportCard(old, again).refused);
    EXPECT_EQ(again.folha.firstDay, 1);
    EXPECT_EQ(again.folha.matricula, "");
    EXPECT_EQ(again.folha.admission, "");

    // The first day must be a whole number from 1 to 28: 1 and a text 28 are read, while 29, 0,
    // 21.5 and an empty cell are refused, and so is a changed label in D5.
    const struct {
        const char* cell;
        Cell content;
        const char* refusal; // nullptr: read as `firstDay`
        int firstDay;
    } cases[] = {
        {"E5", NumberCell(1), nullptr, 1},
        {"E5", TextCell("28"), nullptr, 28},
        {"E5", NumberCell(29), "Célula Folha!E5 (Dia inicial do período): 29", 0},
        {"E5", NumberCell(0), "Célula Folha!E5 (Dia inicial do período): 0", 0},
        {"E5", NumberCell(21.5), "Célula Folha!E5 (Dia inicial do período): 21,5", 0},
        {"E5", Cell{}, "Célula Folha!E5 (Dia inicial do período): vazia", 0},
        {"D5", TextCell("Início"), "Célula Folha!D5: \"Início\" (esperado \"Dia inicial do período\")", 0},
        // An admission a spreadsheet made a date is read as the date.
        {"E4", NumberCell(45293, true), nullptr, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell + std::string(" ") + (c.refusal ? c.refusal : ""));
        MonthCard read;
        // Each case changes one cell among the new fields of the export and reads it into a fresh
        // card.
        const ImportResult result = ImportCard(WithFolhaCell(exported, c.cell, c.content), read);
        if (c.refusal) {
            EXPECT_EQ(result.detail, c.refusal);
            // A refused import leaves the fresh card exactly as default-constructed.
            EXPECT_EQ(read, MonthCard());
        } else {
            ASSERT_FALSE(result.refused) << result.detail;
            EXPECT_EQ(read.folha.firstDay, c.firstDay);
        }
    }
}

// A sheet written before it held the apuração's settings has the payroll's heading
// where they now begin: it is read, and the settings stay as the page had them.
TEST(FolhaSheet, ASheetWithoutTheSettingsLeavesThemAsTheyWere)
{
    const Workbook exported = CardWorkbook(WorkedMonth());
    Workbook older;
    older.firstSheet() = exported.firstSheet();
    Sheet& folha = older.addSheet("Folha");
    // Only rows above 15 are copied; row 15 then gets the payroll's column headings and row 16 its
    // first line, as that older layout had them.
    for (const auto& [address, cell] : exported.sheets()[1].cells())
        if (address.row < 15)
            folha.cellToWrite(address.row, address.column) = cell;
    const std::array<const char*, 4> headings = {"Descrição", "Referência", "Proventos", "Descontos"};
    // The headings go in columns A to D of row 15, where the settings now begin.
    for (int column = 1; column <= 4; ++column)
        folha.cellToWrite(15, column) = TextCell(headings[static_cast<std::size_t>(column - 1)]);
    folha.cellToWrite(16, 1) = TextCell("Salário base");

    MonthCard card;
    // Settings unlike any the workbook holds, so finding them unchanged shows the import left them
    // alone.
    card.folha.treatment = {"0", "0", "Não", {"DSR", "", "", "", "", "", ""}};
    const TreatmentSettingTexts before = card.folha.treatment;
    const ImportResult result = ImportCard(older, card);
    ASSERT_FALSE(result.refused) << result.detail;
    EXPECT_EQ(card.folha.company, "Padaria Pão Quente Ltda");
    EXPECT_EQ(card.folha.treatment, before);
}

TEST(FolhaSheet, AWorkbookWithoutItLeavesThePageAsItWas)
{
    MonthCard card;
    card.salary = "1234,00";
    card.folha.worker = "Maria";
    Workbook cardOnly;
    // Only the first sheet of an export, with no Folha sheet after it.
    cardOnly.firstSheet() = CardWorkbook(WorkedMonth()).firstSheet();
    ASSERT_FALSE(ImportCard(cardOnly, card).refused);
    EXPECT_EQ(card.salary, "1234,00");
    EXPECT_EQ(card.folha.worker, "Maria");
    // After the import, the values table's (1, 3) cell shows the same salary as the page.
    EXPECT_EQ(card.values.cell(1, 3), "1234,00");

    // Only a sheet after the card is the page: a card sheet that happens to be called
    // "Folha" is a card.
    Workbook named;
    // An empty card sheet named Folha is imported as the card, and the page's worker stays.
    named.firstSheet() = Sheet("Folha");
    ASSERT_FALSE(ImportCard(named, card).refused);
    EXPECT_EQ(card.folha.worker, "Maria");
}

TEST(FolhaSheet, SalaryOfTheSheetIsTheOneTheValuesSheetShows)
{
    MonthCard card;
    card.salary = "abc"; // would stop the month totals
    const ImportResult result = ImportCard(CardWorkbook(WorkedMonth()), card);
    ASSERT_FALSE(result.refused) << result.detail;
    // The sheet's 2500.5 becomes "2500,50", and the values table's cell follows it.
    EXPECT_EQ(card.salary, "2500,50");
    EXPECT_EQ(card.values.cell(1, 3), "2500,50");
}

// An independent reader sees the sheet "Folha" of the written file.
TEST(FolhaSheet, OpenpyxlReadsTheWrittenSheet)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempFolder folder;
    ExportCard(WorkedMonth(), folder.path("cartao.xlsx"));
    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
sheet = book["Folha"]
for name in ["B2", "B6", "B8", "B9", "B15", "B17", "B27", "B28", "C27", "B33"]:
    cell = sheet[name]
    print(name, repr(cell.value), cell.number_format)
)",
                                              folder.path("cartao.xlsx"));
    // Salary and divisor come back as numbers, and the tolerance and competência as they were
    // written. Payroll hours are timedeltas: nine days and 16200 s is 220:30, and nine days and
    // 19534 s is 221:25:34.
    EXPECT_EQ(output,
              "['Plan1', 'Folha', 'Memória de cálculo']\n"
              "B2 'Padaria Pão Quente Ltda' General\n"
              "B6 '12/2024' General\n"
              "B8 2500.5 #,##0.00\n"
              "B9 220.5 General\n"
              "B15 5 General\n"
              "B17 'Sim' General\n"
              "B27 datetime.timedelta(days=9, seconds=16200) [h]:mm:ss\n"
              "B28 datetime.timedelta(days=9, seconds=19534) [h]:mm:ss\n"
              "C27 2500.5 #,##0.00\n"
              "B33 '7 dom./fer. ÷ 24 dias úteis' General\n");
}
