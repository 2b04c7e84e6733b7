/*
 * Checks ImportCard, which fills a MonthCard's days, totals and values from a spreadsheet file or
 * an in-memory Sheet. The inputs are fixtures saved by several writers, plus files and cells built
 * in place. A successful import is compared row by row through Row and ZeroDay. A layout refusal,
 * or an Error thrown on opening, is turned into one string by RefusalOf. Cases that expect a
 * refusal start from RecordedCard and compare against a copy afterwards, because any refusal or
 * open error must leave the card unchanged.
 */
#include "NamedCards.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

using namespace quorrin;
using namespace quorrin::testing;
using spreadsheet::Cell;
using spreadsheet::CellKind;

namespace {

// Reads one card row as text, columns 0 to kCardColumnCount - 1, in the same order ZeroDay builds
// its expectation.
std::vector<std::string> Row(const MonthCard& card, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < kCardColumnCount; ++column)
        cells.push_back(card.days.cell(row, column));
    return cells;
}

// An imported day with nothing to read: every column is 00:00:00 except the label, which takes the
// given text (the day number in some fixtures, empty in others).
std::vector<std::string> ZeroDay(const std::string& label)
{
    std::vector<std::string> cells(kCardColumnCount, "00:00:00");
    cells[Index(CardColumn::Label)] = label;
    return cells;
}

// Turns any import into one comparable string: the refusal message, "(sem erro)" when the card was
// taken, or a thrown Error's text prefixed with "(erro de abertura) ". Only Error is caught, so
// any other exception still fails the test.
std::string RefusalOf(auto&& call)
{
    try {
        const ImportResult result = call();
        return result.refused ? result.message() : "(sem erro)";
    } catch (const Error& e) {
        return std::string("(erro de abertura) ") + e.what();
    }
}

// dateTime sets the cell's date flag. The label column shows such a number as a date, while the
// time columns read it the same as without the flag (see the B3 cases below).
Cell Number(double value, bool dateTime = false)
{
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    cell.dateTime = dateTime;
    return cell;
}

Cell Text(const std::string& text)
{
    Cell cell;
    cell.kind = CellKind::Text;
    cell.text = text;
    return cell;
}

// Formula with no stored result: only the flag is set, and kind keeps its default.
Cell Uncalculated()
{
    Cell cell;
    cell.uncalculatedFormula = true;
    return cell;
}

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A cell of any kind with both text and number set, as Boolean and Error cells need; a Boolean's
// truth goes in number.
Cell Special(CellKind kind, const std::string& text = "", double number = 0)
{
    Cell cell;
    cell.kind = kind;
    cell.text = text;
    cell.number = number;
    return cell;
}

} // namespace

class NovemberCard : public ::testing::TestWithParam<const char*> {};

TEST_P(NovemberCard, GivesTheExpectedCardAndMonthTotals)
{
    // The expected days and totals for all four fixtures come from one JSON file. A day missing
    // from its "card" object is expected as a zero day labelled with its number.
    const Json expected = ParseJson(ReadFile(Fixture("cartao-novembro.expected.json")));
    MonthCard card;
    ImportCard(Fixture(GetParam()), card);

    for (int day = kFirstDay; day <= kLastDay; ++day) {
        std::vector<std::string> want = ZeroDay(std::to_string(day));
        if (expected["card"].members.contains(std::to_string(day))) {
            want.clear();
            for (const Json& text : expected["card"][std::to_string(day)].items)
                want.push_back(text.text);
        }
        EXPECT_EQ(Row(card, day), want) << "dia " << day;
    }
    const Json& totals = expected["totals"];
    EXPECT_EQ(card.totals.directHours, totals["HorasDiretas"].text);
    EXPECT_EQ(card.totals.nightHours, totals["HorasNoturnas"].text);
    EXPECT_EQ(card.totals.dayHours, totals["HorasNormais"].text);
    EXPECT_EQ(card.totals.totalHours, totals["HorasTotais"].text);
    EXPECT_EQ(card.totals.overtime, totals["HExtra"].text);
    EXPECT_EQ(card.totals.overtime50, totals["edtHE50"].text);
    EXPECT_EQ(card.totals.overtime100, totals["edtHE100"].text);
    EXPECT_EQ(card.totals.absence, totals["Falta"].text);
    // Besides days and totals, the values table must come across too; its cell (1, 1) holds the
    // label Salário.
    EXPECT_EQ(card.values.cell(1, 1), "Salário");
}

