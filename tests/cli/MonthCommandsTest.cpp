#include "MonthCommands.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace quorrin::cli;
using quorrin::testing::Fixture;
using quorrin::testing::TempFolder;

namespace {

const char* const kNovemberTotals = "HorasDiretas=148:15:18\n"
                                    "HorasNoturnas=19:50:53\n"
                                    "HorasNormais=166:05:18\n"
                                    "HorasTotais=185:56:11\n"
                                    "HExtra=25:16:31\n"
                                    "edtHE50=18:21:31\n"
                                    "edtHE100=06:55:00\n"
                                    "Falta=19:44:20\n";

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
    std::ostringstream out, err;
    EXPECT_EQ(RunCard(Fixture("cartao-novembro-libreoffice.ods"), out, err), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0],
              "1;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00");
    EXPECT_EQ(lines[1],
              "2;22:20:00;02:00:00;03:00:00;05:03:04;05:43:04;06:28:35;00:03:04;06:31:39;00:00:00;00:00:00;00:48:21");
    EXPECT_EQ(lines[21],
              "22;07:35:00;11:00:00;12:00:00;15:30:00;06:55:00;00:00:00;06:55:00;06:55:00;00:00:00;06:55:00;00:00:00");
    EXPECT_EQ(err.str(), "");
}

TEST(MonthCommand, PrintsTheEightMonthTotals)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunMonth(Fixture("cartao-novembro-libreoffice.xls"), out, err), 0);
    EXPECT_EQ(out.str(), kNovemberTotals);
}

TEST(ExportCommand, WritesAWorkbookThatImportsToTheSameCard)
{
    TempFolder folder;
    const std::string output = folder.path("saida.xlsx");
    std::ostringstream err;
    EXPECT_EQ(RunExport(Fixture("cartao-novembro-openpyxl.xlsx"), output, err), 0);
    EXPECT_EQ(err.str(), "");

    std::ostringstream before, after, ignored;
    RunCard(Fixture("cartao-novembro-openpyxl.xlsx"), before, ignored);
    RunCard(output, after, ignored);
    EXPECT_EQ(after.str(), before.str());
    std::ostringstream totals;
    RunMonth(output, totals, ignored);
    EXPECT_EQ(totals.str(), kNovemberTotals);
}

TEST(MonthCommands, FailuresGoToStandardErrorWithExitCode1)
{
    TempFolder folder;
    const std::string refused = Fixture("invalido-texto-d10.xlsx");
    const std::string missing = folder.path("faltando.xlsx");
    const std::string refusal = "ERRO ao importar arquivo EXCEL. Leiaute inválido!\nCélula D10: \"abc\"\n";
    const std::string notFound = "Não foi possível abrir \"" + missing + "\": arquivo ou pasta inexistente.\n";
    using Command = std::function<int(const std::string&, std::ostream&, std::ostream&)>;
    const std::pair<const char*, Command> commands[] = {
        {"cartao", RunCard},
        {"mes", RunMonth},
        {"exportar",
         [&](const std::string& path, std::ostream&, std::ostream& err) {
             return RunExport(path, folder.path("saida.xlsx"), err);
         }},
    };
    for (const auto& [name, run] : commands) {
        for (const auto& [path, message] : {std::pair{refused, refusal}, std::pair{missing, notFound}}) {
            std::ostringstream out, err;
            EXPECT_EQ(run(path, out, err), 1) << name;
            EXPECT_EQ(out.str(), "") << name;
            EXPECT_EQ(err.str(), message) << name;
        }
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{}) << "a refused import exports nothing";
}
