/*
 * Checks how single spreadsheet cells become registry values: money in centavos, dates, lists of
 * days of the year and of dated holidays, decimals, bounded whole numbers, inscriptions and folded
 * header keys. The local builders make text cells, number cells with an optional display format,
 * and date cells (a day serial marked dateTime), so each reader gets the same kinds of cells a
 * workbook yields. Each reader leaves its refusal reason in the caller's string, and the tests
 * check those messages as well as the values.
 */
#include "registry/CellValues.h"

#include "spreadsheet/DateSerial.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::registry;
using namespace std::chrono;
using spreadsheet::Cell;
using spreadsheet::CellKind;

namespace {

// Only kind and text are set; number and format keep their defaults, so the reader has to go by
// the kind.
Cell Text(std::string text)
{
    Cell cell;
    cell.kind = CellKind::Text;
    cell.text = std::move(text);
    return cell;
}

Cell Number(double number, std::string format = {})
{
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = number;
    cell.numberFormat = std::move(format);
    return cell;
}

// The serial is a whole day count plus a fraction of a day, so time 0.5 is noon. The dateTime flag
// is what makes the number a date, and the optional from DaysSince1899 is dereferenced, so y/m/d
// must be a real date.
Cell Date(int y, int m, int d, double time = 0)
{
    Cell cell = Number(*spreadsheet::DaysSince1899(y, m, d) + time, "dd/mm/yyyy");
    cell.dateTime = true;
    return cell;
}

} // namespace

