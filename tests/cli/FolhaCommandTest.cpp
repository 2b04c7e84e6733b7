#include "RunCli.h"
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
std::string CardFile(const TempFolder& folder, const char* divisor = "200")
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
    card.folha.divisor = divisor;
    card.folha.holidays = "16,17";
    const std::string path = folder.path(std::string("cartao-") + divisor + ".xlsx");
    quorrin::ExportCard(card, path);
    return path;
}

int RunCommand(std::vector<std::string> args, std::string& out, std::string& err)
{
    args.insert(args.begin(), "folha");
    const quorrin::testing::CliOutcome run = quorrin::testing::RunCli(args);
    out = run.out;
    err = run.err;
    return run.code;
}

CommandLine FolhaLine(const std::vector<std::string>& words) { return ParseArguments(*FindCommand("folha"), words); }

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
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = FolhaLine(c.args);
        EXPECT_EQ(line.files, std::vector<std::string>{"c.xlsx"});
        EXPECT_EQ(line.value("--salario").value_or("(nenhum)"), c.salario ? c.salario : "(nenhum)");
        EXPECT_EQ(line.value("--competencia").value_or("(nenhuma)"), c.competencia ? c.competencia : "(nenhuma)");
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
        SCOPED_TRACE(expected);
        std::string out, err;
        EXPECT_EQ(RunCommand(args, out, err), kExitUsage) << expected;
        EXPECT_EQ(err,
                  "quorrin-cli: " + std::string(expected) + "\nUse \"quorrin-cli --help\" para ver os comandos.\n");
        EXPECT_EQ(out, "");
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

    // The card's own page gives no value at all.
    EXPECT_EQ(RunCommand({CardFile(folder, "0")}, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Divisor: deve ser de 1 a 744 horas.\n");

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
