/*
 * Tests ExportCard, which writes a MonthCard as an .xlsx workbook, by reading the file back with
 * OpenWorkbook and, where it is installed, with openpyxl. SampleCard supplies a card with the
 * awkward cases. The tests check cell kinds, values, number formats, bold, column widths and the
 * title, and that nothing lands outside the written regions. Others cover the file name taken from
 * the page's worker and competência, and replacing an existing file while keeping its permissions.
 * They also cover failures that name the path and the reason and leave nothing behind, the
 * per-cell character limit, and number writing under a Brazilian locale.
 */
#include "DiskFailures.h"
#include "ErrorOf.h"
#include "Openpyxl.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "spreadsheet/WorkbookFile.h"

#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

// A card with a worked day, an empty day, a day recorded with blank fields, a day
// total beyond 24 hours, days in the two kept rows after day 31, and a month-total
// field typed over by the operator.
MonthCard SampleCard()
{
    MonthCard card;
    // Each entry is a card row and its twelve column texts: the day number, then eleven times. Day
    // 10's 23:59 exit and 25:30 total exercise the formats below and above 24 hours, and day 11
    // holds the blank mask text.
    const std::vector<std::pair<int, std::vector<std::string>>> days = {
        {1,
         {"1", "08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00", "09:00:00", "09:00:00",
          "01:00:00", "00:00:00", "00:00:00"}},
        {10,
         {"10", "06:00:00", "23:59:00", "00:00:00", "07:30:00", "20:00:00", "05:30:00", "20:00:00", "25:30:00",
          "17:00:00", "00:00:00", "00:00:00"}},
        {11,
         {"11", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ",
          "  :  :  ", "  :  :  ", "  :  :  "}},
        {32, {"", "07:00:00", "11:00:00", "", "", "", "", "", "", "", "", "04:48:00"}},
        {33, {"", "09:00:00", "", "", "", "", "", "", "", "", "", ""}},
    };
    // Card rows and columns land two rows down and one column right in the sheet: day 10's column
    // 2 is C12, and card rows 32 and 33 are sheet rows 34 and 35.
    for (const auto& [row, texts] : days)
        for (std::size_t column = 0; column < texts.size(); ++column)
            card.days.setCell(row, static_cast<int>(column), texts[column]);
    // Totals come from the rows above: direct hours 09:00 + 20:00 = 29:00, total 09:00 + 25:30 =
    // 34:30, Extra50 01:00 + 17:00 = 18:00, matching C38, C43 and C45 below.
    RunMonthTotals(card);
    // Set after the totals run, so the exported card carries a text that is no time in a total
    // field, expected in C39 as text.
    card.totals.absence = "abc";
    return card;
}

// One expected cell: its kind, its numeric value (a day fraction for times), its text, its number
// format (checked only for numbers) and whether it is bold.
struct Expected {
    const char* cell;
    CellKind kind;
    double number;
    const char* text;
    const char* format;
    bool bold;
};

// Sheet regions the export writes; everything else stays empty.
bool InWrittenRegion(CellAddress a)
{
    // Row 1 holds only the labels at A and I, because SampleCard leaves the worker and competência
    // empty; rows 3 to 35 are the 31 days and the two kept rows after them.
    const bool titles = a.row == 1 && (a.column == 1 || a.column == 9);
    const bool headings = a.row == 2 && a.column >= 2 && a.column <= 12;
    const bool card = a.row >= 3 && a.row <= 35 && a.column <= 12;
    // The summary runs from the RESUMO heading at B37 down to row 47, skipping the blank separator
    // rows 40 and 44; the heading row has no value column.
    const bool summary =
        a.row >= 37 && a.row <= 47 && a.row != 40 && a.row != 44 && (a.column == 2 || (a.column == 3 && a.row != 37));
    return titles || headings || card || summary;
}

} // namespace

