/*
 * Lists the .xlsx files of a close folder's cards subfolder and reads each on a small pool of
 * threads. It then matches each read card to a registry worker and lets the registry's salary,
 * admission, schedule and employment days override the card's. ReadFolderCards produces FolderCard
 * records sorted by name, with a refusal text in place of a card when a file cannot be read.
 * AssignCards puts each record into a worker's slot or into the unassigned, unreadable or refusal
 * lists. OtherPeriod and PriceByRegistry work on one card: the first reports a different
 * competência or first day, and the second rewrites the card in memory and returns the differences
 * as review texts.
 */
#include "FolderCards.h"

#include "Close.h"
#include "planejamento/RegisteredCard.h"

#include "exchange/CardImport.h"
#include "registry/CellValues.h"
#include "spreadsheet/SystemReason.h"
#include "timecalc/Ascii.h"
#include "timecalc/Error.h"
#include "timecalc/HoursText.h"
#include "timecalc/Money.h"
#include "timecard/Recording.h"
#include "timecard/PayParameters.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

namespace quorrin::fechamento {

namespace {

namespace fs = std::filesystem;
using registry::Worker;
using planejamento::RegistryFolha;
using planejamento::SalaryText;

// Keeps only ASCII digits, so "529.982.247-25" becomes "52998224725". Text without digits gives an
// empty string.
std::string Digits(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "Maria da Silva (matrícula 1)".
std::string Named(const Worker& worker)
{
    // The matrícula part is left out for a worker without one.
    return worker.name + (worker.matricula.empty() ? std::string() : " (matrícula " + worker.matricula + ")");
}

bool IsCardName(const std::string& name)
{
    // Hidden names are no cards, and neither are names of five characters or fewer: ".xlsx" alone
    // has five, so at least one character must come before the extension.
    if (name.starts_with('.') || name.size() <= 5)
        return false;
    // Only ASCII A-Z are lowered, so ".XLSX" and ".Xlsx" match as well.
    std::string extension = name.substr(name.size() - 5);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".xlsx";
}

// The card read as the import reads it; its refusal in the close's words.
void ReadCard(FolderCard& found, const std::string& path)
{
    // An import refusal and a thrown Error both end up as the card's refusal text.
    try {
        const ImportResult imported = ImportCard(path, found.card);
        if (imported.refused)
            found.refusal = "O cartão " + Quoted(found.shown) + " foi recusado: " + imported.detail + ".";
    } catch (const Error& e) {
        found.refusal = e.what();
    }
}

// Whose a card is, or why it cannot be said.
struct Owner {
    const Worker* worker = nullptr;
    std::string refusal;
};

Owner OwnerOf(const registry::Registry& registry, const FolderCard& found)
{
    // The matrícula is compared trimmed and exactly. The card's CPF/PIS is reduced to digits, so a
    // match needs the worker's CPF, PIS or identifier to hold the same bare digits.
    const std::string matricula(Trim(found.card.folha.matricula));
    const std::string id = Digits(found.card.folha.workerId);
    const auto isHis = [&](const Worker& worker) {
        return id == worker.cpf || id == worker.pis || id == worker.identifier;
    };
    // When the card has a matrícula, it decides alone, and the CPF can only refuse the match,
    // never find another worker.
    if (!matricula.empty()) {
        const auto worker = std::find_if(registry.workers.begin(), registry.workers.end(),
                                         [&](const Worker& w) { return w.matricula == matricula; });
        // An unknown matrícula gives an empty Owner, with no worker and no refusal, which
        // AssignCards files as unassigned.
        if (worker == registry.workers.end())
            return {};
        // The matrícula one worker's, the CPF another's: a card saved in someone else's place.
        if (!id.empty() && !isHis(*worker))
            return {nullptr, "O cartão " + Quoted(found.shown) + " traz a matrícula " + matricula + ", de " +
                                 worker->name + ", e o CPF/PIS " + found.card.folha.workerId +
                                 ", que não é dele: é o cartão de outro trabalhador; corrija-o ou tire-o da pasta."};
        // A card with a matching matrícula and no CPF/PIS is accepted on the matrícula alone.
        return {&*worker, {}};
    }
    // A card with neither a matrícula nor identifying digits is unassigned.
    if (id.empty())
        return {};
    std::vector<const Worker*> theirs;
    for (const Worker& worker : registry.workers)
        if (isHis(worker))
            theirs.push_back(&worker);
    // Example: a CPF registered under two matrículas cannot choose between them, so the card is
    // refused.
    if (theirs.size() > 1)
        return {nullptr, "O cartão " + Quoted(found.shown) + " não traz a matrícula, e o CPF/PIS " +
                             found.card.folha.workerId +
                             " é de mais de um vínculo do cadastro; escreva a matrícula na planilha Folha do cartão."};
    // No match leaves the card unassigned, and exactly one match assigns it to that worker.
    return {theirs.empty() ? nullptr : theirs.front(), {}};
}

// "Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR", from the seven texts a card
// keeps; the texts as they stand when one is no schedule.
std::string ScheduleSummary(const std::array<std::string, 7>& days)
{
    WeekSchedule week;
    for (std::size_t day = 0; day < days.size(); ++day) {
        std::string problem;
        week.days[day] = ParseDaySchedule(days[day], problem);
        // The first day text that does not parse makes the whole summary fall back to the seven
        // raw texts joined by semicolons.
        if (!week.days[day]) {
            std::string joined;
            for (const std::string& text : days)
                joined += (joined.empty() ? "" : ";") + text;
            return joined;
        }
    }
    return week.summary();
}

std::string MoneyText(std::string_view salary)
{
    const std::optional<Centavos> amount = ParseMoney(salary);
    // Text that is no money amount is shown as typed.
    return amount ? FormatMoney(*amount) : std::string(salary);
}

bool HoldsSomething(const CardDays& days, int row)
{
    // A day counts as filled when any day column parses to a non-zero number of hours. Blank or
    // unparsable cells count as zero.
    return std::any_of(kDayColumns.begin(), kDayColumns.end(),
                       [&](CardColumn column) { return ParseHours(days.cell(row, column)).value_or(0) != 0; });
}

} // namespace

std::vector<FolderCard> ReadFolderCards(const CloseFolder& folder, unsigned threads)
{
    const std::string shownFolder = std::string(kCardsFolder);
    const fs::path cards = folder.path(kCardsFolder);
    std::error_code error;
    const fs::file_status status = fs::status(cards, error);
    // status also sets error for a missing path, so not_found is checked first: no cards folder
    // means no cards, not a failure.
    if (status.type() == fs::file_type::not_found)
        return {};
    if (error)
        throw Error("Não foi possível ler a pasta \"" + cards.string() + "\": " +
                    spreadsheet::SystemReason(error.value()) + ".");
    // A cards path that exists but is not a folder is reported with the not-a-folder reason.
    if (!fs::is_directory(status))
        throw Error("Não foi possível ler a pasta \"" + cards.string() + "\": " +
                    spreadsheet::MakeFolderReason(ENOTDIR) + ".");
    // A non-empty refusal from the folder for the cards path stops the whole read.
    if (const std::string refused = folder.refusal(kCardsFolder); !refused.empty())
        throw Error(refused);

    std::vector<FolderCard> found;
    fs::directory_iterator entries(cards, error);
    // increment(error) keeps the iterator from throwing. The loop stops at the first listing
    // error, which is thrown after it.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!IsCardName(name))
            continue;
        const std::string shown = shownFolder + "/" + name;
        std::error_code looked;
        const fs::file_status card = fs::status(entries->path(), looked);
        // ENOENT here means the entry vanished or is a link to nothing, and it is skipped. Any
        // other status error stops the read.
        if (looked && looked.value() != ENOENT)
            throw Error("Não foi possível ler \"" + folder.path(shown) + "\": " +
                        spreadsheet::SystemReason(looked.value()) + ".");
        if (looked || fs::is_directory(card))
            continue; // a link to nothing, a folder: no card
        // A card read through a link out of the folder would be written there too.
        if (const std::string refused = folder.refusal(shown); !refused.empty())
            throw Error(refused);
        found.push_back({name, shown, {}, {}});
        // An entry that exists but is neither a folder nor a regular file, such as a pipe or a
        // device, is kept with a refusal and is not read.
        if (!fs::is_regular_file(card))
            found.back().refusal = "Não foi possível abrir " + Quoted(folder.path(shown)) + ": " +
                std::string(spreadsheet::kNotARegularFile) + ".";
    }
    if (error)
        throw Error("Não foi possível ler a pasta \"" + cards.string() + "\": " +
                    spreadsheet::SystemReason(error.value()) + ".");
    // Directory order is unspecified, so sorting by name makes the result, and which of two cards
    // is named first, stable.
    std::sort(found.begin(), found.end(), [](const FolderCard& a, const FolderCard& b) { return a.name < b.name; });

