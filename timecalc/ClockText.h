#pragma once

#include <string>
#include <string_view>

// Clock texts (HH:MM:SS or HH:MM), the minutes and day fractions behind them,
// durations across midnight and the night rule (22:00 to 05:00, counted in
// reduced night hours of 52 min 30 s).
namespace quorrin {

// Night-rule constants, in minutes since the midnight that begins the entry's day.
inline constexpr double kNightEnd = 300; // 05:00
inline constexpr double kNightStart = 1320; // 22:00
inline constexpr double kMinutesPerDay = 1440; // 24:00
inline constexpr double kNightEndNextDay = 1740; // 05:00 of the next day
inline constexpr double kReducedNightHour = 52.5; // 52 min 30 s

// Reads hours, minutes (and seconds when the text has more than five characters)
// by fixed positions; values are not range-tested. Throws the integer conversion error.
double ClockTextToMinutes(std::string_view text);

// Writes minutes as a duration with two or more hour digits; zero or less, NaN and
// the infinities are 00:00:00. Never fails.
std::string MinutesToClockText(double minutes);

// Writes hours as a duration with two or more hour digits (176:00:00), as many as
// the hours need; NaN and the infinities are 00:00:00. Never fails.
std::string HoursToClockText(double hours);

// Duration from start to end; an end that sorts before the start lies on the next day.
std::string ElapsedClockText(std::string_view start, std::string_view end);

// Night portion of one work period, in clock time or in reduced night hours.
std::string NightTime(std::string_view entry, std::string_view exit, bool reduced);

// Reads a time of day (below 24:00:00) as a fraction of a day.
// Throws ConvertError "'<text>' is not a valid time".
double ClockTextToDayFraction(std::string_view text);

// Same reading, without the error: false when the text is not a time of day.
bool TryClockTextToDayFraction(std::string_view text, double& fraction);

// Writes the time of day of a day fraction as HH:MM:SS, whole days dropped.
std::string DayFractionToClockText(double fraction);

} // namespace quorrin