TEST(CellValues, MoneyAsOfficesTypeIt)
{
    struct Case {
        const char* name;
        Cell cell;
        std::optional<Centavos> centavos;
    };
    // Dots group thousands in threes and a comma marks the decimals, so "1.000" is one thousand,
    // not one. A point decimal, a comma of thousands, three decimals, a bare symbol and a date
    // cell are all refused, even though a date is a number underneath.
    const Case cases[] = {
        {"agrupado", Text("2.500,00"), 250000},
        {"sem pontos", Text("2500,5"), 250050},
        {"com o simbolo", Text("R$ 1.234.567,89"), 123456789},
        {"milhar sem centavos", Text("1.000"), 100000},
        {"com espacos", Text("  15 "), 1500},
        {"numero", Number(1850.5, "\"R$\" #,##0.00"), 185050},
        // The number shows 2500,01 in a money format: rounded half away from zero.
        {"numero com meio centavo", Number(2500.005), 250001},
        {"grupo curto", Text("2.50,00"), std::nullopt},
        {"ponto decimal", Text("2500.00"), std::nullopt},
        {"virgula de milhar", Text("1,234.00"), std::nullopt},
        {"tres decimais", Text("1,234"), std::nullopt},
        {"so o simbolo", Text("R$"), std::nullopt},
        {"data", Date(2024, 1, 2), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // ReadMoney yields an optional count of centavos; every refused case must leave the same
        // fixed reason.
        EXPECT_EQ(ReadMoney(c.cell, why), c.centavos);
        if (!c.centavos) {
            EXPECT_EQ(why, "não é um valor em reais");
        }
    }
}

TEST(CellValues, DatesAndListsOfHolidays)
{
    std::string why;
    // Blanks around the text and one-digit days and months are accepted in typed text.
    EXPECT_EQ(ReadDate(Text(" 2/1/2024 "), why), 2024y / January / 2);
    EXPECT_EQ(ReadDate(Date(2024, 1, 2), why), 2024y / January / 2);
    // Refused: a two-digit year, 29/02 in a year without it, year-first order, a date cell
    // carrying a time of day, and a plain number that has no date flag.
    for (const Cell& cell :
         {Text("02/01/24"), Text("29/02/2023"), Text("2024-01-02"), Date(2024, 1, 2, 0.5), Number(45293)}) {
        // The label joins text and number so that the trace names the failing cell whichever kind
        // it is.
        SCOPED_TRACE(cell.text + std::to_string(cell.number));
        EXPECT_FALSE(ReadDate(cell, why));
        EXPECT_EQ(why, "não é uma data (dd/mm/aaaa)");
    }

    // Semicolons, blanks and commas all separate items, a trailing comma is tolerated, and the
    // typed order is kept.
    EXPECT_EQ(ReadDayMonthList(Text("25/01; 9/7 15/11,"), why),
              (std::vector<month_day>{January / 25, July / 9, November / 15}));
    // An empty cell gives an empty list, not a refusal.
    EXPECT_EQ(ReadDayMonthList(Text(""), why), std::vector<month_day>{});
    // A date cell contributes its day and month; its year is dropped.
    EXPECT_EQ(ReadDayMonthList(Date(2026, 1, 25), why), std::vector<month_day>{January / 25});
    // A full date is not a day of the year, and the reason quotes the offending item.
    EXPECT_FALSE(ReadDayMonthList(Text("25/01/2026"), why));
    EXPECT_EQ(why, "tem '25/01/2026', que não é um dia do ano (dd/mm)");
    EXPECT_EQ(ReadDateList(Text("17/02/2026, 04/06/2026"), why),
              (std::vector<year_month_day>{2026y / February / 17, 2026y / June / 4}));
}

TEST(CellValues, NumbersPercentsAndInscriptions)
{
    std::string why;
    // Decimal pairs read as digits and decimal places, so {205, 1} is 20,5. A percent-formatted
    // 0.205 is scaled by 100 to give it.
    EXPECT_EQ(ReadDecimal(Number(0.2, "0%"), why), (Decimal{20, 0}));
    EXPECT_EQ(ReadDecimal(Number(0.205, "0.0%"), why), (Decimal{205, 1}));
    EXPECT_EQ(ReadDecimal(Text("20 %"), why), (Decimal{20, 0}));
    // Without a percent format the number is kept unscaled: 36.67 becomes {3667, 2}.
    EXPECT_EQ(ReadDecimal(Number(36.67), why), (Decimal{3667, 2}));
    // "21,0" passes the 1 to 28 range because its fraction is zero; "21,5" is refused.
    EXPECT_EQ(ReadWholeNumber(Text("21,0"), 1, 28, why), 21);
    EXPECT_FALSE(ReadWholeNumber(Text("21,5"), 1, 28, why));

    // A CPF typed as a number has lost its zero; a text keeps its letters in capitals.
    EXPECT_EQ(ReadInscription(Number(1234567890), 11, why), "01234567890");
    // Dots, dash and trailing blank are stripped, leaving the 11 digits.
    EXPECT_EQ(ReadInscription(Text("529.982.247-25 "), 11, why), "52998224725");
    // Punctuation is stripped and letters raised to capitals for the 14-character inscription.
    EXPECT_EQ(ReadInscription(Text("12.abc.345/01de-35"), 14, why), "12ABC34501DE35");
    // A number with a fraction cannot be an inscription.
    EXPECT_FALSE(ReadInscription(Number(123.5), 11, why));
}

TEST(CellValues, HeadersAreComparedWithoutAccentsCaseOrBlanks)
{
    // Folding lowercases and drops blanks but keeps '%'.
    EXPECT_EQ(FoldedKey("Adicional noturno %"), "adicionalnoturno%");
    EXPECT_EQ(FoldedKey("ADICIONAL NOTURNO%"), "adicionalnoturno%");
    EXPECT_EQ(FoldedKey("Horários"), "horarios");
    EXPECT_EQ(FoldedKey("HORÁRIOS"), "horarios");
    EXPECT_EQ(FoldedKey("Hora\xCC\x81rios"), "horarios"); // the accent as a combining mark
    // Parentheses go as well as accents and blanks.
    EXPECT_EQ(FoldedKey("Tolerância por marcação (min)"), "toleranciapormarcacaomin");
    // A hyphen is dropped too, so "e-mail" folds to "email".
    EXPECT_EQ(FoldedKey("Desenvolvedor e-mail"), "desenvolvedoremail");
}