    std::atomic<std::size_t> next = 0;
    const auto read = [&] {
        // Each thread takes the next unclaimed index from the atomic counter, so each card is read
        // exactly once and each element is written by one thread only. found is not resized while
        // the threads run.
        for (std::size_t i; (i = next++) < found.size();)
            if (found[i].refusal.empty())
                ReadCard(found[i], folder.path(found[i].shown));
    };
    std::vector<std::thread> helpers;
    // The calling thread is itself one of the readers. Example: 4 threads with 10 cards start 3
    // helpers, 4 threads with 2 cards start 1, and 0 or 1 thread reads everything here.
    for (unsigned t = 1; t < threads && t < found.size(); ++t)
        helpers.emplace_back(read);
    read();
    for (std::thread& helper : helpers)
        helper.join();
    return found;
}

AssignedCards AssignCards(const registry::Registry& registry, std::span<const FolderCard> cards)
{
    AssignedCards assigned;
    for (const FolderCard& found : cards) {
        // The checks run in this order: unreadable, then an owner refusal, then no owner, then a
        // second card for the same worker.
        if (!found.refusal.empty()) {
            assigned.unreadable.push_back(&found);
            continue;
        }
        const Owner owner = OwnerOf(registry, found);
        if (!owner.refusal.empty()) {
            assigned.refusals.push_back(owner.refusal);
            continue;
        }
        if (owner.worker == nullptr) {
            assigned.unassigned.push_back(&found);
            continue;
        }
        // The first card in name order keeps the worker. A second card only adds a refusal naming
        // both, and the first stays in byWorker.
        const auto [first, added] = assigned.byWorker.emplace(owner.worker, &found);
        if (!added)
            assigned.refusals.push_back("O vínculo de " + Named(*owner.worker) + " tem dois cartões na pasta, " +
                                        Quoted(first->second->shown) + " e " + Quoted(found.shown) +
                                        "; deixe só um.");
    }
    return assigned;
}

std::string OtherPeriod(const FolderCard& found, const MonthCalendar& period)
{
    const MonthCard& card = found.card;
    const std::optional<std::chrono::year_month> month = ParseCompetencia(card.folha.competencia);
    // Both the month and the first day must match. An unparsable competência gives nullopt, which
    // never equals the period's month.
    if (month == period.month() && card.folha.firstDay == period.firstDay())
        return {};
    return "O cartão " + Quoted(found.shown) + " é da competência \"" + card.folha.competencia +
        "\" (período do dia " + std::to_string(card.folha.firstDay) + "), não de " + CompetenciaText(period.month()) +
        " (período do dia " + std::to_string(period.firstDay()) + ")";
}

std::vector<std::string> PriceByRegistry(const registry::Registry& registry, const Worker& worker,
                                         const MonthCalendar& period, MonthCard& card)
{
    std::vector<std::string> differences;
    // Each field that differs is replaced by the registry's value and described with both values.
    const FolhaFields registered = RegistryFolha(registry, worker, period);
    const std::string salary = SalaryText(worker);
    // Salaries are compared as parsed amounts, not as text. Two texts that both fail to parse
    // compare equal.
    if (ParseMoney(card.salary) != ParseMoney(salary)) {
        differences.push_back("salário no cartão " + MoneyText(card.salary) + ", no cadastro " + MoneyText(salary) +
                              "; a folha usa o do cadastro");
        card.salary = salary;
    }
    // Admission is compared as text, and an empty side is shown as "em branco".
    if (card.folha.admission != registered.admission) {
        differences.push_back("admissão no cartão " +
                              (card.folha.admission.empty() ? std::string("em branco") : card.folha.admission) +
                              ", no cadastro " +
                              (registered.admission.empty() ? std::string("em branco") : registered.admission) +
                              "; a folha usa a do cadastro");
        card.folha.admission = registered.admission;
    }
    // Schedules compare as the seven stored day texts, and the message shows each side summarised.
    if (card.folha.treatment.schedule != registered.treatment.schedule) {
        differences.push_back("horário no cartão " + Quoted(ScheduleSummary(card.folha.treatment.schedule)) +
                              ", no cadastro " + Quoted(ScheduleSummary(registered.treatment.schedule)) +
                              "; a folha usa o do cadastro");
        card.folha.treatment.schedule = registered.treatment.schedule;
    }
    // The days the registry says are not his, emptied as a card made now leaves them.
    std::string outside;
    bool emptied = false;
    for (const int row : period.rows()) {
        // Only days outside the registry's employment that hold hours are emptied. Empty days
        // outside it are left as they are.
        if (worker.employedOn(period.date(row)) || !HoldsSomething(card.days, row))
            continue;
        // The date text is cut to its first five characters for the list.
        outside += (outside.empty() ? "" : ", ") + DateText(period.date(row)).substr(0, 5);
        for (const CardColumn column : kDayColumns)
            card.days.setCell(row, column, "");
        emptied = true;
    }
    if (emptied) {
        differences.push_back("dias fora do vínculo no cadastro com horas no cartão (" + outside +
                              "); a folha não os conta");
        // Totals are recomputed only when a day was emptied. Changing the salary, admission or
        // schedule alone does not rerun them here.
        RunMonthTotals(card);
    }
    return differences;
}

} // namespace quorrin::fechamento
