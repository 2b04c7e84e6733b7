/*
 * Builds small workbooks in the three formats read, xlsx, ods and Excel's binary xls, inside a
 * temporary folder. Each is opened with OpenWorkbook under given ReadLimits, and the cells that
 * come back are compared with what was written. The cases cover cell kinds and stored formula
 * results in both date systems, which sheets besides the first are read and how far, Excel 5/95
 * code pages, valid UTF-8 output, and the number of filled cells a sheet may hold. ExpectCells
 * checks the kind, number, text and dateTime flag of named cells; a cell that was never written is
 * expected to read as empty.
 */
#include "TestFiles.h"

#include "spreadsheet/CodePage.h"
#include "spreadsheet/WorkbookFile.h"
#include "timecalc/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

// One cell as a test expects it: its name in A1 form and the four values that ExpectCells
// compares.
struct Expected {
    const char* cell;
    CellKind kind;
    double number;
    const char* text;
    bool dateTime;
};

// The file label in each message tells which format failed when one test reads several files.
void ExpectCells(const Sheet& sheet, const std::vector<Expected>& cells, const std::string& file)
{
    for (const Expected& e : cells) {
        const CellAddress a = ParseCellName(e.cell);
        const Cell& cell = sheet.cell(a.row, a.column);
        EXPECT_EQ(cell.kind, e.kind) << file << " " << e.cell;
        EXPECT_DOUBLE_EQ(cell.number, e.number) << file << " " << e.cell;
        EXPECT_EQ(cell.text, e.text) << file << " " << e.cell;
        EXPECT_EQ(cell.dateTime, e.dateTime) << file << " " << e.cell;
    }
}

// The rows and columns a time card takes: up to row 33, columns A to L.
const ReadLimits kCardArea{33, 12};

// Days from 30/12/1899 to 01/01/1904, where the 1904 date system begins.
constexpr double k1904Start = 1462;

} // namespace

// Runs each test below once with the 1900 date system (false) and once with 1904 (true).
class DateSystems : public ::testing::TestWithParam<bool> {};

