/*
 * Reads the "Motivos" and "Afastamentos" sheets through a SheetReading. Bad cells are refused with
 * a message, and each function returns nullopt if any refusal was counted. ReadReasons starts from
 * the built-in reasons and appends the company's own. ReadAfastamentos takes that list and the
 * workers, and matches each row's reason by folded name. Each row is checked field by field, so
 * one row can report several problems at once. The refusal count taken before the row decides
 * whether the row is kept.
 */
#include "RegistrySheets.h"

#include "CellValues.h"
#include "Leave.h"
#include "RegistryLayout.h"

#include "timecalc/Ascii.h"
#include "timecard/Calendar.h"
#include "timecard/WeekSchedule.h"

#include <algorithm>
#include <map>
#include <set>

// The sheets "Motivos" (the company's own reasons for a day away) and "Afastamentos"
// (each worker's days away, with their reason).
namespace quorrin::registry::reading {

namespace {

// "08:00-10:00": a part of one day, in minutes of the day.
std::optional<std::pair<int, int>> ReadHours(const Cell& cell, std::string& why)
{
    // why is set before any check, so every nullopt return carries the same message.
    why = "não são horas de um dia (08:00-10:00)";
    if (cell.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    std::string ignored;
    const std::optional<DaySchedule> day = ParseDaySchedule(cell.text, ignored);
    // Accepts only a work day with exactly one period and no preassigned break, as in
    // "08:00-10:00".
    if (!day || day->kind != DaySchedule::Kind::Work || day->periods.size() != 1 || day->breakPreassigned)
        return std::nullopt;
    return std::pair{day->periods[0].start, day->periods[0].end};
}

// The worker a row of "Afastamentos" names: by his matrícula, or else by his identifier
// or CPF (of his vínculos, the one employed on the row's first day).
struct WorkerKeys {
    // emplace keeps the first worker of a repeated matrícula, while byNumber lists every worker
    // under each of his numbers.
    std::map<std::string, std::size_t> byMatricula;
    std::map<std::string, std::vector<std::size_t>> byNumber;
};

WorkerKeys KeysOf(const std::vector<Worker>& workers)
{
    WorkerKeys keys;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        if (!workers[i].matricula.empty())
            keys.byMatricula.emplace(workers[i].matricula, i);
        // The set drops a CPF equal to the identifier, so a worker is listed once per number, and
        // erasing "" drops empty numbers.
        std::set<std::string> numbers = {workers[i].identifier, workers[i].cpf};
        numbers.erase("");
        for (const std::string& number : numbers)
            keys.byNumber[number].push_back(i);
    }
    return keys;
}

// " (admissão em 10/06/2026, desligamento em 19/06/2026)".
std::string DatesOfEmployment(const Worker& worker)
{
    std::string text;
    if (worker.admission)
        text = "admissão em " + DateText(*worker.admission);
    if (worker.dismissal)
        text += (text.empty() ? "" : ", ") + std::string("desligamento em ") + DateText(*worker.dismissal);
    // With neither date, the text stays empty and the message ends at the worker's name.
    return text.empty() ? text : " (" + text + ")";
}

std::string DatesText(std::chrono::year_month_day start, std::chrono::year_month_day end)
{
    return start == end ? DateText(start) : DateText(start) + " a " + DateText(end);
}

} // namespace

// The company's own reasons, after the built-in ones.
std::optional<std::vector<AbsenceReason>> ReadReasons(SheetReading& reading)
{
    // The built-in reasons come first, so the company's own follow them in the list.
    std::vector<AbsenceReason> reasons(BuiltInReasons().begin(), BuiltInReasons().end());
    const std::optional<Columns> columns = FindColumns(reading, kReasonColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](ReasonColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    std::map<std::string, int> rowOfName;
    for (const AbsenceReason& reason : reasons)
        rowOfName.emplace(FoldedKey(reason.name), 0);
    for (const int row : DataRows(reading, *columns)) {
        const std::size_t before = reading.refusals();
        AbsenceReason reason;
        const int nameColumn = column(ReasonColumn::Name);
        if (reading.blank(row, nameColumn)) {
            reading.missing(row, nameColumn, "informe o nome do motivo");
        } else if (const std::optional<std::string> name = reading.read(row, nameColumn, ReadText)) {
            reason.name = *name;
            // The first row with a name keeps it, and each later row repeating it is refused and
            // names that row.
            const auto [seen, added] = rowOfName.emplace(FoldedKey(*name), row);
            if (!added)
                reading.refuse(row, nameColumn,
                               seen->second == 0 ? "já é um motivo que o programa conhece"
                                                 : "repete o motivo da linha " + std::to_string(seen->second));
        }
        // Each rule needs an explicit Sim or Não, and a blank is reported as missing.
        const auto flag = [&](ReasonColumn c, bool& target) {
            const int at = column(c);
            if (reading.blank(row, at))
                reading.missing(row, at, "escreva Sim ou Não");
            else if (const std::optional<bool> yes = reading.read(row, at, ReadYesNo))
                target = *yes;
        };
        flag(ReasonColumn::PaidAsSalary, reason.rules.paidAsSalary);
        flag(ReasonColumn::KeepsDsr, reason.rules.keepsDsr);
        flag(ReasonColumn::FillsJornada, reason.rules.fillsJornada);
        flag(ReasonColumn::CountsForInss, reason.rules.countsForInss);
        // Only a row with no new refusals is added. A list is returned only when there were no
        // refusals at all.
        if (reading.refusals() == before)
            reasons.push_back(std::move(reason));
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return reasons;
}

std::optional<std::vector<Afastamento>> ReadAfastamentos(SheetReading& reading, const std::vector<Worker>& workers,
                                                         const std::vector<AbsenceReason>& reasons,
                                                         const Company& company)
{
    const std::optional<Columns> columns = FindColumns(reading, kAfastamentoColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](AfastamentoColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    const WorkerKeys keys = KeysOf(workers);
    std::map<std::string, const AbsenceReason*> reasonByKey;
    // Reasons are looked up by FoldedKey, the same folding ReadReasons uses to find repeats.
    for (const AbsenceReason& reason : reasons)
        reasonByKey.emplace(FoldedKey(reason.name), &reason);

    std::vector<Afastamento> afastamentos;
    for (const int row : DataRows(reading, *columns)) {
        const std::size_t before = reading.refusals();
        Afastamento away;
        away.row = row;
        std::optional<std::chrono::year_month_day> start;
        std::optional<std::chrono::year_month_day> end;
        // A blank date is reported as missing. An unreadable one leaves its optional empty, so
        // later checks that need both dates are skipped.
        for (const auto& [c, target] : {std::pair{AfastamentoColumn::Start, &start}, {AfastamentoColumn::End, &end}}) {
            const int at = column(c);
            if (reading.blank(row, at))
                reading.missing(row, at, "informe a data (dd/mm/aaaa)");
            else
                *target = reading.read(row, at, ReadDate);
        }
        // End is reset after being refused, so the employment and hours checks do not run on a
        // reversed range.
        if (start && end && *end < *start) {
            reading.refuse(row, column(AfastamentoColumn::End), "é anterior ao Início (" + DateText(*start) + ")");
            end.reset();
        }

        // Whose it is.
        std::optional<std::size_t> worker;
        const int matriculaColumn = column(AfastamentoColumn::Matricula);
        const int identifierColumn = column(AfastamentoColumn::Identifier);
        const int cpfColumn = column(AfastamentoColumn::Cpf);
        // The matrícula takes precedence. The identifier, then the CPF, is used only when the
        // matrícula is blank, and at 0 stands for none given.
        if (!reading.blank(row, matriculaColumn)) {
            if (const std::optional<std::string> matricula = reading.read(row, matriculaColumn, ReadText)) {
                if (const auto found = keys.byMatricula.find(*matricula); found != keys.byMatricula.end())
                    worker = found->second;
                else
                    reading.refuse(row, matriculaColumn, "não é uma matrícula da planilha Funcionários");
            }
        } else if (const int at = !reading.blank(row, identifierColumn) ? identifierColumn
                       : !reading.blank(row, cpfColumn)                 ? cpfColumn
                                                                        : 0;
                   at != 0) {
            if (const std::optional<std::string> digits =
                    reading.read(row, at, DocumentReader(CheckCpfOrPis, "um CPF nem um PIS"))) {
                const auto found = keys.byNumber.find(*digits);
                if (found == keys.byNumber.end()) {
                    reading.refuse(row, at, "não é de um trabalhador da planilha Funcionários");
                } else if (found->second.size() == 1) {
                    worker = found->second.front();
                } else if (start) {
                    for (const std::size_t i : found->second)
                        if (workers[i].employedOn(*start))
                            worker = i;
                    if (!worker)
                        reading.refuse(row, at, "tem mais de um vínculo; informe a matrícula");
                }
            }
        } else {
            reading.missing(row, matriculaColumn, "informe a matrícula, o identificador ou o CPF do trabalhador");
        }
        // Both dates must fall within the vínculo. Start is checked first, so a row gets only one
        // of these two messages.
        if (worker && start && end) {
            const Worker& w = workers[*worker];
            if (!w.employedOn(*start))
                reading.refuse(row, column(AfastamentoColumn::Start),
                               "está fora do vínculo de " + w.name + DatesOfEmployment(w));
            else if (!w.employedOn(*end))
                reading.refuse(row, column(AfastamentoColumn::End),
                               "está fora do vínculo de " + w.name + DatesOfEmployment(w));
        }

        const int reasonColumn = column(AfastamentoColumn::Reason);
        if (reading.blank(row, reasonColumn)) {
            reading.missing(row, reasonColumn, "informe o motivo");
        } else if (const std::optional<std::string> name = reading.read(row, reasonColumn, ReadText)) {
            if (const auto found = reasonByKey.find(FoldedKey(*name)); found != reasonByKey.end()) {
                away.reason = *found->second;
                // Only this row's copy of the suspension reason takes its keepsDsr from the
                // company setting.
                if (away.reason.name == kSuspensionReason)
                    away.reason.rules.keepsDsr = !company.suspensionCostsDsr;
            } else {
                reading.refuse(row, reasonColumn, "não é um motivo conhecido nem da planilha Motivos");
            }
        }
        // Hours are refused only when both dates are read and differ. If either date is missing,
        // the hours are still read.
        if (const int at = column(AfastamentoColumn::Hours); !reading.blank(row, at)) {
            if (start && end && *start != *end)
                reading.refuse(row, at, "só vale para um dia: Início e Fim devem ser o mesmo dia");
            else
                away.hours = reading.read(row, at, ReadHours);
        }
        if (const int at = column(AfastamentoColumn::Document); !reading.blank(row, at))
            if (const std::optional<std::string> document = reading.read(row, at, ReadText))
                away.document = *document;
        // A row that gained refusals, or lacks a worker or either date, is left out.
        if (reading.refusals() > before || !worker || !start || !end)
            continue;
        away.worker = *worker;
        away.start = *start;
        away.end = *end;
        // One worker is away for one reason at a time.
        const auto overlapping = std::find_if(afastamentos.begin(), afastamentos.end(), [&](const Afastamento& other) {
            return other.worker == away.worker && other.start <= away.end && away.start <= other.end;
        });
        if (overlapping != afastamentos.end()) {
            reading.refuse(row, column(AfastamentoColumn::Start),
                           "sobrepõe o afastamento da linha " + std::to_string(overlapping->row) + " (" +
                               DatesText(overlapping->start, overlapping->end) + ")");
            continue;
        }
        afastamentos.push_back(std::move(away));
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return afastamentos;
}

} // namespace quorrin::registry::reading
