#include "Registry.h"

namespace quorrin::registry {

bool Worker::employedOn(std::chrono::year_month_day date) const
{
    return (!admission || *admission <= date) && (!dismissal || date <= *dismissal);
}

bool Worker::employedBetween(std::chrono::year_month_day first, std::chrono::year_month_day last) const
{
    return (!admission || *admission <= last) && (!dismissal || first <= *dismissal);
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
