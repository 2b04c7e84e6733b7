/*
 * Tests reading a day's schedule from loosely typed text into one canonical form, its four
 * contract times and the jornada it owes, and reading a week from seven cells separated by ";".
 * The Parsed helper is used throughout so that a refused text is reported with the parser's
 * problem but the case still runs. Every accepted day and week is also written back out with
 * text() and read again, and must come back equal.
 */
#include "timecard/DayText.h"
#include "timecard/WeekSchedule.h"

#include <gtest/gtest.h>

using namespace quorrin;

namespace {

// On a refusal it records a non-fatal failure that quotes the problem, then returns a default
// DaySchedule so the checks after it still run.
DaySchedule Parsed(std::string_view text)
{
    std::string problem;
    const std::optional<DaySchedule> day = ParseDaySchedule(text, problem);
    EXPECT_TRUE(day.has_value()) << text << ": " << problem;
    return day.value_or(DaySchedule{});
}

} // namespace

TEST(WeekSchedule, ReadsDaysAsOfficesWriteThemAndOwesTheirJornada)
{
    struct Case {
        const char* name;
        const char* text;
        const char* canonical;
        // A single period fills only the first two slots and leaves the rest at 00:00:00. A
        // pre-assigned break splits its one period into the usual four times.
        std::array<const char*, 4> times;
        const char* jornada;
    };
    const Case cases[] = {
        {"dois periodos",
         "08:00-12:00 13:00-17:48",
         "08:00-12:00 13:00-17:48",
         {"08:00:00", "12:00:00", "13:00:00", "17:48:00"},
         "08:48:00"},
        // Typed loosely: single-digit hours, blanks around the dash, an en dash, a comma.
        {"digitado solto",
         " 8:00 - 12:00, 13:00 \xE2\x80\x93 17:48 ",
         "08:00-12:00 13:00-17:48",
         {"08:00:00", "12:00:00", "13:00:00", "17:48:00"},
         "08:48:00"},
        // Seven clock hours of night count as eight reduced ones.
        {"noturno", "22:00-05:00", "22:00-05:00", {"22:00:00", "05:00:00", "00:00:00", "00:00:00"}, "08:00:00"},
        // Four hours, no night.
        {"sabado meio periodo",
         "08:00-12:00",
         "08:00-12:00",
         {"08:00:00", "12:00:00", "00:00:00", "00:00:00"},
         "04:00:00"},
        // The break is pre-assigned: the contract still has its four times.
        {"intervalo pre-assinalado",
         "08:00-17:48 p12:00-13:00",
         "08:00-17:48 P12:00-13:00",
         {"08:00:00", "12:00:00", "13:00:00", "17:48:00"},
         "08:48:00"},
        // Midnight written as 24:00 ends the day; two hours of night reduced to 2:17:09.
        {"ate meia-noite", "16:00-24:00", "16:00-00:00", {"16:00:00", "00:00:00", "00:00:00", "00:00:00"}, "08:17:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DaySchedule day = Parsed(c.text);
        EXPECT_EQ(day.kind, DaySchedule::Kind::Work);
        EXPECT_EQ(day.text(), c.canonical);
        const std::array<std::string, 4> times = day.times();
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(times[i], c.times[i]) << i;
        EXPECT_EQ(JornadaText(day), c.jornada);
        // The written form must parse again. For example "16:00-24:00" is written as
        // "16:00-00:00", and that still has to read as ending at midnight.
        EXPECT_EQ(Parsed(day.text()), day); // what it writes reads back the same
    }

    EXPECT_TRUE(Parsed("08:00-17:48 P12:00-13:00").breakPreassigned);
    // The 16:00-24:00 case owes six day hours plus 2:17:09 of reduced night, which gives 08:17:09.
    EXPECT_FALSE(Parsed("08:00-12:00 13:00-17:48").breakPreassigned);
    EXPECT_EQ(JornadaText(Parsed("FOLGA")), "00:00:05");
    EXPECT_EQ(JornadaText(Parsed("dsr")), "00:00:01");
    // A rest word is kept with the case it was typed in, not upper-cased.
    EXPECT_EQ(Parsed("Folga").text(), "Folga");
}

TEST(WeekSchedule, RefusesWhatIsNoSchedule)
{
    // Each text must give nullopt and leave a non-empty problem explaining why.
    const char* const cases[] = {
        "",
        "08:00",
        "08:00-08:00",
        "25:00-26:00",
        "08:60-09:00",
        "24:00-08:00",
        "8h-12h",
        "Folga extra",
        "08:00-12:00 11:00-17:00", // the second period starts inside the first
        "08:00-12:00 13:00-17:00 18:00-19:00", // three periods
        "22:00-12:00 13:00-22:00", // a shift of 24 hours
        "08:00-17:48 P07:00-08:30", // the break outside its period
        "08:00-12:00 13:00-17:00 P12:00-13:00", // a pre-assigned break beside two periods
        "08:00-17:48 P12:00-13:00 P15:00-15:15", // two pre-assigned breaks
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string problem;
        EXPECT_EQ(ParseDaySchedule(text, problem), std::nullopt);
        EXPECT_FALSE(problem.empty());
    }
    std::string problem;
    ParseDaySchedule("08:00-12:00 11:00-17:00", problem);
    // The message quotes the whole text it refused.
    EXPECT_EQ(problem, "\"08:00-12:00 11:00-17:00\": o segundo período começa antes do fim do primeiro.");
}

TEST(WeekSchedule, AWeekReadsSevenCellsAndSumsItselfUp)
{
    std::string problem;
    const std::optional<WeekSchedule> week = ParseWeekSchedule(
        "08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;"
        "08:00-12:00 13:00-17:48;Folga;DSR",
        problem);
    ASSERT_TRUE(week) << problem;
    // Consecutive days with the same schedule are grouped, five as "Seg a Sex", and summary(true)
    // adds the jornada as hh:mm.
    EXPECT_EQ(week->summary(), "Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR");
    EXPECT_EQ(week->summary(true), "Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48); Sáb folga; Dom DSR");
    EXPECT_EQ(week->of(std::chrono::Saturday)->kind, DaySchedule::Kind::DayOff);
    EXPECT_EQ(ParseWeekSchedule(week->text(), problem), week);

    // Empty cells leave their days unset, and of() then returns nothing for them. A week of seven
    // empty cells is accepted and reports empty().
    const std::optional<WeekSchedule> partial = ParseWeekSchedule("22:00-05:00;22:00-05:00;;;;;", problem);
    ASSERT_TRUE(partial) << problem;
    EXPECT_EQ(partial->summary(), "Seg e Ter 22:00-05:00");
    EXPECT_EQ(partial->summary(true), "Seg e Ter 22:00-05:00 (jornada 08:00)") << "seven clock hours of night";
    EXPECT_FALSE(partial->of(std::chrono::Wednesday));
    EXPECT_TRUE(ParseWeekSchedule(";;;;;;", problem)->empty());

    EXPECT_EQ(ParseWeekSchedule("Folga;Folga;Folga;Folga;Folga;Folga", problem), std::nullopt);
    // Both counts are refused: six cells here, and eight below (seven semicolons).
    EXPECT_EQ(problem, "o horário tem 6 dias; escreva os sete, de Seg a Dom, separados por \";\".");
    EXPECT_EQ(ParseWeekSchedule(";;x;;;;", problem), std::nullopt);
    // The problem begins with the abbreviation of the bad cell's weekday. Here that is the third
    // cell, Wednesday.
    EXPECT_EQ(problem.substr(0, 5), "Qua: ");
    EXPECT_EQ(ParseWeekSchedule(";;;;;;;", problem), std::nullopt);
}
