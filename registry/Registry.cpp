#include "Registry.h"

namespace quorrin::registry {

std::string TaxId::formatted() const
{
    const auto piece = [this](std::size_t from, std::size_t count) { return number.substr(from, count); };
    if (kind == Kind::Cnpj && number.size() == 14)
        return piece(0, 2) + "." + piece(2, 3) + "." + piece(5, 3) + "/" + piece(8, 4) + "-" + piece(12, 2);
    if (kind == Kind::Cpf && number.size() == 11)
        return piece(0, 3) + "." + piece(3, 3) + "." + piece(6, 3) + "-" + piece(9, 2);
    return number;
}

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
