#pragma once

#include "TimeField.h"

#include <string>

namespace quorrin {

inline constexpr std::string_view kZeroTime = "00:00:00";

// The fields of a day being worked out: the jornada, the two work periods, the day's
// summary, and the night time of each period in clock time.
struct DayFields {
    TimeField jornada; // blank at start
    TimeField entry1{kZeroTime};
    TimeField exit1{kZeroTime};
    TimeField entry2{kZeroTime};
    TimeField exit2{kZeroTime};
    TimeField directHours{kZeroTime}; // clock time of both periods
    TimeField nightHours{kZeroTime}; // night time, in reduced night hours
    TimeField dayHours{kZeroTime}; // direct hours less the night time
    TimeField totalHours{kZeroTime}; // day hours plus the reduced night hours
    TimeField absence{kZeroTime};
    TimeField overtime50{kZeroTime};
    TimeField overtime100{kZeroTime};
    std::string nightOfPeriod1 = "0:00"; // night time of the first period, clock time
    std::string nightOfPeriod2 = "0:00"; // night time of the second period, clock time

    // "Limpar": every masked time field, the jornada included, to 00:00:00.
    void clearTimeFields();

    bool operator==(const DayFields&) const = default;
};

} // namespace quorrin
