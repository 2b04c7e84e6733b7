/*
 * Builds a registered worker's card for one payroll period. PlanRegisteredCard plans the period
 * from his markings under his contract and records the plan into a card that already carries the
 * registry's "Folha" page and salary. It lists the markings that fall on days outside his
 * employment, then hands the card to ApplyLeave. ApplyLeave lays the registry's leave over the
 * card day by day, sorts the review list by row and runs the month totals once. It also tells
 * whether leave covered every working day.
 */
#include "RegisteredCard.h"

#include "MonthPlan.h"

#include "afd/Worker.h"
#include "apuracao/TreatmentSettings.h"
#include "registry/Period.h"
#include "timecalc/Money.h"
#include "timecard/CardMarking.h"
#include "timecard/DayText.h"
#include "timecard/Recording.h"

#include <algorithm>

namespace quorrin::planejamento {

namespace {

// A PIS as it is printed: "120.52613.38-4".
std::string FormattedPis(const std::string& digits)
{
    // Digits that ParseTypedId cannot read come back as they were given, unformatted.
    if (const std::optional<afd::WorkerId> id = afd::ParseTypedId(digits))
        return afd::TaxIdOf(*id, TaxId::Kind::Pis).formatted();
    return digits;
}

// The company's own holidays in the period, as the card's rows "D,D": the national
// ones the card's calendar adds by itself.
std::string CompanyHolidayRows(const MonthCalendar& period)
{
    // A calendar of the same month and first day with no holidays of its own gives only the
    // national ones. So a row is listed only when it is a holiday in the period but not there:
    // company holidays on rows 3 and 25 give "3,25".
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
    // The CPF comes first. Without one, the PIS is used, and without a PIS the registry's
    // identifier is used, formatted as a PIS only when it parses as one.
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

// The salary is read as hundredths: 250000 gives "2500,00", and a missing salary gives 0.
std::string SalaryText(const registry::Worker& worker) { return FormatDecimal(Decimal{worker.salary.value_or(0), 2}); }

RegisteredCard PlanRegisteredCard(const registry::Registry& registry, const registry::Worker& worker,
                                  const MonthCalendar& period, std::span<const afd::ClockMarking> markings,
                                  std::span<const afd::LostMarking> lost, bool markedInPeriod,
                                  std::span<const afd::ClockHeader> clocks)
{
    CardOptions options;
    // When he marked nothing in the period, unmarked working days are not turned into absences.
    options.absenceWhenUnmarked = markedInPeriod;
    const MonthPlan plan =
        PlanPeriod(markings, period, registry::WorkerContract(registry, worker, period),
                        [&worker](std::chrono::year_month_day date) { return worker.employedOn(date); }, options, lost);
    RegisteredCard made;
    made.card.salary = SalaryText(worker);
    made.card.folha = RegistryFolha(registry, worker, period);
    // FillCard leaves the card as it was and throws when a day cannot be recorded, so nothing
    // below runs in that case.
    FillCard(plan, made.card, clocks);
    for (const PlannedDay& day : plan.days)
        if (day.outside && !day.markings.empty())
            made.outside.push_back({day.day, day.allMarkingsText()});
    // Leave goes after FillCard because it reads the statuses, punches and review days that
    // FillCard recorded.
    ApplyLeave(registry, worker, period, made);
    return made;
}

void ApplyLeave(const registry::Registry& registry, const registry::Worker& worker, const MonthCalendar& period,
                RegisteredCard& made)
{
    const registry::WorkerLeave leave = registry::LeaveOf(registry, worker, period);
    const WeeklyContract contract = registry::WorkerContract(registry, worker, period);
    MonthCard& card = made.card;
    // This stays true only while every working day not marked Outside has whole-day leave. A
    // period with no working days stays covered.
    bool covered = true;
    for (const int row : period.rows()) {
        const std::chrono::year_month_day date = period.date(row);
        if (card.days.day(row).status == DayStatus::Outside)
            continue;
        const ContractDay owed = contract.on(date);
        const bool workingDay = !owed.paidRest() && owed.schedule && owed.schedule->kind == DaySchedule::Kind::Work;
        const auto found = leave.days.find(date);
        if (found == leave.days.end()) {
            covered = covered && !workingDay;
            continue;
        }
        const Justification& justification = found->second;
        // A justification with no seconds covers the whole day; one with seconds covers only part
        // of it.
        const bool wholeDay = !justification.seconds;
        covered = covered && (!workingDay || wholeDay);
        // An unworked working day under whole-day leave becomes an absence first, unless it is
        // already under review. The justification below then applies to that absence.
        if (workingDay && !card.days.day(row).takesPart() && wholeDay && !FindReviewDay(card.reviewDays, row))
            MarkAbsence(card, JornadaText(owed), row);
        // The day is read after MarkAbsence so that the copy includes the absence.
        CardDay day = card.days.day(row);
        if (wholeDay && day.punched()) {
            // Work on a day the registry says he was away: for a person to see.
            const std::string reason = "marcações num dia de " + JustificationText(justification);
            const auto listed = std::find_if(card.reviewDays.begin(), card.reviewDays.end(),
                                             [&](const ReviewDay& review) { return review.row == row; });
            // The day may already be listed, for instance by FillCard; the new reason is then
            // joined to the existing one with "; ".
            if (listed != card.reviewDays.end()) {
                listed->reason += "; " + reason;
            } else {
                std::string markings;
                // Only the card markings whose shift belongs to this date are shown with the
                // reason.
                for (const CardMarking& marking : card.markings)
                    if (marking.shiftDay == date)
                        markings += (markings.empty() ? "" : " ") + MarkingClockText(marking);
                card.reviewDays.push_back({row, markings, reason});
            }
        }
        ApplyJustification(day, justification);
        card.days.replaceDay(row, std::move(day));
    }
    // Newly reviewed days were appended at the end, so the list is put back in row order.
    std::sort(card.reviewDays.begin(), card.reviewDays.end(),
              [](const ReviewDay& a, const ReviewDay& b) { return a.row < b.row; });
    // Totals run once, after every day has been replaced.
    RunMonthTotals(card);
    made.coveredByLeave = covered;
    for (const registry::InssStart& start : leave.inssStarts)
        made.inssStarts.push_back(DateText(start.date));
}

} // namespace quorrin::planejamento
