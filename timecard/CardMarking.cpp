/*
 * Converts a marking's date and minute of the day to and from one count of wall-clock minutes
 * since 1970-01-01, formats the clock time and the UTC offset, parses an offset, and orders
 * markings by that count. For minutes 0 to 1439, time() and MarkingAt undo each other, so
 * SortMarkings can compare markings on different days as one integer.
 */
#include "CardMarking.h"

#include "timecalc/Ascii.h"

#include <algorithm>
#include <cstdlib>

namespace quorrin {

namespace {

using namespace std::chrono;

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMaxZoneMinutes = 14 * 60;

std::string TwoDigits(int value)
{
    // Writes only the last two decimal digits: 7 gives "07" and 123 gives "23".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Rounds toward minus infinity, where / truncates toward zero: FloorDiv(-1, 1440) is -1, not 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

} // namespace

std::int64_t CardMarking::time() const
{
    // Multiplies the days since the epoch by 1440 and adds the minute: 1970-01-02 at 07:58 is 1440
    // + 478 = 1918.
    return std::int64_t{sys_days{date}.time_since_epoch().count()} * kMinutesPerDay + minute;
}

CardMarking MarkingAt(std::int64_t time, year_month_day shiftDay)
{
    CardMarking marking;
    // Flooring keeps the minute in 0 to 1439 for negative times too: -1 gives day -1 and minute
    // 1439, which is 23:59 on 1969-12-31.
    const std::int64_t day = FloorDiv(time, kMinutesPerDay);
    marking.date = year_month_day{sys_days{days{day}}};
    marking.minute = static_cast<int>(time - day * kMinutesPerDay);
    marking.shiftDay = shiftDay;
    return marking;
}

std::string MarkingClockText(const CardMarking& marking)
{
    return TwoDigits(marking.minute / 60) + ":" + TwoDigits(marking.minute % 60);
}

std::string ZoneText(std::optional<int> zone)
{
    if (!zone)
        return {};
    const int minutes = std::abs(*zone);
    // The sign comes from the offset and the digits from its magnitude: -180 gives "-0300".
    return (*zone < 0 ? "-" : "+") + TwoDigits(minutes / 60) + TwoDigits(minutes % 60);
}

std::optional<int> ParseZone(std::string_view text)
{
    // Only a sign followed by four digits gets through, so an empty or longer text fails before
    // any digit is read.
    if (text.size() != 5 || (text[0] != '-' && text[0] != '+') ||
        !std::all_of(text.begin() + 1, text.end(), [](char c) { return IsDigit(c); }))
        return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    // The 14-hour bound applies to the whole offset (840 minutes): "+1400" passes, "+1401" fails.
    if (minutes > 59 || hours * 60 + minutes > kMaxZoneMinutes)
        return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

void SortMarkings(std::vector<CardMarking>& markings)
{
    // The stable sort keeps markings of the same minute in their incoming order, and the
    // comparison looks at time() alone.
    std::stable_sort(markings.begin(), markings.end(),
                     [](const CardMarking& a, const CardMarking& b) { return a.time() < b.time(); });
}

} // namespace quorrin