TEST(Export, WritesTheCardAndSummaryAsASpreadsheetStoresTypedText)
{
    TempFolder folder;
    const MonthCard card = SampleCard();
    // The copy lets the test show that ExportCard leaves its input unchanged.
    const MonthCard before = card;
    ExportCard(card, folder.path("cartao.xlsx"));
    EXPECT_EQ(card, before);

    const Workbook book = OpenWorkbook(folder.path("cartao.xlsx"));
    const Sheet& sheet = book.firstSheet();
    // Times are day fractions: 08:00 is 8/24 = 1/3, 23:59 is 23/24 + 59/1440, and 25:30 is
    // 25.5/24, stored with [h]:mm:ss so that hours past 24 show. The blank mask texts in row 13
    // stay texts. In row 34 the empty day-number cell is bold like the day numbers above it, while
    // row 35's is not.
    const Expected expected[] = {
        {"A1", CellKind::Text, 0, "NOME:", "", false},
        {"I1", CellKind::Text, 0, "MES/ANO:", "", false},
        {"A2", CellKind::Empty, 0, "", "", true},
        {"B2", CellKind::Text, 0, "Entrada", "", true},
        {"C2", CellKind::Text, 0, "Saída", "", true},
        {"F2", CellKind::Text, 0, "Direta", "", true},
        {"L2", CellKind::Text, 0, "Ausente", "", true},
        {"A3", CellKind::Number, 1, "", "", true},
        {"B3", CellKind::Number, 1.0 / 3, "", "hh:mm:ss", false},
        {"L3", CellKind::Number, 0, "", "hh:mm:ss", false},
        {"A4", CellKind::Number, 2, "", "", true},
        {"B4", CellKind::Empty, 0, "", "", false},
        {"C12", CellKind::Number, 23 / 24.0 + 59 / 1440.0, "", "hh:mm:ss", false},
        {"I12", CellKind::Number, 25.5 / 24, "", "[h]:mm:ss", false},
        {"B13", CellKind::Text, 0, "  :  :  ", "", false},
        {"L13", CellKind::Text, 0, "  :  :  ", "", false},
        {"A33", CellKind::Number, 31, "", "", true},
        {"A34", CellKind::Empty, 0, "", "", true},
        {"B34", CellKind::Number, 7 / 24.0, "", "hh:mm:ss", false},
        {"L34", CellKind::Number, 4.8 / 24, "", "hh:mm:ss", false},
        {"A35", CellKind::Empty, 0, "", "", false},
        {"B35", CellKind::Number, 9 / 24.0, "", "hh:mm:ss", false},
        {"C35", CellKind::Empty, 0, "", "", false},
        {"B37", CellKind::Text, 0, "RESUMO", "", false},
        {"B38", CellKind::Text, 0, "Diretas", "", false},
        {"C38", CellKind::Number, 29 / 24.0, "", "[h]:mm:ss", false},
        {"B39", CellKind::Text, 0, "Falta", "", false},
        {"C39", CellKind::Text, 0, "abc", "", false},
        {"B41", CellKind::Text, 0, "Noturnas", "", false},
        {"B42", CellKind::Text, 0, "Diurnas", "", false},
        {"B43", CellKind::Text, 0, "Total", "", false},
        {"C43", CellKind::Number, 34.5 / 24, "", "[h]:mm:ss", false},
        {"B45", CellKind::Text, 0, "Extra50", "", false},
        {"C45", CellKind::Number, 18 / 24.0, "", "hh:mm:ss", false},
        {"B46", CellKind::Text, 0, "Extra100", "", false},
        {"C46", CellKind::Number, 0, "", "hh:mm:ss", false},
        {"B47", CellKind::Text, 0, "Total", "", false},
        {"C47", CellKind::Number, 18 / 24.0, "", "hh:mm:ss", false},
    };
    for (const Expected& e : expected) {
        const CellAddress a = ParseCellName(e.cell);
        const Cell& cell = sheet.cell(a.row, a.column);
        EXPECT_EQ(cell.kind, e.kind) << e.cell;
        EXPECT_NEAR(cell.number, e.number, 1e-12) << e.cell;
        EXPECT_EQ(cell.text, e.text) << e.cell;
        if (e.kind == CellKind::Number) {
            EXPECT_EQ(cell.numberFormat, e.format) << e.cell;
        }
        EXPECT_EQ(cell.bold, e.bold) << e.cell;
    }
    // Any non-empty cell outside InWrittenRegion fails with its own name, so a stray write is
    // caught.
    for (const auto& [address, cell] : sheet.cells()) {
        if (cell.kind != CellKind::Empty) {
            EXPECT_TRUE(InWrittenRegion(address)) << CellName(address.row, address.column);
        }
    }
    EXPECT_EQ(book.title(), "Cartao de Ponto");
}

