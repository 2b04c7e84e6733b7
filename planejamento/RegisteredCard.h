#pragma once

#include "afd/AfdReader.h"
#include "afd/ClockMarking.h"
#include "registry/Registry.h"
#include "timecard/Calendar.h"
#include "timecard/MonthCard.h"

#include <span>
#include <string>
#include <vector>

// A registered worker's card of a payroll period, made from his markings.
namespace quorrin::planejamento {

// The page "Folha" of his card, from the registry: the company, the worker (his CPF,
// or his PIS when the registry gives no CPF), the competência and the period's first
// day, the divisor (his own or the company's), the night premium, the company's own
// holidays that fall in the period (as card rows), his matrícula, cargo and admission,
// and the apuração's settings: the company's tolerances and night rule and his
// contractual week.
FolhaFields RegistryFolha(const registry::Registry& registry, const registry::Worker& worker,
                          const MonthCalendar& period);

// The salary as a card keeps it ("2500,00"); "0,00" when the registry gives none.
std::string SalaryText(const registry::Worker& worker);

// A day of the period that is not his (before his admission, after his dismissal)
// on which the clock has markings of his: left empty on the card, for a person to see.
struct MarkingsOutside {
    int row = 0;
    std::string markings; // "07:58 12:00"
};

// His card and what the clocks hold of him on days that are not his.
struct RegisteredCard {
    MonthCard card;
    std::vector<MarkingsOutside> outside;
};

// The card as the AFD import makes it (PlanPeriod, FillCard) under his contract: each
// row with the jornada of his schedule or the holiday's, his days to review kept on the card, the
// days not his left empty, the page "Folha" and the salary from the registry. A worker
// who marked nothing in the period gets empty days rather than a month of absences: a
// whole month unmarked is a leave or a clock he did not use, for a person to decide.
// `markings` are sorted, each minute once.
// `lost` are his markings the files hold but could not use: their days go to review.
// `clocks` are those the markings were read under (CompanyMarkings::clocks): the card
// keeps each original with its clock's number; a day of two markings under a schedule
// that pre-assigns its break gets the break's two markings.
RegisteredCard PlanRegisteredCard(const registry::Registry& registry, const registry::Worker& worker,
                                  const MonthCalendar& period, std::span<const afd::ClockMarking> markings,
                                  std::span<const afd::LostMarking> lost, bool markedInPeriod,
                                  std::span<const afd::ClockHeader> clocks = {});

} // namespace quorrin::planejamento
