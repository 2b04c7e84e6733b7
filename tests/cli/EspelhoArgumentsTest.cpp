/*
 * Checks how the espelho command's words are parsed against its table entry, without running the
 * command. EspelhoFilesOf takes the two positional files. LayPageOptions copies each option given
 * onto a MonthCard's folha page and its salary, and leaves alone every field whose option is
 * absent. A wrong number of files, an unknown option, an option without a value or a page text
 * that is not UTF-8 throws UsageError with the message checked here.
 */
#include "EspelhoArguments.h"
#include "PageOptions.h"

#include <gtest/gtest.h>

using namespace quorrin::cli;

namespace {

CommandLine EspelhoLine(const std::vector<std::string>& words)
{
    // Parses the words as espelho receives them after its name.
    return ParseArguments(*FindCommand("espelho"), words);
}

} // namespace

TEST(EspelhoArguments, TakeTheTwoFilesAndTheIdentificationInAnyOrder)
{
    // Files and options are interleaved, both "--opt value" and "--opt=value" are used, and
    // --trabalhador is given an explicitly empty value.
    const CommandLine line = EspelhoLine({"--empresa", "Padaria Pão Quente", "cartao.xlsx", "--cpf=123.456.789-09",
                                          "saida.pdf", "--competencia", "2026-11", "--feriados=10, 20", "--trabalhador",
                                          "", "--cnpj", "12.345.678/0001-90"});
    const EspelhoFiles files = EspelhoFilesOf(line);
    EXPECT_EQ(files.card, "cartao.xlsx");
    EXPECT_EQ(files.output, "saida.pdf");
    quorrin::MonthCard card;
    card.folha.worker = "Maria";
    LayPageOptions(line, card);
    EXPECT_EQ(card.folha.company, "Padaria Pão Quente");
    EXPECT_EQ(card.folha.cnpj, "12.345.678/0001-90");
    // An empty value that is given still overwrites the card's worker; an option left out does
    // not, as the next test shows.
    EXPECT_EQ(card.folha.worker, "");
    // --cpf lands in workerId.
    EXPECT_EQ(card.folha.workerId, "123.456.789-09");
    // The command line's AAAA-MM becomes the window's MM/AAAA; that form passes as typed.
    EXPECT_EQ(card.folha.competencia, "11/2026");
    // The holiday list is copied as typed, space included; it is not normalised here.
    EXPECT_EQ(card.folha.holidays, "10, 20");
    quorrin::MonthCard typed;
    LayPageOptions(EspelhoLine({"a.xlsx", "b.pdf", "--competencia=11/2026"}), typed);
    EXPECT_EQ(typed.folha.competencia, "11/2026");
}

TEST(EspelhoArguments, LayOnlyTheOptionsGivenOverTheCardsOwnPage)
{
    // Only --trabalhador and --salario are given, so company and divisor must keep the card's
    // values.
    const CommandLine line = EspelhoLine({"a.xlsx", "b.pdf", "--trabalhador", "Ana", "--salario", "2200,00"});
    quorrin::MonthCard card;
    card.folha.worker = "Maria";
    card.folha.company = "Padaria";
    card.folha.divisor = "200";
    LayPageOptions(line, card);
    EXPECT_EQ(card.folha.worker, "Ana");
    EXPECT_EQ(card.folha.company, "Padaria");
    EXPECT_EQ(card.folha.divisor, "200");
    // The salary goes to the card itself, not to its folha page.
    EXPECT_EQ(card.salary, "2200,00");
}

TEST(EspelhoArguments, RefuseWhatIsNotTwoFilesAndKnownOptions)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf."},
        {{"cartao.xlsx"}, "\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf."},
        {{"a.xlsx", "b.pdf", "c.pdf"}, "\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf."},
        {{"a.xlsx", "b.pdf", "--bonus", "1500"}, "opção desconhecida de \"espelho\": --bonus."},
        {{"a.xlsx", "b.pdf", "--empresa"}, "falta o valor de --empresa."},
        // A text printed on the page must be a text; a file name is the system's bytes.
        {{"a.xlsx", "b.pdf", "--trabalhador", "Jos\xE9"}, "o valor de --trabalhador não é texto UTF-8 válido."},
    };
    // Parsing errors may come from ParseArguments or from EspelhoFilesOf; both are inside the try.
    // A call that returns without throwing fails the case.
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        try {
            EspelhoFilesOf(EspelhoLine(args));
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& refused) {
            EXPECT_EQ(refused.what(), std::string(message));
        }
    }
}
