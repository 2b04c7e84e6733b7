#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The month a card belongs to (its competência): its days and weekdays and its holidays.
// What each date is for the worker (a working day, his paid rest) is his contract's
// (WorkContract.h). Calendar arithmetic is std::chrono's, so a date that does not exist
// is never taken for one.
namespace quorrin {

// Easter Sunday of a Gregorian year.
std::chrono::year_month_day EasterSunday(std::chrono::year year);

// The national holidays of the year, in date order: 1 January, Good Friday, 21 April,
// 1 May, 7 September, 12 October, 2 November, 15 November, 20 November (from 2024,
// when it became national) and 25 December.
std::vector<std::chrono::year_month_day> NationalHolidays(std::chrono::year year);

// "segunda-feira", "sábado", "domingo"…; and the three-letter form "seg", "sáb", "dom".
std::string_view WeekdayName(std::chrono::weekday day);
std::string_view WeekdayAbbreviation(std::chrono::weekday day);

// "Janeiro" … "Dezembro".
std::string_view MonthName(std::chrono::month month);

// A competência as the operator writes it, "MM/AAAA", or as the command line takes
// it, "AAAA-MM"; nullopt for anything else (a month 13, the year 0).
std::optional<std::chrono::year_month> ParseCompetencia(std::string_view text);
std::optional<std::chrono::year_month> ParseIsoMonth(std::string_view text);
// "11/2026".
std::string CompetenciaText(std::chrono::year_month month);

// "01/03/2024".
std::string DateText(std::chrono::year_month_day date);

// A list of day numbers "D,D,…" (blanks around them allowed, empty for none); nullopt
// when a piece is not a whole number from 1 to 31.
std::optional<std::vector<int>> ParseDayList(std::string_view text);

// The days a card covers, with the holidays that apply to them: the national ones and
// those the operator or the company adds (local holidays, Carnival, Corpus Christi).
// A card's rows are numbered by the day of the month. The period is the competência's
// calendar month, or, for a company whose payroll period starts on another day
// (`firstDay` 21: the competência 06/2026 runs from 21/05/2026 to 20/06/2026), rows
// `firstDay` to 31 are the previous month's days and rows 1 to `firstDay` − 1 the
// competência's; a row whose date does not exist (30/02) has no date.
class MonthCalendar {
public:
    static constexpr int kMaxFirstDay = 28;

    // Added days are card rows; rows without a date are ignored. `firstDay` from 1 to
    // kMaxFirstDay.
    explicit MonthCalendar(std::chrono::year_month month, const std::vector<int>& addedHolidays = {}, int firstDay = 1);

    // The competência: the month the period ends in.
    std::chrono::year_month month() const { return month_; }
    int firstDay() const { return firstDay_; }
    // The period's first and last dates.
    std::chrono::year_month_day start() const;
    std::chrono::year_month_day end() const;

    // The number of dates in the period.
    int dayCount() const { return dayCount_; }
    // The card rows that have a date, in date order (21 … 31, 1 … 20).
    std::vector<int> rows() const;
    bool hasDate(int row) const;
    // The row of a date of the period; nullopt outside it.
    std::optional<int> rowOf(std::chrono::year_month_day date) const;

    // The date of a row; the row must have one.
    std::chrono::year_month_day date(int row) const;
    std::chrono::weekday weekday(int row) const;

    // A date of the period made a holiday (a local holiday, a company's day off).
    // Dates outside the period are ignored.
    void addHoliday(std::chrono::year_month_day date);

    bool isHoliday(int row) const;

private:
    static constexpr std::size_t kRows = 32; // index 0 unused

    std::chrono::year_month month_;
    int firstDay_;
    int dayCount_ = 0;
    std::array<std::optional<std::chrono::year_month_day>, kRows> dates_{};
    std::array<bool, kRows> holiday_{};
};

} // namespace quorrin
