#pragma once

#include "ExactDuration.h"
#include "MonthTreatment.h"

#include "timecard/Calendar.h"
#include "timecard/OvertimeBand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The apuração's overtime given to the collective agreement's bands, day by day.
namespace quorrin {

// A day's overtime given to one rate: to a band, or to the card's own rate when no band
// takes it.
struct BandShare {
    int row = 0;
    std::int64_t rate = kMinimumOvertimeRate;
    std::optional<std::size_t> band; // of the bands; none: the card's own rate
    ExactDuration hours;
    ExactDuration night; // of `hours`, worked at night (TST OJ 97 SDI-1)

    bool operator==(const BandShare&) const = default;
};

// Every treated day's overtime in time order, each given to the bands of its kind of day
// in the order the bands count it, the night part the day's last. A kind of day without
// bands of its own (a Saturday without "Sábado" is the day off or working day it is)
// keeps the card's rate. The shares in date order, each day's lowest band first.
std::vector<BandShare> AssignBands(const MonthTreatment& month, const std::optional<MonthCalendar>& calendar,
                                   const OvertimeBands& bands);

} // namespace quorrin
