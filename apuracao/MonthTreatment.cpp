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

// Lei 605/49 art. 6: a whole day missed costs the paid rest the contract ties it to
// (the week's Sunday). Only the rest days of the period are the card's to discount, and
// only its own days can be seen.
void FindLostRestDays(MonthTreatment& month, const MonthCalendar& calendar, const WorkContract& contract)
{
    std::map<std::chrono::sys_days, LostRestDay> lost;
    for (const DayTreatment& day : month.days) {
        if (!day.wholeDayAbsence || !calendar.hasDate(day.row))
            continue;
        const std::optional<std::chrono::year_month_day> rest = contract.restDayCostBy(calendar.date(day.row));
        const std::optional<int> restRow = rest ? calendar.rowOf(*rest) : std::nullopt;
        if (!restRow)
            continue;
        LostRestDay& restDay = lost[std::chrono::sys_days{*rest}];
        restDay.row = *restRow;
        restDay.absenceRows.push_back(day.row);
    }
    for (auto& [date, restDay] : lost)
        month.lostRestDays.push_back(std::move(restDay));
}

} // namespace

TreatmentResult TreatMonth(const CardDays& card, const std::optional<MonthCalendar>& calendar,
                           const TreatmentSettings& settings, const WorkContract& contract)
{
    TreatmentResult result;
    MonthTreatment month;
    month.datesKnown = calendar.has_value();
    for (const int row : RowsInOrder(calendar)) {
        if (!card.day(row).takesPart())
            continue;
        const std::optional<DayReading> day = ReadDay(card, row, result.reason);
        if (!day)
            return result;
        const bool dated = calendar && calendar->hasDate(row);
        const std::optional<DaySchedule> schedule =
            dated ? contract.on(calendar->date(row)).schedule : std::optional<DaySchedule>();
        month.days.push_back(TreatDay(*day, schedule, settings));
        AddToTotals(month.totals, month.days.back());
    }
    if (calendar) {
        FindShortRests(month, *calendar);
        FindLostRestDays(month, *calendar, contract);
    }
    month.occurrences = ListOccurrences(month, calendar);
    result.treatment = std::move(month);
    return result;
}

} // namespace quorrin
