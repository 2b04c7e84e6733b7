#include "Close.h"

#include "CloseFolder.h"
#include "CompanyMarkings.h"
#include "Events.h"
#include "FolderCards.h"
#include "FolderLock.h"
#include "Resumo.h"
#include "WorkerContext.h"

#include "aej/AejBuilder.h"
#include "aej/AejWriter.h"
#include "afd/AfdReader.h"
#include "assinatura/Signature.h"
#include "afd/Shifts.h"
#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "planejamento/RegisteredCard.h"
#include "registry/CellValues.h"
#include "registry/Period.h"
#include "registry/RegistryReader.h"
#include "spreadsheet/FileName.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"
#include "spreadsheet/WorkbookFile.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace quorrin::fechamento {

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// A registered worker the close makes a card for.
struct Included {
    const registry::Worker* worker = nullptr;
    std::vector<afd::ClockMarking> markings; // sorted, each minute once
    std::vector<afd::LostMarking> lost;
    bool markedInPeriod = false;
    std::string cardName; // "0001 Maria da Silva.xlsx"
    const FolderCard* kept = nullptr; // his card on disk, taken as it stands
    std::string formerName; // his card on disk under another name, made again: removed
};

// What the first pass works out for a worker, before anything is written.
struct Prepared {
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

// Names compared as people read a list: accents, case and punctuation aside, word
// by word.
std::string NameKey(std::string_view name)
{
    std::string key;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (const std::string word = registry::FoldedKey(name.substr(start, end - start)); !word.empty())
            key += (key.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return key;
}

// The markings of the clocks given to the registered workers they belong to: a clock
// may know a worker by his CPF, another by his PIS. The same person's vínculos (two
// matrículas) split his markings by the days each one was employed.
std::vector<Included> AssignMarkings(const registry::Registry& registry, const CompanyMarkings& clocks,
                                     const MonthCalendar& period, std::vector<ReviewEntry>& unregistered)
{
    std::map<std::string, std::vector<std::size_t>> byNumber;
    for (std::size_t i = 0; i < registry.workers.size(); ++i) {
        const registry::Worker& worker = registry.workers[i];
        std::set<std::string> numbers = {worker.identifier, worker.cpf, worker.pis};
        numbers.erase("");
        for (const std::string& number : numbers)
            byNumber[number].push_back(i);
    }
    std::vector<Included> workers(registry.workers.size());
    const std::int32_t first = afd::DaysSinceEpoch(sys_days{period.start()});
    const std::int32_t last = afd::DaysSinceEpoch(sys_days{period.end()});
    for (const ClockWorker& clock : clocks.workers) {
        const auto found = byNumber.find(afd::IdDigits(clock.id));
        if (found == byNumber.end()) {
            if (clock.inPeriod > 0)
                unregistered.push_back({afd::IdDigits(clock.id), clock.name, "", "",
                                        "não cadastrado: " + std::to_string(clock.inPeriod) +
                                            (clock.inPeriod == 1 ? " marcação" : " marcações") + " no período"});
            continue;
        }
        const std::vector<std::size_t>& candidates = found->second;
        const auto employedOn = [&](const afd::ClockMarking& marking) -> Included& {
            const year_month_day date{marking.date()};
            const auto employed = std::find_if(candidates.begin(), candidates.end(),
                                               [&](std::size_t i) { return registry.workers[i].employedOn(date); });
            return workers[employed != candidates.end() ? *employed : candidates.front()];
        };
        for (const afd::LostMarking& lost : clock.lost)
            employedOn(lost.marking).lost.push_back(lost);
        for (const afd::ClockMarking& marking : clock.markings) {
            Included& to = employedOn(marking);
            to.markings.push_back(marking);
            to.markedInPeriod = to.markedInPeriod || (marking.day >= first && marking.day <= last);
        }
    }
    std::vector<Included> included;
    for (std::size_t i = 0; i < registry.workers.size(); ++i) {
        Included& one = workers[i];
        one.worker = &registry.workers[i];
        if (!one.markedInPeriod && !one.worker->employedBetween(period.start(), period.end()))
            continue;
        afd::SortMarkings(one.markings);
        included.push_back(std::move(one));
    }
    std::stable_sort(included.begin(), included.end(), [](const Included& a, const Included& b) {
        return NameKey(a.worker->name) < NameKey(b.worker->name);
    });
    // Each card a name of its own: the matrícula is unique; an identifier may not be.
    std::set<std::string> taken;
    for (Included& one : included) {
        const registry::Worker& w = *one.worker;
        const std::string name = spreadsheet::SafeFileName(w.name);
        const std::string stem = (w.matricula.empty() ? w.identifier : w.matricula) + (name.empty() ? "" : " " + name);
        std::string file = stem + ".xlsx";
        for (int n = 2; !taken.insert(file).second; ++n)
            file = stem + " (" + std::to_string(n) + ").xlsx";
        one.cardName = file;
    }
    return included;
}

std::string Who(const registry::Worker& worker)
{
    return worker.matricula.empty() ? worker.identifier : worker.matricula;
}

void Prepare(const registry::Registry& registry, const MonthCalendar& period, const CloseRequest& request,
             std::span<const afd::ClockHeader> clocks, const Included& one, Prepared& out)
{
    const registry::Worker& worker = *one.worker;
    const std::string shown = std::string(kCardsFolder) + "/" + one.cardName;
    std::vector<planejamento::MarkingsOutside> outside;
    std::vector<std::string> differences;
    if (one.kept != nullptr) {
        out.kept = true;
        if (std::string other = OtherPeriod(*one.kept, period); !other.empty()) {
            out.refusal = other + ": use outra pasta ou " + request.redoWords + ".";
            return;
        }
        out.card = one.kept->card;
        // Priced as the registry has him now; the file stays as the operator left it.
        differences = PriceByRegistry(registry, worker, period, out.card);
        // What the clocks hold outside his employment is still for a person to see.
        outside = planejamento::PlanRegisteredCard(registry, worker, period, one.markings, one.lost, one.markedInPeriod,
                                                   clocks)
                      .outside;
    } else {
        planejamento::RegisteredCard made = planejamento::PlanRegisteredCard(registry, worker, period, one.markings,
                                                                             one.lost, one.markedInPeriod, clocks);
        out.card = std::move(made.card);
        outside = std::move(made.outside);
    }

    const auto entry = [&](std::string date, std::string markings, std::string reason) {
        out.review.push_back({Who(worker), worker.name, std::move(date), std::move(markings), std::move(reason)});
    };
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
    if (!one.markedInPeriod)
        entry({}, {}, "sem marcações no período");

    ClosedWorker& closed = out.closed;
    closed.matricula = Who(worker);
    closed.name = worker.name;
    closed.cpf =
        worker.cpf.empty() ? std::string() : TaxId{TaxId::Kind::Cpf, worker.cpf}.formatted();
    closed.card = shown;
    closed.kept = out.kept;
    closed.totals = out.card.totals;
    closed.reviewDays = out.card.reviewDays.size();
    // Priced as the law treats the card: a kept card under its settings as its sheet
    // "Folha" holds them now; one made now under the registry's values as they are.
    // The collective agreement's bands are the company's, whoever made the card.
    CardContext context = out.kept ? ContextOfPage(out.card) : WorkerContext(registry, worker, period);
    context.bands = registry.overtimeBands;
    out.priced = PriceCard(out.card, std::move(context));
    for (const auto& [setting, problem] : out.priced.context.settings.problems)
        entry({}, {}, problem + " Apurado com o padrão.");
    const PayrollResult& payroll = out.priced.payroll;
    if (!payroll.payroll) {
        closed.payrollProblem = payroll.reason;
        entry({}, {}, "folha não calculada: " + payroll.reason);
        return;
    }
    closed.payroll = payroll.payroll;
    for (const std::string& missing : closed.payroll->missing)
        entry({}, {}, "folha incompleta: " + missing);
    std::string problem;
    std::optional<WorkerEvents> events = EventsOf(registry.company, worker, period.month(), *closed.payroll, problem);
    if (!events) {
        out.refusal = problem;
        return;
    }
    out.events = std::move(events->lines);
    out.withoutCode = std::move(events->withoutCode);
    out.ratesWithoutCode = std::move(events->ratesWithoutCode);
}

// Runs `work(i)` for i from 0 to count − 1 on `threads` threads, until `stop` is set.
// The first exception stops the others and is thrown again here.
template <class Work>
void InParallel(std::size_t count, unsigned threads, std::atomic<bool>& stop, const Work& work)
{
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&] {
        for (std::size_t i; !stop && (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < count; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The progress told to the hook one call at a time, whichever thread moved it.
class ProgressTeller {
public:
    ProgressTeller(const CloseHooks& hooks, std::size_t total) : hooks_(hooks) { progress_.total = total; }

    void step(std::size_t CloseProgress::*count)
    {
        const std::lock_guard lock(mutex_);
        ++(progress_.*count);
        if (hooks_.progress)
            hooks_.progress(progress_);
    }

private:
    const CloseHooks& hooks_;
    std::mutex mutex_;
    CloseProgress progress_;
};

// A day the AEJ cannot hold until it is treated is one more for a person, unless the
// card already lists it for review.
void ListOddDays(std::span<const aej::OddDay> oddDays, const registry::Worker& worker, Prepared& out)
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
        out.review.push_back({Who(worker), worker.name, date, odd.markings,
                              std::to_string(odd.count) + (odd.count == 1 ? " marcação" : " marcações") +
                                  ", número ímpar de entradas e saídas" + std::string(kWithheld)});
        ++out.closed.reviewDays;
    }
}

// Writes the AEJ and signs it when a certificate is given. A signature of an earlier
// AEJ of the same period no longer signs these bytes, so it goes.
void WriteAej(const aej::Aej& file, const CloseRequest& request, const CloseFolder& folder, CloseResult& result)
{
    const std::string name = aej::AejFileName(file.header);
    const std::string path = folder.checked(name);
    std::error_code ignored;
    const bool signedBefore = fs::exists(folder.checked(assinatura::SignaturePath(name)), ignored);
    spreadsheet::SaveFile(path, aej::AejText(file));
    result.aejFile = path;
    const std::string signature = folder.checked(assinatura::SignaturePath(name));
    if (request.certificate.empty() || request.password == nullptr) {
        fs::remove(signature, ignored);
    } else {
        try {
            const assinatura::SignResult signed_ = assinatura::SignFile(path, request.certificate, *request.password);
            if (signed_.refused())
                result.signatureRefusal = signed_.refusal;
            else
                result.signatureFile = signature;
        } catch (const Error& e) {
            result.signatureRefusal = e.what();
        }
    }
    if (signedBefore && result.signatureFile.empty() && !fs::exists(signature, ignored))
        result.removedSignature = signature;
}

// A character of his that the AEJ cannot hold, for a person to see.
void ListUnwritten(std::span<const aej::UnwrittenCharacters> unwritten, const registry::Worker& worker, Prepared& out)
{
    for (const aej::UnwrittenCharacters& lost : unwritten)
        if (lost.worker == &worker)
            out.review.push_back({Who(worker), worker.name, "", "", lost.what()});
}

// The AEJ's file name for the period, whether or not the AEJ is written this time.
std::string AejName(const registry::Registry& registry, const MonthCalendar& period)
{
    aej::Header header;
    header.employer = registry.company.taxId;
    header.first = period.start();
    header.last = period.end();
    return aej::AejFileName(header);
}

// Why an earlier close's output goes.
std::string GoneReason(const std::string& name, const std::string& aejName)
{
    if (name == aejName)
        return "o AEJ deste fechamento não foi gravado, e o de antes não tem o que ele tem";
    if (name == assinatura::SignaturePath(aejName))
        return "assinava o AEJ de antes";
    if (name == kEspelhosFile)
        return "este fechamento não tem espelhos";
    return "o cartão foi feito de novo com o nome do cadastro";
}

// Which card each worker of the close keeps or is written to, from the cards on disk
// found by whose they are: without --refazer a worker's card is kept under its own
// name, and a card that cannot be read, or one that the close would write over although
// it is not his, refuses the close; with it, every card is made again under the
// registry's name, the old one going when its name was another. What stays on disk
// outside the close is said in `kept`.
void PlaceCards(std::vector<Included>& included, const AssignedCards& assigned, bool redo,
                std::vector<std::string>& refusals, std::vector<ReviewEntry>& stays)
{
    std::set<std::string> written;
    for (const Included& one : included)
        written.insert(one.cardName);
    std::map<std::string, const FolderCard*> byName;
    for (const auto& [worker, card] : assigned.byWorker)
        byName[card->name] = card;
    for (const FolderCard* card : assigned.unassigned)
        byName[card->name] = card;
    for (const FolderCard* card : assigned.unreadable) {
        byName[card->name] = card;
        if (!redo)
            refusals.push_back(card->refusal);
        else if (!written.contains(card->name))
            stays.push_back({"", "", "", "", card->refusal + " Fica na pasta, fora do fechamento."});
    }
    std::set<const FolderCard*> taken;
    for (Included& one : included) {
        const auto his = assigned.byWorker.find(one.worker);
        const FolderCard* card = his == assigned.byWorker.end() ? nullptr : his->second;
        if (card != nullptr)
            taken.insert(card);
        if (redo) {
            if (card != nullptr && card->name != one.cardName)
                one.formerName = card->name;
            continue;
        }
        if (card != nullptr) {
            one.kept = card;
            one.cardName = card->name;
            continue;
        }
        // A new card would take the place of a file that is not his.
        const auto there = byName.find(one.cardName);
        if (there != byName.end() && there->second->refusal.empty())
            refusals.push_back("O cartão \"" + there->second->shown + "\" não é de " + one.worker->name +
                               ", cujo cartão novo teria esse nome; tire-o da pasta ou use --refazer.");
    }
    // A former name that is now another's card is written over, not removed.
    for (Included& one : included)
        if (written.contains(one.formerName))
            one.formerName.clear();
    for (const auto& [name, card] : byName)
        if (card->refusal.empty() && !taken.contains(card) && !(redo && written.contains(name)))
            stays.push_back({"", "", "", "",
                             "O cartão \"" + card->shown +
                                 "\" não é de nenhum trabalhador deste fechamento; fica na pasta, fora dele e do AEJ."});
}

// Why an output may not be written: it lies outside the folder, or it is one of the
// close's inputs.
void RefuseOutputs(const CloseFolder& folder, const std::vector<std::string>& outputs,
                   const std::vector<std::string>& inputs, std::vector<std::string>& refusals)
{
    for (const std::string& name : outputs) {
        if (std::string refused = folder.refusal(name); !refused.empty()) {
            refusals.push_back(std::move(refused));
            continue;
        }
        for (const std::string& input : inputs)
            if (std::string refused = spreadsheet::OutputOverInput(folder.path(name), input); !refused.empty())
                refusals.push_back(std::move(refused));
    }
}

CloseResult Refused(std::vector<std::string> why)
{
    CloseResult result;
    result.outcome = CloseResult::Outcome::Refused;
    result.refusal = std::move(why);
    return result;
}

void MakeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw Error("Não foi possível criar a pasta \"" + folder.string() +
                    "\": " + spreadsheet::MakeFolderReason(error.value()) + ".");
}

} // namespace

std::vector<std::string> CloseRequest::inputs() const
{
    std::vector<std::string> files = afds;
    files.push_back(registry);
    for (const std::string* file : {&certificate, &passwordFile})
        if (!file->empty())
            files.push_back(*file);
    return files;
}

std::string CaepfCnoText(const registry::Company& company)
{
    if (!company.caepf.empty() && !company.cno.empty())
        return "CAEPF " + company.caepf + " / CNO " + company.cno;
    return company.caepf.empty() ? company.cno : company.caepf;
}

std::size_t CloseProgress::done() const { return (prepared + 2 * std::min(written, drawn)) / 3; }

CloseResult CloseMonth(const CloseRequest& request, const CloseHooks& hooks)
{
    std::atomic<bool> stop = false;
    const auto cancelled = [&] { return hooks.cancel != nullptr && hooks.cancel->load(); };
    const unsigned threads = hooks.threads != 0 ? hooks.threads : std::max(1u, std::thread::hardware_concurrency());
    const CloseFolder folder(request.folder);
    const std::vector<std::string> inputs = request.inputs();

    // One close of the folder at a time, refused at once.
    std::vector<std::string> refusals;
    RefuseOutputs(folder, {std::string(kLockFile)}, inputs, refusals);
    if (!refusals.empty())
        return Refused(std::move(refusals));
    std::string busy;
    const std::optional<FolderLock> lock = TakeFolderLock(request.folder, busy);
    if (!lock)
        return Refused({busy});

    CloseResult result;
    // A wrong password or an expired certificate is known before the close's work.
    if (!request.certificate.empty() && request.password != nullptr) {
        try {
            const assinatura::SignResult checked = assinatura::CheckCertificate(request.certificate, *request.password);
            if (checked.refused())
                return Refused({request.certificate + ": " + checked.refusal +
                                " O fechamento não foi feito: nada foi gravado."});
            result.notes = checked.warnings;
        } catch (const Error& e) {
            return Refused({std::string(e.what()) + " O fechamento não foi feito: nada foi gravado."});
        }
    }

    // What every worker's card depends on, read first: a refusal writes nothing.
    std::optional<registry::Registry> registry;
    try {
        registry::RegistryResult read = registry::OpenRegistry(request.registry);
        if (read.refused()) {
            std::vector<std::string> why = {"O cadastro \"" + request.registry + "\" foi recusado:"};
            why.insert(why.end(), read.problems.begin(), read.problems.end());
            return Refused(std::move(why));
        }
        registry = std::move(read.registry);
    } catch (const Error& e) {
        return Refused({e.what()});
    }
    const MonthCalendar period = registry::PeriodCalendar(registry->company, request.month);
    CompanyMarkings clocks;
    std::vector<FolderCard> onDisk;
    try {
        clocks = ReadCompanyMarkings(request.afds, period.start(), period.end());
        onDisk = ReadFolderCards(folder, threads);
    } catch (const Error& e) {
        return Refused({e.what()});
    }

    std::vector<ReviewEntry> unregistered;
    std::vector<Included> included = AssignMarkings(*registry, clocks, period, unregistered);
    const AssignedCards assigned = AssignCards(*registry, onDisk);
    refusals = assigned.refusals;
    std::vector<ReviewEntry> stays;
    PlaceCards(included, assigned, request.redo, refusals, stays);
    if (!refusals.empty())
        return Refused(std::move(refusals));
    ProgressTeller progress(hooks, included.size());
    std::vector<Prepared> prepared(included.size());
    InParallel(included.size(), threads, stop, [&](std::size_t i) {
        if (cancelled()) {
            stop = true;
            return;
        }
        Prepare(*registry, period, request, clocks.clocks, included[i], prepared[i]);
        progress.step(&CloseProgress::prepared);
    });
    if (cancelled()) {
        result.outcome = CloseResult::Outcome::Cancelled;
        return result;
    }
    onDisk.clear(); // each kept card is now its worker's
    for (const Prepared& one : prepared)
        if (!one.refusal.empty())
            refusals.push_back(one.refusal);
    if (!refusals.empty())
        return Refused(std::move(refusals));

    // The AEJ from the cards as the close keeps or makes them.
    std::vector<aej::BondCard> aejCards;
    for (std::size_t i = 0; i < included.size(); ++i)
        aejCards.push_back({included[i].worker, &prepared[i].card});
    const aej::AejBuild aejBuild = aej::BuildAej(*registry, aejCards, request.month, aej::LocalNow(), QUORRIN_VERSION);
    result.aejProblems = aejBuild.problems;

    // The review list: the workers' days in the order of their names, then what is
    // no one worker's.
    std::vector<std::string> events;
    std::set<PayrollItem> withoutCode;
    std::set<std::int64_t> ratesWithoutCode;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        Prepared& one = prepared[i];
        ListOddDays(aejBuild.oddDays, *included[i].worker, one);
        ListUnwritten(aejBuild.unwritten, *included[i].worker, one);
        result.workers.push_back(one.closed);
        result.review.insert(result.review.end(), one.review.begin(), one.review.end());
        events.insert(events.end(), one.events.begin(), one.events.end());
        withoutCode.insert(one.withoutCode.begin(), one.withoutCode.end());
        ratesWithoutCode.insert(one.ratesWithoutCode.begin(), one.ratesWithoutCode.end());
    }
    result.review.insert(result.review.end(), unregistered.begin(), unregistered.end());
    for (const PayrollItem item : withoutCode)
        result.review.push_back({"", "", "", "",
                                 "\"" + std::string(kPayrollDescriptions[static_cast<std::size_t>(item)]) +
                                     "\" sem código no cadastro (planilha Empresa): fora do arquivo de eventos"});
    for (const std::int64_t rate : ratesWithoutCode)
        result.review.push_back({"", "", "", "",
                                 "\"Horas extras " + RateText(rate) + " %\" sem código no cadastro (planilha Empresa, "
                                 "\"Código HE " + RateText(rate) + " %\"): fora do arquivo de eventos"});
    for (const FileProblem& problem : clocks.problems)
        result.review.push_back({"", "", "", "", problem.file + ": " + problem.message});
    for (const aej::UnwrittenCharacters& lost : aejBuild.unwritten)
        if (lost.worker == nullptr)
            result.review.push_back({"", "", "", "", lost.text()});
    result.review.insert(result.review.end(), stays.begin(), stays.end());
    for (const FileProblem& note : clocks.notes)
        result.notes.push_back(note.file + ": " + note.message);
    const std::string eventBytes = EventsFileBytes(events);

