/*
 * Reads a time clock's AFD file and, as the command line asks, lists its workers, prints one
 * worker's card of a month, or writes every worker's card of a month into a folder. RunAfd turns
 * the line into Arguments with Parse and picks one of the three runs. Each run reads the file with
 * ReadAfd, narrowed by worker or by days when a card is asked, and prints the reading's notes and
 * skipped lines to err before the workers' own notes. Both card runs build each card through
 * MakeCard, which plans the month, fills and identifies the card and prints the days left for
 * review.
 */
#include "AfdCommands.h"

#include "PrintedTotals.h"

#include "afd/AfdReader.h"
#include "planejamento/MonthPlan.h"
#include "afd/Shifts.h"
#include "exchange/CardExport.h"
#include "spreadsheet/FileName.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"
#include "timecard/Calendar.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

namespace quorrin::cli {

namespace {

using namespace afd;
using namespace planejamento;
using namespace std::chrono;

// Filled by Parse: a set `worker` chooses the one-card run, `all` the folder run, and neither
// lists the workers; `month` is required by both card runs.
struct Arguments {
    std::string file;
    std::optional<WorkerId> worker;
    std::optional<year_month> month;
    bool all = false;
    std::string folder;
    std::string output;
    CardOptions options;
};

// The arguments of the command line, whose values the options' checks have passed;
// throws UsageError for options that do not go together.
Arguments Parse(const CommandLine& line)
{
    if (line.files.empty())
        throw UsageError("\"afd\" pede um arquivo: afd ARQUIVO.");
    if (line.files.size() > 1)
        throw UsageError("argumento a mais: " + line.files[1]);
    Arguments parsed;
    parsed.file = line.files[0];
    // True once any option other than the four that choose the run is seen; "--dsr" given alone
    // then throws at the last check below.
    bool cardOptions = false;
    for (const auto& [name, value] : line.options) {
        cardOptions =
            cardOptions || (name != "--trabalhador" && name != "--mes" && name != "--pasta" && name != "--todos");
        if (name == "--todos")
            parsed.all = true;
        else if (name == "--dsr")
            parsed.options.restDayAsDsr = true;
        else if (name == "--trabalhador")
            parsed.worker = ParseTypedId(value);
        else if (name == "--mes")
            parsed.month = ParseIsoMonth(value);
        else if (name == "--jornada")
            parsed.options.weekdayJornada = value;
        else if (name == "--sabado")
            parsed.options.saturdayJornada = value;
        else if (name == "--domingo")
            parsed.options.restDayJornada = value;
        else if (name == "--feriados")
            parsed.options.extraHolidays = ParseDayList(value).value_or(std::vector<int>{});
        else if (name == "--sem-marcacao")
            parsed.options.absenceWhenUnmarked = value == "falta";
        else if (name == "--saida")
            parsed.output = value;
        else if (name == "--pasta")
            parsed.folder = value;
    }
    const bool card = parsed.worker.has_value();
    if (card && parsed.all)
        throw UsageError("\"--trabalhador\" e \"--todos\" não vão juntos.");
    if ((card || parsed.all) && !parsed.month)
        throw UsageError("falta o mês: --mes AAAA-MM.");
    if (parsed.all && parsed.folder.empty())
        throw UsageError("\"--todos\" pede a pasta dos cartões: --pasta PASTA.");
    if (!parsed.all && !parsed.folder.empty())
        throw UsageError("\"--pasta\" só vale com \"--todos\".");
    if (!card && !parsed.output.empty())
        throw UsageError("\"--saida\" só vale com \"--trabalhador\".");
    if (!card && !parsed.all && (parsed.month || cardOptions))
        throw UsageError("as opções do cartão pedem \"--trabalhador\" ou \"--todos\".");
    return parsed;
}

// What is told once for the file (a CRC of another variant, a trailer whose counts were
// not all read), then the lines skipped.
void PrintReading(const AfdContents& contents, std::ostream& err)
{
    for (const std::string& note : contents.notes())
        err << note << '\n';
    for (const SkippedLine& skipped : contents.skipped)
        err << skipped.message() << '\n';
    // skippedCount counts every skipped line, `skipped` only those kept with a message: 120
    // skipped with 100 kept prints "… e mais 20 linhas ignoradas".
    const std::uint64_t untold = contents.skippedCount - contents.skipped.size();
    if (untold > 0)
        err << "… e mais " << untold << (untold == 1 ? " linha ignorada\n" : " linhas ignoradas\n");
}

// "130442642340: identificador inválido; 4 marcações, 1 repetida", once per worker
// that has either; the list's own line keeps its three fields.
void PrintWorkerNotes(const WorkerSummary& worker, std::ostream& err)
{
    // A worker with a valid id and no repeated marking prints nothing.
    if (worker.validId && worker.repeated == 0)
        return;
    err << IdDigits(worker.id) << ": ";
    // The "; " separator appears only when the markings text follows too.
    if (!worker.validId)
        err << kInvalidId << (worker.repeated > 0 ? "; " : "");
    if (worker.repeated > 0)
        err << worker.markingsText();
    err << '\n';
}

void PrintCard(const CardDays& card, std::ostream& out)
{
    // One line per day from kFirstDay to kLastDay, cells joined by ';' with none before the first
    // column.
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        for (int column = 0; column < kCardColumnCount; ++column)
            out << (column == 0 ? "" : ";") << card.cell(row, column);
        out << '\n';
    }
}

// The worker's card of the month, with whose and which month it is on its page
// "Folha"; the days left for review go to `err`, after `prefix`.
MonthCard MakeCard(const AfdContents& contents, const WorkerSummary& worker, const std::vector<ClockMarking>& markings,
                   const std::vector<LostMarking>& lost, const Arguments& arguments, std::string_view prefix,
                   std::ostream& err)
{
    // The plan sees the lost markings as well as the kept ones; `prefix` is empty for one card and
    // "ID: " in the folder run, so each review line says whose it is.
    const MonthPlan plan = PlanMonth(markings, *arguments.month, arguments.options, lost);
    MonthCard card;
    FillCard(plan, card, contents.clocks);
    IdentifyCard(contents, worker, markings, *arguments.month, arguments.options, card.folha);
    for (const PlannedDay* day : plan.review())
        err << prefix << day->reviewText() << '\n';
    return card;
}

int ListWorkers(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // Read without a filter, so every worker is listed; this run returns kExitOk whenever the
    // reading does not throw.
    const AfdContents contents = ReadAfd(arguments.file);
    for (const WorkerSummary& worker : contents.workers) {
        // A ";" of the name would make another field of the line.
        std::string name = worker.name;
        std::replace(name.begin(), name.end(), ';', ',');
        out << IdDigits(worker.id) << ';' << name << ';' << worker.markings << '\n';
    }
    PrintReading(contents, err);
    for (const WorkerSummary& worker : contents.workers)
        PrintWorkerNotes(worker, err);
    return kExitOk;
}

int OneCard(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // Checked before the file is read, so a "--saida" naming the AFD itself stops before anything
    // is written.
    if (!arguments.output.empty())
        spreadsheet::RefuseOutputOverInput(arguments.output, arguments.file);
    const AfdContents contents = ReadAfd(arguments.file, MarkingFilter::OfWorker(*arguments.worker));
    PrintReading(contents, err);
    // The filter keeps only this worker, so a null here means the file has no marking of theirs.
    const WorkerSummary* worker = contents.worker(*arguments.worker);
    if (!worker) {
        err << "O trabalhador " << IdDigits(*arguments.worker) << " não tem marcações em \"" << arguments.file
            << "\".\n";
        return kExitFailed;
    }
    PrintWorkerNotes(*worker, err);
    const MonthCard card = MakeCard(contents, *worker, contents.markingsOf(worker->id),
                                    contents.lostMarkingsOf(worker->id), arguments, "", err);
    PrintCard(card.days, out);
    // The card is printed before it is exported, so a failing export still leaves it on `out`.
    if (!arguments.output.empty())
        ExportCard(card, arguments.output);
    return kExitOk;
}

// "FOLDER/12345678909 Ana Lima 2026-11.xlsx": the month in the name, so that closing
// another month into the same folder replaces no card.
std::filesystem::path CardPath(const std::filesystem::path& folder, const WorkerSummary& worker, year_month month)
{
    const std::string name = spreadsheet::SafeFileName(worker.name);
    const std::string competencia = CompetenciaText(month); // "11/2026"
    // With competência "11/2026", substr(3) gives "2026" and substr(0, 2) gives "11", so the name
    // ends in "2026-11.xlsx"; an empty safe name leaves only the id.
    const std::filesystem::path file = IdDigits(worker.id) + (name.empty() ? "" : " " + name) + ' ' +
        competencia.substr(3) + '-' + competencia.substr(0, 2) + ".xlsx";
    // A name never makes the card land outside the folder.
    if (file.has_parent_path() || file.filename() != file)
        throw Error("Nome de arquivo inválido para o trabalhador " + IdDigits(worker.id) + ".");
    return folder / file;
}

int AllCards(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const year_month month = *arguments.month;
    const std::int32_t first = DaysSinceEpoch(sys_days{month / 1});
    const std::int32_t last = DaysSinceEpoch(sys_days{month / std::chrono::last});
    // The reading keeps kDaysAroundPeriod days on each side of the month, so a worker's plan also
    // sees markings just outside it.
    const AfdContents contents =
        ReadAfd(arguments.file, MarkingFilter::OfDays(first - kDaysAroundPeriod, last + kDaysAroundPeriod));
    PrintReading(contents, err);

    // Markings are grouped per worker, but cards are made in the order of contents.workers.
    std::map<WorkerId, std::vector<ClockMarking>> byWorker;
    for (const WorkerMarking& kept : contents.kept)
        byWorker[kept.worker].push_back(kept.marking);
    std::map<WorkerId, std::vector<LostMarking>> lostByWorker;
    for (const SkippedLine& skipped : contents.keptSkipped)
        lostByWorker[skipped.worker].push_back(skipped.lost());
    const std::filesystem::path folder(arguments.folder);
    std::error_code made;
    // With an error_code, an existing folder is not an error and a failure does not throw.
    std::filesystem::create_directories(folder, made);
    if (made)
        throw Error("Não foi possível criar a pasta \"" + folder.string() +
                    "\": " + spreadsheet::MakeFolderReason(made.value()) + ".");

    for (const WorkerSummary& worker : contents.workers) {
        auto markings = byWorker.find(worker.id);
        if (markings == byWorker.end())
            continue;
        // Sorted before the month check and the planning both use them.
        SortMarkings(markings->second);
        const bool marksInMonth = std::any_of(markings->second.begin(), markings->second.end(),
                                              [&](const ClockMarking& m) { return m.day >= first && m.day <= last; });
        // A worker whose markings all fall in the days around the month gets no card.
        if (!marksInMonth)
            continue;
        const std::string id = IdDigits(worker.id);
        PrintWorkerNotes(worker, err);
        // The first card that cannot be made or written stops the run: a folder that
        // is read-only or full fails the same way for every worker after it.
        try {
            const std::string path = CardPath(folder, worker, month).string();
            spreadsheet::RefuseOutputOverInput(path, arguments.file);
            const MonthCard card =
                MakeCard(contents, worker, markings->second, lostByWorker[worker.id], arguments, id + ": ", err);
            ExportCard(card, path);
            out << id;
            // Each total is read through its pointer to member, in the order of kPrintedTotals.
            for (const PrintedTotal& total : kPrintedTotals)
                out << ';' << card.totals.*total.text;
            out << '\n';
        } catch (const Error& e) {
            err << id << ": " << e.what() << '\n';
            // Cards written before the failing one stay in the folder.
            return kExitFailed;
        }
    }
    return kExitOk;
}

} // namespace

int RunAfd(const Invocation& call)
{
    // Parse runs outside the try, so its UsageError passes through unchanged.
    const Arguments arguments = Parse(call.line);
    try {
        if (arguments.worker)
            return OneCard(arguments, call.out, call.err);
        if (arguments.all)
            return AllCards(arguments, call.out, call.err);
        return ListWorkers(arguments, call.out, call.err);
    } catch (const std::filesystem::filesystem_error& e) {
        throw Error("Não foi possível criar a pasta \"" + arguments.folder +
                    "\": " + spreadsheet::SystemReason(e.code().value()) + ".");
    }
}

} // namespace quorrin::cli
