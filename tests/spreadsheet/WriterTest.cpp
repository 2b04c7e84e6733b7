#include "ErrorOf.h"
#include "Openpyxl.h"
#include "TestFiles.h"

#include "spreadsheet/WorkbookFile.h"
#include "spreadsheet/ZipArchive.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::spreadsheet;
using namespace quorrin::testing;

TEST(XlsxWriter, WritesEverySheetUnderItsName)
{
    TempFolder folder;
    Workbook book;
    book.firstSheet() = Sheet("Cartão");
    book.firstSheet().typeText(1, 1, "NOME:");
    book.addSheet("Folha").typeText(2, 3, "08:00:00");
    book.addSheet("Resumo do mês").typeText(5, 2, "abc");
    book.saveAs(folder.path("pasta.xlsx"));

    // The first sheet reads back; the others are looked for in the package itself.
    const Workbook read = OpenWorkbook(folder.path("pasta.xlsx"));
    EXPECT_EQ(read.firstSheet().cell(1, 1).text, "NOME:");
    const std::string bytes = ReadFile(folder.path("pasta.xlsx")); // the package reads them in place
    const ZipArchive package(bytes);
    const std::string workbookXml = package.readAll("xl/workbook.xml", 1 << 20);
    const std::size_t first = workbookXml.find("<sheet name=\"Cartão\"");
    const std::size_t second = workbookXml.find("<sheet name=\"Folha\"");
    const std::size_t third = workbookXml.find("<sheet name=\"Resumo do mês\"");
    EXPECT_TRUE(first < second && second < third && third != std::string::npos) << workbookXml;
    EXPECT_NE(package.readAll("xl/worksheets/sheet2.xml", 1 << 20).find("<c r=\"C2\""), std::string::npos);
    EXPECT_NE(package.readAll("xl/worksheets/sheet3.xml", 1 << 20).find("<c r=\"B5\""), std::string::npos);
}

// A name a spreadsheet refuses ends the writing with the reason, in the operator's
// words only (the library's own are English); no file is left.
TEST(XlsxWriter, SheetNamesASpreadsheetRefusesAreErrors)
{
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {"", "há uma planilha sem nome"},
        {"Jan/2024", "na planilha \"Jan/2024\", nome com um dos caracteres [ ] : * ? / \\"},
        {"'Folha'", "na planilha \"'Folha'\", nome que começa ou termina com apóstrofo"},
        {std::string(32, 'x'), "na planilha \"" + std::string(32, 'x') + "\", nome com mais de 31 caracteres"},
        {"PLAN1", "na planilha \"PLAN1\", nome de outra planilha da pasta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.path("pasta.xlsx");
        Workbook book;
        book.addSheet(c.name).typeText(1, 1, "x");
        EXPECT_EQ(ErrorOf<Error>([&] { book.saveAs(path); }),
                  "Não foi possível gravar \"" + path + "\": " + c.reason + ".")
            << c.name;
        EXPECT_TRUE(folder.entries().empty()) << c.name;
    }
}

// A column's width and format, a note on a cell and a header kept in view, as a
// spreadsheet program sees them; a cell of its own format keeps it in a formatted
// column, and one written without gets the column's.
TEST(XlsxWriter, WritesColumnFormatsNotesAndFrozenRows)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempFolder folder;
    Workbook book;
    Sheet& sheet = book.firstSheet();
    sheet.typeText(1, 1, "CPF");
    sheet.setComment(1, 1, "Onze dígitos.\nCom ou sem pontuação.");
    sheet.setColumnFormat(1, "@");
    sheet.typeText(2, 1, "012.345.678-90");
    sheet.setColumnFormat(2, "dd/mm/yyyy");
    sheet.setColumnWidth(2, 12);
    Cell& own = sheet.cellToWrite(2, 2);
    own.kind = CellKind::Number;
    own.number = 45293;
    own.numberFormat = "yyyy-mm-dd";
    sheet.setComment(5, 3, std::string(400, 'x')); // a note on a cell that holds nothing
    sheet.setFrozenRows(1);
    book.saveAs(folder.path("pasta.xlsx"));

    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(sheet.freeze_panes)
print(repr(sheet["A1"].comment.text), len(sheet["C5"].comment.text))
for column in "AB":
    dimension = sheet.column_dimensions[column]
    print(column, round(dimension.width, 2), dimension.number_format)
print(sheet["A2"].number_format, repr(sheet["A2"].value), sheet["B2"].number_format)
)",
                                              folder.path("pasta.xlsx"));
    EXPECT_EQ(output,
              "A2\n"
              "'Onze dígitos.\\nCom ou sem pontuação.' 400\n"
              "A 9.14 @\n"
              "B 12.71 dd/mm/yyyy\n"
              "@ '012.345.678-90' yyyy-mm-dd\n");
}

