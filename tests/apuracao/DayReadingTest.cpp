/*
 * Checks ReadDay, which turns one row of a card into a DayReading. The reading holds the markings
 * laid out as work periods in seconds from the day's midnight, together with the row's figures.
 * Each test writes a row through the fixture's writers or setCell and reads it back. It then
 * compares the periods or figures, or the problem text ReadDay leaves when it returns nothing.
 */
#include "TreatmentFixture.h"

#include "apuracao/DayReading.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::test;

namespace {

// The expected periods are in seconds, so 17:48 is 17 × 3600 + 48 × 60 = 64080.
constexpr std::int64_t kHour = 3600;

CardDays CardWith(int row, const std::array<std::string_view, 4>& times)
{
    CardDays card;
    WriteWorkedDay(card, row, "08:00:00", times);
    return card;
}

} // namespace

TEST(DayReading, LaysTheMarkingsOnTheShiftsLineOfTime)
{
    struct Case {
        const char* name;
        std::array<std::string_view, 4> times;
        std::vector<WorkPeriod> periods; // seconds from the day's midnight
    };
    // A marking earlier than the one before it is read on the next day: 22:00 and then 02:00 give
    // 79200 and 93600, and 03:00 and 07:00 follow at 27 and 31 hours. A pair that is 00:00:00 at
    // both ends gives no period.
    const Case cases[] = {
        {"dois períodos de dia",
         {"08:00:00", "12:00:00", "13:00:00", "17:48:00"},
         {{8 * kHour, 12 * kHour}, {13 * kHour, 17 * kHour + 48 * 60}}},
        // The second period's times are after midnight, so on the next day.
        {"noite em dois períodos",
         {"22:00:00", "02:00:00", "03:00:00", "07:00:00"},
         {{22 * kHour, 26 * kHour}, {27 * kHour, 31 * kHour}}},
        // Midnight is a marking when it closes a period.
        {"até a meia-noite", {"16:00:00", "00:00:00", "00:00:00", "00:00:00"}, {{16 * kHour, 24 * kHour}}},
        // And when it opens one.
        {"da meia-noite", {"00:00:00", "06:00:00", "00:00:00", "00:00:00"}, {{0, 6 * kHour}}},
        // A day punched only in the second period.
        {"só o segundo período", {"00:00:00", "00:00:00", "13:00:00", "17:00:00"}, {{13 * kHour, 17 * kHour}}},
        // A second period that begins after midnight following a first one before it.
        {"segundo período após a meia-noite",
         {"18:00:00", "23:00:00", "00:30:00", "03:00:00"},
         {{18 * kHour, 23 * kHour}, {24 * kHour + 1800, 27 * kHour}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 7 is arbitrary; it only has to be the same row that is written and read.
        const CardDays card = CardWith(7, c.times);
        std::string problem;
        // problem is filled only when ReadDay returns nothing, and it is streamed into the failure
        // message.
        const std::optional<DayReading> day = ReadDay(card, 7, problem);
        ASSERT_TRUE(day) << problem;
        EXPECT_EQ(day->periods, c.periods);
    }
}

TEST(DayReading, ReadsADayOfFiguresOnlyAndLongShifts)
{
    CardDays card;
    WriteRestDay(card, 3, "08:48:00");
    // An imported 24-hour shift: figures past 24 hours, as the card keeps them.
    for (const CardColumn column : kDayColumns)
        card.setCell(4, column, "00:00:00");
    // Every marking cell of day 4 is 00:00:00, so the day is read from figures alone. A quantity
    // may pass 24 hours: 25:30:00 is read as 91800 seconds, though the same kind of text in a
    // marking cell is refused below.
    card.setCell(4, CardColumn::Direta, "25:30:00");
    card.setCell(4, CardColumn::Total, "25:30:00");

    std::string problem;
    const std::optional<DayReading> rest = ReadDay(card, 3, problem);
    ASSERT_TRUE(rest) << problem;
    EXPECT_FALSE(rest->hasMarkings());
    // The rest day's 08:48:00 comes back as its total, 31680 seconds.
    EXPECT_EQ(rest->total, 8 * kHour + 48 * 60);
    const std::optional<DayReading> shift = ReadDay(card, 4, problem);
    ASSERT_TRUE(shift) << problem;
    EXPECT_EQ(shift->direct, 25 * kHour + 30 * 60);
}

TEST(DayReading, TakesPartOnlyWithADirectFigure)
{
    CardDays card;
    // A blank mask counts as no figure. Row 1 was never written and has none either, so only the
    // absence's row takes part.
    card.setCell(2, CardColumn::Direta, "  :  :  ");
    WriteAbsence(card, 3, "08:00:00");
    EXPECT_FALSE(card.day(1).takesPart());
    EXPECT_FALSE(card.day(2).takesPart());
    EXPECT_TRUE(card.day(3).takesPart());
}

TEST(DayReading, NamesTheCellItCannotRead)
{
    struct Case {
        const char* name;
        CardColumn column;
        const char* text;
        const char* problem;
    };
    // Markings must be clock times and figures must be quantities of hours. An empty or blank
    // marking breaks its entry/exit pair, and the problem then names the pair, not the cell. The
    // day appears with two digits.
    const Case cases[] = {
        {"marcação além do dia", CardColumn::Entrada1, "25:00:00",
         "Cartão, dia 05, Entrada 1: \"25:00:00\" não é uma hora do dia."},
        {"marcação com letras", CardColumn::Saida2, "17h00",
         "Cartão, dia 05, Saída 2: \"17h00\" não é uma hora do dia."},
        {"total em branco", CardColumn::Total,
         "  :  :  ", "Cartão, dia 05, Total: \"  :  :  \" não é uma quantidade de horas."},
        {"ausência vazia", CardColumn::Ausente, "", "Cartão, dia 05, Ausente: \"\" não é uma quantidade de horas."},
        // The first period's exit lost: its entry cannot be measured.
        {"entrada sem saída", CardColumn::Saida1, "", "Cartão, dia 05: Entrada 1 sem Saída 1."},
        {"saída sem entrada", CardColumn::Entrada2, "  :  :  ", "Cartão, dia 05: Saída 2 sem Entrada 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a day that reads cleanly, so only the one cell overwritten next
        // can make ReadDay fail.
        CardDays card = CardWith(5, {"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
        card.setCell(5, c.column, c.text);
        std::string problem;
        EXPECT_FALSE(ReadDay(card, 5, problem));
        EXPECT_EQ(problem, c.problem);
    }
}
