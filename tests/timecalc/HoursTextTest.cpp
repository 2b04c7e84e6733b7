/*
 * Tests ParseHours, which reads month-total text into whole seconds, or nothing when the text does
 * not fit. Hours run from 0 to 9999, minutes and seconds take exactly two digits below 60, and
 * blanks around the text are ignored.
 */
#include "timecalc/HoursText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorrin;

TEST(HoursText, ReadsHoursAsTheMonthTotalsWriteThem)
{
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"176:00:00", 633600},
        {"08:30", 30600},
        {" 8:30:15 ", 30615},
        {"9999:59:59", 35999999},
        {"00:00:00", 0},
        {"10000:00:00", std::nullopt},
        {"08:60:00", std::nullopt},
        {"08:5:00", std::nullopt},
        {"08:00:", std::nullopt},
        {"", std::nullopt},
        {"  :  :  ", std::nullopt},
        {"-1:00", std::nullopt},
        {"8", std::nullopt},
        {"08:00:00:00", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ParseHours(text), seconds) << text;
}