// Dates count their days from 30/12/1899 whatever the file's date system; times
// and durations are the same in both.
TEST_P(DateSystems, XlsxCellsKeepTheirTypesAndStoredResults)
{
    const bool date1904 = GetParam();
    // A 1904 file stores a date 1462 days lower, and the reader adds k1904Start back: 45597
    // written is read as 45597 + 1462 = 47059. Times and durations are not shifted.
    const double shift = date1904 ? k1904Start : 0;
    TempFolder folder;
    XlsxParts parts;
    parts.date1904 = date1904;
    // Style index s picks an entry here: s=1 is format 14, s=2 the custom format 164 that numFmts
    // defines as hh:mm:ss, s=3 is 46 and s=4 is 22. The test expects each of the four to mark its
    // cell as a date or time.
    parts.xfFormats = {0, 14, 164, 46, 22};
    parts.numFmts = {{164, "hh:mm:ss"}};
    // _x000D_ is an escaped carriage return, read back as \r in A4. The second entry looks like a
    // blank time but stays text in K3.
    parts.sharedStrings = {"linha_x000D_nova", "  :  :  "};
    parts.rows = R"(<row r="3">
        <c r="A3" s="1"><v>45597</v></c>
        <c r="B3" s="2"><v>0.5</v></c>
        <c r="C3" s="3"><v>1.0625</v></c>
        <c r="D3" s="4"><v>45597.25</v></c>
        <c r="E3" t="b"><v>1</v></c>
        <c r="F3" t="e"><v>#DIV/0!</v></c>
        <c r="G3" t="str"><f>TEXTO(1/4)</f><v>0,25</v></c>
        <c r="H3"><f>1/4</f><v>0.25</v></c>
        <c r="I3"><f>1/4</f></c>
        <c r="J3" t="inlineStr"><is><r><t>a</t></r><r><t xml:space="preserve">  b</t></r><rPh><t>x</t></rPh></is></c>
        <c r="K3" t="s"><v>1</v></c>
        <c r="L3" t="d"><v>2024-11-01T06:00:00</v></c>
        <c r="M3"><v>5</v></c>
      </row>
      <row r="4"><c r="A4" t="s"><v>0</v></c></row>
      <row r="34"><c r="A34"><v>9</v></c></row>)";
    WriteXlsx(folder.path("f.xlsx"), parts);
    // Row 34 and column M lie outside kCardArea's 33 rows and 12 columns, so A34 and M3 come back
    // empty.
    const Workbook book = OpenWorkbook(folder.path("f.xlsx"), kCardArea);
    // C3's 1.0625 days is 25 h 30 min and is not shifted. L3's ISO string names its day outright,
    // so it is 45597.25 in both systems. Formula cells give their stored result: text for G3, a
    // plain number for H3 and nothing for I3. J3 joins its runs and drops the phonetic run.
    ExpectCells(book.firstSheet(),
                {{"A3", CellKind::Number, 45597 + shift, "", true},
                 {"B3", CellKind::Number, 0.5, "", true},
                 {"C3", CellKind::Number, 1.0625, "", true},
                 {"D3", CellKind::Number, 45597.25 + shift, "", true},
                 {"E3", CellKind::Boolean, 1, "", false},
                 {"F3", CellKind::Error, 0, "#DIV/0!", false},
                 {"G3", CellKind::Text, 0, "0,25", false},
                 {"H3", CellKind::Number, 0.25, "", false},
                 {"I3", CellKind::Empty, 0, "", false},
                 {"J3", CellKind::Text, 0, "a  b", false},
                 {"K3", CellKind::Text, 0, "  :  :  ", false},
                 {"L3", CellKind::Number, 45597.25, "", true},
                 {"M3", CellKind::Empty, 0, "", false},
                 {"A4", CellKind::Text, 0, "linha\rnova", false},
                 {"A34", CellKind::Empty, 0, "", false}},
                "xlsx");
    EXPECT_TRUE(book.firstSheet().cell(3, 9).uncalculatedFormula); // I3: a formula saved without its result
}

