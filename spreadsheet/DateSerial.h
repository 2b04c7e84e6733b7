#pragma once

#include <optional>
#include <string>
#include <string_view>

// Dates and times as spreadsheets count them: days since 30/12/1899, the time of
// day as the fraction of a day.
namespace quorrin::spreadsheet {

// The day number of a date of the Gregorian calendar; nullopt for a date that does
// not exist (31/04, 29/02 of a common year, a month 13).
std::optional<double> DaysSince1899(int year, int month, int day);

// "2024-11-02", "2024-11-02T08:30:00.5" (an offset or "Z" after it is ignored).
// False for a date or a time of day that does not exist.
bool ParseIsoDateTime(std::string_view text, double& days);

// An ISO duration as .ods files store times: "PT22H20M00S", "-PT1H", "P1DT2H30M".
bool ParseIsoDuration(std::string_view text, double& days);

// The Brazilian text of a date and time: "02/11/2024", "08:30:00" when there is no
// date part, "02/11/2024 08:30:00" when there are both. Empty when the value lies
// outside the years 100 to 9999.
std::string BrazilianDateTimeText(double days);

} // namespace quorrin::spreadsheet
