#include "AfdCommands.h"

#include "PrintedTotals.h"

#include "afd/AfdReader.h"
#include "afd/MonthCard.h"
#include "afd/Shifts.h"
#include "exchange/CardExport.h"
#include "spreadsheet/FileName.h"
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
using namespace std::chrono;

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

void PrintSkipped(const AfdContents& contents, std::ostream& err)
{
    for (const SkippedLine& skipped : contents.skipped)
        err << skipped.message() << '\n';
    const std::uint64_t untold = contents.skippedCount - contents.skipped.size();
    if (untold > 0)
        err << "… e mais " << untold << (untold == 1 ? " linha ignorada\n" : " linhas ignoradas\n");
}

void PrintCard(const CellGrid& card, std::ostream& out)
{
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        for (int column = 0; column < kCardColumnCount; ++column)
            out << (column == 0 ? "" : ";") << card.cell(row, column);
        out << '\n';
    }
}

// The worker's card of the month; the days left for review go to `err`, after `prefix`.
MonthCard MakeCard(const std::vector<Marking>& markings, const Arguments& arguments, std::string_view prefix,
                   std::ostream& err)
{
    const MonthPlan plan = PlanMonth(markings, *arguments.month, arguments.options);
    MonthCard card;
    FillCard(plan, card);
    for (const PlannedDay* day : plan.review())
        err << prefix << day->reviewText() << '\n';
    return card;
}

int ListWorkers(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const AfdContents contents = ReadAfd(arguments.file);
    for (const WorkerSummary& worker : contents.workers)
        out << IdDigits(worker.id) << ';' << worker.name << ';' << worker.markings << '\n';
    PrintSkipped(contents, err);
    return kExitOk;
}

int OneCard(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const AfdContents contents = ReadAfd(arguments.file, MarkingFilter::OfWorker(*arguments.worker));
    PrintSkipped(contents, err);
    if (!contents.worker(*arguments.worker)) {
        err << "O trabalhador " << IdDigits(*arguments.worker) << " não tem marcações em \"" << arguments.file
            << "\".\n";
        return kExitFailed;
    }
    const MonthCard card = MakeCard(contents.markingsOf(*arguments.worker), arguments, "", err);
    PrintCard(card.days, out);
    if (!arguments.output.empty())
        ExportCard(card, arguments.output);
    return kExitOk;
}

std::filesystem::path CardPath(const std::filesystem::path& folder, const WorkerSummary& worker)
{
    const std::string name = spreadsheet::SafeFileName(worker.name);
    const std::filesystem::path file = IdDigits(worker.id) + (name.empty() ? "" : " " + name) + ".xlsx";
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
    const AfdContents contents =
        ReadAfd(arguments.file, MarkingFilter::OfDays(first - kDaysAroundPeriod, last + kDaysAroundPeriod));
    PrintSkipped(contents, err);

    std::map<WorkerId, std::vector<Marking>> byWorker;
    for (const WorkerMarking& kept : contents.kept)
        byWorker[kept.worker].push_back(kept.marking);
    const std::filesystem::path folder(arguments.folder);
    std::filesystem::create_directories(folder);

    int code = kExitOk;
    for (const WorkerSummary& worker : contents.workers) {
        auto markings = byWorker.find(worker.id);
        if (markings == byWorker.end())
            continue;
        SortMarkings(markings->second);
        const bool marksInMonth = std::any_of(markings->second.begin(), markings->second.end(),
                                              [&](const Marking& m) { return m.day >= first && m.day <= last; });
        if (!marksInMonth)
            continue;
        const std::string id = IdDigits(worker.id);
        try {
            const MonthCard card = MakeCard(markings->second, arguments, id + ": ", err);
            ExportCard(card, CardPath(folder, worker).string());
            out << id;
            for (const PrintedTotal& total : kPrintedTotals)
                out << ';' << card.totals.*total.text;
            out << '\n';
        } catch (const Error& e) {
            err << id << ": " << e.what() << '\n';
            code = kExitFailed;
        }
    }
    return code;
}

} // namespace

int RunAfd(const Invocation& call)
{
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