// The same expectations hold for files saved by LibreOffice as .xlsx, .xls and .ods, and by
// openpyxl as .xlsx.
INSTANTIATE_TEST_SUITE_P(EveryWriter, NovemberCard,
                         ::testing::Values("cartao-novembro-libreoffice.xlsx", "cartao-novembro-openpyxl.xlsx",
                                           "cartao-novembro-libreoffice.xls", "cartao-novembro-libreoffice.ods"));

class InvalidCard : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidCard, IsRefusedAtTheCellAndLeavesTheWindowAsItWas)
{
    // Starting from a recorded card rather than an empty one makes any partial write visible after
    // the refusal.
    MonthCard card = RecordedCard();
    const MonthCard before = card;
    EXPECT_EQ(RefusalOf([&] { return ImportCard(Fixture(GetParam()), card); }),
              "ERRO ao importar arquivo EXCEL. Leiaute inválido!\nCélula D10: \"abc\"");
    // Compared as a whole, so a day written before D10 was reached would also fail.
    EXPECT_EQ(card, before);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, InvalidCard,
                         ::testing::Values("invalido-texto-d10.xlsx", "invalido-texto-d10.xls",
                                           "invalido-texto-d10.ods"));

class NumericValues : public ::testing::TestWithParam<const char*> {};

TEST_P(NumericValues, ReadNumbersAndBrazilianDecimalTextsAsDayFractions)
{
    MonthCard card;
    ImportCard(Fixture(GetParam()), card);
    std::vector<std::string> day1 = ZeroDay("1");
    // As the cell cases below show, 1.0625 days is 25.5 hours, which gives 25:30:00. Likewise 0.5
    // gives 12:00:00 and 1/3 gives 08:00:00, and hours above 24 are kept, not wrapped.
    day1[Index(CardColumn::Entrada1)] = "25:30:00";
    day1[Index(CardColumn::Saida1)] = "12:00:00";
    day1[Index(CardColumn::Saida2)] = "08:00:00";
    EXPECT_EQ(Row(card, 1), day1);
    // Every other day must stay a zero day labelled with its number.
    for (int day = 2; day <= kLastDay; ++day)
        EXPECT_EQ(Row(card, day), ZeroDay(std::to_string(day))) << "dia " << day;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, NumericValues,
                         ::testing::Values("valores-numericos.xlsx", "valores-numericos.xls", "valores-numericos.ods"));

TEST(Import, EmptySheetGivesZeroDaysWithoutLabelsAndZeroTotals)
{
    MonthCard card = RecordedCard();
    // An empty sheet replaces every recorded day: labels become empty, times zero, and totals the
    // default MonthTotals.
    ImportCard(Fixture("planilha-vazia.xlsx"), card);
    for (int day = kFirstDay; day <= kLastDay; ++day)
        EXPECT_EQ(Row(card, day), ZeroDay("")) << "dia " << day;
    EXPECT_EQ(card.totals, MonthTotals());
}

TEST(Import, LeavesTheKeptRowsAfterDay31Alone)
{
    MonthCard card;
    // Rows 32 and 33 lie past the last day, and the import must leave whatever they hold.
    card.days.setCell(32, CardColumn::Direta, "08:00:00");
    card.days.setCell(33, CardColumn::Entrada1, "09:00:00");
    const CardDays before = card.days;
    ImportCard(Fixture("planilha-vazia.xlsx"), card);
    for (int column = 0; column < kCardColumnCount; ++column) {
        EXPECT_EQ(card.days.cell(32, column), before.cell(32, column));
        EXPECT_EQ(card.days.cell(33, column), before.cell(33, column));
    }
}

