#include "ClockText.h"

#include "Error.h"
#include "NumberText.h"
#include "Utf8.h"

#include <cmath>
#include <cstdint>

namespace quorrin {

namespace {

// Characters [start, start + count) of the text, counted in characters and cut
// where the text ends.
std::string_view Piece(std::string_view text, std::size_t start, std::size_t count)
{
    if (start >= text.size())
        return {};
    return text.substr(start, count);
}

double MinutesFromPieces(std::string_view h, std::string_view m, std::string_view s, bool withSeconds)
{
    const std::int32_t hours = StrToInt(h);
    const std::int32_t minutes = StrToInt(m);
    if (!withSeconds)
        return static_cast<double>(hours) * 60 + minutes;
    const std::int32_t seconds = StrToInt(s);
    return static_cast<double>(hours) * 60 + minutes + seconds / 60.0;
}

std::string TwoDigits(int value)
{
    std::string out(2, '0');
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out;
}

// A whole number of zero or more with the two-digit pattern.
std::string TwoDigitsOrMore(double value)
{
    if (value >= 0 && value < 100)
        return TwoDigits(static_cast<int>(value));
    return FormatFloat("00", value);
}

// The scanner of a time of day: blanks, numbers of at most the value 1000,
// separators, an optional AM/PM marker.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : text_(text) {}

    void SkipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    bool Number(int& value)
    {
        SkipBlanks();
        const std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && value < 1000) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        return pos_ > start;
    }

    bool Char(char c)
    {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // "AM" gives 0, "PM" gives 12, no marker gives -1.
    int Marker()
    {
        SkipBlanks();
        if (pos_ + 2 <= text_.size()) {
            const char a = static_cast<char>(text_[pos_] & ~0x20);
            const char m = static_cast<char>(text_[pos_ + 1] & ~0x20);
            if (m == 'M' && (a == 'A' || a == 'P')) {
                pos_ += 2;
                return a == 'A' ? 0 : 12;
            }
        }
        return -1;
    }

    bool AtEnd()
    {
        SkipBlanks();
        return pos_ == text_.size();
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

double ClockTextToMinutes(std::string_view text)
{
    if (!utf8::IsAscii(text)) {
        const std::u32string wide = utf8::Decode(text);
        const std::u32string_view w(wide);
        auto piece = [&](std::size_t start, std::size_t count) {
            return start >= w.size() ? std::string() : utf8::Encode(w.substr(start, count));
        };
        return MinutesFromPieces(piece(0, 2), piece(3, 2), piece(6, 2), w.size() > 5);
    }
    return MinutesFromPieces(Piece(text, 0, 2), Piece(text, 3, 2), Piece(text, 6, 2), text.size() > 5);
}

std::string MinutesToClockText(double minutes)
{
    // Infinity is no duration either: it has no hours to write.
    if (!(minutes > 0) || !std::isfinite(minutes))
        return "00:00:00";
    const double q = minutes / 60;
    double h = Int(q);
    const double f = Frac(q);
    double m = Int(f * 60);
    double s = std::round(Frac(f * 60) * 60); // half away from zero
    if (s == 60) {
        s = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        h += 1; // exact: a carry needs a fraction, and then h is far below 2^53
    }
    std::string out = TwoDigitsOrMore(h);
    out += ':';
    out += TwoDigitsOrMore(m);
    out += ':';
    out += TwoDigitsOrMore(s);
    return out;
}

std::string HoursToClockText(double hours)
{
    // No number of hours (NaN, an infinity) has a clock text; it writes as no time.
    if (!std::isfinite(hours))
        return "00:00:00";
    const double whole = Int(hours);
    const double f = Frac(hours);
    double m = Int(f * 60);
    double s = std::round(Frac(f * 60) * 60); // as the two-digit pattern rounds it
    if (s > 59) {
        s -= 60;
        m += 1;
    }
    // The carried hour is counted in 64 bits: a card may hold more hours than a
    // 32-bit count. A carry needs a fraction of an hour, so the whole part is below
    // 2^52 here and fits.
    std::string h;
    if (m > 59) {
        m -= 60;
        h = FormatFloat("00", static_cast<double>(static_cast<std::int64_t>(whole) + 1));
    } else {
        h = FormatFloat("00", whole);
    }
    std::string out;
    out.reserve(h.size() + 6);
    out += h;
    out += ':';
    out += FormatFloat("00", m).substr(0, 2);
    out += ':';
    out += FormatFloat("00", s).substr(0, 2);
    return out;
}

std::string ElapsedClockText(std::string_view start, std::string_view end)
{
    const double a = ClockTextToMinutes(start);
    double b = ClockTextToMinutes(end);
    if (CompareStr(start, end) > 0)
        b += kMinutesPerDay;
    return MinutesToClockText(b - a);
}

std::string NightTime(std::string_view entry, std::string_view exit, bool reduced)
{
    double a = ClockTextToMinutes(entry);
    double b = ClockTextToMinutes(exit);
    if (CompareStr(entry, exit) > 0)
        b += kMinutesPerDay;

    if (b > kNightStart || a > kNightEnd) {
        // Evening case: the night from 22:00 to 05:00 of the next day.
        if (a < kNightStart)
            a = kNightStart;
        if (b > kNightEndNextDay)
            b = kNightEndNextDay;
    } else {
        // Early case, entries from 01:00 to 05:00, and entries before 01:00 that end
        // by 22:00: the night runs until 05:00.
        if (b > kNightEnd)
            b = kNightEnd;
    }
    double d = b - a;
    if (reduced)
        d = d * 60 / kReducedNightHour;
    return MinutesToClockText(d);
}

bool TryClockTextToDayFraction(std::string_view text, double& fraction)
{
    TimeScanner scan(text);
    int baseHour = scan.Marker();
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (!scan.Number(hour))
        return false;
    if (scan.Char(kTimeSeparator)) {
        if (!scan.Number(minute))
            return false;
        if (scan.Char(kTimeSeparator)) {
            if (!scan.Number(second))
                return false;
            if (scan.Char(kDecimalSeparator) && !scan.Number(millisecond))
                return false;
        }
    }
    if (baseHour < 0)
        baseHour = scan.Marker();
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    if (!scan.AtEnd())
        return false;
    if (hour >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000)
        return false;
    const std::int64_t ms = static_cast<std::int64_t>(hour) * 3600000 + minute * 60000 + second * 1000 + millisecond;
    fraction = static_cast<double>(ms) / 86400000.0;
    return true;
}

double ClockTextToDayFraction(std::string_view text)
{
    double fraction = 0;
    if (!TryClockTextToDayFraction(text, fraction))
        throw ConvertError("'" + std::string(text) + "' is not a valid time");
    return fraction;
}

std::string DayFractionToClockText(double fraction)
{
    double ms = std::nearbyint(fraction * 86400000.0); // ties to even
    if (!std::isfinite(ms))
        ms = 0;
    ms = std::fmod(std::fabs(ms), 86400000.0);
    const auto total = static_cast<std::int64_t>(ms);
    const int hours = static_cast<int>(total / 3600000);
    const int minutes = static_cast<int>(total / 60000 % 60);
    const int seconds = static_cast<int>(total / 1000 % 60);
    std::string out;
    out.reserve(8);
    out += TwoDigits(hours);
    out += ':';
    out += TwoDigits(minutes);
    out += ':';
    out += TwoDigits(seconds);
    return out;
}

} // namespace quorrin
