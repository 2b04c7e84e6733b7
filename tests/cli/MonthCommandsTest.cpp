/*
 * Drives the command-line entry point through RunCli with month-card fixtures, checking the exit
 * code and both output streams for the commands cartao, mes and exportar. The exportar test
 * round-trips: the written workbook is read back with cartao and mes and must give the same output
 * as the fixture. The failure test crosses each command with a refused input and a missing one,
 * expecting exit code 1, an empty standard output and the message on standard error.
 */
#include "RunCli.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using quorrin::testing::Fixture;
using quorrin::testing::RunCli;
using quorrin::testing::TempFolder;

namespace {

// The eight totals mes prints for the November fixture, one name=value line each; the exported
// workbook must yield exactly these as well.
const char* const kNovemberTotals = "HorasDiretas=148:15:18\n"
                                    "HorasNoturnas=19:50:53\n"
                                    "HorasNormais=166:05:18\n"
                                    "HorasTotais=185:56:11\n"
                                    "HExtra=25:16:31\n"
                                    "edtHE50=18:21:31\n"
                                    "edtHE100=06:55:00\n"
                                    "Falta=19:44:20\n";

// Splits on newlines; getline does not produce an empty last piece after a final "\n", so 31
// printed days give exactly 31 entries.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(CardCommand, PrintsDays1To31WithTheirTwelveTexts)
{
    const auto run = RunCli({"cartao", Fixture("cartao-novembro-libreoffice.ods")});
    EXPECT_EQ(run.code, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0],
              "1;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00");
    EXPECT_EQ(lines[1],
              "2;22:20:00;02:00:00;03:00:00;05:03:04;05:43:04;06:28:35;00:03:04;06:31:39;00:00:00;00:00:00;00:48:21");
    EXPECT_EQ(lines[21],
              "22;07:35:00;11:00:00;12:00:00;15:30:00;06:55:00;00:00:00;06:55:00;06:55:00;00:00:00;06:55:00;00:00:00");
    EXPECT_EQ(run.err, "");
}

TEST(MonthCommand, PrintsTheEightMonthTotals)
{
    const auto run = RunCli({"mes", Fixture("cartao-novembro-libreoffice.xls")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kNovemberTotals);
}

TEST(ExportCommand, WritesAWorkbookThatImportsToTheSameCard)
{
    TempFolder folder;
    const std::string output = folder.path("saida.xlsx");
    const auto run = RunCli({"exportar", Fixture("cartao-novembro-openpyxl.xlsx"), output});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");

    EXPECT_EQ(RunCli({"cartao", output}).out, RunCli({"cartao", Fixture("cartao-novembro-openpyxl.xlsx")}).out);
    EXPECT_EQ(RunCli({"mes", output}).out, kNovemberTotals);
}

TEST(MonthCommands, FailuresGoToStandardErrorWithExitCode1)
{
    TempFolder folder;
    const std::string refused = Fixture("invalido-texto-d10.xlsx");
    const std::string missing = folder.path("faltando.xlsx");
    const std::string refusal = "ERRO ao importar arquivo EXCEL. Leiaute inválido!\nCélula D10: \"abc\"\n";
    const std::string notFound = "Não foi possível abrir \"" + missing + "\": arquivo ou pasta inexistente.\n";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"cartao"}, {"mes"}, {"exportar", folder.path("saida.xlsx")}}) {
        for (const auto& [path, message] : {std::pair{refused, refusal}, std::pair{missing, notFound}}) {
            std::vector<std::string> args = command;
            // The input path goes right after the command word, so exportar receives its input
            // before its output file.
            args.insert(args.begin() + 1, path);
            SCOPED_TRACE(command[0] + " " + path);
            const auto run = RunCli(args);
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, message);
        }
    }
    // Both inputs fail before anything is written, so saida.xlsx never appears, and the missing
    // input was never created either.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{}) << "a refused import exports nothing";
}
