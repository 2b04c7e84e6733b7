#pragma once
// Cards of every kind the exchange tests write and read back, named once so that the
// round trip of each is one row of one table.
#include "timecard/CardMarking.h"
#include "timecard/MonthCard.h"

#include <chrono>
#include <cstdint>

namespace quorrin::testing {

// A card in which a few days were recorded, so that a failed import has something to
// leave alone.
MonthCard RecordedCard();

// RecordedCard with a night shift (5), a day total beyond 24 hours (6), a day recorded
// with blank fields (7) and a day recorded as all zero (2); the page names the worker
// and the month.
MonthCard CardOfEveryKindOfDay();

// A whole month worked (every day 07:00-12:00, 13:00-23:00 against a jornada of 8
// hours: 7:08:34 of overtime and an hour of night work each day), with the page
// "Folha" filled in.
MonthCard WorkedMonth();

// A clock's marking of `date` at `minute` of the day.
CardMarking Marking(std::chrono::year_month_day date, int minute, MarkingOrigin origin, std::uint32_t nsr = 0);

// A card of every kind of marking: a day treated with an inclusion and a disregard, a
// pre-assigned break, a night shift into the next date, a software clock's punch, and
// a 1510 clock's, which carries no zone.
MonthCard CardWithMarkings();

// A card an AFD import left with three days open: an odd number of markings, a night
// shift ending on the next day, two shifts on one day.
MonthCard CardWithDaysToReview();

// The days' texts, the month totals, the values sheet, the salary and the page "Folha"
// of `again` are those of `card`.
void ExpectSameCard(const MonthCard& again, const MonthCard& card);

} // namespace quorrin::testing
