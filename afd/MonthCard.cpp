/*
 * Turns a month's sorted clock markings into a plan of days and writes that plan into a month
 * card. PlanMonth and PlanPeriod pick the jornada of each calendar row and both hand off to
 * PlanDays. PlanDays groups the markings into shifts, assigns each shift to a day, and marks each
 * day as Filled, Absence, RestDay, Review or left Empty. FillCard then replays the plan into a
 * scratch card, copies the day columns across, lists the days left for review and reruns the month
 * totals.
 */
#include "MonthCard.h"

#include "Shifts.h"

#include "timecalc/Error.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecard/Calendar.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <optional>

namespace quorrin::afd {

namespace {

using namespace std::chrono;

std::string TwoDigits(int value) { return FormatFloat("00", value); }

std::string TimeOfDay(const Marking& marking) { return ClockText(marking) + ":00"; }

// The jornada is masked before the comparison, so a text written differently from the Saturday or
// Sunday marker still counts as a marker. A day with such a jornada is never turned into an
// absence.
bool IsMarkerJornada(std::string_view jornada)
{
    const std::string masked = MaskTimeText(jornada);
    return masked == kJornadaSaturday || masked == kJornadaSunday;
}

std::string JornadaOf(const MonthCalendar& calendar, int day, const CardOptions& options)
{
    if (calendar.isRestDay(day))
        return options.restDayJornada;
    if (calendar.weekday(day) == Saturday)
        return options.saturdayJornada;
    return options.weekdayJornada;
}

// A rest day either becomes a paid rest or keeps its default plan; it is never treated as an
// absence.
void PlanUnmarked(PlannedDay& day, const CardOptions& options)
{
    if (day.restDay) {
        if (options.restDayAsDsr) {
            // The paid rest is worth one ordinary day's jornada.
            day.plan = DayPlan::RestDay;
            day.jornada = options.weekdayJornada;
        }
        return;
    }
    if (options.absenceWhenUnmarked && !IsMarkerJornada(day.jornada))
        day.plan = DayPlan::Absence;
}

// Only called when a day cannot be filled, that is when there is more than one shift or the count
// is neither 2 nor 4. The order of the checks picks one reason: for example, 3 markings in one
// shift gives "3 marcações, número ímpar", and 6 gives "6 marcações, mais de 4".
std::string ReviewReason(std::size_t shifts, std::size_t markings)
{
    if (shifts > 1)
        return std::to_string(shifts) + " turnos no mesmo dia";
    if (markings == 1)
        return "só 1 marcação";
    if (markings % 2 == 1)
        return std::to_string(markings) + " marcações, número ímpar";
    return std::to_string(markings) + " marcações, mais de 4";
}

void PlanMarked(PlannedDay& day, std::size_t shifts)
{
    const std::size_t count = day.markings.size();
    // Only a single shift with two or four markings can be filled; every other case is left for
    // the operator to review.
    if (shifts != 1 || (count != 2 && count != 4)) {
        day.plan = DayPlan::Review;
        day.reason = ReviewReason(shifts, count);
        return;
    }
    day.plan = DayPlan::Filled;
    for (std::size_t i = 0; i < count; ++i)
        day.times[i] = TimeOfDay(day.markings[i]);
    // With only two markings, the second entry and exit are set to the zero time so that
    // CalculateDay sees all four fields filled.
    if (count == 2)
        day.times[2] = day.times[3] = std::string(kZeroTime);
}

// One day of the plan into a card of its own, by the commands the operator would use.
void RecordPlanned(const PlannedDay& day, MonthCard& scratch)
{
    switch (day.plan) {
    case DayPlan::Filled: {
        DayEntry entry;
        entry.fields.jornada.set(day.jornada);
        entry.fields.entry1.set(day.times[0]);
        entry.fields.exit1.set(day.times[1]);
        entry.fields.entry2.set(day.times[2]);
        entry.fields.exit2.set(day.times[3]);
        // Each day is calculated before it is recorded, so a row with a missing jornada stops the
        // whole fill instead of being written.
        if (CalculateDay(entry.fields) == DayResult::JornadaMissing)
            throw Error(std::string(kMsgJornadaMissing));
        entry.dayNumber = TwoDigits(day.day);
        RecordDay(scratch, entry);
        return;
    }
    case DayPlan::Absence:
        if (MarkAbsence(scratch, day.jornada, day.day) == ShortcutResult::InvalidJornada)
            throw Error(std::string(kMsgInvalidJornada));
        return;
    case DayPlan::RestDay:
        if (MarkRestDay(scratch, day.jornada, day.day) == ShortcutResult::InvalidJornada)
            throw Error(std::string(kMsgInvalidJornada));
        return;
    case DayPlan::Review:
    case DayPlan::Empty: return;
    }
}

// The plan of the calendar's days, each with the jornada `jornadaOf` gives its row;
// none for a day that is not the worker's, which stays empty whatever was marked.
template <class JornadaOf>
MonthPlan PlanDays(std::span<const Marking> sorted, const MonthCalendar& calendar, const CardOptions& options,
                   const JornadaOf& jornadaOf)
{
    // Shift days are counted from the epoch. Subtracting the calendar's first day gives a 1-based
    // index: for example, a shift four days after the start lands at index 5.
    const std::int32_t firstDay = DaysSinceEpoch(sys_days{calendar.start()});
    const std::vector<int> rows = calendar.rows(); // in date order, from the first day on

    // Indexed by the 1-based day, so slot 0 is never used.
    std::vector<std::size_t> shiftCount(static_cast<std::size_t>(calendar.dayCount()) + 1, 0);
    MonthPlan plan{calendar.month(), std::vector<PlannedDay>(static_cast<std::size_t>(calendar.dayCount()))};
    for (const Shift& shift : GroupShifts(sorted)) {
        const std::int32_t day = shift.day() - firstDay + 1;
        if (day < 1 || day > calendar.dayCount())
            continue;
        PlannedDay& planned = plan.days[static_cast<std::size_t>(day - 1)];
        planned.markings.insert(planned.markings.end(), shift.markings.begin(), shift.markings.end());
        ++shiftCount[static_cast<std::size_t>(day)];
    }

    for (int d = 1; d <= calendar.dayCount(); ++d) {
        PlannedDay& day = plan.days[static_cast<std::size_t>(d - 1)];
        // A day's index and its card row can differ. The row is what the day number, weekday,
        // rest-day flag and jornada are taken from.
        const int row = rows[static_cast<std::size_t>(d - 1)];
        day.day = row;
        day.weekday = calendar.weekday(row);
        day.restDay = calendar.isRestDay(row);
        const std::optional<std::string> jornada = jornadaOf(row);
        // A day with no jornada keeps its markings but is never planned, so FillCard records
        // nothing for it.
        if (!jornada)
            continue;
        day.jornada = *jornada;
        if (day.markings.empty())
            PlanUnmarked(day, options);
        else
            PlanMarked(day, shiftCount[static_cast<std::size_t>(d)]);
    }
    return plan;
}

} // namespace

std::string PlannedDay::markingsText() const
{
    std::string text;
    for (const Marking& marking : markings) {
        if (!text.empty())
            text += ' ';
        text += ClockText(marking);
        // A marking that falls on a later date than the first marking, as in a shift that crosses
        // midnight, also shows its day of the month: for example, "22:00 06:00 (16)".
        if (marking.day != markings.front().day)
            text +=
                " (" + TwoDigits(static_cast<int>(static_cast<unsigned>(year_month_day{marking.date()}.day()))) + ")";
    }
    return text;
}

std::string PlannedDay::reviewText() const
{
    return "Dia " + TwoDigits(day) + " (" + std::string(WeekdayAbbreviation(weekday)) + "): " + reason + " — " +
        markingsText();
}

std::vector<const PlannedDay*> MonthPlan::review() const
{
    std::vector<const PlannedDay*> left;
    for (const PlannedDay& day : days)
        if (day.plan == DayPlan::Review)
            left.push_back(&day);
    return left;
}

MonthPlan PlanMonth(std::span<const Marking> sorted, year_month month, const CardOptions& options)
{
    const MonthCalendar calendar(month, options.extraHolidays);
    return PlanDays(sorted, calendar, options,
                    [&](int row) -> std::optional<std::string> { return JornadaOf(calendar, row, options); });
}

MonthPlan PlanPeriod(std::span<const Marking> sorted, const MonthCalendar& calendar, const RowJornadas& jornadas,
                     const CardOptions& options)
{
    return PlanDays(sorted, calendar, options, [&](int row) -> std::optional<std::string> {
        // The jornadas are indexed by row number, and an empty one means the row is not the
        // worker's day.
        const std::string& jornada = jornadas[static_cast<std::size_t>(row)];
        return jornada.empty() ? std::nullopt : std::optional(jornada);
    });
}

void FillCard(const MonthPlan& plan, MonthCard& card)
{
    // The days are recorded into a card of their own, so that a failure leaves the
    // operator's card and totals as they were.
    MonthCard scratch;
    for (const PlannedDay& day : plan.days) {
        try {
            RecordPlanned(day, scratch);
        } catch (const Error& e) {
            throw Error("Dia " + TwoDigits(day.day) + ": " + e.what());
        }
    }
    // Only the day columns of rows kFirstDay to kLastDay are taken from the scratch card. The
    // card's other fields carry over from the operator's card.
    MonthCard filled = card;
    for (int row = kFirstDay; row <= kLastDay; ++row)
        for (const CardColumn column : kDayColumns)
            filled.days.setCell(row, column, scratch.days.cell(row, column));
    // The review list is rebuilt rather than added to, so days flagged in an earlier fill do not
    // linger.
    filled.reviewDays.clear();
    for (const PlannedDay* day : plan.review())
        filled.reviewDays.push_back({day->day, day->markingsText(), day->reason});
    RunMonthTotals(filled);
    // The card is replaced only after every day has been recorded and the totals have run.
    card = std::move(filled);
}

} // namespace quorrin::afd
