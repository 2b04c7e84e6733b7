/*
 * Implements the Worker, EventCodes and Registry methods that compare dates, pick an overtime code
 * by rate and look up vínculos by identifier.
 */
#include "Registry.h"

namespace quorrin::registry {

bool Worker::employedOn(std::chrono::year_month_day date) const
{
    // A missing admission or dismissal leaves that side open, and both bounds are inclusive.
    return (!admission || *admission <= date) && (!dismissal || date <= *dismissal);
}

bool Worker::employedBetween(std::chrono::year_month_day first, std::chrono::year_month_day last) const
{
    // Tests whether the vínculo overlaps first to last, both ends inclusive.
    return (!admission || *admission <= last) && (!dismissal || first <= *dismissal);
}

std::string EventCodes::overtimeCode(std::int64_t rate) const
{
    // The 50 % and 100 % rates use their own fields before overtimeAtRate is searched. The first
    // entry with that rate wins, and an empty code is returned when none matches.
    if (rate == kMinimumOvertimeRate)
        return overtime50;
    if (rate == 100 * kPercentHundredths)
        return overtime100;
    for (const auto& [codeRate, code] : overtimeAtRate)
        if (codeRate == rate)
            return code;
    return {};
}

std::vector<const Worker*> Registry::workersIdentifiedBy(std::string_view identifier) const
{
    std::vector<const Worker*> found;
    for (const Worker& worker : workers)
        if (worker.identifier == identifier)
            found.push_back(&worker);
    return found;
}

} // namespace quorrin::registry
