#pragma once

#include "CloseFolder.h"

#include "registry/Registry.h"
#include "timecard/Calendar.h"
#include "timecard/MonthCard.h"

#include <map>
#include <span>
#include <string>
#include <vector>

// The cards a close's folder holds in "cartoes/", and whose each one is: found by what
// the card holds (the matrícula, or the CPF of one without), whatever its file is called,
// the same for the close and for `aej`.
namespace quorrin::fechamento {

// A file of the folder's "cartoes/".
struct FolderCard {
    std::string name; // "1 Maria da Silva.xlsx"
    std::string shown; // "cartoes/1 Maria da Silva.xlsx"
    MonthCard card;
    std::string refusal; // why it is no card that can be read; empty when it was read
};

// Every card of the folder's "cartoes/": the files (or links to files) whose names end
// in ".xlsx", hidden ones aside, read on `threads` threads and given in the order of
// their names; none when there is no "cartoes/". A card that cannot be read comes with
// its refusal. Throws quorrin::Error, naming it, for what the system cannot list or
// tell (a folder it may not read, a loop of links) and for a card whose link leads out
// of the folder.
std::vector<FolderCard> ReadFolderCards(const CloseFolder& folder, unsigned threads);

// The cards of the folder given to the registry's vínculos: a card is a vínculo's by
// the matrícula its sheet "Folha" holds; one without a matrícula by its CPF (or PIS),
// when that is one vínculo's only.
struct AssignedCards {
    std::map<const registry::Worker*, const FolderCard*> byWorker;
    std::vector<const FolderCard*> unassigned; // read, but of no vínculo of the registry
    std::vector<const FolderCard*> unreadable;
    // A vínculo with two cards (naming both); a card whose matrícula is one vínculo's and
    // whose CPF another's; a card without a matrícula whose CPF is several vínculos'.
    std::vector<std::string> refusals;
};
AssignedCards AssignCards(const registry::Registry& registry, std::span<const FolderCard> cards);

// Why a card is not of the period: "O cartão "cartoes/1 Maria.xlsx" é da competência
// "05/2026" (período do dia 1), não de 06/2026 (período do dia 1)"; empty when it is.
std::string OtherPeriod(const FolderCard& card, const MonthCalendar& period);

// A kept card priced by the registry: where the card and the registry differ in what
// the payroll is worked out from (the salary, the contractual schedule, the admission,
// days worked outside the employment the registry gives), `card` takes the registry's,
// and each difference is said for "Revisar" ("salário no cartão 1.800,00, no cadastro
// 2.000,00; a folha usa o do cadastro"). The card's file is not touched.
std::vector<std::string> PriceByRegistry(const registry::Registry& registry, const registry::Worker& worker,
                                         const MonthCalendar& period, MonthCard& card);

} // namespace quorrin::fechamento