// The page "Folha" knows whose month it is: the sheet says it beside its labels, as
// texts whatever they look like, and the file is offered under those names.
TEST(Export, NamesTheWorkerAndTheMonthWhenThePageKnowsThem)
{
    struct Case {
        const char* name;
        const char* worker;
        const char* competencia;
        const char* b1;
        const char* j1;
        const char* fileName;
    };
    // The worker is trimmed before it is written, and a slash in the competência becomes a dash in
    // the file name. Characters such as / : " * ? are dropped from the name, and the spaces around
    // them are collapsed to one.
    const Case cases[] = {
        {"unknown", "", "", "", "", "Cartão de Ponto.xlsx"},
        {"both", "  MARIA DA SILVA ", "06/2026", "MARIA DA SILVA", "06/2026",
         "Cartão de Ponto - MARIA DA SILVA - 06-2026.xlsx"},
        {"a name of digits", "1234", "", "1234", "", "Cartão de Ponto - 1234.xlsx"},
        {"a month alone", "", "11/2026", "", "11/2026", "Cartão de Ponto - 11-2026.xlsx"},
        // A competência that is no month is written as typed, and left out of the name.
        {"no month", "Ana / Bia: \"C*\"?", "junho", "Ana / Bia: \"C*\"?", "junho", "Cartão de Ponto - Ana Bia C.xlsx"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonthCard card = SampleCard();
        card.folha.worker = c.worker;
        card.folha.competencia = c.competencia;
        EXPECT_EQ(CardFileName(card), c.fileName);
        ExportCard(card, folder.path("cartao.xlsx"));
        const Workbook book = OpenWorkbook(folder.path("cartao.xlsx"));
        const Sheet& sheet = book.firstSheet();
        for (const auto& [column, text] : {std::pair{2, c.b1}, std::pair{10, c.j1}}) {
            const Cell& cell = sheet.cell(1, column);
            // An empty expected text means the cell is not written at all, rather than written as
            // an empty text.
            EXPECT_EQ(cell.kind, *text ? CellKind::Text : CellKind::Empty) << column;
            EXPECT_EQ(cell.text, text) << column;
        }
        EXPECT_EQ(sheet.cell(1, 1).text, "NOME:");
        EXPECT_EQ(sheet.cell(1, 9).text, "MES/ANO:");
    }
}

TEST(Export, SetsTheColumnWidthsToTheNearestPixel)
{
    TempFolder folder;
    ExportCard(MonthCard(), folder.path("cartao.xlsx"));
    const Workbook book = OpenWorkbook(folder.path("cartao.xlsx"));
    const Sheet& sheet = book.firstSheet();
    // The tolerance is one pixel, taken as 1/7 of a width unit.
    const double onePixel = 1.0 / 7;
    EXPECT_NEAR(sheet.columnWidth(1), 3, onePixel);
    EXPECT_NEAR(sheet.columnWidth(2), 8.3, onePixel);
    EXPECT_EQ(sheet.columnWidth(3), 0) << "column C keeps the default width";
    for (int column = 4; column <= 12; ++column)
        EXPECT_NEAR(sheet.columnWidth(column), 7.6, onePixel) << column;
    EXPECT_EQ(sheet.columnWidth(13), 0);
}

// An independent reader sees the same workbook.
TEST(Export, OpenpyxlReadsTheSameWorkbook)
{
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TempFolder folder;
    ExportCard(SampleCard(), folder.path("cartao.xlsx"));
    const std::string output = OpenpyxlOutput(folder, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print(book.properties.title)
for name in ["A1", "C2", "A3", "B3", "I12", "B13", "C38", "C39"]:
    cell = sheet[name]
    print(name, repr(cell.value), cell.number_format, bool(cell.font.b))
for column in "ABCDL":
    print(column, round(sheet.column_dimensions[column].width, 2))
)",
                                              folder.path("cartao.xlsx"));
    // openpyxl gives times as time or timedelta values: I12's one day and 5400 s are 25:30, and
    // C38's one day and 18000 s are 29:00. The width lines are as openpyxl reports them, and they
    // differ from the widths OpenWorkbook gives in the width test.
    EXPECT_EQ(output,
              "Cartao de Ponto\n"
              "A1 'NOME:' General False\n"
              "C2 'Saída' General True\n"
              "A3 1 General True\n"
              "B3 datetime.time(8, 0) hh:mm:ss False\n"
              "I12 datetime.timedelta(days=1, seconds=5400) [h]:mm:ss False\n"
              "B13 '  :  :  ' General False\n"
              "C38 datetime.timedelta(days=1, seconds=18000) [h]:mm:ss False\n"
              "C39 'abc' General False\n"
              "A 3.71\n"
              "B 9.0\n"
              "C 13.0\n"
              "D 8.29\n"
              "L 8.29\n");
}

