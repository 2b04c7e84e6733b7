/*
 * Reads and writes competências, dates and day lists, computes Easter and the national holidays,
 * and maps a card's 31 rows to dates. MonthCalendar's constructor fills dates_ row by row and
 * counts the rows whose date exists. It then marks the national holidays through rowOf, so only
 * dates inside the period are marked, and marks the added holidays by row number. hasDate guards
 * every row lookup except date, which needs a dated row.
 */
#include "Calendar.h"

#include "timecalc/Ascii.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorrin {

using namespace std::chrono;

namespace {

// A whole number made of exactly the digits of the text; nullopt otherwise.
std::optional<int> Digits(std::string_view text, std::size_t count)
{
    // "07" with count 2 gives 7; "7", "007", a sign or a blank give nullopt. At most four digits
    // are asked for, so the value cannot overflow.
    if (text.size() != count)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<year_month> MonthOf(std::optional<int> y, std::optional<int> m)
{
    // Year 0 and below are refused here; a month of 0 or 13 fails ok().
    if (!y || !m || *y < 1)
        return std::nullopt;
    const year_month month{year{*y}, std::chrono::month{static_cast<unsigned>(*m)}};
    return month.ok() ? std::optional(month) : std::nullopt;
}

// A card has 31 day rows.
constexpr int kLastRow = 31;

// Indexed by c_encoding, where 0 is Sunday.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"};
constexpr std::array<std::string_view, 7> kWeekdayAbbreviations = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

} // namespace

year_month_day EasterSunday(year y)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int Y = static_cast<int>(y);
    // Worked for 2024: a=10, b=20, c=24, h=4, l=5, m=0, so (4+5+114)=123 gives month 123/31=3 and
    // day 123%31+1=31, Easter on 31/03/2024.
    const int a = Y % 19;
    const int b = Y / 100;
    const int c = Y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int monthNumber = (h + l - 7 * m + 114) / 31;
    const int dayNumber = (h + l - 7 * m + 114) % 31 + 1;
    return year_month_day{y, month{static_cast<unsigned>(monthNumber)}, day{static_cast<unsigned>(dayNumber)}};
}

std::vector<year_month_day> NationalHolidays(year y)
{
    // Subtracting through sys_days crosses month ends: an Easter on 1 April gives a Good Friday on
    // 30 March.
    const year_month_day goodFriday{sys_days{EasterSunday(y)} - days{2}};
    std::vector<year_month_day> holidays = {y / January / 1,   goodFriday,       y / April / 21,   y / May / 1,
                                            y / September / 7, y / October / 12, y / November / 2, y / November / 15};
    // Dia Nacional de Zumbi e da Consciência Negra, a national holiday since 2024.
    if (y >= year{2024})
        holidays.push_back(y / November / 20);
    // Pushed after the optional 20 November so the list stays in date order.
    holidays.push_back(y / December / 25);
    return holidays;
}

std::string_view WeekdayName(weekday d) { return kWeekdayNames[d.c_encoding()]; }

std::string_view MonthName(month m)
{
    static constexpr std::array<std::string_view, 12> kNames = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                                "Maio",    "Junho",     "Julho",    "Agosto",
                                                                "Setembro", "Outubro",  "Novembro", "Dezembro"};
    // A month that is not ok gives an empty view instead of indexing out of the table.
    return m.ok() ? kNames[unsigned{m} - 1] : std::string_view();
}

std::string_view WeekdayAbbreviation(weekday d) { return kWeekdayAbbreviations[d.c_encoding()]; }

std::optional<year_month> ParseCompetencia(std::string_view text)
{
    text = Trim(text, " ");
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    // The month must be exactly two digits and the year exactly four: " 06/2026 " is read, while
    // "6/2026" and "06/26" give nullopt.
    return MonthOf(Digits(text.substr(slash + 1), 4), Digits(text.substr(0, slash), 2));
}

std::optional<year_month> ParseIsoMonth(std::string_view text)
{
    text = Trim(text, " ");
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    return MonthOf(Digits(text.substr(0, dash), 4), Digits(text.substr(dash + 1), 2));
}

std::string CompetenciaText(year_month m)
{
    const unsigned monthNumber = static_cast<unsigned>(m.month());
    std::string text;
    // The month is zero-padded by hand; the year comes from to_string and is not padded.
    text += static_cast<char>('0' + monthNumber / 10);
    text += static_cast<char>('0' + monthNumber % 10);
    text += '/';
    text += std::to_string(static_cast<int>(m.year()));
    return text;
}

