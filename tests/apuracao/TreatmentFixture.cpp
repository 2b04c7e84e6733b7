#include "TreatmentFixture.h"

#include "timecard/DailyCalculation.h"
#include "timecalc/HoursText.h"
#include "timecard/PayParameters.h"

#include <gtest/gtest.h>

namespace quorrin::test {

void WriteWorkedDay(CardDays& card, int row, std::string_view jornada, const std::array<std::string_view, 4>& times)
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

void WriteAbsence(CardDays& card, int row, std::string_view jornada)
{
    for (const CardColumn column : kDayColumns)
        card.setCell(row, column, std::string(kZeroTime));
    card.setCell(row, CardColumn::Ausente, std::string(jornada));
}

void WriteRestDay(CardDays& card, int row, std::string_view jornada)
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

CardRow Worked(int row, std::array<std::string_view, 4> times, std::string_view jornada)
{
    return {row, CardRow::Kind::Worked, jornada, times};
}

CardRow Absence(int row) { return {row, CardRow::Kind::Absence}; }

CardRow Rest(int row) { return {row, CardRow::Kind::Rest}; }

CardDays CardOf(const std::vector<CardRow>& rows)
{
    CardDays card;
    for (const CardRow& r : rows) {
        switch (r.kind) {
        case CardRow::Kind::Worked: WriteWorkedDay(card, r.row, r.jornada, r.times); break;
        case CardRow::Kind::Absence: WriteAbsence(card, r.row, r.jornada); break;
        case CardRow::Kind::Rest: WriteRestDay(card, r.row, r.jornada); break;
        }
    }
    return card;
}

CardDays WorkedJune()
{
    return CardOf({
        // 3 min late and 3 min early: 8:42 worked, 6 min of absence within the tolerance.
        Worked(1, {"08:03:00", "12:00:00", "13:00:00", "17:45:00"}),
        // 30 min of lunch, out at 18:18: 4:00 + 5:48 = 9:48, 1 h of overtime (markings off
        // by 30 min: all of it counts); 30 min of break missing.
        Worked(2, {"08:00:00", "12:00:00", "12:30:00", "18:18:00"}),
        // Out at 22:00: 4 h + 9 h = 13 h, 4:12 of overtime.
        Worked(3, {"08:00:00", "12:00:00", "13:00:00", "22:00:00"}),
        // In at 08:59, 10 h 59 after 22:00: 1 min of rest missing. 3:01 + 4:48 = 7:49,
        // 59 min of absence, beyond the tolerance.
        Worked(4, {"08:59:00", "12:00:00", "13:00:00", "17:48:00"}),
        // Missed whole: Sunday the 7th loses its DSR.
        Absence(5),
        Rest(7),
        // A Saturday worked (day off, all overtime at 50 %): 4 h.
        Worked(13, {"08:00:00", "12:00:00", kNone, kNone}, "00:00:05"),
        // A Sunday worked 18:00–23:00 (all at 100 %): 1 h of night = 1:08:34 2/7, written
        // 01:08:34; total 5:08:34. Over 4 h with no break: 15 min missing.
        Worked(14, {"18:00:00", "23:00:00", kNone, kNone}, "00:00:01"),
        // In at 08:00, 9 h after 23:00: 2 h of rest missing. Exactly on the contract.
        Worked(15, {"08:00:00", "12:00:00", "13:00:00", "17:48:00"}),
        Worked(18, {"08:00:00", "12:00:00", "13:00:00", "17:48:00"}),
        // A night shift on a Friday, jornada 8 h: card night 8:00:00, total 10:00:00,
        // overtime 2 h. Prolonged 05:00–07:00: night 10:17:08 4/7, total 10:17:08 4/7,
        // overtime 2:17:08 4/7, all of it night. Two markings against a contract of four:
        // the daily tolerance. 9 h without a break: 1 h missing.
        Worked(19, {"22:00:00", "07:00:00", kNone, kNone}, "08:00:00"),
        // A Sunday off, calculated without work: the card keeps the marker's second as
        // absence. Neither a day missed nor lateness.
        Worked(21, {kNone, kNone, kNone, kNone}, "00:00:01"),
        // Missed on Monday the 29th: its Sunday, 5 July, is not this month's.
        Absence(29),
    });
}

} // namespace quorrin::test
