/*
 * Assembles what a registered worker's card is treated and priced under from the registry as it
 * stands: the period's calendar, company tolerances and night rules, his weekly schedule, salary,
 * divisor, contract and the overtime bands.
 */
#include "WorkerContext.h"

#include "registry/Period.h"

#include <memory>

namespace quorrin::fechamento {

CardContext WorkerContext(const registry::Registry& registry, const registry::Worker& worker,
                          const MonthCalendar& period)
{
    const registry::Company& company = registry.company;
    CardContext context;
    context.period.calendar = period;
    context.settings.settings = TreatmentSettings{company.tolerancePerMarking, company.toleranceDaily,
                                                  company.extendedNight, registry.scheduleOf(worker).week,
                                                  company.breakTolerance};
    // A worker with no salary is priced with a salary of 0.
    context.pay.parameters = PayParameters{worker.salary.value_or(0), registry.divisorOf(worker), company.nightPremium,
                                           company.proportionalSalary};
    context.contract = std::make_shared<WeeklyContract>(registry::WorkerContract(registry, worker, period));
    context.bands = registry.overtimeBands;
    return context;
}

} // namespace quorrin::fechamento