TEST(Export, ReplacesAnEarlierFileWholeAndLeavesNothingBeside)
{
    TempFolder folder;
    const std::string path = folder.path("cartao.xlsx");
    // An earlier file with a non-default mode: the replacement must keep 0640, and the folder must
    // hold only that one name afterwards, so no temporary file is left.
    WriteFile(path, "an earlier file");
    ::chmod(path.c_str(), 0640);
    ExportCard(SampleCard(), path);
    EXPECT_EQ(OpenWorkbook(path).firstSheet().cell(1, 1).text, "NOME:");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"cartao.xlsx"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(Export, FailureNamesTheFileAndTheReasonAndHarmsNothing)
{
    TempFolder folder;
    WriteFile(folder.path("arquivo"), "x");
    std::filesystem::create_directory(folder.path("pasta.xlsx"));
    struct Case {
        std::string path;
        const char* reason;
    };
    // Each case fails at a different point of the path: a missing parent, a parent that is a
    // regular file, and a target that is itself a folder.
    const Case cases[] = {
        {folder.path("faltando/cartao.xlsx"), "arquivo ou pasta inexistente"},
        {folder.path("arquivo/cartao.xlsx"), "parte do caminho não é uma pasta"},
        {folder.path("pasta.xlsx"), "é uma pasta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ExportCard(SampleCard(), c.path);
            ADD_FAILURE() << c.path << " was written";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "Não foi possível gravar \"" + c.path + "\": " + c.reason + ".");
        }
    }
    // Sorted because the listing order is not fixed; the folder named pasta.xlsx must also still
    // be empty.
    std::vector<std::string> left = folder.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"arquivo", "pasta.xlsx"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("pasta.xlsx")));
}

namespace {

std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// A cell holds 32 767 characters, however many bytes they take: the longest label goes
// whole, and a longer one is refused naming its cell, with the earlier file kept and
// nothing left beside it; the export never reports success with a cell missing.
TEST(Export, CellTextsAreBoundedInCharactersAndALongerOneWritesNothing)
{
    struct Case {
        std::string label;
        bool written;
    };
    // ç takes two bytes in UTF-8, so 32 767 of them are 65 534 bytes and still fit, while 32 768
    // do not: the limit counts characters, not bytes.
    const Case cases[] = {
        {Repeated("ç", 32767), true},
        {Repeated("x", 32767), true},
        {Repeated("ç", 32768), false},
        {Repeated("x", 40000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.label.size()) + " bytes");
        TempFolder folder;
        const std::string path = folder.path("cartao.xlsx");
        WriteFile(path, "an earlier file");
        MonthCard card = SampleCard();
        // Card cell (1, 0) is day 1's number column, written to A3, which is the cell the refusal
        // names.
        card.days.setCell(1, 0, c.label);

        const std::string error = ErrorOf<Error>([&] { ExportCard(card, path); });
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"cartao.xlsx"});
        if (c.written) {
            EXPECT_EQ(error, "(no error)");
            const Workbook book = OpenWorkbook(path);
            const Sheet& sheet = book.firstSheet();
            EXPECT_EQ(sheet.cell(3, 1).text, c.label);
            // B47 is the last summary cell written, so finding it shows the rest of the sheet went
            // out too.
            EXPECT_EQ(sheet.cell(47, 2).text, "Total");
        } else {
            EXPECT_EQ(error,
                      "Não foi possível gravar \"" + path +
                          "\": na célula A3 da planilha \"Plan1\", texto com mais de 32 767 caracteres.");
            EXPECT_EQ(ReadFile(path), "an earlier file");
        }
    }
}

