/*
 * Checks the command table through RunCli, as a user would meet it. The tests confirm that every
 * command in Commands() appears in the general help and answers its own help with its usage line
 * and each of its options. They also check that a missing, unknown or non-UTF-8 command name is a
 * usage error, and that an option value that cannot be used is refused with a message naming the
 * option. Every refusal leaves stdout empty, exits with kExitUsage and ends with the shared
 * kUseHelp hint, so each case compares the whole error text.
 */
#include "RunCli.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace quorrin::cli;
using quorrin::testing::Fixture;
using quorrin::testing::RunCli;
using quorrin::testing::TempFolder;

namespace {

// The hint that follows every usage message; the expected texts below concatenate it, so its
// wording is matched byte for byte.
const std::string kUseHelp = "\nUse \"quorrin-cli --help\" para ver os comandos.\n";

} // namespace

TEST(CommandTable, EveryCommandAnswersHelpWithItsUsageAndOptions)
{
    // The general help is run once; each command must then appear in it on its own line, indented
    // two spaces and followed by a space.
    const auto all = RunCli({"--help"});
    EXPECT_EQ(all.code, kExitOk);
    for (const Command& command : Commands()) {
        SCOPED_TRACE(std::string(command.name));
        EXPECT_NE(all.out.find("\n  " + std::string(command.name) + " "), std::string::npos) << all.out;
        // Three spellings per command: the long flag, the short flag, and the flag after a file
        // name. The last shows help wins over a positional argument; arquivo.xlsx is never
        // created, so nothing is read.
        for (const std::vector<std::string>& words : {std::vector<std::string>{std::string(command.name), "--help"},
                                                      {std::string(command.name), "-h"},
                                                      {std::string(command.name), "arquivo.xlsx", "--help"}}) {
            const auto help = RunCli(words);
            EXPECT_EQ(help.code, kExitOk);
            EXPECT_EQ(help.err, "");
            // A command's help starts with its own usage line, and each OptionDefinition must
            // appear as a line indented two spaces.
            EXPECT_TRUE(help.out.starts_with("Uso: quorrin-cli " + std::string(command.name))) << help.out;
            for (const OptionDefinition& option : command.options)
                EXPECT_NE(help.out.find("\n  " + std::string(option.name)), std::string::npos) << option.name;
        }
    }
}

TEST(CommandTable, AnUnknownOrMissingCommandIsAUsageError)
{
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "quorrin-cli: falta o comando." + kUseHelp},
        {{"fechamento"}, "quorrin-cli: comando desconhecido: fechamento" + kUseHelp},
        {{"\xFF"}, "quorrin-cli: comando desconhecido, que não é texto UTF-8 válido." + kUseHelp},
    };
    // The cases are no arguments at all, a name absent from the table (echoed back in the
    // message), and a name whose bytes are not UTF-8 (not echoed).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// A value that cannot be used was once taken in silence (the payroll left off the
// page, the card written nowhere); it is refused, naming the option, before anything
// is read or written.
TEST(CommandTable, AnOptionValueThatCannotBeUsedIsRefusedNamingTheOption)
{
    // The folder starts empty, and espelho.pdf and ponto.txt are only paths; the final entries
    // check proves no case wrote anything before refusing.
    TempFolder folder;
    const std::string card = Fixture("cartao-novembro-openpyxl.xlsx");
    const std::string pdf = folder.path("espelho.pdf");
    const std::string afd = folder.path("ponto.txt");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {"salário que não é número",
         {"espelho", card, pdf, "--salario", "NaN"},
         "\"--salario\": \"NaN\" não é um número; use vírgula nos centavos (2500,00)."},
        {"salário com ponto de milhar",
         {"folha", card, "--salario", "2.200,00"},
         "\"--salario\": \"2.200,00\" não é um número; use vírgula nos centavos (2500,00)."},
        {"salário negativo", {"folha", card, "--salario=-1,00"}, "\"--salario\": não pode ser negativo."},
        {"divisor zero", {"espelho", card, pdf, "--divisor", "0"}, "\"--divisor\": deve ser de 1 a 744 horas."},
        {"divisor vazio",
         {"folha", card, "--divisor="},
         "\"--divisor\": informe as horas mensais que o salário paga (por exemplo, 220)."},
        {"adicional que não é número",
         {"espelho", card, pdf, "--adicional", "abc"},
         "\"--adicional\": \"abc\" não é um número."},
        {"mês 13",
         {"folha", card, "--competencia", "13/2026"},
         "\"--competencia\" pede o mês como AAAA-MM ou MM/AAAA, não \"13/2026\"."},
        {"feriado fora do mês",
         {"espelho", card, pdf, "--feriados", "2,32"},
         "\"--feriados\" pede dias do mês separados por vírgula, não \"2,32\"."},
        {"planilha sem nome",
         {"afd", afd, "--trabalhador", "12345678909", "--mes", "2026-11", "--saida", ""},
         "\"--saida\" pede um nome de arquivo ou pasta, não um texto vazio."},
        {"pasta sem nome",
         {"afd", afd, "--mes", "2026-11", "--todos", "--pasta="},
         "\"--pasta\" pede um nome de arquivo ou pasta, não um texto vazio."},
    };
    // Each problem text gets the program-name prefix and the help hint, and goes to stderr alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorrin-cli: " + c.problem + kUseHelp);
    }
    // Covers every case above: a value is refused before any output file is made.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}