TEST(Import, ReadsEachKindOfCellAsTheCardWantsIt)
{
    struct Case {
        const char* cell;
        Cell content;
        std::string text;
    };
    // Each case writes one cell and reads back the card at row - 2, column - 1, so A3 is day 1's
    // label and B3 its first time. Labels keep text as it is and write numbers with a decimal
    // comma: 1.5 gives 1,5, and 0.1 + 0.2 rounds to 0,3. With the date flag, 45597 gives
    // 01/11/2024, and the .5 adds 12:00:00. Time columns turn day fractions into hours: 1/3 gives
    // 08:00:00, 2.5 days gives 60:00:00, and 35999999 seconds gives 9999:59:59.
    const Case cases[] = {
        {"A3", Cell(), ""},
        {"A3", Text("dia 1"), "dia 1"},
        {"A3", Number(1), "1"},
        {"A3", Number(1.5), "1,5"},
        {"A3", Number(0.1 + 0.2), "0,3"},
        {"A3", Number(-2.25), "-2,25"},
        {"A3", Number(1e20), "1E+20"},
        {"A3", Number(45597, true), "01/11/2024"},
        {"A3", Number(45597.5, true), "01/11/2024 12:00:00"},
        {"A3", Number(0.34375, true), "08:15:00"},
        {"A3", Special(CellKind::Boolean, "", 1), "VERDADEIRO"},
        {"B3", Cell(), "00:00:00"},
        {"B3", Number(1.0 / 3), "08:00:00"},
        {"B3", Number(1.0625), "25:30:00"},
        {"B3", Number(1.0625, true), "25:30:00"},
        {"B3", Number(2.5, true), "60:00:00"},
        {"B3", Text("0,5"), "12:00:00"},
        {"B3", Text(" 0,25 "), "06:00:00"},
        {"B3", Text("  :  :  "), "  :  :  "},
        {"L33", Number(5.0 / 86400), "00:00:05"},
        {"C4", Number(35999999.0 / 86400), "9999:59:59"},
        {"C4", Number(-1e-12), "00:00:00"}, // what is left of a difference that should be zero
        {"A5", Text(Repeated("ç", 32767)), Repeated("ç", 32767)},
    };
    // In time columns, a decimal text with a comma and surrounding spaces reads like a number, so
    // " 0,25 " gives 06:00:00. The blank time "  :  :  " passes unchanged, the date flag changes
    // nothing (1.0625 gives 25:30:00 either way), and -1e-12 becomes 00:00:00. A label of 32767
    // two-byte ç characters comes in whole.
    for (const Case& c : cases) {
        spreadsheet::Sheet sheet;
        const auto address = spreadsheet::ParseCellName(c.cell);
        // cellToWrite takes the row and column as ParseCellName returns them; A3 then reads back
        // at card (1, 0) and L33 at (31, 11).
        sheet.cellToWrite(address.row, address.column) = c.content;
        MonthCard card;
        ImportCard(sheet, card);
        EXPECT_EQ(card.days.cell(address.row - 2, address.column - 1), c.text) << c.cell << " " << c.text.substr(0, 20);
    }
}

TEST(Import, RefusesWhatIsNoCardAndChangesNothing)
{
    struct Case {
        std::vector<std::pair<const char*, Cell>> cells;
        std::string secondLine;
    };
    // Each case gives the second line of the message. With both C10 and D10 bad, C10 is named. A
    // Boolean is refused in a time column (L33), though A3 accepted one as a label. Text is quoted
    // and cut: 70 x characters show as 57 plus an ellipsis. 35999999.6 seconds lies just past the
    // 9999:59:59 that 35999999 seconds reaches, so it is refused. A negative half hour is refused,
    // though -1e-12 counted as zero.
    const Case cases[] = {
        {{{"D10", Text("abc")}}, "Célula D10: \"abc\""},
        {{{"D10", Text("abc")}, {"C10", Text("x")}}, "Célula C10: \"x\""},
        {{{"B3", Special(CellKind::Error, "#DIV/0!")}}, "Célula B3: #DIV/0!"},
        {{{"A4", Special(CellKind::Error, "#N/A")}}, "Célula A4: #N/A"},
        {{{"L33", Special(CellKind::Boolean, "", 1)}}, "Célula L33: VERDADEIRO"},
        {{{"C5", Number(std::numeric_limits<double>::infinity())}}, "Célula C5: número inválido"},
        {{{"C5", Number(1e308)}}, "Célula C5: 1E+308"},
        {{{"E7", Text(" 8:00:  ")}}, "Célula E7: \" 8:00:  \""},
        {{{"F6", Text(std::string(70, 'x'))}}, "Célula F6: \"" + std::string(57, 'x') + "…\""},
        // A card's hours fit four digits and are never below zero.
        {{{"D10", Number(89478485.33332917)}}, "Célula D10: 89478485,3333292 (mais de 9999 horas)"},
        {{{"D10", Number(35999999.6 / 86400)}}, "Célula D10: 416,666662037037 (mais de 9999 horas)"},
        {{{"E7", Number(-0.5 / 24)}}, "Célula E7: -0,0208333333333333 (horas negativas)"},
        {{{"E7", Number(-500)}}, "Célula E7: -500 (horas negativas)"},
        {{{"E7", Text("-1")}}, "Célula E7: \"-1\" (horas negativas)"},
        {{{"B5", Uncalculated()}},
         "Célula B5: fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e salve-o antes de "
         "importar)"},
        // A day label holds no more than a spreadsheet cell, counted in characters.
        {{{"A5", Text(std::string(40000, 'x'))}}, "Célula A5: texto com mais de 32767 caracteres"},
        {{{"A5", Text(Repeated("ç", 32768))}}, "Célula A5: texto com mais de 32767 caracteres"},
        // Every cell reads, but a counted day's absence is a blank time: the month
        // totals stop, and the import with them.
        {{{"F3", Number(0)}, {"L3", Text("  :  :  ")}}, "'  :  :  ' is not a valid time"},
    };
    for (const Case& c : cases) {
        // Tags failures with the expected line, since the cases carry no names.
        SCOPED_TRACE(c.secondLine);
        spreadsheet::Sheet sheet;
        for (const auto& [name, content] : c.cells) {
            const auto address = spreadsheet::ParseCellName(name);
            sheet.cellToWrite(address.row, address.column) = content;
        }
        // A fresh recorded card for each case, so a change left by one case cannot pass as the
        // starting state of the next.
        MonthCard card = RecordedCard();
        const MonthCard before = card;
        EXPECT_EQ(RefusalOf([&] { return ImportCard(sheet, card); }),
                  "ERRO ao importar arquivo EXCEL. Leiaute inválido!\n" + c.secondLine);
        EXPECT_EQ(card, before) << c.secondLine;
    }
}

