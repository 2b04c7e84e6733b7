#include "DateSerial.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quorrin::spreadsheet {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

const std::int64_t kEpoch1899 = DaysFromCivil(1899, 12, 30);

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

double DaysSince1899(int year, int month, int day)
{
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kEpoch1899);
}

bool ParseIsoDateTime(std::string_view text, double& days)
{
    std::size_t pos = 0;
    const bool negativeYear = !text.empty() && text[0] == '-';
    if (negativeYear)
        ++pos;
    int year = 0, month = 0, day = 0;
    if (!ReadFixed(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' || !ReadFixed(text, pos, 2, month) ||
        pos >= text.size() || text[pos++] != '-' || !ReadFixed(text, pos, 2, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31)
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
        if (hours > 24 || minutes > 59 || seconds >= 61)
            return false;
        fraction = (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    }
    if (pos < text.size() && text[pos] != 'Z' && text[pos] != '+' && text[pos] != '-')
        return false;
    days = DaysSince1899(negativeYear ? -year : year, month, day) + fraction;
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
    // 01/01/0100 and 31/12/9999, the range of dates a spreadsheet can show.
    if (!(days >= -657434.0 && days < 2958466.0))
        return {};
    // Whole seconds, the time of day counted forward from the start of its day.
    std::int64_t seconds = std::llround(days * 86400.0);
    std::int64_t wholeDays = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --wholeDays;
    }
    char buffer[40];
    std::string text;
    if (wholeDays != 0) {
        int year = 0, month = 0, day = 0;
        CivilFromDays(wholeDays + kEpoch1899, year, month, day);
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", day, month, year);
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
