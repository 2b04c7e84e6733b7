#pragma once

#include "Calendar.h"
#include "FolhaFields.h"

#include <optional>
#include <string>
#include <vector>

namespace quorrin {

// The period the page "Folha" gives: the competência's calendar, from the period's first
// day, with the month's own holidays; or why there is none.
struct FolhaPeriod {
    enum class Problem {
        None,
        NoCompetencia, // none typed
        BadCompetencia, // not MM/AAAA
        BadHolidays, // not day numbers separated by commas
    };

    std::optional<MonthCalendar> calendar;
    // The month's own holidays as card rows, whenever they read (also without a
    // competência); nullopt when they do not.
    std::optional<std::vector<int>> holidays;
    Problem problem = Problem::None;
    std::string reason; // in the payroll's words; empty when the calendar is there
};

FolhaPeriod ReadFolhaPeriod(const FolhaFields& folha);

} // namespace quorrin