TEST(Import, FileThatIsNoWorkbookIsAnOpenErrorNamingIt)
{
    TempFolder folder;
    // The first 3000 bytes of a real .xlsx: a zip that starts well but is cut short.
    const std::string damagedZip = ReadFile(Fixture("cartao-novembro-openpyxl.xlsx")).substr(0, 3000);
    // Builds a zip through WriteZip and returns its bytes, so the loop below writes them again
    // under the case's own name.
    const auto zipBytes = [&](const std::vector<std::pair<std::string, std::string>>& parts) {
        WriteZip(folder.path("pacote.zip"), parts);
        return ReadFile(folder.path("pacote.zip"));
    };
    const std::string odsType = "application/vnd.oasis.opendocument.spreadsheet";
    const std::string encryptedManifest =
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"/></manifest:file-entry></manifest:manifest>";
    // 3000 repeated bytes, used as the content of the parts the manifest or the compound file
    // marks as encrypted.
    const std::string encryptedBytes(3000, '\x9C');
    struct Case {
        const char* name;
        std::string bytes; // nothing is written for the missing file and the folder
        const char* reason;
    };
    // A bytes value of "-" means write an empty file. An empty value means write nothing, which
    // leaves the name missing or free for the folder and FIFO set up in the loop.
    const Case cases[] = {
        {"faltando.xlsx", "", "arquivo ou pasta inexistente"},
        {"pasta.xlsx", "", "é uma pasta"},
        // Opened, a FIFO would wait for a writer forever.
        {"fila.xlsx", "", "não é um arquivo comum (é uma fila, um dispositivo ou um soquete)"},
        {"vazio.xlsx", "-", "o arquivo está vazio"},
        {"texto.xls", "Dia;Entrada\n1;08:00\n",
         "não é uma planilha do Excel (.xlsx, .xlsm, .xls) nem do OpenDocument (.ods)"},
        {"cortado.xlsx", damagedZip, "o arquivo está danificado (pacote zip ilegível)"},
        {"composto.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, 'x'),
         "o arquivo está danificado (tamanho de setor do arquivo composto)"},
        {"senha.ods",
         zipBytes(
             {{"mimetype", odsType}, {"META-INF/manifest.xml", encryptedManifest}, {"content.xml", encryptedBytes}}),
         "o arquivo está protegido por senha"},
        {"senha-pacote.ods",
         zipBytes({{"mimetype", odsType},
                   {"META-INF/manifest.xml", encryptedManifest},
                   {"encrypted-package", encryptedBytes}}),
         "o arquivo está protegido por senha"},
        {"senha.xlsx", CompoundFileWith(encryptedBytes, u"EncryptedPackage"), "o arquivo está protegido por senha"},
        {"senha.xls", CompoundFileWith(BiffWorkbook(BiffRecord(0x002F, U16(1) + encryptedBytes.substr(0, 52)), "")),
         "o arquivo está protegido por senha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path(c.name);
        // Three names get their setup by name; the rest are decided by their bytes.
        if (std::string(c.name) == "pasta.xlsx")
            std::filesystem::create_directory(path);
        else if (std::string(c.name) == "fila.xlsx")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (c.bytes == "-")
            WriteFile(path, "");
        else if (!c.bytes.empty())
            WriteFile(path, c.bytes);

        MonthCard card = RecordedCard();
        const MonthCard before = card;
        try {
            // Any return, whether an import or a layout refusal, fails the case: these files must
            // stop at opening with an OpenError.
            const ImportResult result = ImportCard(path, card);
            ADD_FAILURE() << c.name
                          << (result.refused ? " was refused as a layout: " + result.detail : " was imported");
        } catch (const spreadsheet::OpenError& e) {
            // The full message puts the path in quotes, then a colon, the reason and a final
            // period.
            EXPECT_EQ(e.what(), "Não foi possível abrir \"" + path + "\": " + c.reason + ".");
        }
        // Checked after either branch, so a card changed before the failure still shows.
        EXPECT_EQ(card, before) << c.name;
    }
}

TEST(Import, ChoosesTheReaderByContentNotByName)
{
    TempFolder folder;
    const std::string path = folder.path("cartao.xls"); // an .ods under an Excel name
    WriteFile(path, ReadFile(Fixture("cartao-novembro-libreoffice.ods")));
    MonthCard card;
    ImportCard(path, card);
    // Expects the month total that the .ods content gives, so the .xls name did not decide which
    // reader ran.
    EXPECT_EQ(card.totals.totalHours, "185:56:11");
}

// Spreadsheets write rows in order, but a file may keep a later row's cells first:
// every row of the card is read whatever stands before it.
TEST(Import, ReadsTheCardWhateverTheOrderOfItsRows)
{
    TempFolder folder;
    // Number record: zero-based row and column, a U16(0), then the value as a double. Row 4,
    // column 1 is B5, matching the .xlsx below.
    const auto biffNumber = [](std::uint16_t row, std::uint16_t column, double value) {
        return BiffRecord(0x0203, U16(row) + U16(column) + U16(0) + F64(value));
    };
    // In both files, row 40 (B40) comes first and then row 5 (B5).
    WriteFile(folder.path("linhas.xls"),
              CompoundFileWith(BiffWorkbook("", biffNumber(39, 1, 1) + biffNumber(4, 1, 1.0 / 3))));
    XlsxParts parts;
    parts.rows =
        R"(<row r="40"><c r="B40"><v>1</v></c></row><row r="5"><c r="B5"><v>0.33333333333333331</v></c></row>)";
    WriteXlsx(folder.path("linhas.xlsx"), parts);
    for (const char* name : {"linhas.xls", "linhas.xlsx"}) {
        MonthCard card;
        EXPECT_EQ(RefusalOf([&] { return ImportCard(folder.path(name), card); }), "(sem erro)") << name;
        // B5 is day 3's first entry, and 1/3 of a day gives 08:00:00.
        EXPECT_EQ(card.days.cell(3, CardColumn::Entrada1), "08:00:00") << name;
    }
}

// A chart sheet (or an old dialog, macro sheet or module) has no cells: when it
// comes first the file holds no card, and the card stays as it was.
TEST(Import, RefusesAFirstSheetThatIsNoWorksheet)
{
    TempFolder folder;
    const std::string day3 = "<row r=\"5\"><c r=\"B5\"><v>0.5</v></c></row>";
    // The first sheet has the given kind yet holds day 3's row, and a worksheet Plan1 with the
    // same row follows. The file therefore has readable cells, and only the first sheet's kind can
    // cause the refusal.
    const auto xlsx = [&](const std::string& kind) {
        XlsxParts parts;
        parts.firstSheetName = "Gráfico1";
        parts.firstSheetKind = kind;
        parts.rows = day3;
        parts.moreSheets = {{"Plan1", day3}};
        const std::string path = folder.path(kind + ".xlsx");
        WriteXlsx(path, parts);
        return path;
    };
    const std::string cell = BiffRecord(0x0203, U16(4) + U16(1) + U16(0) + F64(0.5));
    // The sheet name is written as Latin-1 bytes. The literal is split after \xE1 because the hex
    // escape would otherwise also take the following f, itself a hex digit.
    const auto xls = [&](const std::string& name, std::uint16_t substream, std::uint8_t entryType,
                         const std::string& records) {
        const std::string path = folder.path(name + ".xls");
        WriteFile(path,
                  CompoundFileWith(BiffWorkbook("",
                                                {BiffSheet{"Gr\xE1"
                                                           "fico1",
                                                           records, substream, entryType},
                                                 BiffSheet{"Plan1", cell}})));
        return path;
    };
    const std::string dialogFlags = BiffRecord(0x0081, U16(0x0411));
    struct Case {
        std::string path;
        std::string kind;
    };
    // The -bof cases pass entry type 0, leaving only the substream argument to mark the kind. The
    // dialog case also passes 0 and puts dialogFlags before its cell.
    const Case cases[] = {
        {xlsx("chartsheet"), "um gráfico"},
        {xlsx("dialogsheet"), "uma caixa de diálogo do Excel 5"},
        {xlsx("macrosheet"), "uma folha de macros do Excel 4"},
        {xls("grafico-entrada", 0x0020, 2, ""), "um gráfico"},
        {xls("grafico-bof", 0x0020, 0, ""), "um gráfico"},
        {xls("macro", 0x0040, 1, cell), "uma folha de macros do Excel 4"},
        {xls("macro-bof", 0x0040, 0, cell), "uma folha de macros do Excel 4"},
        {xls("modulo", 0x0006, 6, ""), "um módulo do Visual Basic"},
        {xls("dialogo", 0x0010, 0, dialogFlags + cell), "uma caixa de diálogo do Excel 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MonthCard card = RecordedCard();
        const MonthCard before = card;
        EXPECT_EQ(
            RefusalOf([&] { return ImportCard(c.path, card); }),
            "ERRO ao importar arquivo EXCEL. Leiaute inválido!\nA primeira aba do arquivo não é uma planilha: é " +
                c.kind + ".")
            << c.path;
        EXPECT_EQ(card, before) << c.path;
    }
}

// A formula saved without its result (as some libraries write them) has no value to
// import: the cell is refused, not read as zero hours. An empty inline text, which
// some writers make of "", is an empty cell.
TEST(Import, RefusesAFormulaWithoutCalculatedValue)
{
    TempFolder folder;
    const auto xlsx = [&](const std::string& name, const std::string& cell) {
        XlsxParts parts;
        // Only row 5 is written, so the given cell is expected at B5, day 3's first entry.
        parts.rows = "<row r=\"5\">" + cell + "</row>";
        WriteXlsx(folder.path(name), parts);
        return folder.path(name);
    };
    const auto ods = [&](const std::string& name, const std::string& cell) {
        // Four repeated empty rows fill rows 1 to 4, then row 5 starts with an empty A5, so the
        // given cell lands at B5.
        WriteOds(folder.path(name),
                 "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell/>"
                 "</table:table-row><table:table-row><table:table-cell/>" +
                     cell + "</table:table-row>");
        return folder.path(name);
    };
    // Zero-based row 4, column 1 (B5) and a third field of 0, laid out like the number records
    // elsewhere in these tests.
    const std::string cellB5 = U16(4) + U16(1) + U16(0);
    const std::string formulaTail = U16(0) + U32(0) + U16(0);
    // A formula record with its 8-byte result field as built here, followed directly by a number
    // at C5 with no record in between.
    const std::string textResult = cellB5 + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + formulaTail;
    WriteFile(folder.path("texto-sem-string.xls"),
              CompoundFileWith(BiffWorkbook(
                  "", BiffRecord(0x0006, textResult) + BiffRecord(0x0203, U16(4) + U16(2) + U16(0) + F64(0.5)))));

    const std::string uncalculated =
        "Célula B5: fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e "
        "salve-o antes de importar)";
    struct Case {
        std::string path;
        std::string outcome; // the refusal, or day 3's first entry
    };
    // An outcome starting with Célula is the expected refusal; any other is day 3's first entry. A
    // stored result of 0.29166666666666669 days is 7 hours, 07:00:00. An empty inline text, with
    // or without a t element, reads as an empty cell, 00:00:00.
    const Case cases[] = {
        {Fixture("formula-sem-valor-openpyxl.xlsx"), uncalculated},
        {xlsx("sem-v.xlsx", "<c r=\"B5\"><f>TIME(7,0,0)</f></c>"), uncalculated},
        {xlsx("v-vazio.xlsx", "<c r=\"B5\"><f>TIME(7,0,0)</f><v></v></c>"), uncalculated},
        {xlsx("texto-sem-v.xlsx", "<c r=\"B5\" t=\"str\"><f>TEXTO(1;\"0\")</f></c>"), uncalculated},
        {xlsx("com-valor.xlsx", "<c r=\"B5\"><f>TIME(7,0,0)</f><v>0.29166666666666669</v></c>"), "07:00:00"},
        {xlsx("inline-vazio.xlsx", "<c r=\"B5\" t=\"inlineStr\"></c>"), "00:00:00"},
        {xlsx("inline-t-vazio.xlsx", "<c r=\"B5\" t=\"inlineStr\"><is><t></t></is></c>"), "00:00:00"},
        {ods("sem-valor.ods", "<table:table-cell table:formula=\"of:=TIME(7;0;0)\"/>"), uncalculated},
        {ods("float-sem-valor.ods",
             "<table:table-cell table:formula=\"of:=TIME(7;0;0)\" office:value-type=\"float\"/>"),
         uncalculated},
        {ods("com-valor.ods",
             "<table:table-cell table:formula=\"of:=TIME(7;0;0)\" office:value-type=\"time\" "
             "office:time-value=\"PT07H00M00S\"/>"),
         "07:00:00"},
        {folder.path("texto-sem-string.xls"), uncalculated},
    };
    for (const Case& c : cases) {
        MonthCard card = RecordedCard();
        const MonthCard before = card;
        const std::string refusal = RefusalOf([&] { return ImportCard(c.path, card); });
        if (c.outcome.starts_with("Célula")) {
            EXPECT_EQ(refusal, "ERRO ao importar arquivo EXCEL. Leiaute inválido!\n" + c.outcome) << c.path;
            EXPECT_EQ(card, before) << c.path;
        } else {
            EXPECT_EQ(refusal, "(sem erro)") << c.path;
            EXPECT_EQ(card.days.cell(3, CardColumn::Entrada1), c.outcome) << c.path;
        }
    }
}

// Whatever a reader keeps of a long text, a day label of exactly what a cell holds
// comes in whole, and a longer one is still seen as longer, in characters of any width.
TEST(Import, TellsADayLabelAtTheCellsLimitFromALongerOne)
{
    TempFolder folder;
    const std::string tooLong = "Célula A5: texto com mais de 32767 caracteres";
    // Puts the label in A5, day 3's label, either as shared text 0 or inline.
    const auto xlsx = [&](const std::string& text, bool shared) {
        XlsxParts parts;
        if (shared) {
            parts.sharedStrings = {text};
            parts.rows = "<row r=\"5\"><c r=\"A5\" t=\"s\"><v>0</v></c></row>";
        } else {
            parts.rows = "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
        }
        WriteXlsx(folder.path("rotulo.xlsx"), parts);
        return folder.path("rotulo.xlsx");
    };
    const auto ods = [&](const std::string& text) {
        WriteOds(folder.path("rotulo.ods"),
                 "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell/></table:table-row>"
                 "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" +
                     text + "</text:p></table:table-cell></table:table-row>");
        return folder.path("rotulo.ods");
    };
    // The shared table of an .xls holds the label in one-byte characters (Latin-1),
    // carried on in CONTINUE records that each say the width again.
    const auto xls = [&](const std::string& latin1) {
        // Two counts of 1, the character count, then a width byte of 0 for one-byte characters: 11
        // bytes before the text.
        std::string data = U32(1) + U32(1) + U16(static_cast<std::uint16_t>(latin1.size())) + '\0';
        std::string records;
        std::size_t at = 0;
        while (true) {
            // Each record's data stops at 8224 bytes. For 32767 characters the first record takes
            // 8224 - 11 = 8213, and each continuation takes 8223 after its width byte, so three
            // continuations follow, the last holding 8108.
            const std::size_t take = std::min(latin1.size() - at, 8224 - data.size());
            data += latin1.substr(at, take);
            at += take;
            records += BiffRecord(records.empty() ? 0x00FC : 0x003C, data);
            if (at == latin1.size())
                break;
            // Each continuation starts again with the width byte, 0 for one-byte characters.
            data = std::string(1, '\0');
        }
        WriteFile(folder.path("rotulo.xls"),
                  CompoundFileWith(BiffWorkbook(records, BiffRecord(0x00FD, U16(4) + U16(0) + U16(0) + U32(0)))));
        return folder.path("rotulo.xls");
    };
    struct Case {
        std::string name;
        std::function<std::string()> write;
        std::string label; // what day 3 gets, or empty when the label is refused
    };
    // € takes three bytes in UTF-8, so 32767 of them make 98301 bytes yet stay within the limit,
    // which counts characters. Each _x0041_ or _x00E9_ escape decodes to one character, so 40000
    // escapes are too long, while 32767 become 32767 é. In Latin-1, é is the single byte 0xE9.
    const Case cases[] = {
        {"xlsx, 32767 €", [&] { return xlsx(Repeated("€", 32767), false); }, Repeated("€", 32767)},
        {"xlsx, 32768 €", [&] { return xlsx(Repeated("€", 32768), false); }, ""},
        {"xlsx, 50000 €", [&] { return xlsx(Repeated("€", 50000), true); }, ""},
        {"xlsx, 40000 escaped", [&] { return xlsx(Repeated("_x0041_", 40000), true); }, ""},
        {"xlsx, 32767 escaped", [&] { return xlsx(Repeated("_x00E9_", 32767), true); }, Repeated("é", 32767)},
        {"ods, 32767 €", [&] { return ods(Repeated("€", 32767)); }, Repeated("€", 32767)},
        {"ods, 50000 €", [&] { return ods(Repeated("€", 50000)); }, ""},
        {"xls, 32767 é", [&] { return xls(std::string(32767, '\xE9')); }, Repeated("é", 32767)},
        {"xls, 32768 é", [&] { return xls(std::string(32768, '\xE9')); }, ""},
    };
    for (const Case& c : cases) {
        const std::string path = c.write();
        MonthCard card;
        const std::string refusal = RefusalOf([&] { return ImportCard(path, card); });
        // An empty expected label marks a case that must be refused as too long.
        if (c.label.empty()) {
            EXPECT_EQ(refusal, "ERRO ao importar arquivo EXCEL. Leiaute inválido!\n" + tooLong) << c.name;
        } else {
            EXPECT_EQ(refusal, "(sem erro)") << c.name;
            EXPECT_TRUE(card.days.cell(3, CardColumn::Label) == c.label) << c.name;
        }
    }
}

// A refused cell on a sheet other than the first is named as spreadsheets write a
// reference to it, so the operator finds it whichever sheet it is on.
TEST(Import, NamesTheSheetOfARefusedCellBeyondTheFirst)
{
    struct Case {
        std::string sheet;
        std::string name;
    };
    // Names made of letters, digits, underscores and dots stay bare. A space, an apostrophe
    // (doubled inside the quotes), a name of only digits, a name that reads as a cell reference,
    // or a hyphen brings quotes.
    const Case cases[] = {
        {"Folha", "Folha!B5"},
        {"Março_2024.v2", "Março_2024.v2!B5"},
        {"Minha folha", "'Minha folha'!B5"},
        {"D'Ávila", "'D''Ávila'!B5"},
        {"2024", "'2024'!B5"},
        {"AB12", "'AB12'!B5"}, // a name that reads as a cell
        {"Folha-1", "'Folha-1'!B5"},
    };
    spreadsheet::Workbook book;
    // CellRefusal takes row 5 and column 2, which is B5. On the first sheet, the reference carries
    // no sheet name.
    EXPECT_EQ(CellRefusal(book, book.firstSheet(), 5, 2, "\"abc\"").detail, "Célula B5: \"abc\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const spreadsheet::Sheet& sheet = book.addSheet(c.sheet);
        const ImportResult result = CellRefusal(book, sheet, 5, 2, "\"abc\"");
        EXPECT_TRUE(result.refused);
        EXPECT_EQ(result.detail, "Célula " + c.name + ": \"abc\"") << c.sheet;
    }
}

// An Excel 5/95 card keeps its accented day labels (Windows Latin 1 bytes, the
// en dash among them) and its clock values.
TEST(Import, ReadsAnExcel95Card)
{
    MonthCard card;
    EXPECT_EQ(RefusalOf([&] { return ImportCard(Fixture("cartao-excel95-gnumeric.xls"), card); }), "(sem erro)");
    const char* weekdays[] = {"Sexta", "Sábado", "Domingo", "Segunda", "Terça", "Quarta", "Quinta"};
    // Day 1 is a Friday, so weekdays[(day - 1) % 7] gives Segunda for day 4. Days up to 30 carry a
    // zero-padded label such as "04 Segunda", and day 2 adds the en dash and Finados. Working days
    // hold 08:00 to 12:00 and 13:30 to 17:48. Day 31 holds nothing, so it is a zero day with an
    // empty label.
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        std::vector<std::string> want = ZeroDay("");
        if (day <= 30) {
            const std::string weekday = weekdays[(day - 1) % 7];
            want[Index(CardColumn::Label)] =
                (day < 10 ? "0" : "") + std::to_string(day) + " " + weekday + (day == 2 ? " – Finados" : "");
            if (weekday != "Sábado" && weekday != "Domingo" && day != 2) {
                want[Index(CardColumn::Entrada1)] = "08:00:00";
                want[Index(CardColumn::Saida1)] = "12:00:00";
                want[Index(CardColumn::Entrada2)] = "13:30:00";
                want[Index(CardColumn::Saida2)] = "17:48:00";
            }
        }
        EXPECT_EQ(Row(card, day), want) << "dia " << day;
    }
}