TEST(Export, FolderThatCannotBeWrittenOrFillsUpLeavesNothing)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("somente-leitura"));
    // Owner and others may read and enter the folder but not create anything in it.
    std::filesystem::permissions(folder.path("somente-leitura"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const std::string unwritable = folder.path("somente-leitura/cartao.xlsx");
    std::string error;
    {
        // Scoped so that only the export runs under ActingAsNobody; the checks after it run as
        // before.
        const ActingAsNobody nobody;
        error = ErrorOf<Error>([&] { ExportCard(SampleCard(), unwritable); });
    }
    EXPECT_EQ(error, "Não foi possível gravar \"" + unwritable + "\": permissão negada.");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("somente-leitura")));

    // The temporary file is made, then the disk fills up while the workbook is written:
    // one message in Portuguese, without the library's English ("Zip generic error
    // ZIP_ERRNO…"), and not a word of it on the standard error.
    const std::string full = folder.path("cartao.xlsx");
    ::testing::internal::CaptureStderr();
    {
        // Scoped so the limit holds only during the export; the failure must still come out as the
        // one Portuguese message naming the file.
        const FileSizeLimit diskFull(512);
        error = ErrorOf<Error>([&] { ExportCard(SampleCard(), full); });
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "Não foi possível gravar \"" + full + "\": arquivo grande demais.");
    // Neither the target nor any temporary file is left; only the read-only folder remains.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"somente-leitura"});
}

// The process's locale for a while, the earlier one back afterwards.
class ProcessLocale {
public:
    // The current name is copied before the second setlocale call, which may overwrite the buffer
    // the first call returned.
    explicit ProcessLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // Records whether the requested locale exists, so the test can fail plainly instead of
        // silently running under the old locale.
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Restores the earlier locale even when the requested one could not be set.
    ~ProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool set() const { return set_; }

private:
    std::string previous_;
    bool set_ = false;
};

// The operator's Brazilian locale writes "0,5" through the C library; the file must
// still hold numbers with a point, or every time and width would be lost.
TEST(Export, NumbersAreWrittenWithAPointUnderABrazilianLocale)
{
    TempFolder folder;
    {
        const ProcessLocale brazilian("pt_BR.UTF-8");
        ASSERT_TRUE(brazilian.set()) << "the pt_BR.UTF-8 locale is missing: scripts/test.sh generates it";
        ExportCard(SampleCard(), folder.path("cartao.xlsx"));
    }
    // The locale is restored before the file is read back, so only the writing ran under pt_BR.
    const Workbook book = OpenWorkbook(folder.path("cartao.xlsx"));
    const Sheet& sheet = book.firstSheet();
    // 08:00 must read as 1/3 and day 10's total as 25.5/24, and the widths must match within a
    // pixel as in the width test.
    EXPECT_NEAR(sheet.cell(3, 2).number, 1.0 / 3, 1e-12);
    EXPECT_NEAR(sheet.cell(12, 9).number, 25.5 / 24, 1e-12);
    EXPECT_NEAR(sheet.columnWidth(2), 8.3, 1.0 / 7);
    EXPECT_NEAR(sheet.columnWidth(4), 7.6, 1.0 / 7);
}
