#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorrin::afd {

// One punch of the time clock, at the wall-clock minute the clock wrote. The time
// zone the clock wrote beside it (Portaria 671) is kept for display only: the card
// takes the time as the worker saw it on the clock.
struct ClockMarking {
    static constexpr std::int16_t kNoZone = INT16_MIN; // Portaria 1510 writes none

    std::int32_t day = 0; // days since 1970-01-01
    std::int16_t minute = 0; // of the day, 0 to 1439
    std::int16_t zone = kNoZone; // minutes east of UTC ("-0300" is -180)
    // Where the marking stands in the clock's own records, read only for the markings a
    // reading keeps: its NSR, the clock (an index into AfdContents::clocks) and
    // whether a software clock (REP-P) wrote it, as a type-7 record.
    std::uint32_t nsr = 0;
    std::uint16_t clock = 0;
    bool softwareClock = false;

    // Minutes since 1970-01-01 00:00, wall-clock time.
    std::int64_t time() const { return std::int64_t{day} * 1440 + minute; }
    std::chrono::sys_days date() const { return std::chrono::sys_days{std::chrono::days{day}}; }

    // Markings compare by their time only: two of the same minute are one.
    bool operator==(const ClockMarking& other) const { return time() == other.time(); }
    auto operator<=>(const ClockMarking& other) const { return time() <=> other.time(); }
};

// A marking the file holds but that could not be used (its CRC does not match, its
// line was cut short), read as far as its worker and time: his day is not what the
// other markings alone would make it.
struct LostMarking {
    ClockMarking marking;
    std::uint64_t line = 0;
    std::string_view problem; // "CRC não confere"
};

// A date as the markings count days: since 1970-01-01. Every date a clock can write
// lies well within 32 bits.
inline std::int32_t DaysSinceEpoch(std::chrono::sys_days date)
{
    return static_cast<std::int32_t>(date.time_since_epoch().count());
}

// "07:58".
std::string ClockText(const ClockMarking& marking);
// "-0300", or empty.
std::string ZoneText(const ClockMarking& marking);

} // namespace quorrin::afd
