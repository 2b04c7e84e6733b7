#pragma once

#include "CardMarking.h"
#include "WeekSchedule.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The treatment of the clock's markings: what recording a day does to them, the
// pre-assigned break, and the entry/exit pairs of each shift. A day of the card is a
// shift's first date (CardMarking::shiftDay); its four times are the clock texts the card
// records ("HH:MM:SS"), each later than the one before it, a time earlier than the one
// before lying on the next day.
namespace quorrin {

// The instants of a day's four times, minutes since 1970-01-01 (wall clock): as many
// pairs as are given, up to the last pair with a time other than "00:00:00" (a pair's
// own "00:00:00" is midnight, as a shift to 00:00 has it). None for an empty day.
std::vector<std::int64_t> DayInstants(std::chrono::year_month_day day, const std::array<std::string, 4>& times);

enum class MarkingTreatment {
    Unchanged, // the day's counted markings already are its times: nothing changed
    Treated, // the markings now are the times
    MotivoNeeded, // an original would be disregarded or a time included: nothing changed
    MotivoTooLong, // more than kMaxMotivoCharacters: nothing changed
};

// Whether recording `times` on `day` needs a motivo: an original not among the times
// would be disregarded, or a time that is no marking of the day would be included.
bool NeedsMotivo(const std::vector<CardMarking>& markings, std::chrono::year_month_day day,
                 const std::array<std::string, 4>& times);

// Makes the day's counted markings the times. An original not among them is
// disregarded (kept, typed D, with the motivo); a time no marking of the day has is
// included (I, with the motivo), unless it is a disregarded original's, which counts
// again, or a counted original of another day's shift, which now counts on this day
// (the shift of the day it leaves is typed again, and may be left with an odd number).
// Included and pre-assigned markings not among the times go. The day's counted
// markings are then typed entry and exit in turn. The motivo is trimmed; when one is
// needed and `motivo` is empty or too long, nothing changes.
MarkingTreatment TreatMarkings(std::vector<CardMarking>& markings, std::chrono::year_month_day day,
                               const std::array<std::string, 4>& times, std::string_view motivo);

// A day of two counted markings under a schedule whose break is pre-assigned: the
// break's start and end are added between them as pre-assigned markings (P) and the
// four times come back for the card (entry, break start, break end, exit). nullopt, and
// nothing added, for any other day: the schedule pre-assigns no break, the day has not
// exactly two markings, or the break does not lie between them.
std::optional<std::array<std::string, 4>> PreassignBreak(std::vector<CardMarking>& markings,
                                                         std::chrono::year_month_day day, const DaySchedule& schedule);

// Types the day's counted markings entry and exit in turn, in time order.
void TypeEntriesAndExits(std::vector<CardMarking>& markings, std::chrono::year_month_day day);

// The pair each marking belongs to within its shift, in the order the markings are
// given (sorted by time): 1 for the first entry and exit, 2 for the next; 0 for a
// disregarded marking.
std::vector<int> PairNumbers(const std::vector<CardMarking>& markings);

// The days whose counted markings are odd in number, in date order: an entry without its
// exit, which no file of the treated journey can hold until the day is treated.
std::vector<std::chrono::year_month_day> DaysWithOddMarkings(const std::vector<CardMarking>& markings);

} // namespace quorrin
