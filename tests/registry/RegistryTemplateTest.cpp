/*
 * Checks that the registry template from WriteRegistryTemplate reads back through OpenRegistry
 * without refusal and yields the example rows it carries. The check also runs on the same template
 * saved as .ods and .xls, taken from the fixtures folder. A third test runs an openpyxl script
 * over the written .xlsx and compares its printed output with the exact header notes, frozen
 * panes, column widths, number formats and row-2 values. That test is skipped when openpyxl is not
 * available.
 */
#include "Openpyxl.h"
#include "TestFiles.h"

#include "registry/RegistryReader.h"
#include "registry/RegistryTemplate.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::registry;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

// The example rows the template carries, as the reader gives them.
void ExpectExample(const RegistryResult& result)
{
    // A failed ASSERT returns from this helper, so the registry is never dereferenced after a
    // refusal.
    ASSERT_FALSE(result.refused()) << result.message();
    const Registry& registry = *result.registry;
    EXPECT_EQ(registry.company.name, "Empresa Exemplo Ltda");
    EXPECT_EQ(registry.company.taxId.formatted(), "11.222.333/0001-81");
    EXPECT_EQ(registry.company.codes.baseSalary, "001"); // a text column keeps the zeros
    EXPECT_EQ(registry.company.codes.dsr, "049");
    // The holidays compare as an ordered vector, so the reader must keep the sheet's row order.
    EXPECT_EQ(registry.company.otherHolidays, (std::vector<year_month_day>{2026y / February / 17, 2026y / June / 4}));
    ASSERT_EQ(registry.schedules.size(), 1u);
    EXPECT_EQ(registry.schedules[0].week.summary(), "Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR");
    ASSERT_EQ(registry.workers.size(), 1u);
    const Worker& worker = registry.workers[0];
    EXPECT_EQ(worker.identifier, "52998224725");
    EXPECT_EQ(worker.pis, "12052613384");
    EXPECT_EQ(worker.admission, 2024y / January / 2);
    // The sheet's cell I2 holds 2500 in reais (see the openpyxl output), and the reader gives it
    // in cents: 2500 × 100 = 250000.
    EXPECT_EQ(worker.salary, 250000);
}

// The sheets "Afastamentos" and "Motivos" of the template, as the reader gives them.
void ExpectLeaveExample(const RegistryResult& result)
{
    ASSERT_FALSE(result.refused()) << result.message();
    const Registry& registry = *result.registry;
    ASSERT_EQ(registry.afastamentos.size(), 1u);
    EXPECT_EQ(registry.afastamentos[0].reason.name, "Atestado médico");
    EXPECT_EQ(registry.afastamentos[0].start, 2026y / June / 2);
    EXPECT_EQ(registry.afastamentos[0].end, 2026y / June / 4);
    EXPECT_EQ(registry.afastamentos[0].document, "CID J11");
    // The one row of the sheet "Motivos" is appended after the built-in reasons, so the count is
    // theirs plus one and it is the last entry.
    ASSERT_EQ(registry.reasons.size(), BuiltInReasons().size() + 1);
    EXPECT_EQ(registry.reasons.back().name, "Dispensa por luto estendido");
    EXPECT_EQ(registry.company.proportionalSalary, ProportionalSalary::CommercialMonth);
    EXPECT_TRUE(registry.company.suspensionCostsDsr);
}

} // namespace

TEST(RegistryTemplate, ReadsBackWithoutRefusal)
{
    TempFolder folder;
    const std::string path = folder.path("modelo.xlsx");
    WriteRegistryTemplate(path);
    ExpectExample(OpenRegistry(path));
    // Each call opens and reads the file anew; the two helpers check separate parts of the same
    // result.
    ExpectLeaveExample(OpenRegistry(path));
}

// The same template saved by LibreOffice as .ods and as .xls (Excel 97-2003).
TEST(RegistryTemplate, ReadsBackFromOtherSpreadsheetFormats)
{
    // SCOPED_TRACE tags any failure with the fixture's name, because both files run through the
    // same checks.
    for (const char* name : {"modelo-libreoffice.ods", "modelo-libreoffice.xls"}) {
        SCOPED_TRACE(name);
        ExpectExample(OpenRegistry(std::string(QUORRIN_REGISTRY_FIXTURES) + "/" + name));
    }
}

// What an office sees in a spreadsheet program: notes on the headers, sized columns,
// dates and money formatted, text columns that keep a CPF's zeros, the header in view.
TEST(RegistryTemplate, ShowsWhatEachColumnTakes)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempFolder folder;
    const std::string path = folder.path("modelo.xlsx");
    WriteRegistryTemplate(path);
    // For each sheet the script prints the frozen cell and asserts that every header cell is bold
    // with a note longer than ten characters. It then prints whether every row below the header
    // has a note in column A, followed by each listed column's width, its formats and its row-2
    // value. Only "Empresa" is expected to print True there. Its note in A2 is printed last.
    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
for sheet, columns in zip(book.worksheets, ["AB", "ABGIK", "ABI", "ADEFG", "AB"]):
    print(sheet.title, sheet.freeze_panes)
    for cell in sheet[1]:
        assert cell.font.b and cell.comment is not None and len(cell.comment.text) > 10, cell.coordinate
    print(all(sheet.cell(row, 1).comment is not None for row in range(2, sheet.max_row + 1)))
    for column in columns:
        dimension = sheet.column_dimensions[column]
        print(column, round(dimension.width, 2), dimension.number_format, sheet[column + "2"].number_format,
              repr(sheet[column + "2"].value))
empresa = book["Empresa"]
print(empresa["A2"].comment.text)
)",
                                              path);
    // Widths as the file keeps them, with the padding of the cell's margins.
    EXPECT_EQ(output,
              "['Empresa', 'Funcionários', 'Horários', 'Afastamentos', 'Motivos']\n"
              "Empresa A2\n"
              "True\n"
              "A 34.71 @ @ 'Razão social'\n"
              "B 46.71 @ @ 'Empresa Exemplo Ltda'\n"
              "Funcionários A2\n"
              "False\n"
              "A 17.71 @ @ '529.982.247-25'\n"
              "B 16.71 @ @ '529.982.247-25'\n"
              "G 12.71 dd/mm/yyyy dd/mm/yyyy datetime.datetime(2024, 1, 2, 0, 0)\n"
              "I 14.71 \"R$\" #,##0.00 \"R$\" #,##0.00 2500\n"
              "K 10.71 @ @ 'ADM'\n"
              "Horários A2\n"
              "False\n"
              "A 10.71 @ @ 'ADM'\n"
              "B 24.71 @ @ 'Administrativo'\n"
              "I 24.71 @ @ 'DSR'\n"
              "Afastamentos A2\n"
              "False\n"
              "A 12.71 @ @ '1'\n"
              "D 12.71 dd/mm/yyyy dd/mm/yyyy datetime.datetime(2026, 6, 2, 0, 0)\n"
              "E 12.71 dd/mm/yyyy dd/mm/yyyy datetime.datetime(2026, 6, 4, 0, 0)\n"
              "F 26.71 @ @ 'Atestado médico'\n"
              "G 13.71 @ General None\n"
              "Motivos A2\n"
              "False\n"
              "A 26.71 @ @ 'Dispensa por luto estendido'\n"
              "B 18.71 @ @ 'Sim'\n"
              "Nome da empresa, ou do empregador pessoa física.\n");
}
