#include "EspelhoArguments.h"

#include <gtest/gtest.h>

using namespace quorrin::cli;

TEST(EspelhoArguments, TakeTheTwoFilesAndTheIdentificationInAnyOrder)
{
    std::string problem;
    const auto request = ParseEspelhoArguments(
        {"--empresa", "Padaria Pão Quente", "cartao.xlsx", "--cpf=123.456.789-09", "saida.pdf", "--competencia",
         "2026-11", "--feriados=10, 20", "--trabalhador", "", "--cnpj", "12.345.678/0001-90"},
        problem);
    ASSERT_TRUE(request.has_value()) << problem;
    EXPECT_EQ(request->card, "cartao.xlsx");
    EXPECT_EQ(request->output, "saida.pdf");
    EXPECT_EQ(request->folha.company, "Padaria Pão Quente");
    EXPECT_EQ(request->folha.cnpj, "12.345.678/0001-90");
    EXPECT_EQ(request->folha.worker, "");
    EXPECT_EQ(request->folha.workerId, "123.456.789-09");
    // The command line's AAAA-MM becomes the window's MM/AAAA; that card passes as typed.
    EXPECT_EQ(request->folha.competencia, "11/2026");
    EXPECT_EQ(request->folha.holidays, "10, 20");
    EXPECT_EQ(ParseEspelhoArguments({"a.xlsx", "b.pdf", "--competencia=11/2026"}, problem)->folha.competencia,
              "11/2026");
}

TEST(EspelhoArguments, LayOnlyTheOptionsGivenOverTheCardsOwnPage)
{
    std::string problem;
    const auto request =
        ParseEspelhoArguments({"a.xlsx", "b.pdf", "--trabalhador", "Ana", "--salario", "2200,00"}, problem);
    ASSERT_TRUE(request.has_value()) << problem;
    quorrin::MonthCard card;
    card.folha.worker = "Maria";
    card.folha.company = "Padaria";
    card.folha.divisor = "200";
    request->applyTo(card);
    EXPECT_EQ(card.folha.worker, "Ana");
    EXPECT_EQ(card.folha.company, "Padaria");
    EXPECT_EQ(card.folha.divisor, "200");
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
    for (const auto& [args, message] : cases) {
        std::string problem;
        EXPECT_FALSE(ParseEspelhoArguments(args, problem).has_value());
        EXPECT_EQ(problem, message);
    }
}
