#pragma once

#include "TimeField.h"

#include <string>

namespace quorrin {

inline constexpr std::string_view kZeroTime = "00:00:00";

// The fields of the day being worked on: the jornada, the two work periods, the
// day summary and the night time of each period (plain edits on the night panel).
struct DayFields {
    TimeField jornada; // blank at start
    TimeField e1{kZeroTime};
    TimeField s1{kZeroTime};
    TimeField e1a{kZeroTime};
    TimeField s1a{kZeroTime};
    TimeField ht1{kZeroTime}; // direct hours
    TimeField hnt1{kZeroTime}; // night hours, reduced
    TimeField hn1{kZeroTime}; // day hours
    TimeField hs1{kZeroTime}; // total hours
    TimeField aus1{kZeroTime}; // absence
    TimeField he50{kZeroTime}; // overtime at 50 %
    TimeField he100{kZeroTime}; // overtime at 100 %
    std::string hr1 = "0:00"; // night time of the first period, clock time
    std::string rd1 = "0:00"; // night time of the second period, clock time

    // "Limpar": every masked time field, the jornada included, to 00:00:00.
    void clearTimeFields();

    bool operator==(const DayFields&) const = default;
};

} // namespace quorrin
