/*
 * Matches the clocks' markings to registered workers, then decides which file each worker's card
 * uses. AssignMarkings indexes workers by identifier, CPF and PIS. It sends each clock worker's
 * markings to the candidate employed on the marking's date, keeps the workers who marked in the
 * period or were employed in it, orders them by a folded name key and gives each a unique file
 * name. PlaceCards takes that list and the cards found on disk and decides which cards are kept,
 * which old names are removed, what refuses the close and what stays outside it.
 */
#include "AssignMarkings.h"

#include "afd/Shifts.h"
#include "registry/CellValues.h"
#include "spreadsheet/FileName.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace quorrin::fechamento {

namespace {

using namespace std::chrono;

// Names compared as people read a list: accents, case and punctuation aside, word
// by word.
std::string NameKey(std::string_view name)
{
    // Words are split at single spaces; a word that folds to nothing, such as one left by a double
    // space, adds nothing to the key, so "Ana  Lima" and "Ana Lima" compare equal.
    std::string key;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (const std::string word = registry::FoldedKey(name.substr(start, end - start)); !word.empty())
            key += (key.empty() ? "" : " ") + word;
        // On the last word `end` is the size, so `start` passes the end and the loop stops.
        start = end + 1;
    }
    return key;
}

} // namespace

// The markings of the clocks given to the registered workers they belong to: a clock
// may know a worker by his CPF, another by his PIS. The same person's vínculos (two
// matrículas) split his markings by the days each one was employed.
std::vector<AssignedWorker> AssignMarkings(const registry::Registry& registry, const CompanyMarkings& clocks,
                                           const MonthCalendar& period, std::vector<ReviewEntry>& unregistered)
{
    // A number may map to several workers, such as two vínculos of one person sharing a CPF.
    std::map<std::string, std::vector<std::size_t>> byNumber;
    for (std::size_t i = 0; i < registry.workers.size(); ++i) {
        const registry::Worker& worker = registry.workers[i];
        // The set stops a worker being listed twice under one number when two of his fields are
        // equal, and the erase stops an empty field from matching anyone.
        std::set<std::string> numbers = {worker.identifier, worker.cpf, worker.pis};
        numbers.erase("");
        for (const std::string& number : numbers)
            byNumber[number].push_back(i);
    }
    std::vector<AssignedWorker> workers(registry.workers.size());
    const std::int32_t first = afd::DaysSinceEpoch(sys_days{period.start()});
    const std::int32_t last = afd::DaysSinceEpoch(sys_days{period.end()});
    for (const ClockWorker& clock : clocks.workers) {
        const auto found = byNumber.find(afd::IdDigits(clock.id));
        if (found == byNumber.end()) {
            // An unknown clock id with no markings in the period is dropped silently; otherwise it
            // goes to review, as in "não cadastrado: 1 marcação no período".
            if (clock.inPeriod > 0)
                unregistered.push_back({afd::IdDigits(clock.id), clock.name, "", "",
                                        "não cadastrado: " + std::to_string(clock.inPeriod) +
                                            (clock.inPeriod == 1 ? " marcação" : " marcações") + " no período"});
            continue;
        }
        const std::vector<std::size_t>& candidates = found->second;
        const auto employedOn = [&](const afd::ClockMarking& marking) -> AssignedWorker& {
            const year_month_day date{marking.date()};
            const auto employed = std::find_if(candidates.begin(), candidates.end(),
                                               [&](std::size_t i) { return registry.workers[i].employedOn(date); });
            // The first candidate employed on the marking's date gets it; if none is, the first
            // candidate does, so no marking of a known id is lost.
            return workers[employed != candidates.end() ? *employed : candidates.front()];
        };
        for (const afd::LostMarking& lost : clock.lost)
            employedOn(lost.marking).lost.push_back(lost);
        for (const afd::ClockMarking& marking : clock.markings) {
            AssignedWorker& to = employedOn(marking);
            to.markings.push_back(marking);
            // Once one marking falls in the period, the flag stays set.
            to.markedInPeriod = to.markedInPeriod || (marking.day >= first && marking.day <= last);
        }
    }
    std::vector<AssignedWorker> included;
    for (std::size_t i = 0; i < registry.workers.size(); ++i) {
        AssignedWorker& one = workers[i];
        one.worker = &registry.workers[i];
        // A worker with no markings in the period and no employment in it gets no card.
        if (!one.markedInPeriod && !one.worker->employedBetween(period.start(), period.end()))
            continue;
        // Sorting waits until every clock has contributed, because one worker's markings may come
        // from several clocks.
        afd::SortMarkings(one.markings);
        included.push_back(std::move(one));
    }
    // The stable sort keeps registry order for equal keys, so the suffixes below are given in a
    // repeatable order.
    std::stable_sort(included.begin(), included.end(), [](const AssignedWorker& a, const AssignedWorker& b) {
        return NameKey(a.worker->name) < NameKey(b.worker->name);
    });
    // Each card a name of its own: the matrícula is unique; an identifier may not be.
    std::set<std::string> taken;
    for (AssignedWorker& one : included) {
        const registry::Worker& w = *one.worker;
        const std::string name = spreadsheet::SafeFileName(w.name);
        const std::string stem = (w.matricula.empty() ? w.identifier : w.matricula) + (name.empty() ? "" : " " + name);
        std::string file = stem + ".xlsx";
        // If "0001 Ana.xlsx" is already taken, the next one becomes "0001 Ana (2).xlsx", then
        // "(3)", and so on.
        for (int n = 2; !taken.insert(file).second; ++n)
            file = stem + " (" + std::to_string(n) + ").xlsx";
        one.cardName = file;
    }
    return included;
}

