/*
 * Checks the parser and the formatter of the events-file line layout. ParseEventLayout turns a
 * template text into pieces, each either literal text or a named field with a width, and gives one
 * problem message when it refuses. FormatEventLine then fills a parsed layout from an array of
 * values indexed by field and pads each value to its width. Parsed is the shared helper that fails
 * the test when a layout meant to be valid is refused.
 */
#include "registry/EventLayout.h"

#include <gtest/gtest.h>

using namespace quorrin::registry;

namespace {

// On refusal it returns an empty layout, so the test goes on after the recorded failure.
EventLayout Parsed(std::string_view text)
{
    std::string problem;
    const std::optional<EventLayout> layout = ParseEventLayout(text, problem);
    EXPECT_TRUE(layout) << text << ": " << problem;
    return layout.value_or(EventLayout{});
}

} // namespace

TEST(EventLayout, ReadsFieldsWidthsAndBraces)
{
    // "{{" and "}}" escape braces: "{{{matricula:6}}}" gives a literal "{", the field, then "}"
    // joined with ";" into one literal. Blanks around the name and width are ignored, and the text
    // is kept exactly as typed.
    const EventLayout layout = Parsed("{{{matricula:6}}};{ valor : 12 }");
    // A field piece has an empty literal; a literal piece has no field and width 0.
    const std::vector<EventPiece> pieces = {
        {"{", std::nullopt, 0},
        {"", EventField::Matricula, 6},
        {"};", std::nullopt, 0},
        {"", EventField::Valor, 12},
    };
    EXPECT_EQ(layout.pieces, pieces);
    EXPECT_EQ(layout.text, "{{{matricula:6}}};{ valor : 12 }");
    // The default layout has seven pieces.
    EXPECT_EQ(DefaultEventLayout().pieces.size(), 7u);
}

TEST(EventLayout, RefusesWhatCannotBeALine)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{matricula};{cod}",
         "o campo {cod} não existe; use {matricula}, {cpf}, {competencia}, {codigo}, {horas}, {hhmm} ou {valor}"},
        {"{matricula", "tem uma chave '{' sem a '}' que a fecha"},
        {"matricula};{valor}", "tem uma chave '}' sem a '{' que a abre (para o próprio caractere, use '}}')"},
        {"{valor:0}", "em {valor:0}, a largura deve ser de 1 a 100 caracteres"},
        {"{valor:101}", "em {valor:101}, a largura deve ser de 1 a 100 caracteres"},
        {"{valor:x}", "em {valor:x}, a largura deve ser de 1 a 100 caracteres"},
        {"matricula;valor",
         "não tem nenhum campo; use {matricula}, {cpf}, {competencia}, {codigo}, {horas}, {hhmm} ou {valor}"},
        {"{matricula}\n{valor}", "o leiaute é uma linha só, sem quebras de linha"},
        // The events file is Windows-1252: "€" has a byte there, "→" none.
        {"{valor}→", "tem um caractere que o arquivo de eventos (Windows-1252) não grava"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(ParseEventLayout(c.text, problem));
        EXPECT_EQ(problem, c.problem);
    }
    // "€" is accepted because Windows-1252 has a byte for it.
    Parsed("{valor}€");
}

// Numbers are padded with zeros after their sign, texts with spaces, widths counted
// in characters; a value too long is refused, never cut.
TEST(EventLayout, PadsNumbersAndTextsToTheirWidths)
{
    // {competencia} has no width, and the expected line shows it written at its own length.
    const EventLayout layout = Parsed("{matricula:6}|{codigo:5}|{horas:7}|{valor:10}|{competencia}");
    EventValues values;
    values[static_cast<std::size_t>(EventField::Matricula)] = "123";
    // "HÉ50" is four characters although É takes two UTF-8 bytes, so width 5 adds one space after
    // it.
    values[static_cast<std::size_t>(EventField::Codigo)] = "HÉ50";
    values[static_cast<std::size_t>(EventField::Horas)] = "35,07";
    // The sign stays in front and zeros follow it: "-1234,56" at width 10 becomes "-001234,56".
    values[static_cast<std::size_t>(EventField::Valor)] = "-1234,56";
    values[static_cast<std::size_t>(EventField::Competencia)] = "202606";
    std::string problem;
    EXPECT_EQ(FormatEventLine(layout, values, problem), "000123|HÉ50 |0035,07|-001234,56|202606");

    // A matrícula with a letter and a dash is a text, so it is padded with trailing spaces.
    values[static_cast<std::size_t>(EventField::Matricula)] = "A-12";
    EXPECT_EQ(FormatEventLine(layout, values, problem), "A-12  |HÉ50 |0035,07|-001234,56|202606");

    values[static_cast<std::size_t>(EventField::Matricula)] = "1234567";
    // Seven characters into width 6 is refused; the problem names the field as written in the
    // layout.
    EXPECT_FALSE(FormatEventLine(layout, values, problem));
    EXPECT_EQ(problem, "{matricula:6}: '1234567' tem mais de 6 caracteres");
}