    // What the close writes, checked before the first is: inside the folder, and none of
    // its inputs. What it does not write this time and an earlier close did goes, so
    // that no file of another close stays beside these as though it were theirs.
    std::vector<const MonthCard*> cards;
    std::vector<const CardResult*> priced;
    for (const Prepared& one : prepared) {
        cards.push_back(&one.card);
        priced.push_back(&one.priced);
    }
    const bool drawn = hooks.drawEspelhos && !cards.empty();
    std::vector<std::string> outputs = {std::string(kResumoFile), std::string(kEventosFile)};
    for (std::size_t i = 0; i < included.size(); ++i)
        if (!prepared[i].kept)
            outputs.push_back(std::string(kCardsFolder) + "/" + included[i].cardName);
    std::vector<std::string> gone;
    (drawn ? outputs : gone).push_back(std::string(kEspelhosFile));
    const std::string aejName = AejName(*registry, period);
    for (const std::string& name : {aejName, assinatura::SignaturePath(aejName)})
        (aejBuild.aej ? outputs : gone).push_back(name);
    for (const Included& one : included)
        if (!one.formerName.empty())
            gone.push_back(std::string(kCardsFolder) + "/" + one.formerName);
    std::erase_if(gone, [&](const std::string& name) {
        std::error_code error;
        return !fs::exists(fs::symlink_status(folder.path(name), error));
    });
    RefuseOutputs(folder, outputs, inputs, refusals);
    RefuseOutputs(folder, gone, inputs, refusals);
    if (!refusals.empty())
        return Refused(std::move(refusals));
    for (const std::string& name : gone)
        result.review.push_back({"", "", "", "", "\"" + name + "\" de um fechamento anterior foi apagado: " +
                                                     GoneReason(name, aejName) + "."});

