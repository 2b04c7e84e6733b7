#include "TreatmentFixture.h"

#include "timecard/DailyCalculation.h"
#include "timecard/Payroll.h"

#include <gtest/gtest.h>

namespace quorrin::test {

void WriteWorkedDay(CellGrid& card, int row, std::string_view jornada, const std::array<std::string_view, 4>& times)
{
    DayFields day;
    day.jornada.set(jornada);
    day.entry1.set(times[0]);
    day.exit1.set(times[1]);
    day.entry2.set(times[2]);
    day.exit2.set(times[3]);
    ASSERT_EQ(CalculateDay(day), DayResult::Calculated) << jornada;
    const std::array<const TimeField*, 11> fields = {&day.entry1,      &day.exit1,       &day.entry2,   &day.exit2,
                                                     &day.directHours, &day.nightHours,  &day.dayHours, &day.totalHours,
                                                     &day.overtime50,  &day.overtime100, &day.absence};
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        card.setCell(row, kDayColumns[i], fields[i]->text());
}

void WriteAbsence(CellGrid& card, int row, std::string_view jornada)
{
    for (const CardColumn column : kDayColumns)
        card.setCell(row, column, std::string(kZeroTime));
    card.setCell(row, CardColumn::Ausente, std::string(jornada));
}

void WriteRestDay(CellGrid& card, int row, std::string_view jornada)
{
    for (const CardColumn column : kDayColumns)
        card.setCell(row, column, std::string(kZeroTime));
    card.setCell(row, CardColumn::Diurna, std::string(jornada));
    card.setCell(row, CardColumn::Total, std::string(jornada));
}

ExactDuration Exact(std::string_view clock, std::int64_t sevenths)
{
    const std::optional<std::int64_t> seconds = ParseHours(clock);
    EXPECT_TRUE(seconds) << clock;
    return ExactDuration::FromSeconds(seconds.value_or(0)) + ExactDuration::FromSevenths(sevenths);
}

TreatmentSettings Settings(int perMarking, int daily, bool extendNight, std::string_view schedule)
{
    TreatmentSettings settings;
    settings.tolerancePerMarking = perMarking;
    settings.toleranceDaily = daily;
    settings.extendNight = extendNight;
    if (!schedule.empty()) {
        std::string problem;
        const std::optional<WeekSchedule> week = ParseWeekSchedule(schedule, problem);
        EXPECT_TRUE(week) << problem;
        settings.schedule = week.value_or(WeekSchedule{});
    }
    return settings;
}

} // namespace quorrin::test
