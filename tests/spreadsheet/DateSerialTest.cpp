/*
 * Checks the day counts spreadsheets use: days since 30/12/1899, with the time of day as a
 * fraction. The counts are parsed from ISO text, built from a year, month and day, and written
 * back as Brazilian day/month/year text, with refusals for dates and times that do not exist.
 */
#include "spreadsheet/DateSerial.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <tuple>

using namespace quorrin::spreadsheet;

namespace {

constexpr double kSecond = 1.0 / 86400;

// Wraps the out-parameter parser so that a refusal compares as std::nullopt.
std::optional<double> IsoDays(const char* text)
{
    double days = 0;
    if (!ParseIsoDateTime(text, days))
        return std::nullopt;
    return days;
}

} // namespace

TEST(ParseIsoDateTime, CountsDaysAsSpreadsheetsDo)
{
    // 1900-03-01 is 61 because only real days count: 2 for 01/01/1900, then 31 days in January and
    // 28 in February. A zone, Z or -03:00, leaves the clock time as written, so noon on 29/02/2000
    // stays 36585.5. 24:00:00 is the next day's midnight.
    const std::pair<const char*, double> cases[] = {
        {"1899-12-30", 0},
        {"1900-01-01", 2},
        {"1900-03-01", 61},
        {"2024-02-29", 45351},
        {"2024-11-02", 45598},
        {"2024-11-02T08:30:00.5", 45598 + (8.5 * 3600 + 0.5) * kSecond},
        {"2024-11-02T22:20Z", 45598 + (22 * 3600 + 20 * 60) * kSecond},
        {"2024-11-02T24:00:00", 45599},
        {"2000-02-29T12:00:00-03:00", 36585.5},
        {"0100-01-01", -657434},
        {"0001-01-01", -693593},
        {"9999-12-31", 2958465},
    };
    for (const auto& [text, days] : cases)
        EXPECT_EQ(IsoDays(text), std::optional(days)) << text;
}

TEST(ParseIsoDateTime, RefusesDatesAndTimesThatDoNotExist)
{
    for (const char* text : {"2024-02-30",          "2024-02-31",          "2023-02-29",          "1900-02-29",
                             "2100-02-29",          "2024-04-31",          "2024-06-31",          "2024-09-31",
                             "2024-11-31",          "2024-00-10",          "2024-13-01",          "2024-01-00",
                             "2024-01-32",          "2024-11-02T25:00:00", "2024-11-02T24:30:00", "2024-11-02T24:00:01",
                             "2024-11-02T08:60:00", "2024-11-02T08:00:61", "2024-1-02",           "24-11-02",
                             "2024-11-02 08:00"})
        EXPECT_EQ(IsoDays(text), std::nullopt) << text;
}

TEST(DaysSince1899, OnlyForDatesThatExist)
{
    EXPECT_EQ(DaysSince1899(2024, 11, 2), std::optional(45598.0));
    EXPECT_EQ(DaysSince1899(-1, 12, 31), std::optional(-693960.0)); // year 0 is a leap year
    // 0001-01-01 is -693593 and year 0 has 366 days, so 0000-01-01 is -693959, and 29/02 of year 0
    // is 59 days after that.
    EXPECT_EQ(DaysSince1899(0, 2, 29), std::optional(-693900.0));
    for (const auto& [y, m, d] : {std::tuple{2024, 2, 30},
                                  {2023, 2, 29},
                                  {2024, 0, 1},
                                  {2024, 13, 1},
                                  {2024, 1, 0},
                                  {2024, -1, 1},
                                  {2024, 1, -5},
                                  {40000, 1, 1},
                                  {-40000, 1, 1}})
        EXPECT_EQ(DaysSince1899(y, m, d), std::nullopt) << y << "-" << m << "-" << d;
}

TEST(BrazilianDateTimeText, WritesDayMonthYearAndTheTimeOfDay)
{
    // Whole days are floored, so -1.25 is day -2 (28/12/1899) plus 0.75 of a day, 18:00:00. A
    // value from 0 to under one day writes only the time, and a whole positive day writes only the
    // date. Anything outside years 100 to 9999, NaN included, gives empty text.
    const std::pair<double, const char*> cases[] = {
        {45598, "02/11/2024"},
        {45598.5, "02/11/2024 12:00:00"},
        {45351.25, "29/02/2024 06:00:00"},
        {0.25, "06:00:00"},
        {0, "00:00:00"},
        {-1.25, "28/12/1899 18:00:00"},
        {2, "01/01/1900"},
        {-657434, "01/01/0100"},
        {2958465 + 86399 * kSecond, "31/12/9999 23:59:59"},
        // Past the years a spreadsheet shows, even once rounded to the second.
        {2958465 + 86399.6 * kSecond, ""},
        {2958466, ""},
        {-657435, ""},
        {1e300, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& [days, text] : cases)
        EXPECT_EQ(BrazilianDateTimeText(days), text) << days;
}
