#include "DateSerial.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quorrin::spreadsheet {

using namespace std::chrono;

namespace {

// Day 0 of the spreadsheets' count. Counting from 30/12/1899 rather than from
// 31/12/1899 gives every date from 01/03/1900 on the number spreadsheets show.
constexpr sys_days kEpoch1899{year{1899} / December / 30};

// Reads exactly `count` digits.
bool ReadFixed(std::string_view text, std::size_t& pos, int count, int& value)
{
    if (text.size() - pos < static_cast<std::size_t>(count))
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos++];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Reads a decimal number without sign or exponent ("12", "03.25").
bool ReadDecimal(std::string_view text, std::size_t& pos, double& value)
{
    std::size_t end = pos;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    if (end == pos || end - pos > 40)
        return false;
    const auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != text.data() + end)
        return false;
    pos = end;
    return true;
}

} // namespace

std::optional<double> DaysSince1899(int yearNumber, int monthNumber, int dayNumber)
{
    // std::chrono's year holds -32767 to 32767, its month and day only small numbers.
    if (yearNumber < -32767 || yearNumber > 32767 || monthNumber < 1 || monthNumber > 12 || dayNumber < 1 ||
        dayNumber > 31)
        return std::nullopt;
    const year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthNumber)},
                              day{static_cast<unsigned>(dayNumber)}};
    if (!date.ok())
        return std::nullopt; // 31/04, 29/02 of a common year
    return static_cast<double>((sys_days{date} - kEpoch1899).count());
}

bool ParseIsoDateTime(std::string_view text, double& days)
{
    std::size_t pos = 0;
    const bool negativeYear = !text.empty() && text[0] == '-';
    if (negativeYear)
        ++pos;
    int yearNumber = 0, monthNumber = 0, dayNumber = 0;
    if (!ReadFixed(text, pos, 4, yearNumber) || pos >= text.size() || text[pos++] != '-' ||
        !ReadFixed(text, pos, 2, monthNumber) || pos >= text.size() || text[pos++] != '-' ||
        !ReadFixed(text, pos, 2, dayNumber))
        return false;
    const std::optional<double> date = DaysSince1899(negativeYear ? -yearNumber : yearNumber, monthNumber, dayNumber);
    if (!date)
        return false;
    double fraction = 0;
    if (pos < text.size() && text[pos] == 'T') {
        ++pos;
        int hours = 0, minutes = 0;
        double seconds = 0;
        if (!ReadFixed(text, pos, 2, hours) || pos >= text.size() || text[pos++] != ':' ||
            !ReadFixed(text, pos, 2, minutes))
            return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDecimal(text, pos, seconds))
                return false;
        }
        // 24:00:00 is the end of the day; no other time of the 24th hour exists.
        if (hours > 24 || minutes > 59 || seconds >= 61 || (hours == 24 && (minutes != 0 || seconds != 0)))
            return false;
        fraction = (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    }
    if (pos < text.size() && text[pos] != 'Z' && text[pos] != '+' && text[pos] != '-')
        return false;
    days = *date + fraction;
    return true;
}

bool ParseIsoDuration(std::string_view text, double& days)
{
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++pos;
    if (pos >= text.size() || text[pos++] != 'P')
        return false;
    double total = 0;
    bool inTime = false;
    bool any = false;
    while (pos < text.size()) {
        if (text[pos] == 'T' && !inTime) {
            inTime = true;
            ++pos;
            continue;
        }
        double value = 0;
        if (!ReadDecimal(text, pos, value) || pos >= text.size())
            return false;
        const char unit = text[pos++];
        if (!inTime && unit == 'D')
            total += value;
        else if (inTime && unit == 'H')
            total += value / 24;
        else if (inTime && unit == 'M')
            total += value / 1440;
        else if (inTime && unit == 'S')
            total += value / 86400;
        else
            return false; // years and months have no fixed length
        any = true;
    }
    if (!any || !std::isfinite(total))
        return false;
    days = negative ? -total : total;
    return true;
}

std::string BrazilianDateTimeText(double days)
{
    // 01/01/0100 and 31/12/9999, the range of dates a spreadsheet can show. A first,
    // wider test keeps the count of seconds within 64 bits.
    constexpr std::int64_t kFirstDay = -657434;
    constexpr std::int64_t kLastDay = 2958465;
    if (!(days > kFirstDay - 1.0 && days < kLastDay + 2.0))
        return {};
    // Whole seconds, the time of day counted forward from the start of its day.
    std::int64_t seconds = std::llround(days * 86400.0);
    std::int64_t wholeDays = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --wholeDays;
    }
    // Tested on the rounded second, so that 31/12/9999 23:59:59.9 is no year 10000.
    if (wholeDays < kFirstDay || wholeDays > kLastDay)
        return {};
    char buffer[40];
    std::string text;
    if (wholeDays != 0) {
        const year_month_day date{kEpoch1899 + std::chrono::days{wholeDays}};
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
        text = buffer;
    }
    if (secondOfDay != 0 || wholeDays == 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(secondOfDay / 3600),
                      static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
        if (!text.empty())
            text += ' ';
        text += buffer;
    }
    return text;
}

} // namespace quorrin::spreadsheet
