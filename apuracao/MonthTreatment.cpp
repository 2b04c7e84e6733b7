#include "MonthTreatment.h"

#include <map>

namespace quorrin {

namespace {

// The card's rows in date order; rows without a date (31 in a month of 30) after them,
// since their figures still count in the month.
std::vector<int> RowsInOrder(const std::optional<MonthCalendar>& calendar)
{
    std::vector<int> rows;
    if (calendar)
        rows = calendar->rows();
    for (int row = kFirstDay; row <= kLastDay; ++row)
        if (!calendar || !calendar->hasDate(row))
            rows.push_back(row);
    return rows;
}

void AddToTotals(TreatedTotals& totals, const DayTreatment& day)
{
    totals.night += day.night;
    totals.total += day.total;
    totals.overtime50 += day.overtime50;
    totals.overtime100 += day.overtime100;
    totals.absence += day.absence;
    totals.nightOvertime50 += day.nightOvertime50;
    totals.nightOvertime100 += day.nightOvertime100;
    totals.suppressedBreaks += ExactDuration::FromSeconds(day.breakSuppressed);
}

std::chrono::sys_days DateOf(const MonthCalendar& calendar, int row)
{
    return std::chrono::sys_days{calendar.date(row)};
}

// Rest between shifts (CLT art. 66), from each day with markings to the next one. A day
// without markings between them leaves a rest of more than a day.
void FindShortRests(MonthTreatment& month, const MonthCalendar& calendar)
{
    const DayTreatment* previous = nullptr;
    for (const DayTreatment& day : month.days) {
        if (!day.span || !calendar.hasDate(day.row))
            continue;
        if (previous) {
            const std::int64_t daysApart = (DateOf(calendar, day.row) - DateOf(calendar, previous->row)).count();
            const std::int64_t rest = daysApart * kSecondsPerDay + day.span->entry - previous->span->exit;
            if (rest < kMinimumRestSeconds) {
                month.shortRests.push_back({previous->row, day.row, rest});
                month.totals.missingRest += ExactDuration::FromSeconds(month.shortRests.back().missing());
            }
        }
        previous = &day;
    }
}

// Lei 605/49 art. 6: a week is Monday to Saturday and the Sunday after it; a whole day
// missed in it costs that Sunday's DSR. Only the Sundays of the period are the card's to
// discount, and only its own days can be seen.
void FindLostSundays(MonthTreatment& month, const MonthCalendar& calendar)
{
    std::map<int, const DayTreatment*> byRow;
    for (const DayTreatment& day : month.days)
        byRow[day.row] = &day;
    for (const int row : calendar.rows()) {
        if (!calendar.isSunday(row))
            continue;
        LostSunday lost{row, {}};
        for (int back = 6; back >= 1; --back) {
            const std::optional<int> weekday =
                calendar.rowOf(std::chrono::year_month_day{DateOf(calendar, row) - std::chrono::days{back}});
            if (!weekday)
                continue;
            const auto day = byRow.find(*weekday);
            if (day != byRow.end() && day->second->wholeDayAbsence)
                lost.absenceRows.push_back(*weekday);
        }
        if (!lost.absenceRows.empty())
            month.lostSundays.push_back(std::move(lost));
    }
}

} // namespace

TreatmentResult TreatMonth(const CardDays& card, const std::optional<MonthCalendar>& calendar,
                           const TreatmentSettings& settings)
{
    TreatmentResult result;
    MonthTreatment month;
    month.datesKnown = calendar.has_value();
    static const std::optional<DaySchedule> kNoContract;
    for (const int row : RowsInOrder(calendar)) {
        if (!card.day(row).takesPart())
            continue;
        const std::optional<DayReading> day = ReadDay(card, row, result.reason);
        if (!day)
            return result;
        const bool dated = calendar && calendar->hasDate(row);
        const std::optional<DaySchedule>& contract = dated ? settings.schedule.of(calendar->weekday(row)) : kNoContract;
        month.days.push_back(TreatDay(*day, contract, settings));
        AddToTotals(month.totals, month.days.back());
    }
    if (calendar) {
        FindShortRests(month, *calendar);
        FindLostSundays(month, *calendar);
    }
    month.occurrences = ListOccurrences(month, calendar);
    result.treatment = std::move(month);
    return result;
}

} // namespace quorrin