TEST_P(DateSystems, XlsCellsKeepTheirTypesAndStoredResults)
{
    const bool date1904 = GetParam();
    const double shift = date1904 ? k1904Start : 0;
    // The format number goes in the record's second 16-bit field. The order of the xf calls below
    // sets each format's index, 0 to 3, and the cells refer to those indexes.
    auto xf = [](std::uint16_t format) { return BiffRecord(0x00E0, U16(0) + U16(format) + std::string(16, '\0')); };
    // A one-byte string: a 16-bit length, a zero flag byte, then the Latin-1 bytes.
    auto narrow = [](const std::string& latin1) {
        return U16(static_cast<std::uint16_t>(latin1.size())) + '\0' + latin1;
    };
    // Rows and columns count from zero, so row 2, column 0 is A3. The third field is an index into
    // the xf list.
    auto cell = [](std::uint16_t row, std::uint16_t column, std::uint16_t format) {
        return U16(row) + U16(column) + U16(format);
    };
    // "Saída" begins in the table's record and goes on, in two-byte characters, in a CONTINUE.
    const std::string sst = BiffRecord(0x00FC, U32(3) + U32(3) + narrow("0,5") + U16(5) + '\0' + "Sa");
    const std::string sstRest =
        BiffRecord(0x003C, std::string("\x01", 1) + U16(0xED) + U16('d') + U16('a') + narrow("  :  :  "));
    // Only the 1904 file carries this record, with the value 1; the 1900 file leaves it out.
    const std::string globals = (date1904 ? BiffRecord(0x0022, U16(1)) : "") +
        BiffRecord(0x041E, U16(164) + narrow("hh:mm:ss")) + xf(0) + xf(14) + xf(164) + xf(46) + sst + sstRest;
    const std::string formulaTail = U16(0) + U32(0) + U16(0);
    // One record holds both C3 and D3, with a format index before each value. C3 takes index 3 and
    // reads as a time; D3 takes index 0 and reads as a plain 0.25. K3's formula holds no number,
    // and its text comes in the record after it.
    const std::string cells = BiffRecord(0x0203, cell(2, 0, 1) + F64(45597)) // A3 date
        + BiffRecord(0x027E, cell(2, 1, 2) + U32(0x3FE00000)) // B3 0.5 as a packed double
        +
        BiffRecord(0x00BD,
                   U16(2) + U16(2) + U16(3) + U32((1 << 2) | 2) + U16(0) + U32((25 << 2) | 3) + U16(3)) // C3 1, D3 0.25
        + BiffRecord(0x00FD, cell(2, 4, 0) + U32(0)) // E3 "0,5"
        + BiffRecord(0x00FD, cell(2, 5, 0) + U32(1)) // F3 "Saída"
        + BiffRecord(0x00FD, cell(2, 6, 0) + U32(2)) // G3 blank time
        + BiffRecord(0x0205, cell(2, 7, 0) + '\x01' + '\0') // H3 TRUE
        + BiffRecord(0x0205, cell(2, 8, 0) + '\x07' + '\x01') // I3 #DIV/0!
        + BiffRecord(0x0006, cell(2, 9, 0) + F64(0.25) + formulaTail) // J3 =1/4
        + BiffRecord(0x0006, cell(2, 10, 0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + formulaTail) +
        BiffRecord(0x0207, narrow("abc")) // K3 its text result
        + BiffRecord(0x0006, cell(2, 11, 0) + std::string("\x01\0\0\0\0\0\xFF\xFF", 8) + formulaTail) // L3 FALSE
        + BiffRecord(0x0204, cell(3, 0, 0) + narrow("Mar\xE7o")) // A4 "Março"
        + BiffRecord(0x00D6, cell(3, 1, 0) + narrow("F\xE9rias") + '\x01' + '\x02' + U16(0)) // B4 rich "Férias"
        + BiffRecord(0x0203, cell(2, 12, 0) + F64(5)) // M3, beyond the columns read
        + BiffRecord(0x0203, cell(33, 0, 0) + F64(9)); // A34, beyond the rows read
    TempFolder folder;
    WriteFile(folder.path("f.xls"), CompoundFileWith(BiffWorkbook(globals, cells)));
    const Workbook book = OpenWorkbook(folder.path("f.xls"), kCardArea);
    // Unlike the xlsx D3, this D3 is a plain number. A4's and B4's bytes read as Latin 1 (ç, é),
    // and the run data after B4's text is skipped.
    ExpectCells(book.firstSheet(),
                {{"A3", CellKind::Number, 45597 + shift, "", true},
                 {"B3", CellKind::Number, 0.5, "", true},
                 {"C3", CellKind::Number, 1, "", true},
                 {"D3", CellKind::Number, 0.25, "", false},
                 {"E3", CellKind::Text, 0, "0,5", false},
                 {"F3", CellKind::Text, 0, "Saída", false},
                 {"G3", CellKind::Text, 0, "  :  :  ", false},
                 {"H3", CellKind::Boolean, 1, "", false},
                 {"I3", CellKind::Error, 0, "#DIV/0!", false},
                 {"J3", CellKind::Number, 0.25, "", false},
                 {"K3", CellKind::Text, 0, "abc", false},
                 {"L3", CellKind::Boolean, 0, "", false},
                 {"A4", CellKind::Text, 0, "Março", false},
                 {"B4", CellKind::Text, 0, "Férias", false},
                 {"M3", CellKind::Empty, 0, "", false},
                 {"A34", CellKind::Empty, 0, "", false}},
                "xls");
}

// Bool() yields false, then true: the two date systems.
INSTANTIATE_TEST_SUITE_P(From1900And1904, DateSystems, ::testing::Bool());

TEST(Reader, OdsCellsKeepTheirTypesAndRepeatsFillOnlyTheCellsRead)
{
    TempFolder folder;
    // The first two rows are blank. The last row, 16384 columns of 7 repeated 1048000 times, would
    // be over seventeen billion cells if expanded; only the cells within row 33 and twelve columns
    // are made, A4 to L33.
    WriteOds(folder.path("f.ods"), R"(
      <table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
      <table:table-row>
        <table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>
        <table:table-cell office:value-type="time" office:time-value="PT25H30M00S"/>
        <table:table-cell office:value-type="date" office:date-value="2024-11-01T06:00:00"/>
        <table:table-cell office:value-type="boolean" office:boolean-value="true"/>
        <table:table-cell office:value-type="string" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>
        <table:table-cell office:value-type="string"><text:p><text:s text:c="2"/>:<text:s text:c="2"/>:<text:s text:c="2"/></text:p></table:table-cell>
        <table:table-cell office:value-type="string"><office:annotation><text:p>nota</text:p></office:annotation><text:p>a</text:p><text:p>b<text:tab/><text:span>c</text:span></text:p></table:table-cell>
        <table:table-cell office:value-type="percentage" office:value="0.5"/>
        <table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="0.25"/>
        <table:table-cell table:formula="of:=1/4" office:value-type="float" office:value="0.25"/>
        <table:covered-table-cell/>
      </table:table-row>
      <table:table-row table:number-rows-repeated="1048000">
        <table:table-cell table:number-columns-repeated="16384" office:value-type="float" office:value="7"/>
      </table:table-row>)");
    const Workbook book = OpenWorkbook(folder.path("f.ods"), kCardArea);
    // B3's PT25H30M is 25.5 / 24 = 1.0625 days. G3 drops its annotation, joins its paragraphs with
    // a line feed, turns the tab into \t and keeps the span's text. I3 and J3 come from one cell
    // repeated twice, and the covered cell L3 reads as empty.
    ExpectCells(book.firstSheet(),
                {{"A2", CellKind::Empty, 0, "", false},
                 {"A3", CellKind::Number, 1, "", false},
                 {"B3", CellKind::Number, 1.0625, "", true},
                 {"C3", CellKind::Number, 45597.25, "", true},
                 {"D3", CellKind::Boolean, 1, "", false},
                 {"E3", CellKind::Error, 0, "#DIV/0!", false},
                 {"F3", CellKind::Text, 0, "  :  :  ", false},
                 {"G3", CellKind::Text, 0, "a\nb\tc", false},
                 {"H3", CellKind::Number, 0.5, "", false},
                 {"I3", CellKind::Number, 0.25, "", false},
                 {"J3", CellKind::Number, 0.25, "", false},
                 {"K3", CellKind::Number, 0.25, "", false},
                 {"L3", CellKind::Empty, 0, "", false},
                 {"A4", CellKind::Number, 7, "", false},
                 {"L33", CellKind::Number, 7, "", false},
                 {"M33", CellKind::Empty, 0, "", false},
                 {"A34", CellKind::Empty, 0, "", false}},
                "ods");
    EXPECT_EQ(book.firstSheet().cell(3, 8).numberFormat, "0%"); // 0,5 is 50 %
}

// Besides the first sheet, a read takes the sheets asked for by name, each within the
// same limits or rows of their own; a name the file lacks is skipped, and so are the
// sheets not asked for.
TEST(Reader, ReadsTheFirstSheetAndTheSheetsAskedFor)
{
    TempFolder folder;
    // Folha holds B40 before B5, out of row order. B40 is read only when the limits reach row 40;
    // Cartão's A40 never is.
    const std::string first =
        "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row><row r=\"40\"><c r=\"A40\"><v>5</v></c></row>";
    const std::string other = "<row r=\"3\"><c r=\"A3\"><v>2</v></c></row>";
    const std::string folha =
        "<row r=\"40\"><c r=\"B40\"><v>4</v></c></row><row r=\"5\"><c r=\"B5\"><v>3</v></c></row>";
    XlsxParts parts;
    parts.firstSheetName = "Cartão";
    parts.rows = first;
    parts.moreSheets = {{"Outra", other}, {"Folha", folha}};
    WriteXlsx(folder.path("f.xlsx"), parts);

    const auto odsNumber = [](int value) {
        return "<table:table-cell office:value-type=\"float\" office:value=\"" + std::to_string(value) + "\"/>";
    };
    // ODS has no cell addresses, so blank repeated rows place each value. Two blank rows put
    // Cartão's 1 in row 3, and 36 more put its 5 in row 3 + 36 + 1 = 40.
    const std::string twoRows =
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row>";
    WriteOds(folder.path("f.ods"),
             {{"Cartão",
               twoRows + "<table:table-row>" + odsNumber(1) +
                   "</table:table-row><table:table-row table:number-rows-repeated=\"36\"><table:table-cell/>"
                   "</table:table-row><table:table-row>" +
                   odsNumber(5) + "</table:table-row>"},
              {"Outra", twoRows + "<table:table-row>" + odsNumber(2) + "</table:table-row>"},
              {"Folha",
               "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell/></table:table-row>"
               "<table:table-row><table:table-cell/>" +
                   odsNumber(3) +
                   "</table:table-row><table:table-row table:number-rows-repeated=\"34\"><table:table-cell/>"
                   "</table:table-row><table:table-row><table:table-cell/>" +
                   odsNumber(4) + "</table:table-row>"}});

    // xls rows and columns count from zero, so (39, 1) is B40 and (4, 1) is B5.
    const auto biffNumber = [](std::uint16_t row, std::uint16_t column, double value) {
        return BiffRecord(0x0203, U16(row) + U16(column) + U16(0) + F64(value));
    };
    WriteFile(folder.path("f.xls"),
              CompoundFileWith(BiffWorkbook("",
                                            {BiffSheet{"Cart\xE3o", biffNumber(2, 0, 1) + biffNumber(39, 0, 5)},
                                             BiffSheet{"Outra", biffNumber(2, 0, 2)},
                                             BiffSheet{"Folha", biffNumber(39, 1, 4) + biffNumber(4, 1, 3)}})));

    ReadLimits limits = kCardArea;
    // Listing Folha twice and a name the files lack checks that each sheet is read once and that a
    // missing name is skipped. Outra is never asked for, so it is not read.
    limits.otherSheets = {"Folha", "Ausente", "Folha"};
    struct Case {
        const char* name;
        int otherSheetsLastRow;
        std::vector<std::pair<std::string, int>> longerSheets;
        bool longer;
    };
    // otherSheetsLastRow, when nonzero, moves the last row for every other sheet; longerSheets
    // does the same by name. Only Folha's entry matters, since Outra is not read. With neither
    // set, the other sheets stop at kCardArea's row 33.
    const Case cases[] = {
        {"nos mesmos limites", 0, {}, false},
        {"até a linha 40", 40, {}, true},
        {"a Folha até a linha 40", 0, {{"Outra", 50}, {"Folha", 40}}, true},
        {"só a outra mais longa", 0, {{"Outra", 50}}, false},
    };
    for (const Case& c : cases) {
        limits.otherSheetsLastRow = c.otherSheetsLastRow;
        limits.longerSheets = c.longerSheets;
        const bool longer = c.longer;
        for (const char* name : {"f.xlsx", "f.ods", "f.xls"}) {
            SCOPED_TRACE(c.name);
            const Workbook book = OpenWorkbook(folder.path(name), limits);
            std::vector<std::string> names;
            for (const Sheet& sheet : book.sheets())
                names.push_back(sheet.name());
            // Only the first sheet and the sheets asked for are kept, and Folha appears once.
            EXPECT_EQ(names, (std::vector<std::string>{"Cartão", "Folha"})) << name;
            ASSERT_NE(book.findSheet("Folha"), nullptr) << name;
            const Sheet& folhaSheet = *book.findSheet("Folha");
            // The first sheet keeps its own limit whatever the others'.
            ExpectCells(book.firstSheet(),
                        {{"A3", CellKind::Number, 1, "", false}, {"A40", CellKind::Empty, 0, "", false}}, name);
            ExpectCells(folhaSheet,
                        {{"B5", CellKind::Number, 3, "", false},
                         {"B33", CellKind::Empty, 0, "", false},
                         {"B40", longer ? CellKind::Number : CellKind::Empty, longer ? 4.0 : 0.0, "", false}},
                        name);
            // The blank cells the ods file places before B5 and B40 are not stored, so the count
            // is 1 or 2.
            EXPECT_EQ(folhaSheet.cells().size(), longer ? 2u : 1u) << name;
        }
    }
}

// Excel 5/95 keeps texts in the bytes of the code page its CODEPAGE record names:
// Windows Latin 1 in Brazilian files, the DOS and Macintosh pages in older ones.
TEST(Reader, Excel95TextsAreReadInTheirCodePage)
{
    struct Case {
        const char* name;
        std::string codePage; // the CODEPAGE record, none when empty
        std::string bytes;
        std::string text; // what the cell and the sheet's name read, or the refusal
    };
    const auto codePage = [](std::uint16_t number) { return BiffRecord(0x0042, U16(number)); };
    // With no CODEPAGE record, the bytes are read as Windows Latin 1. Page 437 has no ã, so byte
    // C6 reads as ╞, and page 367 turns E7 into U+FFFD. A page-1251 file is not opened at all; the
    // message is shown with {} standing for the file's path.
    const Case cases[] = {
        {"1252", codePage(1252), "Mar\xE7o \x96 F\xE9rias", "Março – Férias"},
        {"sem página", "", "Mar\xE7o \x96 F\xE9rias", "Março – Férias"},
        {"850", codePage(850), "Mar\x87o N\xC6o F\x82rias", "Março Não Férias"},
        {"437", codePage(437), "Mar\x87o N\xC6o F\x82rias", "Março N╞o Férias"}, // a page without ã
        {"Macintosh", codePage(10000), "Mar\x8Do F\x8Erias", "Março Férias"},
        {"ASCII", codePage(367), "Mar\xE7o", "Mar\uFFFDo"},
        {"1251", codePage(1251), "\xD1\xF3\xE1\xE1\xEE\xF2\xE0",
         "Não foi possível abrir \"{}\": a pasta de trabalho do Excel 5/95 usa a página de código 1251, que este "
         "programa não lê; salve-a como .xlsx."},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // An Excel 5/95 label at row 2, column 0 (A3) with format 0: the byte count, then the
        // bytes, with no flag byte, unlike the narrow strings above.
        const std::string label =
            BiffRecord(0x0204, U16(2) + U16(0) + U16(0) + U16(static_cast<std::uint16_t>(c.bytes.size())) + c.bytes);
        const std::string path = folder.path("excel95.xls");
        // The same bytes also name the sheet, so both the sheet name and A3 are checked against
        // c.text.
        WriteFile(path, CompoundFileWith(BiffWorkbook(c.codePage, {BiffSheet{c.bytes, label}}, 0x0500), u"Book"));
        try {
            const Workbook book = OpenWorkbook(path, kCardArea);
            EXPECT_EQ(book.firstSheet().name(), c.text) << c.name;
            ExpectCells(book.firstSheet(), {{"A3", CellKind::Text, 0, c.text.c_str(), false}}, c.name);
        } catch (const OpenError& e) {
            std::string expected = c.text;
            expected.replace(expected.find("{}"), 2, path);
            EXPECT_EQ(e.what(), expected) << c.name;
        }
    }
}

// What another program reads in Windows Latin 1 is written in its bytes, or refused.
TEST(CodePage, WritesTextsInItsBytes)
{
    // Appending each encoded byte in turn rebuilds the original UTF-8, with – as byte 96 and € as
    // byte 80.
    const CodePage latin1 = CodePage::Windows1252();
    EXPECT_EQ(latin1.encode("Março – 10 €"), "Mar\xE7o \x96 10 \x80");
    const std::optional<std::string> bytes = latin1.encode("Março – 10 €");
    std::string back;
    for (const char byte : bytes.value_or(""))
        latin1.append(back, static_cast<unsigned char>(byte));
    EXPECT_EQ(back, "Março – 10 €");
    // encode gives nothing, rather than a substitute byte, when any character has no byte in the
    // page.
    EXPECT_EQ(latin1.encode("10 → 20"), std::nullopt);
    EXPECT_EQ(latin1.encode("\xEF\xBF\xBD"), std::nullopt); // U+FFFD has no byte
    EXPECT_EQ(latin1.encode("Mar\xE7o"), std::nullopt); // no UTF-8
}

namespace {

// Joins `times` copies of piece; zero copies give the empty string.
std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// Texts leave the readers as valid UTF-8: a lone UTF-16 surrogate becomes U+FFFD,
// and a text cut at the readers' bound is cut between characters.
TEST(Reader, TextsComeOutAsValidUtf8)
{
    TempFolder folder;
    // A two-byte xls string: the unit count, flag byte 1, then each UTF-16 unit as given, lone
    // surrogates included.
    const auto wide = [](std::u16string units) {
        std::string bytes = U16(static_cast<std::uint16_t>(units.size())) + '\x01';
        for (const char16_t unit : units)
            bytes += U16(unit);
        return bytes;
    };
    const auto label = [&](std::uint16_t column, std::u16string units) {
        return BiffRecord(0x0204, U16(2) + U16(column) + U16(0) + wide(std::move(units)));
    };
    // Each unpaired surrogate becomes one U+FFFD, while a valid pair survives. In C3 the first
    // D800 has no low unit after it, then D800 DC00 give 0x10000 + (0 << 10) + 0 = U+10000. D3
    // ends on a high surrogate with nothing to pair with.
    WriteFile(folder.path("f.xls"),
              CompoundFileWith(BiffWorkbook("",
                                            label(0, u"a\xD800z") + label(1, u"a\xDC00z") +
                                                label(2, u"\xD800\xD800\xDC00") + label(3, u"a\xD83D"))));
    const Workbook xls = OpenWorkbook(folder.path("f.xls"), kCardArea);
    ExpectCells(xls.firstSheet(),
                {{"A3", CellKind::Text, 0, "a\uFFFDz", false},
                 {"B3", CellKind::Text, 0, "a\uFFFDz", false},
                 {"C3", CellKind::Text, 0, "\uFFFD\U00010000", false},
                 {"D3", CellKind::Text, 0, "a\uFFFD", false}},
                "xls");

    const std::string euros = Repeated("€", 50000); // 150 000 bytes: past what a reader keeps
    XlsxParts parts;
    parts.sharedStrings = {euros};
    // In xlsx, _xD800_ escapes a lone surrogate, which becomes U+FFFD as checked at the end. The
    // long euro text arrives as a shared string, as inline text, and in ods as a paragraph, a
    // string-value attribute and a paragraph followed by another.
    parts.rows =
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>x_xD800_y</t></is></c>"
        "<c r=\"C3\" t=\"inlineStr\"><is><t>" +
        euros + "</t></is></c></row>";
    WriteXlsx(folder.path("f.xlsx"), parts);
    WriteOds(folder.path("f.ods"),
             "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row><table:table-row>"
             "<table:table-cell office:value-type=\"string\"><text:p>" +
                 euros +
                 "</text:p></table:table-cell>"
                 "<table:table-cell office:value-type=\"string\" office:string-value=\"" +
                 euros +
                 "\"/>"
                 "<table:table-cell office:value-type=\"string\"><text:p>" +
                 euros +
                 "</text:p><text:p>x</text:p></table:table-cell>"
                 "</table:table-row>");
    for (const char* name : {"f.xlsx", "f.ods"}) {
        const Workbook book = OpenWorkbook(folder.path(name), kCardArea);
        const Sheet& sheet = book.firstSheet();
        for (const char* cellName : {"A3", "B3", "C3"}) {
            const CellAddress a = ParseCellName(cellName);
            const std::string& text = sheet.cell(a.row, a.column).text;
            EXPECT_TRUE(utf8::IsValid(text)) << name << " " << cellName;
            // A long text must be at least kMaxCellTextBytes long and a prefix of the euro text.
            // With the validity check, this means any cut falls between the three-byte euro signs.
            if (text.size() > 1000) {
                EXPECT_GE(text.size(), kMaxCellTextBytes) << name << " " << cellName;
                EXPECT_EQ(euros.compare(0, text.size(), text), 0) << name << " " << cellName;
            }
        }
    }
    EXPECT_EQ(OpenWorkbook(folder.path("f.xlsx"), kCardArea).firstSheet().cell(3, 2).text, "x\uFFFDy");
}

// A registry formatted far below its rows (borders down to row 10 001) holds few
// values: only cells with a value count toward the limit, and a sheet that really holds
// more is refused naming the sheet and the limit, not as a damaged file.
TEST(Reader, CountsOnlyTheCellsWithAValueTowardTheLimit)
{
    TempFolder folder;
    // Every row the reader allows, and the eleven columns A to K that rows() fills.
    const ReadLimits wide{kMaxRows, 11};
    const auto rows = [](int count, const std::string& cell) {
        std::string xml;
        for (int row = 1; row <= count; ++row) {
            xml += "<row r=\"" + std::to_string(row) + "\">";
            for (const char column : std::string("ABCDEFGHIJK"))
                xml += "<c r=\"" + std::string(1, column) + std::to_string(row) + "\"" + cell;
            xml += "</row>";
        }
        return xml;
    };
    XlsxParts formatted;
    formatted.xfFormats = {0, 0};
    // 10001 rows × 11 = 110011 styled cells, more than the 100 000 limit, yet only A1 holds a
    // value.
    formatted.rows = rows(10001, " s=\"1\"/>");
    // The 17 characters replaced are the whole empty A1 element.
    formatted.rows.replace(formatted.rows.find("<c r=\"A1\" s=\"1\"/>"), 17, "<c r=\"A1\" s=\"1\"><v>7</v></c>");
    WriteXlsx(folder.path("bordas.xlsx"), formatted);
    const Workbook book = OpenWorkbook(folder.path("bordas.xlsx"), wide);
    EXPECT_EQ(book.firstSheet().cell(1, 1).number, 7);
    EXPECT_EQ(std::count_if(book.firstSheet().cells().begin(), book.firstSheet().cells().end(),
                            [](const auto& cell) { return cell.second.kind != CellKind::Empty; }),
              1);

    XlsxParts valued;
    valued.rows = rows(9091, "><v>1</v></c>"); // 100 001 values
    WriteXlsx(folder.path("cheia.xlsx"), valued);
    std::string ods;
    for (int row = 0; row < 9091; ++row)
        ods += "<table:table-row><table:table-cell table:number-columns-repeated=\"11\" office:value-type=\"float\""
               " office:value=\"1\"/></table:table-row>";
    WriteOds(folder.path("cheia.ods"), ods);
    // Neither file names its sheet, and both are expected to report it as Plan1.
    for (const char* name : {"cheia.xlsx", "cheia.ods"}) {
        SCOPED_TRACE(name);
        try {
            OpenWorkbook(folder.path(name), wide);
            // Reaching this line means the oversize sheet was read instead of refused.
            ADD_FAILURE() << "read";
        } catch (const OpenError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("a planilha \"Plan1\" tem mais de 100.000 células preenchidas"), std::string::npos)
                << message;
            EXPECT_EQ(message.find("danificado"), std::string::npos) << message;
        }
    }
}
