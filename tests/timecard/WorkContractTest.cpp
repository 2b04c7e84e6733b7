#include "timecard/DayText.h"
#include "timecard/WorkContract.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

WeekSchedule Week(std::string_view text)
{
    std::string problem;
    const std::optional<WeekSchedule> week = ParseWeekSchedule(text, problem);
    EXPECT_TRUE(week) << problem;
    return week.value_or(WeekSchedule{});
}

} // namespace

// The weekly schedule answers for each date of June 2026 (Corpus Christi on Thursday the
// 4th added as a holiday): the day's own schedule always; holidays and Sundays are the
// paid rest, as the law's week has them, whatever weekday the schedule calls DSR.
TEST(WorkContract, AWeekLaidOverTheCalendarAnswersForEachDate)
{
    const WeekSchedule week = Week("08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;08:00-12:00 13:00-17:48;"
                                   "08:00-17:48 P12:00-13:00;08:00-12:00 13:00-17:48;DSR;Folga");
    const WeeklyContract contract(week, MonthCalendar(2026y / June, {4}));
    using Kind = ContractDay::Kind;
    struct Case {
        const char* name;
        year_month_day date;
        Kind kind;
        std::string jornada;
    };
    const Case cases[] = {
        {"Monday", 2026y / June / 1, Kind::WorkingDay, "08:48:00"},
        {"a holiday keeps its weekday's schedule", 2026y / June / 4, Kind::Holiday, "08:48:00"},
        {"Saturday called DSR: its hours at 100 %", 2026y / June / 6, Kind::WorkingDay, "00:00:01"},
        {"Sunday called Folga: still the week's rest", 2026y / June / 7, Kind::RestDay, "00:00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContractDay day = contract.on(c.date);
        EXPECT_EQ(day.kind, c.kind);
        ASSERT_TRUE(day.schedule);
        EXPECT_EQ(JornadaText(*day.schedule), c.jornada);
    }
    EXPECT_TRUE(contract.on(2026y / June / 4).schedule->breakPreassigned);
    EXPECT_EQ(CountDays(MonthCalendar(2026y / June, {4}), contract), (PeriodDays{25, 5}));

    // A Folga on a weekday is a day off, counted among the working days.
    const WeeklyContract folga(Week("Folga;;;;;;"));
    EXPECT_EQ(folga.on(2026y / June / 1).kind, Kind::DayOff);
    EXPECT_FALSE(folga.on(2026y / June / 2).schedule) << "a weekday the week leaves empty";
    EXPECT_EQ(folga.on(2026y / June / 4).kind, Kind::WorkingDay) << "no calendar: no holiday";
    EXPECT_EQ(folga.summary(), "Seg folga");
}

// A day missed whole costs the Sunday after it; a Sunday missed costs none.
TEST(WorkContract, ADayMissedCostsTheWeeksSunday)
{
    const WeeklyContract contract({});
    EXPECT_EQ(contract.restDayCostBy(2026y / June / 1), 2026y / June / 7);
    EXPECT_EQ(contract.restDayCostBy(2026y / June / 6), 2026y / June / 7);
    EXPECT_EQ(contract.restDayCostBy(2026y / June / 30), 2026y / July / 5);
    EXPECT_EQ(contract.restDayCostBy(2026y / June / 7), std::nullopt);
}
