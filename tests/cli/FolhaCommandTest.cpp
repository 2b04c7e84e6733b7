#include "FolhaCommand.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quorrin::cli;
using quorrin::testing::TempFolder;

namespace {

// A card file with two days of one hour of overtime each, and a page "Folha" of its own.
std::string CardFile(const TempFolder& folder)
{
    quorrin::MonthCard card;
    quorrin::DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    for (const char* dia : {"02", "03"}) {
        entry.dayNumber = dia;
        entry.fields.entry1.set("08:00:00");
        entry.fields.exit1.set("12:00:00");
        entry.fields.entry2.set("13:00:00");
        entry.fields.exit2.set("18:00:00");
        quorrin::CalculateDay(entry.fields);
        quorrin::RecordDay(card, entry);
    }
    card.salary = "3000,00";
    card.folha.competencia = "02/2026";
    card.folha.divisor = "200";
    card.folha.holidays = "16,17";
    const std::string path = folder.path("cartao.xlsx");
    quorrin::ExportCard(card, path);
    return path;
}

int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err)
{
    std::string problem;
    const auto arguments = ParseFolhaArguments(args, problem);
    if (!arguments) {
        err = problem;
        return 2;
    }
    std::ostringstream o, e;
    const int code = RunFolha(*arguments, o, e);
    out = o.str();
    err = e.str();
    return code;
}

} // namespace

TEST(FolhaCommand, ReadsTheFileAndItsOptions)
{
    const struct {
        std::vector<std::string> args;
        const char* salario; // nullptr: not given
        const char* competencia;
    } cases[] = {
        {{"c.xlsx"}, nullptr, nullptr},
        {{"c.xlsx", "--salario", "2500,00"}, "2500,00", nullptr},
        {{"--salario=2500,00", "c.xlsx", "--competencia", "03/2026"}, "2500,00", "03/2026"},
        {{"c.xlsx", "--salario", "1", "--salario", "2"}, "2", nullptr},
        {{"c.xlsx", "--competencia="}, nullptr, ""},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto arguments = ParseFolhaArguments(c.args, problem);
        ASSERT_TRUE(arguments) << problem;
        EXPECT_EQ(arguments->path, "c.xlsx");
        EXPECT_EQ(arguments->salario.value_or("(nenhum)"), c.salario ? c.salario : "(nenhum)");
        EXPECT_EQ(arguments->competencia.value_or("(nenhuma)"), c.competencia ? c.competencia : "(nenhuma)");
    }
}

TEST(FolhaCommand, RefusesArgumentsThatAreNotItsOwn)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …"},
        {{"--salario", "2500,00"}, "\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …"},
        {{"a.xlsx", "b.xlsx"}, "\"folha\" pede um só arquivo; sobrou \"b.xlsx\"."},
        {{"a.xlsx", "--bonus", "1"}, "opção desconhecida de \"folha\": --bonus."},
        {{"a.xlsx", "--divisor"}, "falta o valor de --divisor."},
    };
    for (const auto& [args, expected] : cases) {
        std::string problem;
        EXPECT_FALSE(ParseFolhaArguments(args, problem));
        EXPECT_EQ(problem, expected);
    }
}

TEST(FolhaCommand, PrintsTheLinesAndTotalsWithTheOptionsOverTheCard)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    // December 2024 as the command line writes months; wage 10,00; two hours at 50 %
    // are 30,00; DSR 30,00 ÷ 25 × 6 = 7,20.
    EXPECT_EQ(RunCommand({path, "--salario", "2200,00", "--divisor", "220", "--competencia", "2024-12", "--feriados",
                          "", "--adicional", "20"},
                         out, err),
              0);
    EXPECT_EQ(out,
              "Descrição;Referência;Proventos;Descontos\n"
              "Salário base;220:00:00;2.200,00;\n"
              "Horas extras 50 %;02:00:00;30,00;\n"
              "Horas extras 100 %;00:00:00;0,00;\n"
              "Adicional noturno;00:00:00;0,00;\n"
              "DSR sobre horas extras e adicional noturno;25/6;7,20;\n"
              "Faltas e atrasos;00:00:00;;0,00\n"
              "Total de proventos;;2.237,20;\n"
              "Total de descontos;;;0,00\n"
              "Líquido;;2.237,20;\n");
    EXPECT_EQ(err, "");
}

TEST(FolhaCommand, SaysWhyValuesAreMissing)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    EXPECT_EQ(RunCommand({path, "--salario", "2200,00", "--competencia", "", "--divisor", "220"}, out, err), 0);
    EXPECT_NE(out.find("DSR sobre horas extras e adicional noturno;;—;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Líquido;;—;\n"), std::string::npos) << out;
    EXPECT_EQ(err, "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR.\n");

    EXPECT_EQ(RunCommand({path, "--salario", "2.200,00"}, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Salário (página Valores): \"2.200,00\" não é um número; use vírgula nos centavos (2500,00).\n");

    EXPECT_EQ(RunCommand({folder.path("nao-existe.xlsx")}, out, err), 1);
    EXPECT_NE(err.find("nao-existe.xlsx"), std::string::npos) << err;
}

TEST(FolhaCommand, TakesTheCardsOwnPageWhenNoOptionIsGiven)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    // February 2026 with Carnival: 22 working days, 6 rest days; wage 15,00; two hours
    // at 50 % are 45,00; DSR 45,00 × 6 ÷ 22 = 12,27.
    EXPECT_EQ(RunCommand({path}, out, err), 0);
    EXPECT_NE(out.find("Salário base;200:00:00;3.000,00;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Horas extras 50 %;02:00:00;45,00;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DSR sobre horas extras e adicional noturno;22/6;12,27;\n"), std::string::npos) << out;
    EXPECT_EQ(err, "");
}
