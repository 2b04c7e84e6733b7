/*
 * Gets one worker of a close ready before anything is written. Prepare either reads back a kept
 * card or has the planner make one, gathers into `out.review` every row a person must see, fills
 * the `ClosedWorker` summary, prices the card once and turns its payroll into event lines.
 * ListOddDays and ListUnwritten add the AEJ's problems to the same `PreparedWorker`. They must run
 * after Prepare: it sets `closed.reviewDays`, which ListOddDays adds to, and it fills the review
 * rows that ListOddDays searches by date. A non-empty `out.refusal` stops the close for this
 * worker.
 */
#include "PrepareWorker.h"

#include "Events.h"
#include "FolderCards.h"
#include "WorkerContext.h"

#include "planejamento/RegisteredCard.h"
#include "timecard/TaxId.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quorrin::fechamento {

std::string MatriculaOf(const registry::Worker& worker)
{
    // With an empty matrícula the identifier stands in, so every review row and every resumo row
    // carries some number.
    return worker.matricula.empty() ? worker.identifier : worker.matricula;
}

void Prepare(const registry::Registry& registry, const MonthCalendar& period, const CloseRequest& request,
             std::span<const afd::ClockHeader> clocks, const AssignedWorker& one, PreparedWorker& out)
{
    const registry::Worker& worker = *one.worker;
    // The path written into the resumo's row for this card: the cards' folder, then the card's
    // file name.
    const std::string shown = std::string(kCardsFolder) + "/" + one.cardName;
    std::vector<planejamento::MarkingsOutside> outside;
    bool coveredByLeave = false;
    std::vector<std::string> inssStarts;
    std::vector<std::string> differences;
    if (one.kept != nullptr) {
        out.kept = true;
        // A kept card that belongs to another period refuses the close before `out.card` is set;
        // `out.kept` stays true.
        if (std::string other = OtherPeriod(*one.kept, period); !other.empty()) {
            out.refusal = other + ": use outra pasta ou " + request.redoWords + ".";
            return;
        }
        out.card = one.kept->card;
        // Priced as the registry has him now; the file stays as the operator left it.
        differences = PriceByRegistry(registry, worker, period, out.card);
        // What the clocks hold outside his employment is still for a person to see.
        planejamento::RegisteredCard made = planejamento::PlanRegisteredCard(registry, worker, period, one.markings,
                                                                             one.lost, one.markedInPeriod, clocks);
        // The planner still runs for a kept card, but only its markings outside employment, leave
        // coverage and INSS starts are used; the card it makes is dropped.
        outside = std::move(made.outside);
        coveredByLeave = made.coveredByLeave;
        inssStarts = std::move(made.inssStarts);
    } else {
        planejamento::RegisteredCard made = planejamento::PlanRegisteredCard(registry, worker, period, one.markings,
                                                                             one.lost, one.markedInPeriod, clocks);
        out.card = std::move(made.card);
        outside = std::move(made.outside);
        coveredByLeave = made.coveredByLeave;
        inssStarts = std::move(made.inssStarts);
    }

    // Every review row carries the worker's number and name; the date, markings and reason are
    // moved in.
    const auto entry = [&](std::string date, std::string markings, std::string reason) {
        out.review.push_back(
            {MatriculaOf(worker), worker.name, std::move(date), std::move(markings), std::move(reason)});
    };
    // The rows go in this order: registry differences, the card's review days, markings outside
    // employment, a month without markings, INSS starts, settings problems, then payroll problems.
    for (const std::string& difference : differences)
        entry({}, {}, difference);
    for (const ReviewDay& day : out.card.reviewDays)
        entry(period.hasDate(day.row) ? DateText(period.date(day.row)) : std::to_string(day.row), day.markings,
              day.reason);
    for (const planejamento::MarkingsOutside& day : outside)
        entry(DateText(period.date(day.row)), day.markings,
              worker.admission && period.date(day.row) < *worker.admission
                  ? "marcações antes da admissão (" + DateText(*worker.admission) + ")"
                  : "marcações depois do desligamento (" + DateText(*worker.dismissal) + ")");
    // A month without markings that afastamentos explain needs nobody.
    if (!one.markedInPeriod && !coveredByLeave)
        entry({}, {}, "sem marcações no período");
    for (const std::string& date : inssStarts)
        entry(date, {}, "atestado de mais de 15 dias: o INSS assume a partir de " + date);

    ClosedWorker& closed = out.closed;
    closed.matricula = MatriculaOf(worker);
    closed.name = worker.name;
    closed.cpf = worker.cpf.empty() ? std::string() : TaxId{TaxId::Kind::Cpf, worker.cpf}.formatted();
    closed.card = shown;
    closed.kept = out.kept;
    closed.totals = out.card.totals;
    // Counts only the card's review days; ListOddDays adds one for each new odd day it lists.
    closed.reviewDays = out.card.reviewDays.size();
    // Priced as the law treats the card: a kept card under its settings as its sheet
    // "Folha" holds them now; one made now under the registry's values as they are.
    // The collective agreement's bands are the company's, whoever made the card.
    CardContext context = out.kept ? ContextOfPage(out.card) : WorkerContext(registry, worker, period);
    context.bands = registry.overtimeBands;
    out.priced = PriceCard(out.card, std::move(context));
    // Each settings problem becomes one row, with a note that the default was used for it.
    for (const auto& [setting, problem] : out.priced.context.settings.problems)
        entry({}, {}, problem + " Apurado com o padrão.");
    // Days are counted under the pay parameters' proportional-salary rule, or under the commercial
    // month when there are no parameters.
    closed.days = CountDays(out.card.days, period,
                            out.priced.context.pay.parameters ? out.priced.context.pay.parameters->proportional
                                                              : ProportionalSalary::CommercialMonth);
    const PayrollResult& payroll = out.priced.payroll;
    // A payroll that cannot be worked out is reported, not refused: the worker stays in the close
    // with no events.
    if (!payroll.payroll) {
        closed.payrollProblem = payroll.reason;
        entry({}, {}, "folha não calculada: " + payroll.reason);
        return;
    }
    closed.payroll = payroll.payroll;
    for (const std::string& missing : closed.payroll->missing)
        entry({}, {}, "folha incompleta: " + missing);
    std::string problem;
    // A failure to build the events refuses the close with the problem's text; the counted days
    // are passed in by pointer.
    std::optional<WorkerEvents> events =
        EventsOf(registry.company, worker, period.month(), *closed.payroll, problem, &closed.days);
    if (!events) {
        out.refusal = problem;
        return;
    }
    out.events = std::move(events->lines);
    out.withoutCode = std::move(events->withoutCode);
    out.ratesWithoutCode = std::move(events->ratesWithoutCode);
}

