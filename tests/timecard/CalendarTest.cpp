#include "timecard/Calendar.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace std::chrono;

TEST(Calendar, GoodFridayFollowsEaster)
{
    // Years where Easter falls early, late, and on the day Good Friday meets Tiradentes.
    const std::pair<int, year_month_day> cases[] = {
        {2000, 2000y / April / 21}, {2011, 2011y / April / 22}, {2019, 2019y / April / 19}, {2024, 2024y / March / 29},
        {2025, 2025y / April / 18}, {2026, 2026y / April / 3},  {2027, 2027y / March / 26}, {2038, 2038y / April / 23},
    };
    for (const auto& [y, goodFriday] : cases) {
        const std::vector<year_month_day> holidays = NationalHolidays(year{y});
        EXPECT_NE(std::find(holidays.begin(), holidays.end(), goodFriday), holidays.end()) << y;
        EXPECT_EQ(year_month_day{sys_days{EasterSunday(year{y})} - days{2}}, goodFriday) << y;
    }
}

TEST(Calendar, TwentiethOfNovemberIsNationalFrom2024)
{
    EXPECT_TRUE(MonthCalendar(2024y / November).isHoliday(20));
    EXPECT_TRUE(MonthCalendar(2026y / November).isHoliday(20));
    EXPECT_FALSE(MonthCalendar(2023y / November).isHoliday(20));
}

TEST(Calendar, CountsWorkingDaysAndRestDays)
{
    struct Case {
        year_month month;
        std::vector<int> added;
        int days, working, rest;
    };
    const Case cases[] = {
        // Five Sundays (1, 8, 15, 22, 29), holidays on the 2nd and the 20th; the 15th is both.
        {2026y / November, {}, 30, 23, 7},
        // February of a common year: four Sundays, no holiday; Carnival added by the operator.
        {2026y / February, {}, 28, 24, 4},
        {2026y / February, {16, 17}, 28, 22, 6},
        // A leap February; an added day past its end is ignored.
        {2028y / February, {30}, 29, 25, 4},
        // 31 days, five Sundays (3 to 31) and Labour Day on a Friday.
        {2026y / May, {}, 31, 25, 6},
        // Four Sundays and Christmas on a Friday.
        {2026y / December, {}, 31, 26, 5},
    };
    for (const Case& c : cases) {
        const MonthCalendar calendar(c.month, c.added);
        EXPECT_EQ(calendar.dayCount(), c.days) << CompetenciaText(c.month);
        EXPECT_EQ(calendar.workingDays(), c.working) << CompetenciaText(c.month);
        EXPECT_EQ(calendar.restDays(), c.rest) << CompetenciaText(c.month);
    }
    const MonthCalendar november(2026y / November);
    EXPECT_EQ(november.weekday(3), Tuesday);
    EXPECT_EQ(WeekdayName(november.weekday(7)), "sábado");
    EXPECT_EQ(WeekdayAbbreviation(november.weekday(1)), "dom");
}

TEST(Calendar, ReadsCompetenciasAndDayListsOrRefusesThem)
{
    EXPECT_EQ(ParseCompetencia("11/2026"), 2026y / November);
    EXPECT_EQ(ParseIsoMonth("2026-02"), 2026y / February);
    EXPECT_EQ(CompetenciaText(2026y / March), "03/2026");
    for (const char* bad : {"13/2026", "00/2026", "1/2026", "11/26", "11-2026", "", "ab/cdef", "11/0000"})
        EXPECT_EQ(ParseCompetencia(bad), std::nullopt) << bad;
    for (const char* bad : {"2026-13", "2026/11", "2026-1"})
        EXPECT_EQ(ParseIsoMonth(bad), std::nullopt) << bad;

    EXPECT_EQ(ParseDayList(""), std::vector<int>{});
    EXPECT_EQ(ParseDayList("16, 17,4"), (std::vector<int>{16, 17, 4}));
    for (const char* bad : {"0", "32", "1,,2", "x", "-1", "1.5", "1,"})
        EXPECT_EQ(ParseDayList(bad), std::nullopt) << bad;
}
