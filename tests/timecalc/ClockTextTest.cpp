/*
 * Tests the clock-text conversions. They read fixed-position "hh:mm:ss" text into minutes or day
 * fractions, and write minutes, hours and day fractions back as clock text. They also give the
 * elapsed time between two clock texts and the night share of a shift. The expected strings fix
 * rounding and carry, how blanks and short text are read, and what non-finite input writes.
 */
#include "timecalc/ClockText.h"
#include "timecalc/Error.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace quorrin;

namespace {

// An hour and a second as fractions of a day, the unit ClockTextToDayFraction returns.
constexpr double kHour = 1.0 / 24;
constexpr double kSecond = 1.0 / 86400;

} // namespace

TEST(ClockTextToMinutes, ReadsFixedPositions)
{
    // Seconds count as fractions of a minute, so "08:30:30" is 480 + 30 + 0.5 = 510.5; minutes or
    // seconds past 59 are simply added, giving 480 + 75 + 1.65 = 556.65.
    EXPECT_DOUBLE_EQ(ClockTextToMinutes("08:30:30"), 510.5);
    EXPECT_DOUBLE_EQ(ClockTextToMinutes("08:30"), 510);
    EXPECT_DOUBLE_EQ(ClockTextToMinutes("08:75:99"), 556.65);
    EXPECT_DOUBLE_EQ(ClockTextToMinutes(" 8:00:00"), 480);
    EXPECT_EQ(ErrorOf([] { ClockTextToMinutes("  :  :  "); }), "'  ' is not a valid integer value");
    // A one-digit hour shifts the text, so the hour slot holds "8:" and the read fails. A blank
    // before the digit is accepted instead.
    EXPECT_EQ(ErrorOf([] { ClockTextToMinutes("8:00"); }), "'8:' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { ClockTextToMinutes("08:00:  "); }), "'  ' is not a valid integer value");
    // Text that stops after five characters has no seconds, but a trailing colon leaves an empty
    // seconds slot, and that slot fails.
    EXPECT_EQ(ErrorOf([] { ClockTextToMinutes("08:00:"); }), "'' is not a valid integer value");
}

TEST(MinutesToClockText, CarriesRoundedSeconds)
{
    // Minutes become whole seconds by rounding, and the carry runs upward: 0.9999 minutes is
    // 59.994 s, which rounds to 60 and writes 00:01:00. Negative input writes zero, and hours are
    // not capped at 24.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},
        {-5, "00:00:00"},
        {480, "08:00:00"},
        {1439.5, "23:59:30"},
        {0.9999, "00:01:00"},
        {6000, "100:00:00"},
        {480 * 60 / 52.5, "09:08:34"},
        {59.99999, "01:00:00"},
    };
    for (const auto& [minutes, expected] : cases)
        EXPECT_EQ(MinutesToClockText(minutes), expected) << minutes;
}

TEST(HoursToClockText, WritesDurations)
{
    // 7.999999999 hours is 28799.9999964 s, which rounds to 28800 and writes 08:00:00.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},       {8.5, "08:30:00"},         {25.5, "25:30:00"},       {176, "176:00:00"},
        {0.99999, "01:00:00"}, {7.999999999, "08:00:00"}, {5.0 / 3600, "00:00:05"}, {1.0 / 3 * 24, "08:00:00"},
    };
    for (const auto& [hours, expected] : cases)
        EXPECT_EQ(HoursToClockText(hours), expected) << hours;
}

TEST(HoursToClockText, CarriesHoursBeyondA32BitCount)
{
    // The seconds round up to a whole minute, and the minute to a whole hour, on hour
    // counts a 32-bit integer cannot hold after the carry.
    const std::pair<double, const char*> cases[] = {
        {89478485.33332917 * 24, "2147483648:00:00"}, {2147483646.9999, "2147483647:00:00"},
        {999999999999.9999, "1000000000000:00:00"},   {4503599627370495.5, "4503599627370495:30:00"},
        {1e20, "100000000000000000000:00:00"},
    };
    for (const auto& [hours, expected] : cases)
        EXPECT_EQ(HoursToClockText(hours), expected) << std::to_string(hours);
}

TEST(ClockTextWriters, WriteNoTimeForWhatIsNoNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and both infinities, with either sign, write zero instead of a time.
    for (const double value : {nan, -nan, inf, -inf}) {
        EXPECT_EQ(HoursToClockText(value), "00:00:00") << value;
        EXPECT_EQ(MinutesToClockText(value), "00:00:00") << value;
        EXPECT_EQ(DayFractionToClockText(value), "00:00:00") << value;
    }
    EXPECT_EQ(MinutesToClockText(6e10), "1000000000:00:00");
}

