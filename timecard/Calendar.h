#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The month a card belongs to (its competência): its days and weekdays, Sundays and
// holidays, and the working days that payroll divides by. Calendar arithmetic is
// std::chrono's, so a date that does not exist is never taken for one.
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

// A competência as the operator writes it, "MM/AAAA", or as the command line takes
// it, "AAAA-MM"; nullopt for anything else (a month 13, the year 0).
std::optional<std::chrono::year_month> ParseCompetencia(std::string_view text);
std::optional<std::chrono::year_month> ParseIsoMonth(std::string_view text);
// "11/2026".
std::string CompetenciaText(std::chrono::year_month month);

// A list of day numbers "D,D,…" (blanks around them allowed, empty for none); nullopt
// when a piece is not a whole number from 1 to 31.
std::optional<std::vector<int>> ParseDayList(std::string_view text);

// One month of the calendar with the holidays that apply to it: the national ones
// and the days the operator adds (local holidays, Carnival, Corpus Christi).
class MonthCalendar {
public:
    // Added days past the month's end are ignored.
    explicit MonthCalendar(std::chrono::year_month month, const std::vector<int>& addedHolidays = {});

    std::chrono::year_month month() const { return month_; }
    int dayCount() const { return dayCount_; }
    std::chrono::year_month_day date(int day) const;
    std::chrono::weekday weekday(int day) const;

    bool isSunday(int day) const;
    bool isHoliday(int day) const;
    // Sundays and holidays: the days of rest that are paid.
    bool isRestDay(int day) const { return isSunday(day) || isHoliday(day); }

    // "Dias úteis": days that are neither Sunday nor holiday (Saturdays count).
    int workingDays() const;
    // "Domingos e feriados".
    int restDays() const { return dayCount_ - workingDays(); }

private:
    std::chrono::year_month month_;
    int dayCount_;
    std::vector<bool> holiday_; // by day number, index 0 unused
};

} // namespace quorrin