    // Now the files: the cards written while the espelhos are drawn.
    MakeFolder(folder.path(kCardsFolder));
    const unsigned writers = hooks.drawEspelhos && threads > 1 ? threads - 1 : threads;
    std::exception_ptr writeFailure;
    std::thread writing([&] {
        try {
            InParallel(included.size(), writers, stop, [&](std::size_t i) {
                if (cancelled()) {
                    stop = true;
                    return;
                }
                if (!prepared[i].kept)
                    ExportCard(prepared[i].card, prepared[i].priced,
                               folder.checked(std::string(kCardsFolder) + "/" + included[i].cardName));
                progress.step(&CloseProgress::written);
            });
        } catch (...) {
            writeFailure = std::current_exception();
        }
    });
    std::exception_ptr drawFailure;
    if (drawn) {
        try {
            bool first = true;
            hooks.drawEspelhos(folder.checked(kEspelhosFile), cards, priced, CaepfCnoText(registry->company), [&] {
                if (!std::exchange(first, false))
                    progress.step(&CloseProgress::drawn);
                if (cancelled())
                    stop = true;
                return !stop.load();
            });
            if (!stop)
                progress.step(&CloseProgress::drawn);
        } catch (...) {
            drawFailure = std::current_exception();
            stop = true;
        }
    } else {
        for (std::size_t i = 0; i < cards.size(); ++i)
            progress.step(&CloseProgress::drawn);
    }
    writing.join();
    if (writeFailure)
        std::rethrow_exception(writeFailure);
    if (drawFailure)
        std::rethrow_exception(drawFailure);
    if (cancelled() || stop) {
        result.outcome = CloseResult::Outcome::Cancelled;
        return result;
    }

    std::vector<ReviewEntry> listed = result.review;
    for (const std::string& problem : result.aejProblems)
        listed.push_back({"", "", "", "", "O AEJ não foi gravado: " + problem});
    ResumoWorkbook(result.workers, listed).saveAs(folder.checked(kResumoFile));
    spreadsheet::SaveFile(folder.checked(kEventosFile), eventBytes);
    if (aejBuild.aej)
        WriteAej(*aejBuild.aej, request, folder, result);
    for (const std::string& name : gone) {
        std::error_code ignored;
        fs::remove(folder.checked(name), ignored);
    }
    return result;
}

} // namespace quorrin::fechamento
