#pragma once

#include "CompanyMarkings.h"
#include "FolderCards.h"
#include "Review.h"

#include "afd/AfdReader.h"
#include "registry/Registry.h"
#include "timecard/Calendar.h"

#include <string>
#include <vector>

// Who is who in a close: the clocks' markings given to the registered workers they
// belong to, and the card each of them keeps or is written to.
namespace quorrin::fechamento {

// A registered worker the close makes a card for.
struct AssignedWorker {
    const registry::Worker* worker = nullptr;
    std::vector<afd::ClockMarking> markings; // sorted, each minute once
    std::vector<afd::LostMarking> lost;
    bool markedInPeriod = false;
    std::string cardName; // "0001 Maria da Silva.xlsx"
    const FolderCard* kept = nullptr; // his card on disk, taken as it stands
    std::string formerName; // his card on disk under another name, made again: removed
};

// The markings of the clocks given to the registered workers they belong to: a clock
// may know a worker by his CPF, another by his PIS. The same person's vínculos (two
// matrículas) split his markings by the days each one was employed.
std::vector<AssignedWorker> AssignMarkings(const registry::Registry& registry, const CompanyMarkings& clocks,
                                           const MonthCalendar& period, std::vector<ReviewEntry>& unregistered);

// Which card each worker of the close keeps or is written to, from the cards on disk
// found by whose they are: without --refazer a worker's card is kept under its own
// name, and a card that cannot be read, or one that the close would write over although
// it is not his, refuses the close; with it, every card is made again under the
// registry's name, the old one going when its name was another. What stays on disk
// outside the close is said in `kept`.
void PlaceCards(std::vector<AssignedWorker>& included, const AssignedCards& assigned, bool redo,
                std::vector<std::string>& refusals, std::vector<ReviewEntry>& stays);

} // namespace quorrin::fechamento
