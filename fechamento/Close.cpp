#include "Close.h"

#include "AssignMarkings.h"
#include "CloseFolder.h"
#include "CloseOutputs.h"
#include "CompanyMarkings.h"
#include "Events.h"
#include "FolderCards.h"
#include "FolderLock.h"
#include "PrepareWorker.h"
#include "Resumo.h"
#include "WorkerContext.h"
#include "WorkerPool.h"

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
#include <condition_variable>
#include <iterator>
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

CloseResult Refused(std::vector<std::string> why)
{
    CloseResult result;
    result.outcome = CloseResult::Outcome::Refused;
    result.refusal = std::move(why);
    return result;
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
    std::vector<AssignedWorker> included = AssignMarkings(*registry, clocks, period, unregistered);
    const AssignedCards assigned = AssignCards(*registry, onDisk);
    refusals = assigned.refusals;
    std::vector<ReviewEntry> stays;
    PlaceCards(included, assigned, request.redo, refusals, stays);
    if (!refusals.empty())
        return Refused(std::move(refusals));
    // The markings are each worker's now.
    std::vector<ClockWorker>().swap(clocks.workers);

    // What the close writes, checked before the first is: inside the folder, and none of
    // its inputs. What it does not write this time and an earlier close did goes, so
    // that no file of another close stays beside these as though it were theirs.
    const bool drawn = hooks.drawEspelhos && !included.empty();
    std::vector<std::string> outputs = {std::string(kResumoFile), std::string(kEventosFile)};
    for (const AssignedWorker& one : included)
        if (one.kept == nullptr)
            outputs.push_back(std::string(kCardsFolder) + "/" + one.cardName);
    std::vector<std::string> gone;
    (drawn ? outputs : gone).push_back(std::string(kEspelhosFile));
    const std::string aejName = AejName(*registry, period);
    const std::vector<std::string> aejNames = {aejName, assinatura::SignaturePath(aejName)};
    outputs.insert(outputs.end(), aejNames.begin(), aejNames.end());
    for (const AssignedWorker& one : included)
        if (!one.formerName.empty())
            gone.push_back(std::string(kCardsFolder) + "/" + one.formerName);
    const auto exists = [&](const std::string& name) {
        std::error_code error;
        return fs::exists(fs::symlink_status(folder.path(name), error));
    };
    std::erase_if(gone, [&](const std::string& name) { return !exists(name); });
    // The AEJ of the period goes when this close cannot write it: known at the end.
    std::vector<std::string> aejGone;
    std::copy_if(aejNames.begin(), aejNames.end(), std::back_inserter(aejGone), exists);
    std::vector<std::string> outputRefusals;
    RefuseOutputs(folder, outputs, inputs, outputRefusals);
    RefuseOutputs(folder, gone, inputs, outputRefusals);
    // Every worker is still made to say every refusal of his; none of it is written.
    const bool writing = outputRefusals.empty();

    // Each worker made, his card written aside and his page drawn as he is done, in the
    // order of the names, and let go: memory holds a few workers' cards at a time.
    const std::size_t count = included.size();
    std::error_code noFolder;
    const bool madeCardsFolder = writing && !fs::exists(folder.path(kCardsFolder), noFolder);
    if (writing)
        MakeFolder(folder.path(kCardsFolder));
    std::optional<StagedCards> staged;
    if (writing)
        staged.emplace(folder, count);
    std::vector<const registry::Worker*> bonds;
    for (const AssignedWorker& one : included)
        bonds.push_back(one.worker);
    aej::AejAssembly aejAssembly(*registry, bonds, request.month, aej::LocalNow(), QUORRIN_VERSION);
    ProgressTeller progress(hooks, count);

    const unsigned makers = drawn && threads > 1 ? threads - 1 : threads;
    const std::size_t window = 8 + 4 * static_cast<std::size_t>(threads);
    std::vector<PreparedWorker> slots(std::min(window, std::max<std::size_t>(count, 1)));
    std::vector<bool> ready(slots.size(), false);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t consumed = 0; // workers handed over and let go, in order
    std::atomic<bool> refused = false;
    const auto halt = [&] {
        {
            const std::lock_guard held(mutex);
            stop = true;
        }
        changed.notify_all();
    };

    std::exception_ptr makeFailure;
    std::thread making([&] {
        try {
            InParallel(count, makers, stop, [&](std::size_t i) {
                try {
                    {
                        std::unique_lock held(mutex);
                        changed.wait(held, [&] { return stop || i < consumed + slots.size(); });
                        if (stop)
                            return;
                    }
                    if (cancelled()) {
                        halt();
                        return;
                    }
                    PreparedWorker& out = slots[i % slots.size()];
                    out = PreparedWorker{};
                    Prepare(*registry, period, request, clocks.clocks, included[i], out);
                    std::vector<afd::ClockMarking>().swap(included[i].markings);
                    std::vector<afd::LostMarking>().swap(included[i].lost);
                    progress.step(&CloseProgress::prepared);
                    if (!out.refusal.empty())
                        refused = true;
                    if (writing && !refused && !out.kept)
                        ExportCard(out.card, out.priced, staged->stage(i, included[i].cardName));
                    progress.step(&CloseProgress::written);
                    {
                        const std::lock_guard held(mutex);
                        ready[i % slots.size()] = true;
                    }
                    changed.notify_all();
                } catch (...) {
                    halt();
                    throw;
                }
            });
        } catch (...) {
            makeFailure = std::current_exception();
        }
    });

    // The workers taken in the order of their names: what each leaves for the review
    // list, the events and the AEJ, and his card for his page.
    std::vector<std::string> events;
    std::set<PayrollItem> withoutCode;
    std::set<std::int64_t> ratesWithoutCode;
    std::size_t handed = 0; // workers taken
    // Takes the next worker in the order of the names, waiting for him to be made:
    // nullptr when there are no more, or when the close stopped before him.
    const auto take = [&]() -> PreparedWorker* {
        std::unique_lock held(mutex);
        if (handed == count)
            return nullptr;
        const std::size_t slot = handed % slots.size();
        changed.wait(held, [&] { return stop || ready[slot]; });
        if (!ready[slot])
            return nullptr;
        held.unlock();
        PreparedWorker& one = slots[slot];
        const registry::Worker& worker = *included[handed].worker;
        if (!one.refusal.empty()) {
            refusals.push_back(one.refusal);
            refused = true;
        } else {
            const aej::AejAssembly::Read read = aejAssembly.add({&worker, &one.card});
            ListOddDays(read.oddDays, worker, one);
            ListUnwritten(read.unwritten, worker, one);
        }
        result.workers.push_back(one.closed);
        result.review.insert(result.review.end(), one.review.begin(), one.review.end());
        events.insert(events.end(), one.events.begin(), one.events.end());
        withoutCode.insert(one.withoutCode.begin(), one.withoutCode.end());
        ratesWithoutCode.insert(one.ratesWithoutCode.begin(), one.ratesWithoutCode.end());
        ++handed;
        return &one;
    };
    // Lets the last worker taken go: his card leaves memory.
    const auto release = [&] {
        {
            const std::lock_guard held(mutex);
            slots[(handed - 1) % slots.size()] = PreparedWorker{};
            ready[(handed - 1) % slots.size()] = false;
            ++consumed;
        }
        changed.notify_all();
        progress.step(&CloseProgress::drawn);
    };
    bool holding = false;
    // A worker refused, or any after a refusal, is not drawn: the espelhos are not written.
    const PricedCardFeed next = [&](const MonthCard*& card, const CardResult*& priced) {
        if (std::exchange(holding, false))
            release();
        PreparedWorker* one = take();
        if (one == nullptr)
            return false;
        if (!one->refusal.empty() || refused) {
            release();
            return false;
        }
        card = &one->card;
        priced = &one->priced;
        holding = true;
        return true;
    };
    std::exception_ptr drawFailure;
    if (drawn && writing) {
        try {
            hooks.drawEspelhos(folder.checked(kEspelhosFile), next, CaepfCnoText(registry->company), [&] {
                if (cancelled())
                    halt();
                return !stop && !refused;
            });
        } catch (...) {
            drawFailure = std::current_exception();
            halt();
        }
    }
    // Those left undrawn (a refusal, or no espelhos) are still taken, to be said.
    if (!drawFailure) {
        if (std::exchange(holding, false))
            release();
        while (take() != nullptr)
            release();
    }
    making.join();
    if (makeFailure)
        std::rethrow_exception(makeFailure);
    if (drawFailure)
        std::rethrow_exception(drawFailure);
    if (cancelled() || stop) {
        // The cards finished stay, as whole files.
        if (writing && !refused)
            staged->commit();
        result.outcome = CloseResult::Outcome::Cancelled;
        return result;
    }
    if (!refusals.empty() || !outputRefusals.empty()) {
        staged.reset();
        if (madeCardsFolder) {
            std::error_code ignored;
            fs::remove(folder.path(kCardsFolder), ignored);
        }
        return Refused(!refusals.empty() ? std::move(refusals) : std::move(outputRefusals));
    }
    onDisk.clear(); // each kept card is now its worker's

    // The AEJ from the cards as the close keeps or makes them.
    const aej::AejBuild aejBuild = aejAssembly.finish();
    result.aejProblems = aejBuild.problems;
    if (!aejBuild.aej)
        gone.insert(gone.end(), aejGone.begin(), aejGone.end());

    // The review list: the workers' days in the order of their names, then what is
    // no one worker's.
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
    for (const std::string& name : gone)
        result.review.push_back({"", "", "", "", "\"" + name + "\" de um fechamento anterior foi apagado: " +
                                                     GoneReason(name, aejName) + "."});

    // Now the files beside the cards.
    staged->commit();
    std::vector<ReviewEntry> listed = result.review;
    for (const std::string& problem : result.aejProblems)
        listed.push_back({"", "", "", "", "O AEJ não foi gravado: " + problem});
    ResumoWorkbook(result.workers, listed).saveAs(folder.checked(kResumoFile));
    spreadsheet::SaveFile(folder.checked(kEventosFile), EventsFileBytes(events));
    if (aejBuild.aej)
        WriteAej(*aejBuild.aej, request, folder, result);
    for (const std::string& name : gone) {
        std::error_code ignored;
        fs::remove(folder.checked(name), ignored);
    }
    return result;
}

} // namespace quorrin::fechamento
