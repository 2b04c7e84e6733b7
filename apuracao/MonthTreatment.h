#pragma once

#include "DayTreatment.h"

#include "timecard/Calendar.h"
#include "timecard/CardDays.h"
#include "timecard/WorkContract.h"

#include <optional>
#include <string>
#include <vector>

// The legal treatment of a month's card: each day treated, the rest between shifts, the
// paid rest days lost to absences, the month's sums and the occurrences the espelho lists.
namespace quorrin {

// CLT art. 66.
inline constexpr std::int64_t kMinimumRestSeconds = 11 * 3600;

// The rest between two shifts that was shorter than the law's eleven hours.
struct ShortRest {
    int previousRow = 0;
    int row = 0; // the day whose entry came too soon
    // From the previous shift's last exit to this one's first entry; below zero when the
    // markings overlap, which no rest can be worked out from.
    std::int64_t rest = 0;

    // The time missing to eleven hours, paid as overtime (TST OJ 355 SDI-1).
    std::int64_t missing() const { return rest < 0 ? 0 : kMinimumRestSeconds - rest; }
};

// A paid rest day (the week's Sunday) whose DSR is lost to unjustified absences of the
// days that earn it (Lei 605/49 art. 6).
struct LostRestDay {
    int row = 0;
    std::vector<int> absenceRows;
};

struct TreatedTotals {
    ExactDuration night;
    ExactDuration total;
    ExactDuration overtime50;
    ExactDuration overtime100;
    ExactDuration absence;
    ExactDuration nightOvertime50;
    ExactDuration nightOvertime100;
    ExactDuration suppressedBreaks;
    ExactDuration missingRest;
};

struct Occurrence {
    int row = 0;
    std::string text; // "05/06: tolerância, 6 min desconsiderados"

    bool operator==(const Occurrence&) const = default;
};

struct MonthTreatment {
    // The days that take part, in date order (rows without a date last).
    std::vector<DayTreatment> days;
    // Whether the card's rows have dates: the rest between shifts, the rest days lost and
    // the contractual times need them.
    bool datesKnown = false;
    std::vector<ShortRest> shortRests;
    std::vector<LostRestDay> lostRestDays;
    TreatedTotals totals;
    std::vector<Occurrence> occurrences;
};

struct TreatmentResult {
    std::optional<MonthTreatment> treatment;
    std::string reason; // the card's cell that could not be read, when there is none
};

// Treats the card's days 1 to 31, each dated day against its contract. Without a
// calendar the rows are days with no date: only the rules of a day on its own apply (the
// per-marking tolerance falls back to the daily one).
TreatmentResult TreatMonth(const CardDays& card, const std::optional<MonthCalendar>& calendar,
                           const TreatmentSettings& settings, const WorkContract& contract);

// A duration as the occurrences write it, rounded to the second: "6 min", "10 h 59 min",
// "4 min 34 s", "0 min".
std::string DurationText(ExactDuration duration);

// The occurrences of a treated month in date order, each day's in the order of the rules.
std::vector<Occurrence> ListOccurrences(const MonthTreatment& treatment, const std::optional<MonthCalendar>& calendar);

} // namespace quorrin
