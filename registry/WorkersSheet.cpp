/*
 * Reads the workers sheet into one Worker per vínculo. Each data row reads documents, matrícula,
 * name, role, dates, salary, divisor and a schedule code. That code is looked up in the codes the
 * schedules sheet filled. A row with any new refusal is left out, and any refusal at all makes the
 * whole result empty. Two maps span the rows: one holds each matrícula's first row, the other each
 * person's, keyed by identifier or CPF. Together they let a person appear in several rows only
 * when every such row has its own matrícula. The matrícula reader is built from the events layout
 * so that it refuses characters that would split an events line.
 */
#include "RegistrySheets.h"

#include "CellValues.h"
#include "RegistryLayout.h"

#include "spreadsheet/CodePage.h"
#include "spreadsheet/WorkbookFile.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"
#include "timecard/Calendar.h"
#include "timecard/TaxId.h"
#include "timecard/PayParameters.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

// The sheet "Funcionários": each vínculo, its documents, salary and schedule.
namespace quorrin::registry::reading {

namespace {

// The characters that separate a line's fields: those of the events layout's texts
// between two fields (not letters or digits), and the ";" of the close's standard
// output, which writes the matrícula first.
std::string FieldSeparators(const EventLayout& layout)
{
    // Take the pieces field, literal " - ", field: they give "; -", since the space and dash lie
    // between two fields. A literal before the first field or after the last adds nothing, and
    // neither do letters, digits or non-ASCII bytes.
    std::string separators = ";";
    bool afterField = false;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const EventPiece& piece = layout.pieces[i];
        if (piece.field) {
            afterField = true;
            continue;
        }
        const bool beforeField = std::any_of(layout.pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                             layout.pieces.end(), [](const EventPiece& p) { return p.field; });
        if (!afterField || !beforeField)
            continue;
        for (const char c : piece.literal)
            if (const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                static_cast<unsigned char>(c) < 0x80 && !letter && !IsDigit(c) &&
                separators.find(c) == std::string::npos)
                separators += c;
    }
    return separators;
}

// A matrícula names the card's file ("1 Maria da Silva.xlsx") and begins a line of the
// events file and of the close's output: what would take the file out of its folder or
// hide it, or split the line, is refused.
auto MatriculaReader(const std::string& separators)
{
    // Captures the separators by value, so the reader keeps its own copy. The checks run in order
    // and the first that fails gives the reason. A text refused by the event-text or length check
    // comes back with that check's reason.
    return [separators](const Cell& cell, std::string& why) -> std::optional<std::string> {
        std::optional<std::string> text = AtMost(ReadEventText(cell, why), kMaxMatriculaCharacters, why);
        if (!text)
            return text;
        if (text->find_first_of("/\\") != std::string::npos)
            why = "tem \"/\" ou \"\\\", que a matrícula não pode ter: ela dá nome ao arquivo do cartão";
        else if (text->starts_with('.'))
            why = "começa com \".\", que esconderia o arquivo do cartão";
        else if (const std::size_t at = text->find_first_of(separators); at != std::string::npos)
            why = "tem \"" + std::string(1, (*text)[at]) +
                "\", que separa os campos do arquivo de eventos e da saída do fechamento";
        else
            return text;
        return std::nullopt;
    };
}

std::optional<Centavos> ReadSalary(const Cell& cell, std::string& why)
{
    const std::optional<Centavos> salary = ReadMoney(cell, why);
    // Zero is accepted; only a salary below zero or above kMaxSalary is refused.
    if (salary && *salary < 0) {
        why = "é negativo";
        return std::nullopt;
    }
    if (salary && *salary > kMaxSalary) {
        why = "passa de R$ " + FormatMoney(kMaxSalary);
        return std::nullopt;
    }
    return salary;
}

// The first row of an identifier or CPF, to tell a second vínculo from a repeated
// worker.
struct Vinculos {
    // The row where this identifier or CPF was first seen, named in the repeat message.
    int firstRow = 0;
    // Stays true while every row of this person so far had a matrícula. Once false, later rows of
    // the person are refused even when they have their own matrícula.
    bool allHaveMatricula = true;
};

} // namespace

