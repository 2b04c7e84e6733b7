#include "RegisteredCard.h"

#include "MonthPlan.h"

#include "afd/Worker.h"
#include "apuracao/TreatmentSettings.h"
#include "registry/Period.h"
#include "timecalc/Money.h"

namespace quorrin::planejamento {

namespace {

// A PIS as it is printed: "120.52613.38-4".
std::string FormattedPis(const std::string& digits)
{
    if (const std::optional<afd::WorkerId> id = afd::ParseTypedId(digits))
        return afd::TaxIdOf(*id, TaxId::Kind::Pis).formatted();
    return digits;
}

// The company's own holidays in the period, as the card's rows "D,D": the national
// ones the card's calendar adds by itself.
std::string CompanyHolidayRows(const MonthCalendar& period)
{
    const MonthCalendar national(period.month(), {}, period.firstDay());
    std::string rows;
    for (const int row : period.rows())
        if (period.isHoliday(row) && !national.isHoliday(row))
            rows += (rows.empty() ? "" : ",") + std::to_string(row);
    return rows;
}

} // namespace

FolhaFields RegistryFolha(const registry::Registry& registry, const registry::Worker& worker,
                          const MonthCalendar& period)
{
    const registry::Company& company = registry.company;
    FolhaFields folha;
    folha.company = company.name;
    folha.cnpj = company.taxId.formatted();
    folha.worker = worker.name;
    folha.workerId = !worker.cpf.empty() ? TaxId{TaxId::Kind::Cpf, worker.cpf}.formatted()
                                         : FormattedPis(worker.pis.empty() ? worker.identifier : worker.pis);
    folha.competencia = CompetenciaText(period.month());
    folha.firstDay = period.firstDay();
    folha.divisor = FormatDecimal(registry.divisorOf(worker));
    folha.nightPremium = FormatDecimal(company.nightPremium);
    folha.holidays = CompanyHolidayRows(period);
    folha.matricula = worker.matricula;
    folha.role = worker.role;
    folha.admission = worker.admission ? DateText(*worker.admission) : std::string();
    folha.treatment = TextsOf(TreatmentSettings{company.tolerancePerMarking, company.toleranceDaily,
                                                company.extendedNight, registry.scheduleOf(worker).week,
                                                  company.breakTolerance});
    return folha;
}

std::string SalaryText(const registry::Worker& worker) { return FormatDecimal(Decimal{worker.salary.value_or(0), 2}); }

RegisteredCard PlanRegisteredCard(const registry::Registry& registry, const registry::Worker& worker,
                                  const MonthCalendar& period, std::span<const afd::ClockMarking> markings,
                                  std::span<const afd::LostMarking> lost, bool markedInPeriod,
                                  std::span<const afd::ClockHeader> clocks)
{
    CardOptions options;
    options.absenceWhenUnmarked = markedInPeriod;
    const MonthPlan plan =
        PlanPeriod(markings, period, registry::WorkerContract(registry, worker, period),
                        [&worker](std::chrono::year_month_day date) { return worker.employedOn(date); }, options, lost);
    RegisteredCard made;
    made.card.salary = SalaryText(worker);
    made.card.folha = RegistryFolha(registry, worker, period);
    FillCard(plan, made.card, clocks);
    for (const PlannedDay& day : plan.days)
        if (day.outside && !day.markings.empty())
            made.outside.push_back({day.day, day.allMarkingsText()});
    return made;
}

} // namespace quorrin::planejamento
