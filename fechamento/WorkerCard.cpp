/*
 * Builds from the registry what a worker's card needs: the fields of its sheet "Folha", the salary
 * text, the pricing context and a card freshly planned from markings. RegistryFolha and
 * WorkerContext take the same company tolerances, night setting and schedule week, so a card made
 * here is priced under the settings its Folha shows. BuildWorkerCard plans the period's days,
 * fills the card and collects the days outside employment that still have markings.
 */
#include "WorkerCard.h"

#include "afd/MonthCard.h"
#include "apuracao/TreatmentSettings.h"
#include "afd/Worker.h"
#include "registry/Period.h"
#include "timecalc/Money.h"

namespace quorrin::fechamento {

namespace {

// A PIS as it is printed: "120.52613.38-4".
std::string FormattedPis(const std::string& digits)
{
    // An id that parses is printed as a PIS; anything else is returned as it came.
    if (const std::optional<afd::WorkerId> id = afd::ParseTypedId(digits))
        return afd::FormatId(*id, afd::IdKind::Pis);
    return digits;
}

// The company's own holidays in the period, as the card's rows "D,D": the national
// ones the card's calendar adds by itself.
std::string CompanyHolidayRows(const MonthCalendar& period)
{
    // A calendar for the same month and first day but with no extra holidays. Any row that is a
    // holiday in the period but not in it is the company's own. The rows are joined by commas, for
    // example "3,21".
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
    // The CPF when present; otherwise the PIS, or the identifier when the PIS is empty.
    folha.workerId = !worker.cpf.empty() ? registry::TaxId{registry::TaxId::Kind::Cpf, worker.cpf}.formatted()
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
                                                company.extendedNight, registry.scheduleOf(worker).week});
    return folha;
}

// The salary as an integer with two decimal places; a missing salary prints as zero.
std::string SalaryText(const registry::Worker& worker) { return FormatDecimal(Decimal{worker.salary.value_or(0), 2}); }

CardContext WorkerContext(const registry::Registry& registry, const registry::Worker& worker,
                          const MonthCalendar& period)
{
    const registry::Company& company = registry.company;
    CardContext context;
    context.period.calendar = period;
    context.settings.settings = TreatmentSettings{company.tolerancePerMarking, company.toleranceDaily,
                                                  company.extendedNight, registry.scheduleOf(worker).week};
    // A missing salary is priced as zero.
    context.pay.parameters = PayParameters{worker.salary.value_or(0), registry.divisorOf(worker), company.nightPremium};
    context.contract = std::make_shared<WeeklyContract>(registry::WorkerContract(registry, worker, period));
    return context;
}

WorkerCard BuildWorkerCard(const registry::Registry& registry, const registry::Worker& worker,
                           const MonthCalendar& period, std::span<const afd::Marking> markings,
                           std::span<const afd::LostMarking> lost, bool markedInPeriod,
                           std::span<const afd::ClockHeader> clocks)
{
    afd::CardOptions options;
    // The option is set from whether the worker marked anything in the period.
    options.absenceWhenUnmarked = markedInPeriod;
    const afd::MonthPlan plan =
        afd::PlanPeriod(markings, period, registry::WorkerContract(registry, worker, period),
                        [&worker](std::chrono::year_month_day date) { return worker.employedOn(date); }, options, lost);
    WorkerCard made;
    // The salary and Folha fields are set before FillCard fills the rest of the card.
    made.card.salary = SalaryText(worker);
    made.card.folha = RegistryFolha(registry, worker, period);
    afd::FillCard(plan, made.card, clocks);
    for (const afd::PlannedDay& day : plan.days)
        if (day.outside && !day.markings.empty())
            made.outside.push_back({day.day, day.markingsText()});
    return made;
}

} // namespace quorrin::fechamento
