#pragma once

#include "AssignMarkings.h"
#include "Close.h"
#include "ClosedWorker.h"
#include "Review.h"

#include "aej/AejBuilder.h"
#include "apuracao/TreatedPayroll.h"
#include "timecard/MonthCard.h"

#include <span>
#include <string>
#include <vector>

// One worker of a close made ready: his card made or read, treated and priced once, and
// what of him a person must see.
namespace quorrin::fechamento {

// What the first pass works out for a worker, before anything is written.
struct PreparedWorker {
    MonthCard card;
    CardResult priced; // the card treated and priced, once: every document of the close reads it
    bool kept = false;
    std::vector<ReviewEntry> review;
    std::vector<std::string> events;
    std::vector<PayrollItem> withoutCode;
    std::vector<std::int64_t> ratesWithoutCode;
    std::string refusal;
    ClosedWorker closed;
};

// The number a worker goes by in the close's lists: his matrícula, or his identifier.
std::string MatriculaOf(const registry::Worker& worker);

// His card made by the planner, or his card on disk read as it stands, treated and
// priced once; a refusal of the close in `out.refusal`.
void Prepare(const registry::Registry& registry, const MonthCalendar& period, const CloseRequest& request,
             std::span<const afd::ClockHeader> clocks, const AssignedWorker& one, PreparedWorker& out);

// A day the AEJ cannot hold until it is treated is one more for a person, unless the
// card already lists it for review.
void ListOddDays(std::span<const aej::OddDay> oddDays, const registry::Worker& worker, PreparedWorker& out);

// A character of his that the AEJ cannot hold, for a person to see.
void ListUnwritten(std::span<const aej::UnwrittenCharacters> unwritten, const registry::Worker& worker,
                   PreparedWorker& out);

} // namespace quorrin::fechamento
