#include "ErrorOf.h"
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

// A name a spreadsheet refuses ends the writing with the reason; no file is left.
TEST(XlsxWriter, SheetNamesASpreadsheetRefusesAreErrors)
{
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {"", "há uma planilha sem nome"},
        {"Jan/2024",
         "na planilha \"Jan/2024\", nome com um dos caracteres [ ] : * ? / \\ (Worksheet name cannot "
         "contain invalid characters: '[ ] : * ? / \\')"},
        {"'Folha'",
         "na planilha \"'Folha'\", nome que começa ou termina com apóstrofo (Worksheet name cannot start "
         "or end with an apostrophe)"},
        {std::string(32, 'x'),
         "na planilha \"" + std::string(32, 'x') +
             "\", nome com mais de 31 caracteres (Worksheet name exceeds Excel's limit of 31 "
             "characters)"},
        {"PLAN1", "na planilha \"PLAN1\", nome de outra planilha da pasta (Worksheet name is already in use)"},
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
