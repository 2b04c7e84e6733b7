/*
 * Tests GroupShifts, which cuts sorted markings into shifts wherever the rest between consecutive
 * markings reaches 11 hours. Markings are written as "DD HH:MM", turned into ClockMarkings by At,
 * sorted with SortMarkings and grouped. Text turns each grouped marking back into the same
 * notation, so expected shifts read as plain strings.
 */
#include "afd/Shifts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorrin::afd;

namespace {

// "03 22:00": day 3 of some month, 22:00.
ClockMarking At(std::string_view text)
{
    ClockMarking marking;
    // The day is offset by 20'000, and Text subtracts the same offset.
    marking.day = 20'000 + std::stoi(std::string(text.substr(0, 2)));
    // For example, "03 22:00" gives 22 * 60 + 0 = 1320 minutes.
    marking.minute = static_cast<std::int16_t>(std::stoi(std::string(text.substr(3, 2))) * 60 +
                                               std::stoi(std::string(text.substr(6, 2))));
    return marking;
}

std::string Text(const ClockMarking& marking)
{
    const int day = marking.day - 20'000;
    // Single-digit days are zero-padded so the output matches the input notation, e.g. "03 08:00".
    return std::string(day < 10 ? "0" : "") + std::to_string(day) + ' ' + ClockText(marking);
}

using Groups = std::vector<std::vector<std::string>>;

Groups Grouped(const std::vector<std::string>& texts)
{
    std::vector<ClockMarking> markings;
    for (const std::string& text : texts)
        markings.push_back(At(text));
    // GroupShifts is handed markings that SortMarkings has already ordered.
    SortMarkings(markings);
    Groups groups;
    for (const Shift& shift : GroupShifts(markings)) {
        groups.emplace_back();
        for (const ClockMarking& marking : shift.markings)
            groups.back().push_back(Text(marking));
    }
    return groups;
}

} // namespace

TEST(Shifts, GroupByTheRestBetweenShifts)
{
    struct Case {
        const char* name;
        std::vector<std::string> markings;
        Groups shifts;
    };
    // In the night case, 04 05:00 to 04 22:00 is a 17-hour rest, so a new shift starts. In the
    // split case, four-hour gaps stay inside one shift. In the boundary case, 06:00 to 17:00 is
    // exactly 11 hours and splits, while 17:30 to 04:29 is 10:59 and does not. Repeated punches
    // come out once each.
    const Case cases[] = {
        {"day shift with lunch",
         {"03 08:00", "03 12:00", "03 13:00", "03 17:00", "04 08:00", "04 17:00"},
         {{"03 08:00", "03 12:00", "03 13:00", "03 17:00"}, {"04 08:00", "04 17:00"}}},
        {"night shift across midnight",
         {"03 22:00", "04 02:00", "04 03:00", "04 05:00", "04 22:00", "05 05:00"},
         {{"03 22:00", "04 02:00", "04 03:00", "04 05:00"}, {"04 22:00", "05 05:00"}}},
        {"split shift, four hours apart",
         {"03 08:00", "03 12:00", "03 16:00", "03 20:00"},
         {{"03 08:00", "03 12:00", "03 16:00", "03 20:00"}}},
        {"12x36 by night, break punched",
         {"03 19:00", "03 23:00", "04 00:00", "04 07:00", "05 19:00", "05 23:00", "06 00:00", "06 07:00"},
         {{"03 19:00", "03 23:00", "04 00:00", "04 07:00"}, {"05 19:00", "05 23:00", "06 00:00", "06 07:00"}}},
        {"exactly 11 hours starts a new shift, 10:59 does not",
         {"03 06:00", "03 17:00", "03 17:30", "04 04:29"},
         {{"03 06:00"}, {"03 17:00", "03 17:30", "04 04:29"}}},
        {"repeated and unsorted punches",
         {"03 17:00", "03 08:00", "03 17:00", "03 08:00", "03 12:00", "03 13:00"},
         {{"03 08:00", "03 12:00", "03 13:00", "03 17:00"}}},
        {"nothing", {}, {}},
    };
    // The case name labels any failure.
    for (const Case& c : cases)
        EXPECT_EQ(Grouped(c.markings), c.shifts) << c.name;
}
