#pragma once

#include "ClockMarking.h"

#include <span>
#include <vector>

namespace quorrin::afd {

// The legal rest between two shifts (interjornada): a marking this long or longer
// after the previous one starts a new shift.
inline constexpr int kRestBetweenShiftsMinutes = 11 * 60;

// Sorts the markings by time and drops the repeated ones (same date and minute): the
// first of them in the order given stays.
void SortMarkings(std::vector<ClockMarking>& markings);

// A run of markings of one shift. It belongs to the day of its first marking, also
// when it crosses midnight.
struct Shift {
    std::span<const ClockMarking> markings;

    std::int32_t day() const { return markings.front().day; }
};

// The shifts of markings already sorted (SortMarkings), in order.
std::vector<Shift> GroupShifts(std::span<const ClockMarking> sorted);

} // namespace quorrin::afd