// Only odd days whose worker pointer is this worker's count. When a row with the same date is
// already listed, the note that the AEJ is withheld is added to the first such row's reason.
// Otherwise a new row is added, for example "3 marcações, número ímpar de entradas e saídas"
// followed by the note, and the review day count rises by one.
void ListOddDays(std::span<const aej::OddDay> oddDays, const registry::Worker& worker, PreparedWorker& out)
{
    constexpr std::string_view kWithheld = "; o AEJ não é gravado enquanto não for tratado";
    for (const aej::OddDay& odd : oddDays) {
        if (odd.worker != &worker)
            continue;
        const std::string date = DateText(odd.day);
        const auto listed = std::find_if(out.review.begin(), out.review.end(),
                                         [&](const ReviewEntry& entry) { return entry.date == date; });
        if (listed != out.review.end()) {
            listed->reason += kWithheld;
            continue;
        }
        out.review.push_back({MatriculaOf(worker), worker.name, date, odd.markings,
                              std::to_string(odd.count) + (odd.count == 1 ? " marcação" : " marcações") +
                                  ", número ímpar de entradas e saídas" + std::string(kWithheld)});
        ++out.closed.reviewDays;
    }
}

void ListUnwritten(std::span<const aej::UnwrittenCharacters> unwritten, const registry::Worker& worker,
                   PreparedWorker& out)
{
    // Entries are matched to the worker by pointer. Each match becomes a row with no date and no
    // markings.
    for (const aej::UnwrittenCharacters& lost : unwritten)
        if (lost.worker == &worker)
            out.review.push_back({MatriculaOf(worker), worker.name, "", "", lost.what()});
}

} // namespace quorrin::fechamento
