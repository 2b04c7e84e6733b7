#include "timecard/Calendar.h"
#include "timecard/WorkContract.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

// The working and paid rest days of the law's week: Sundays and holidays are paid rest.
PeriodDays DaysOf(const MonthCalendar& calendar) { return CountDays(calendar, WeeklyContract({}, calendar)); }

} // namespace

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
        EXPECT_EQ(DaysOf(calendar).working, c.working) << CompetenciaText(c.month);
        EXPECT_EQ(DaysOf(calendar).rest, c.rest) << CompetenciaText(c.month);
    }
    const MonthCalendar november(2026y / November);
    EXPECT_EQ(november.weekday(3), Tuesday);
    EXPECT_EQ(WeekdayName(november.weekday(7)), "sábado");
    EXPECT_EQ(WeekdayAbbreviation(november.weekday(1)), "dom");
}

TEST(Calendar, APeriodFromAnotherDayTakesItsRowsFromTwoMonths)
{
    struct Case {
        const char* name;
        year_month competencia;
        int firstDay;
        year_month_day start, end;
        int days, working, rest;
    };
    const Case cases[] = {
        // 21/05 to 20/06/2026: Sundays 24/05, 31/05, 07/06 and 14/06, no national holiday.
        {"maio-junho", 2026y / June, 21, 2026y / May / 21, 2026y / June / 20, 31, 27, 4},
        // Across the year's turn: Christmas and New Year, both Fridays, and four Sundays.
        {"dezembro-janeiro", 2027y / January, 21, 2026y / December / 21, 2027y / January / 20, 31, 25, 6},
        // February of a common year has no rows 29 to 31: Sundays 22/02, 01/03, 08/03, 15/03.
        {"fevereiro-marco", 2026y / March, 21, 2026y / February / 21, 2026y / March / 20, 28, 24, 4},
        // The calendar month itself.
        {"mes-civil", 2026y / November, 1, 2026y / November / 1, 2026y / November / 30, 30, 23, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthCalendar calendar(c.competencia, {}, c.firstDay);
        EXPECT_EQ(calendar.start(), c.start);
        EXPECT_EQ(calendar.end(), c.end);
        EXPECT_EQ(calendar.dayCount(), c.days);
        EXPECT_EQ(DaysOf(calendar).working, c.working);
        EXPECT_EQ(DaysOf(calendar).rest, c.rest);
        const std::vector<int> rows = calendar.rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.days));
        // Rows in date order, each with its own date.
        EXPECT_EQ(calendar.date(rows.front()), c.start);
        EXPECT_EQ(calendar.date(rows.back()), c.end);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(sys_days{calendar.date(rows[i])}, sys_days{calendar.date(rows[i - 1])} + days{1});
        for (const int row : rows)
            EXPECT_EQ(calendar.rowOf(calendar.date(row)), row);
    }

    const MonthCalendar march(2026y / March, {29, 5}, 21);
    EXPECT_FALSE(march.hasDate(29));
    EXPECT_FALSE(march.isHoliday(29)); // an added row without a date is ignored
    EXPECT_TRUE(march.isHoliday(5));
    EXPECT_EQ(march.rowOf(2026y / February / 5), std::nullopt);
    EXPECT_EQ(march.rowOf(2026y / March / 21), std::nullopt);
    EXPECT_EQ(march.date(22), 2026y / February / 22);
    EXPECT_EQ(march.weekday(22), Sunday);

    MonthCalendar june(2026y / June, {}, 21);
    june.addHoliday(2026y / June / 4); // Corpus Christi, granted by the company
    june.addHoliday(2026y / June / 25); // outside the period: ignored
    EXPECT_TRUE(june.isHoliday(4));
    EXPECT_FALSE(june.isHoliday(25));
    EXPECT_EQ(DaysOf(june).working, 26);
    EXPECT_TRUE(MonthCalendar(2027y / January, {}, 21).isHoliday(25)); // 25/12/2026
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