std::optional<std::vector<Worker>> ReadWorkers(SheetReading& reading, const ScheduleCodes* codes,
                                               const EventLayout& layout)
{
    // Built before the columns are found, from the layout alone.
    const auto readMatricula = MatriculaReader(FieldSeparators(layout));
    const std::optional<Columns> columns = FindColumns(reading, kWorkerColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](WorkerColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    // Reads a cell only when it is not blank and stores the value only when the reader accepts it.
    // A blank or refused cell leaves the target as it was, and the reading records the refusal.
    const auto optional = [&](int row, WorkerColumn c, auto reader, auto& target) {
        if (const int at = column(c); !reading.blank(row, at))
            if (auto value = reading.read(row, at, reader))
                target = *value;
    };

    std::vector<Worker> workers;
    std::map<std::string, int> rowOfMatricula;
    std::map<std::string, Vinculos> byPerson;
    for (const int row : DataRows(reading, *columns)) {
        const std::size_t before = reading.refusals();
        Worker worker;
        worker.row = row;
        optional(row, WorkerColumn::Cpf, DocumentReader(CheckCpf, "um CPF"), worker.cpf);
        optional(row, WorkerColumn::Pis, DocumentReader(CheckPis, "um PIS"), worker.pis);
        const int identifierColumn = column(WorkerColumn::Identifier);
        // The identifier comes from its own column when that is filled, otherwise from a CPF that
        // read well. The missing message goes out only when the CPF cell is blank too, since an
        // unreadable CPF has already been reported.
        if (!reading.blank(row, identifierColumn))
            optional(row, WorkerColumn::Identifier, DocumentReader(CheckCpfOrPis, "um CPF nem um PIS"),
                     worker.identifier);
        else if (!worker.cpf.empty())
            worker.identifier = worker.cpf; // the clocks of today know workers by their CPF
        else if (reading.blank(row, column(WorkerColumn::Cpf)))
            reading.missing(row, identifierColumn, "informe o CPF ou o PIS com que o relógio identifica o trabalhador");

        optional(row, WorkerColumn::Matricula, readMatricula, worker.matricula);
        if (reading.blank(row, column(WorkerColumn::Name)))
            reading.missing(row, column(WorkerColumn::Name), "informe o nome do trabalhador");
        else
            optional(row, WorkerColumn::Name, ReadName, worker.name);
        optional(row, WorkerColumn::Role, ReadText, worker.role);
        optional(row, WorkerColumn::Admission, ReadDate, worker.admission);
        optional(row, WorkerColumn::Dismissal, ReadDate, worker.dismissal);
        // Checked only when both dates read; a dismissal on the admission day itself is accepted.
        if (worker.admission && worker.dismissal && *worker.dismissal < *worker.admission)
            reading.refuse(row, column(WorkerColumn::Dismissal),
                           "é anterior à admissão (" + DateText(*worker.admission) + ")");
        optional(row, WorkerColumn::Salary, ReadSalary, worker.salary);
        optional(row, WorkerColumn::Divisor, kDivisorReader, worker.divisor);

        const int scheduleColumn = column(WorkerColumn::Schedule);
        if (reading.blank(row, scheduleColumn)) {
            reading.missing(row, scheduleColumn, "informe o código do horário, da planilha Horários");
        } else if (const std::optional<std::string> code = reading.read(row, scheduleColumn, ReadText); code && codes) {
            const std::string key = FoldedKey(*code);
            // A code whose schedule row was refused is not refused again here, because the
            // schedule's own refusal already explains it.
            if (const auto found = codes->index.find(key); found != codes->index.end())
                worker.schedule = found->second;
            else if (!codes->refused.contains(key))
                reading.refuse(row, scheduleColumn, "não é um código da planilha Horários");
        }

        // A second vínculo of the same person is told apart by its matrícula.
        if (!worker.matricula.empty()) {
            const auto [seen, added] = rowOfMatricula.emplace(worker.matricula, row);
            if (!added)
                reading.refuse(row, column(WorkerColumn::Matricula),
                               "repete a matrícula da linha " + std::to_string(seen->second));
        }
        // The clock's identifier and the CPF both tell who the person is.
        bool repeated = false;
        // The identifier and the CPF share one map, so a CPF used as one row's identifier matches
        // the same CPF in another row's CPF column.
        for (const std::string* key : {&worker.identifier, &worker.cpf}) {
            // When the CPF equals the identifier, as when the identifier was copied from it, the
            // CPF is skipped so the row does not meet its own entry.
            if (key->empty() || (key == &worker.cpf && worker.cpf == worker.identifier))
                continue;
            const auto [entry, added] = byPerson.emplace(*key, Vinculos{row, !worker.matricula.empty()});
            if (added)
                continue;
            // Say rows 2 and 3 share a CPF with matrículas 1 and 2: both are taken. Row 4 with
            // that CPF and no matrícula is refused, naming row 2, and the flag turns false. A row
            // 5 with matrícula 3 is then refused too. The repeated flag keeps this to one refusal
            // per row.
            if (!repeated && (worker.matricula.empty() || !entry->second.allHaveMatricula)) {
                // The message points at the CPF column when the key is the CPF, or when the
                // identifier column is blank because the identifier was copied from the CPF.
                const bool isCpf = key == &worker.cpf || reading.blank(row, identifierColumn);
                reading.refuse(row, column(isCpf ? WorkerColumn::Cpf : WorkerColumn::Identifier),
                               "repete " + std::string(isCpf ? "o CPF" : "o identificador") + " da linha " +
                                   std::to_string(entry->second.firstRow) +
                                   "; dois vínculos da mesma pessoa precisam de matrículas diferentes");
                repeated = true;
            }
            entry->second.allHaveMatricula = entry->second.allHaveMatricula && !worker.matricula.empty();
        }

        // Only rows with no new refusal are kept. The maps keep entries from refused rows as well,
        // so later rows are still compared against them.
        if (reading.refusals() == before)
            workers.push_back(std::move(worker));
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return workers;
}

} // namespace quorrin::registry::reading