std::optional<std::vector<int>> ParseDayList(std::string_view text)
{
    std::vector<int> days;
    // Blank text is an empty list. A comma with nothing beside it ("3,,4", "3,") gives an empty
    // piece and so nullopt.
    if (Trim(text, " ").empty())
        return days;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = Trim(text.substr(0, comma), " ");
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Each piece must be digits only with a value from 1 to 31: "32", "3a" and a number too
        // large for int (from_chars reports an error) all return nullopt.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || !IsDigit(piece[0]) ||
            value < 1 || value > 31)
            return std::nullopt;
        days.push_back(value);
        if (comma == std::string_view::npos)
            return days;
        text.remove_prefix(comma + 1);
    }
}

std::string DateText(year_month_day date)
{
    // Pads day and month to two digits; the year is not padded.
    const auto two = [](unsigned value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    return two(static_cast<unsigned>(date.day())) + "/" + two(static_cast<unsigned>(date.month())) + "/" +
        std::to_string(static_cast<int>(date.year()));
}

MonthCalendar::MonthCalendar(year_month m, const std::vector<int>& addedHolidays, int firstDay)
    : month_(m),
      firstDay_(std::clamp(firstDay, 1, kMaxFirstDay))
{
    // Rows from the first day on belong to the month before the competência, unless the
    // period is the calendar month itself.
    const year_month before = firstDay_ == 1 ? m : m - months{1};
    // With firstDay 21 and competência 06/2026, rows 21–31 take May's dates and rows 1–20 June's,
    // so dayCount is 31. With firstDay 28 and 03/2026, rows 29–31 would be 29–31 February and stay
    // dateless, so dayCount is 28.
    for (int row = 1; row <= kLastRow; ++row) {
        const year_month_day date = (row >= firstDay_ ? before : m) / day{static_cast<unsigned>(row)};
        if (date.ok()) {
            dates_[static_cast<std::size_t>(row)] = date;
            ++dayCount_;
        }
    }
    // A period across New Year needs both years' lists: for 01/2027 with firstDay 21, 25/12 comes
    // from 2026 and 01/01 from 2027.
    for (const year_month_day& holiday : NationalHolidays(before.year()))
        addHoliday(holiday);
    if (before.year() != m.year())
        for (const year_month_day& holiday : NationalHolidays(m.year()))
            addHoliday(holiday);
    // Added holidays are row numbers, not dates; a row without a date is skipped.
    for (const int row : addedHolidays)
        if (hasDate(row))
            holiday_[static_cast<std::size_t>(row)] = true;
}

year_month_day MonthCalendar::start() const { return date(firstDay_); }

year_month_day MonthCalendar::end() const
{
    // firstDay 21 in 06/2026 ends on 20/06; firstDay 1 ends on the month's last day.
    return firstDay_ == 1 ? month_ / last : month_ / day{static_cast<unsigned>(firstDay_ - 1)};
}

std::vector<int> MonthCalendar::rows() const
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(dayCount_));
    // Rows from firstDay to 31 come first, because they hold the previous month's dates. With
    // firstDay 1 the second loop adds nothing.
    for (int row = firstDay_; row <= kLastRow; ++row)
        if (hasDate(row))
            rows.push_back(row);
    for (int row = 1; row < firstDay_; ++row)
        if (hasDate(row))
            rows.push_back(row);
    return rows;
}

bool MonthCalendar::hasDate(int row) const
{
    return row >= 1 && row <= kLastRow && dates_[static_cast<std::size_t>(row)].has_value();
}

std::optional<int> MonthCalendar::rowOf(year_month_day date) const
{
    // The row comes from the day of the month, and the stored date must match it too: 15/07 asked
    // of a June card gives nullopt even though row 15 exists.
    const int row = static_cast<int>(static_cast<unsigned>(date.day()));
    if (hasDate(row) && *dates_[static_cast<std::size_t>(row)] == date)
        return row;
    return std::nullopt;
}

// at() throws for an index past 31.
year_month_day MonthCalendar::date(int row) const { return *dates_.at(static_cast<std::size_t>(row)); }

weekday MonthCalendar::weekday(int row) const { return std::chrono::weekday{sys_days{date(row)}}; }

void MonthCalendar::addHoliday(year_month_day date)
{
    if (const std::optional<int> row = rowOf(date))
        holiday_[static_cast<std::size_t>(*row)] = true;
}

bool MonthCalendar::isHoliday(int row) const { return hasDate(row) && holiday_[static_cast<std::size_t>(row)]; }

} // namespace quorrin