TEST(ElapsedClockText, CrossesMidnightByTextOrder)
{
    // The end counts as the next day only when it sorts before the start as text. So " 8:00:00"
    // against "07:00:00" does not cross midnight, and the span of minus one hour writes as zero.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"08:00:00", "12:00:00", "04:00:00"}, {"22:00:00", "05:00:00", "07:00:00"},
        {"23:00:00", "01:00:00", "02:00:00"}, {"08:00:00", "08:00:00", "00:00:00"},
        {"08:00:30", "12:00:00", "03:59:30"}, {"00:00:01", "00:01:01", "00:01:00"},
        {"08:00", "12:30:00", "04:30:00"},    {" 8:00:00", "07:00:00", "00:00:00"},
    };
    for (const auto& [start, end, expected] : cases)
        EXPECT_EQ(ElapsedClockText(start, end), expected) << start << " " << end;
    EXPECT_EQ(ErrorOf([] { ElapsedClockText("08:00:00", "  :  :  "); }), "'  ' is not a valid integer value");
}

TEST(NightTime, ClockAndReducedHours)
{
    struct Case {
        const char* entry;
        const char* exit;
        const char* clock;
        const char* reduced;
    };
    // The reduced column is the clock column times 60 / 52.5. For example, 4 clock hours become
    // 274.29 minutes, written 04:34:17, and 7 hours become exactly 8.
    const Case cases[] = {
        {"22:00:00", "05:00:00", "07:00:00", "08:00:00"},
        {"19:00:00", "02:00:00", "04:00:00", "04:34:17"},
        {"23:30:00", "06:00:00", "05:30:00", "06:17:09"},
        {"20:00:00", "10:00:00", "07:00:00", "08:00:00"},
        {"22:00:30", "05:00:00", "06:59:30", "07:59:26"},
        {"08:00:00", "23:00:00", "01:00:00", "01:08:34"},
        {"02:00:00", "06:00:00", "03:00:00", "03:25:43"},
        {"01:00:00", "05:00:00", "04:00:00", "04:34:17"},
        {"05:00:00", "13:00:00", "00:00:00", "00:00:00"},
        {"08:00:00", "12:00:00", "00:00:00", "00:00:00"},
        {"22:00:00", "22:00:00", "00:00:00", "00:00:00"},
        {"04:00:00", "23:00:00", "01:00:00", "01:08:34"},
        // Entries before 01:00 that end by 22:00 count up to 05:00, as the early case.
        {"00:00:00", "06:00:00", "05:00:00", "05:42:51"},
        {"00:30:00", "04:00:00", "03:30:00", "04:00:00"},
        {"00:00:00", "00:00:00", "00:00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        // The third argument chooses the clock figure (false) or the reduced figure (true).
        EXPECT_EQ(NightTime(c.entry, c.exit, false), c.clock) << c.entry << " " << c.exit;
        EXPECT_EQ(NightTime(c.entry, c.exit, true), c.reduced) << c.entry << " " << c.exit;
    }
}

TEST(ClockTextToDayFraction, ReadsTimesOfDay)
{
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("08:00:00"), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("08:00"), 1.0 / 3);
    // A bare hour is accepted here, unlike in ClockTextToMinutes. A comma brings in milliseconds,
    // so ",500" adds half a second.
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("8"), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction(" 8:00:00"), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("23:59:59"), 1 - kSecond);
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("00:00:01,500"), 1.5 * kSecond);
    // AM or PM may come before or after the time. 12 AM is midnight, and PM adds twelve hours to
    // 1:00.
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("12:00:00 AM"), 0);
    EXPECT_DOUBLE_EQ(ClockTextToDayFraction("PM 1:00"), 13 * kHour);
    // The hour must stay below 24 and the minutes and seconds below 60, and a separator is
    // required. PM after an hour above 12 is refused.
    for (const char* text : {"  :  :  ", "08:  :  ", "24:00:00", "25:30:00", "00:60:00", "00:00:60", "0800", "", "8h",
                             "13:00 PM", "12345"})
        EXPECT_EQ(ErrorOf([&] { ClockTextToDayFraction(text); }), "'" + std::string(text) + "' is not a valid time")
            << text;
}

TEST(DayFractionToClockText, WritesTheTimeOfDay)
{
    const std::pair<double, const char*> cases[] = {
        {0.5, "12:00:00"},
        {1.25, "06:00:00"},
        {8 * kHour + 0.9 * kSecond, "08:00:00"},
        {8 * kHour + 0.9996 * kSecond, "08:00:01"},
        {-0.25, "06:00:00"},
        {1 - kSecond, "23:59:59"},
    };
    for (const auto& [fraction, expected] : cases)
        EXPECT_EQ(DayFractionToClockText(fraction), expected) << fraction;
}