void PlaceCards(std::vector<AssignedWorker>& included, const AssignedCards& assigned, bool redo,
                std::vector<std::string>& refusals, std::vector<ReviewEntry>& stays)
{
    // These are the names the close writes, as AssignMarkings chose them.
    std::set<std::string> written;
    for (const AssignedWorker& one : included)
        written.insert(one.cardName);
    std::map<std::string, const FolderCard*> byName;
    for (const auto& [worker, card] : assigned.byWorker)
        byName[card->name] = card;
    for (const FolderCard* card : assigned.unassigned)
        byName[card->name] = card;
    // Without --refazer an unreadable card refuses the close. With it, the card stays on disk with
    // a note unless a new card is written over its name.
    for (const FolderCard* card : assigned.unreadable) {
        byName[card->name] = card;
        if (!redo)
            refusals.push_back(card->refusal);
        else if (!written.contains(card->name))
            stays.push_back({"", "", "", "", card->refusal + " Fica na pasta, fora do fechamento."});
    }
    std::set<const FolderCard*> taken;
    for (AssignedWorker& one : included) {
        const auto his = assigned.byWorker.find(one.worker);
        const FolderCard* card = his == assigned.byWorker.end() ? nullptr : his->second;
        if (card != nullptr)
            taken.insert(card);
        if (redo) {
            // With --refazer the card is made again under its new name; the old name is kept in
            // formerName so that file can be removed.
            if (card != nullptr && card->name != one.cardName)
                one.formerName = card->name;
            continue;
        }
        // Without --refazer the card on disk is kept and the worker takes its name.
        if (card != nullptr) {
            one.kept = card;
            one.cardName = card->name;
            continue;
        }
        // A new card would take the place of a file that is not his.
        const auto there = byName.find(one.cardName);
        // A readable card already using the new card's name belongs to someone else, so the close
        // is refused instead of writing over it.
        if (there != byName.end() && there->second->refusal.empty())
            refusals.push_back("O cartão \"" + there->second->shown + "\" não é de " + one.worker->name +
                               ", cujo cartão novo teria esse nome; tire-o da pasta ou use --refazer.");
    }
    // A former name that is now another's card is written over, not removed.
    for (AssignedWorker& one : included)
        if (written.contains(one.formerName))
            one.formerName.clear();
    // A readable card that no included worker owns, and that --refazer does not write over, stays
    // in the folder and is reported.
    for (const auto& [name, card] : byName)
        if (card->refusal.empty() && !taken.contains(card) && !(redo && written.contains(name)))
            stays.push_back(
                {"", "", "", "",
                 "O cartão \"" + card->shown +
                     "\" não é de nenhum trabalhador deste fechamento; fica na pasta, fora dele e do AEJ."});
}

} // namespace quorrin::fechamento
