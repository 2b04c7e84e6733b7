#include "Shifts.h"

#include <algorithm>

namespace quorrin::afd {

void SortMarkings(std::vector<ClockMarking>& markings)
{
    // Stable: of a minute's markings the first read is kept, with its NSR and clock.
    std::stable_sort(markings.begin(), markings.end());
    markings.erase(std::unique(markings.begin(), markings.end()), markings.end());
}

std::vector<Shift> GroupShifts(std::span<const ClockMarking> sorted)
{
    std::vector<Shift> shifts;
    std::size_t first = 0;
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
        if (i == sorted.size() || sorted[i].time() - sorted[i - 1].time() >= kRestBetweenShiftsMinutes) {
            if (i > first)
                shifts.push_back({sorted.subspan(first, i - first)});
            first = i;
        }
    }
    return shifts;
}

} // namespace quorrin::afd