// Overtime per worker: the chart's bars read the sheet's own ranges, a series per
// column, stacked; the names read from the top down and the bars grow from the left
// along a value axis of hours; the sheet prints across an A4 page, to its width.
TEST(XlsxWriter, WritesABarChartOverTheSheetsRanges)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempFolder folder;
    Workbook book;
    Sheet& sheet = book.firstSheet();
    sheet.setName("Resumo");
    sheet.typeText(1, 1, "Nome");
    sheet.typeText(1, 2, "HE 50 %");
    sheet.typeText(1, 3, "HE 100 %");
    for (int row = 2; row <= 4; ++row) {
        sheet.typeText(row, 1, "Pessoa " + std::to_string(row));
        sheet.typeText(row, 2, std::to_string(row));
        sheet.typeText(row, 3, "1");
    }
    sheet.addChart({"Horas extras",
                    {2, 1},
                    {4, 1},
                    {{"HE 50 %", {2, 2}, {4, 2}}, {"HE 100 %", {2, 3}, {4, 3}}},
                    "[h]:mm",
                    {2, 5},
                    30,
                    10,
                    1.0 / 24});
    sheet.setPrintSetup({true, 1, 1});
    book.saveAs(folder.path("pasta.xlsx"));

    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["Resumo"]
chart = sheet._charts[0]
print(chart.tagname, chart.barDir, chart.grouping, chart.anchor._from.row, chart.anchor._from.col)
for series in chart.series:
    print(series.tx.v, series.cat.strRef.f if series.cat.strRef else series.cat.numRef.f, series.val.numRef.f)
names, values = chart.x_axis, chart.y_axis
print("nomes", names.scaling.orientation, "valores", values.scaling.orientation, values.scaling.min,
      values.numFmt.formatCode, round(values.majorUnit * 24, 6), values.crosses)
setup = sheet.page_setup
print(setup.orientation, setup.paperSize, setup.fitToWidth or 1, setup.fitToHeight,
      sheet.sheet_properties.pageSetUpPr.fitToPage, sheet.print_title_rows)
)",
                                              folder.path("pasta.xlsx"));
    EXPECT_EQ(output,
              "barChart bar stacked 1 4\n"
              "HE 50 % Resumo!$A$2:$A$4 Resumo!$B$2:$B$4\n"
              "HE 100 % Resumo!$A$2:$A$4 Resumo!$C$2:$C$4\n"
              "nomes maxMin valores minMax 0.0 [h]:mm 1.0 max\n"
              "landscape 9 1 0 True $1:$1\n");

    // Ranges that do not match are refused before the library takes them.
    sheet.addChart({"Horas extras", {2, 1}, {4, 1}, {{"HE 50 %", {2, 2}, {5, 2}}}, "", {2, 5}});
    EXPECT_EQ(ErrorOf<Error>([&] { book.saveAs(folder.path("pasta.xlsx")); }),
              "Não foi possível gravar \"" + folder.path("pasta.xlsx") +
                  "\": na planilha \"Resumo\", gráfico \"Horas extras\", intervalo de dados inválido.");
}

// A note or a column format that libxlsxwriter cannot take ends the writing naming it.
TEST(XlsxWriter, NotesAndColumnFormatsItCannotWriteAreErrors)
{
    struct Case {
        const char* name;
        void (*change)(Sheet&);
        std::string reason;
    };
    const Case cases[] = {
        {"nota que nao e UTF-8", [](Sheet& s) { s.setComment(2, 2, "Mar\xE7o"); },
         "na célula B2 da planilha \"Plan1\", nota, texto que não é UTF-8 válido"},
        {"nota com nulo", [](Sheet& s) { s.setComment(2, 2, std::string("a\0b", 3)); },
         "na célula B2 da planilha \"Plan1\", nota, texto com o caractere nulo"},
        {"formato longo", [](Sheet& s) { s.setColumnFormat(3, std::string(200, '0')); },
         "na planilha \"Plan1\", coluna C, formato de número longo demais"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.path("pasta.xlsx");
        Workbook book;
        book.firstSheet().typeText(1, 1, "x");
        c.change(book.firstSheet());
        EXPECT_EQ(ErrorOf<Error>([&] { book.saveAs(path); }),
                  "Não foi possível gravar \"" + path + "\": " + c.reason + ".");
        EXPECT_TRUE(folder.entries().empty());
    }
}
