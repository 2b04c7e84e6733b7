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
    ProgressTeller progress(hooks, included.size());
    std::vector<PreparedWorker> prepared(included.size());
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
    for (const PreparedWorker& one : prepared)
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
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        PreparedWorker& one = prepared[i];
        ListOddDays(aejBuild.oddDays, *included[i].worker, one);
        ListUnwritten(aejBuild.unwritten, *included[i].worker, one);
        result.workers.push_back(one.closed);
        result.review.insert(result.review.end(), one.review.begin(), one.review.end());
        events.insert(events.end(), one.events.begin(), one.events.end());
        withoutCode.insert(one.withoutCode.begin(), one.withoutCode.end());
    }
    result.review.insert(result.review.end(), unregistered.begin(), unregistered.end());
    for (const PayrollItem item : withoutCode)
        result.review.push_back({"", "", "", "",
                                 "\"" + std::string(kPayrollDescriptions[static_cast<std::size_t>(item)]) +
                                     "\" sem código no cadastro (planilha Empresa): fora do arquivo de eventos"});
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
    for (const PreparedWorker& one : prepared) {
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
    for (const AssignedWorker& one : included)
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
