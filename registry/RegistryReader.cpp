/*
 * Turns a workbook into a Registry or into a list of problems. ReadSheet finds a sheet by folded
 * name and refuses one that is missing, duplicated or not a sheet of cells. Otherwise it hands a
 * SheetReading to that sheet's reader, and every problem goes into the one vector of the result.
 * ReadRegistry reads company, schedules, workers, reasons, afastamentos and bands in that order,
 * because later sheets cite earlier ones. It builds the Registry only when no problem was recorded
 * and every part was read.
 */
#include "RegistryReader.h"

#include "CellValues.h"
#include "RegistrySheets.h"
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

namespace quorrin::registry {

namespace {

using namespace reading;

// The sheets whose name is `name`, accents and case ignored.
std::vector<const Sheet*> SheetsNamed(const spreadsheet::Workbook& book, std::string_view name)
{
    std::vector<const Sheet*> named;
    // Every match is collected, not just the first, so ReadSheet can refuse two sheets that fold
    // to the same name.
    for (const Sheet& sheet : book.sheets())
        if (FoldedKey(sheet.name()) == FoldedKey(name))
            named.push_back(&sheet);
    return named;
}

// Reads one sheet with `read`, or names it as missing.
template <class Read>
auto ReadSheet(const spreadsheet::Workbook& book, std::string_view name, std::vector<std::string>& problems, Read read)
{
    const std::vector<const Sheet*> named = SheetsNamed(book, name);
    using Result = decltype(read(std::declval<SheetReading&>()));
    if (named.empty()) {
        problems.push_back("Falta a planilha " + Quoted(name) + ".");
        return Result();
    }
    // "Funcionarios" beside "Funcionários": which holds the workers is not to be guessed.
    if (named.size() > 1) {
        problems.push_back("As planilhas " + Quoted(named[0]->name()) + " e " + Quoted(named[1]->name()) +
                           " têm o mesmo nome para o cadastro; deixe só uma.");
        return Result();
    }
    const Sheet* sheet = named.front();
    SheetReading reading(*sheet, problems);
    if (sheet->kind() != spreadsheet::SheetKind::Worksheet) {
        reading.sheetProblem("a aba não é uma planilha de células");
        return Result();
    }
    return read(reading);
}

// Reads a sheet the registry may leave out.
template <class Read>
auto ReadOptionalSheet(const spreadsheet::Workbook& book, std::string_view name, std::vector<std::string>& problems,
                       Read read, decltype(read(std::declval<SheetReading&>())) absent)
{
    // Only an absent sheet yields `absent`; a present one goes through ReadSheet, with its
    // duplicate and non-cell checks.
    if (SheetsNamed(book, name).empty())
        return absent;
    return ReadSheet(book, name, problems, read);
}

} // namespace

std::string RegistryResult::message() const
{
    std::string text;
    // With 32 problems, the first 30 are shown, followed by a line "… e mais 2 problemas.".
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        if (i > 0)
            text += '\n';
        text += problems[i];
    }
    if (problems.size() > kShownProblems) {
        const std::size_t rest = problems.size() - kShownProblems;
        text += "\n… e mais " + std::to_string(rest) + (rest == 1 ? " problema." : " problemas.");
    }
    return text;
}

spreadsheet::ReadLimits RegistryReadLimits()
{
    spreadsheet::ReadLimits limits;
    limits.lastColumn = kLastColumn;
    // The readers match sheet names exactly; these are the spellings offices use.
    limits.otherSheets = {"Empresa",      "EMPRESA",      "empresa",      "Funcionários", "Funcionarios",
                          "FUNCIONÁRIOS", "FUNCIONARIOS", "funcionarios", "funcionários", "Horários",
                          "Horarios",     "HORÁRIOS",     "HORARIOS",     "horarios",     "horários",
                          "Afastamentos", "AFASTAMENTOS", "afastamentos", "Motivos",      "MOTIVOS",
                          "motivos",      std::string(kBandsSheet)};
    return limits;
}

RegistryResult ReadRegistry(const spreadsheet::Workbook& book)
{
    RegistryResult result;
    std::vector<std::string>& problems = result.problems;
    std::optional<Company> company =
        ReadSheet(book, kCompanySheet, problems, [](SheetReading& reading) { return ReadCompany(reading); });
    // ReadSchedules fills this and ReadWorkers consults it. When codes.known is false, the
    // workers' Horário is not checked against it.
    ScheduleCodes codes;
    std::optional<std::vector<RegisteredSchedule>> schedules = ReadSheet(
        book, kSchedulesSheet, problems, [&](SheetReading& reading) { return ReadSchedules(reading, codes); });
    // With no company, the default event layout still lets the workers be read, so their problems
    // are reported in the same pass.
    const EventLayout& layout = company ? company->eventLayout : DefaultEventLayout();
    std::optional<std::vector<Worker>> workers = ReadSheet(book, kWorkersSheet, problems, [&](SheetReading& reading) {
        return ReadWorkers(reading, codes.known ? &codes : nullptr, layout);
    });
    std::optional<std::vector<AbsenceReason>> reasons = ReadOptionalSheet(
        book, kReasonsSheet, problems, [](SheetReading& reading) { return ReadReasons(reading); },
        std::vector<AbsenceReason>(BuiltInReasons().begin(), BuiltInReasons().end()));
    std::optional<std::vector<Afastamento>> afastamentos;
    // Afastamentos cite workers and reasons and use the company, so they are read only when all
    // three were read; otherwise the optional stays empty.
    if (company && workers && reasons)
        afastamentos = ReadOptionalSheet(
            book, kAfastamentosSheet, problems,
            [&](SheetReading& reading) { return ReadAfastamentos(reading, *workers, *reasons, *company); },
            std::vector<Afastamento>());
    // The bands are the collective agreement's; a registry without their sheet pays the card's rates.
    std::optional<OvertimeBands> bands = OvertimeBands{};
    if (!SheetsNamed(book, kBandsSheet).empty())
        bands = ReadSheet(book, kBandsSheet, problems, [](SheetReading& reading) { return ReadBands(reading); });
    // Any recorded problem refuses the whole registry, even when every part returned a value.
    if (!problems.empty() || !company || !schedules || !workers || !reasons || !afastamentos || !bands)
        return result;
    result.registry = Registry{std::move(*company), std::move(*schedules), std::move(*workers), std::move(*reasons),
                               std::move(*afastamentos), std::move(*bands)};
    return result;
}

RegistryResult OpenRegistry(const std::string& path)
{
    return ReadRegistry(spreadsheet::OpenWorkbook(path, RegistryReadLimits()));
}

} // namespace quorrin::registry
