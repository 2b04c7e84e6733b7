#pragma once

#include "apuracao/CardContext.h"
#include "registry/Registry.h"
#include "timecard/Calendar.h"

// What the close prices a registered worker's card made now under.
namespace quorrin::fechamento {

// What his card is treated and priced under, from the registry's values as they are:
// the period's calendar, the company's tolerances and night rule, his contract, his
// salary and divisor and the company's night premium. What RegistryFolha writes for the
// card's file says the same, for the card opened again elsewhere.
CardContext WorkerContext(const registry::Registry& registry, const registry::Worker& worker,
                          const MonthCalendar& period);

} // namespace quorrin::fechamento
