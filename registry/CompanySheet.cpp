/*
 * Reads the "Empresa" sheet into a Company in two passes over its rows. The first pass matches
 * each label in the field column to a FieldLayout by FoldedKey, refuses a label seen twice, and
 * sets aside labels that OvertimeCodeRate recognizes as overtime codes, along with their rate. The
 * second pass reads those overtime codes and then each field's value through a reader that gives
 * either the value or a reason. A value is assigned only when it is read, so an unread field keeps
 * Company's default. A missing required field is reported at sheet or cell level, and the event
 * layout falls back to DefaultEventLayout. Any refusal counted on the reading makes the whole
 * result nullopt.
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

// The sheet "Empresa": the employer, its payroll parameters and the events layout.
namespace quorrin::registry::reading {

namespace {

// The upper bound, in minutes, shared by the three tolerance fields.
constexpr int kMaxToleranceMinutes = 60;

// An employer's or developer's CNPJ or CPF. A number cell may be either with its
// leading zeros dropped; when it reads as both, it is not guessed.
std::optional<TaxId> ReadTaxId(const Cell& cell, std::string& why)
{
    // The inscription readers' own reasons are discarded; only this function's two messages reach
    // the caller.
    std::string ignored;
    const std::optional<std::string> asCpf = ReadInscription(cell, 11, ignored);
    const std::optional<std::string> asCnpj = ReadInscription(cell, 14, ignored);
    // A text gives the same string to both reads, so its length and check digits decide. A number
    // is padded to 11 and to 14 digits separately, and both paddings can pass their checks.
    const bool cpf = asCpf && asCpf->size() == 11 && CheckCpf(*asCpf) == CheckDigits::Valid;
    const bool cnpj = asCnpj && CheckCnpj(*asCnpj) == CheckDigits::Valid;
    // An ambiguous number is refused rather than guessed, with advice to type it as text with its
    // punctuation.
    if (cpf && cnpj) {
        why = "pode ser um CPF ou um CNPJ sem os zeros à esquerda; digite-o como texto, com a pontuação";
        return std::nullopt;
    }
    if (cpf)
        return TaxId{TaxId::Kind::Cpf, *asCpf};
    if (cnpj)
        return TaxId{TaxId::Kind::Cnpj, *asCnpj};
    why = "não é um CNPJ nem um CPF válido";
    return std::nullopt;
}

// A number of digits only, of exactly `length` (CAEPF, CNO).
auto DigitsReader(std::size_t length, std::string_view what)
{
    // Each call builds a separate reader that holds its own length and wording.
    return [length, what](const Cell& cell, std::string& why) -> std::optional<std::string> {
        std::optional<std::string> digits = ReadInscription(cell, length, why);
        // ReadInscription's text path keeps letters and accepts any length, so this test is what
        // enforces exactly `length` digits.
        if (!digits || digits->size() != length || digits->find_first_not_of("0123456789") != std::string::npos) {
            why = "não é " + std::string(what) + " (" + std::to_string(length) + " dígitos)";
            return std::nullopt;
        }
        return digits;
    };
}

std::optional<RepType> ReadRepType(const Cell& cell, std::string& why)
{
    // "REP-C" folds to "repc", so dashes, blanks and case make no difference.
    const std::string key = cell.kind == spreadsheet::CellKind::Text ? FoldedKey(cell.text) : std::string();
    if (key == "repc")
        return RepType::RepC;
    if (key == "repa")
        return RepType::RepA;
    if (key == "repp")
        return RepType::RepP;
    why = "não é REP-C, REP-A nem REP-P";
    return std::nullopt;
}

std::optional<std::string> ReadEmail(const Cell& cell, std::string& why)
{
    std::optional<std::string> text = ReadText(cell, why);
    // Replaces ReadText's reason, so an empty cell is also reported as not being an e-mail
    // address.
    why = "não é um endereço de e-mail";
    if (!text)
        return std::nullopt;
    const std::size_t at = text->find('@');
    const bool valid = at != std::string::npos && at > 0 && text->find('@', at + 1) == std::string::npos &&
        text->find_first_of(" \t") == std::string::npos && text->find('.', at + 2) != std::string::npos &&
        text->back() != '.';
    if (!valid)
        return std::nullopt;
    // The AEJ's bound, known now rather than when the cards are written.
    return AtMost(std::move(text), kMaxNameCharacters, why);
}

std::optional<EventLayout> ReadLayout(const Cell& cell, std::string& why)
{
    const std::optional<std::string> text = ReadText(cell, why);
    if (!text)
        return std::nullopt;
    std::optional<EventLayout> layout = ParseEventLayout(*text, why);
    // ParseEventLayout's own reason is kept after the prefix.
    if (!layout)
        why = "não é um leiaute válido: " + why;
    return layout;
}

std::optional<ProportionalSalary> ReadProportionalSalary(const Cell& cell, std::string& why)
{
    // Only the single letters A, B or C are accepted, in either case and with blanks ignored.
    const std::string key = cell.kind == spreadsheet::CellKind::Text ? FoldedKey(cell.text) : std::string();
    if (key == "a")
        return ProportionalSalary::DayNumber;
    if (key == "b")
        return ProportionalSalary::CommercialMonth;
    if (key == "c")
        return ProportionalSalary::CalendarDays;
    why = "não é A, B nem C";
    return std::nullopt;
}

} // namespace

std::optional<Company> ReadCompany(SheetReading& reading)
{
    const std::optional<Columns> columns = FindColumns(reading, kCompanyColumns);
    if (!columns)
        return std::nullopt;
    const int labelColumn = columns->at[static_cast<std::size_t>(CompanyColumn::Field)];
    const int valueColumn = columns->at[static_cast<std::size_t>(CompanyColumn::Value)];

    // The row of each field the sheet gives.
    std::map<CompanyField, int> rows;
    // Kept in sheet order, so a repeated rate is refused on its later row.
    std::vector<std::pair<std::int64_t, int>> bandCodeRows; // "Código HE 70 %": the rate and its row
    for (const int row : DataRows(reading, *columns)) {
        const Cell& label = reading.cell(row, labelColumn);
        if (label.kind != spreadsheet::CellKind::Text)
            continue;
        const std::string key = FoldedKey(label.text);
        // Overtime-code labels are checked before the field list, so a label recognized here is
        // never matched to a field.
        if (const std::optional<std::int64_t> rate = OvertimeCodeRate(label.text)) {
            bandCodeRows.emplace_back(*rate, row);
            continue;
        }
        for (const FieldLayout& layout : kCompanyFields) {
            if (FoldedKey(layout.label) != key)
                continue;
            // The first row for a field wins; a later row with the same label is refused, quoting
            // the first row.
            const auto [seen, added] = rows.emplace(layout.field, row);
            if (!added)
                reading.refuse(row, labelColumn, "aparece de novo (já na linha " + std::to_string(seen->second) + ")");
        }
    }

    Company company;
    // A rate already among the accepted codes is refused. A blank value is skipped without any
    // refusal, and a code whose read fails is left out.
    for (const auto& [rate, row] : bandCodeRows) {
        const std::int64_t atRate = rate; // a lambda may not take a structured binding in every compiler
        const auto seen = std::find_if(company.codes.overtimeAtRate.begin(), company.codes.overtimeAtRate.end(),
                                       [&](const auto& code) { return code.first == atRate; });
        if (seen != company.codes.overtimeAtRate.end()) {
            reading.refuse(row, labelColumn, "repete o percentual de outro código de horas extras");
            continue;
        }
        if (reading.blank(row, valueColumn))
            continue;
        if (const std::optional<std::string> value = reading.read(row, valueColumn, ReadEventText))
            company.codes.overtimeAtRate.emplace_back(rate, *value);
    }
    for (const FieldLayout& layout : kCompanyFields) {
        const auto found = rows.find(layout.field);
        // An optional field that is absent or blank keeps Company's default.
        if (found == rows.end() || reading.blank(found->second, valueColumn)) {
            if (!layout.required)
                continue;
            // A label that is absent is a sheet problem naming the label column; a label with a
            // blank value is reported as missing at that cell.
            if (found == rows.end())
                reading.sheetProblem("falta o campo " + Quoted(layout.label) + " na coluna " +
                                     Quoted(ColumnOf(kCompanyColumns, CompanyColumn::Field).header));
            else
                reading.missing(found->second, valueColumn, "informe " + Quoted(layout.label));
            continue;
        }
        const int row = found->second;
        // Used for event codes: only a successful read overwrites the target.
        const auto text = [&](std::string& target) {
            if (const std::optional<std::string> value = reading.read(row, valueColumn, ReadEventText))
                target = *value;
        };
        // Assigns only a value that was read, so a refused cell leaves the default in place and is
        // caught by the refusal count at the end.
        const auto set = [](auto& target, const auto& value) {
            if (value)
                target = *value;
        };
        switch (layout.field) {
        case CompanyField::Name: set(company.name, reading.read(row, valueColumn, ReadName)); break;
        case CompanyField::TaxId: set(company.taxId, reading.read(row, valueColumn, ReadTaxId)); break;
        case CompanyField::Caepf:
            set(company.caepf, reading.read(row, valueColumn, DigitsReader(14, "um CAEPF")));
            break;
        case CompanyField::Cno: set(company.cno, reading.read(row, valueColumn, DigitsReader(12, "um CNO"))); break;
        case CompanyField::FirstDay:
            set(company.firstDay, reading.read(row, valueColumn, [](const Cell& cell, std::string& why) {
                return ReadWholeNumber(cell, 1, MonthCalendar::kMaxFirstDay, why);
            }));
            break;
        case CompanyField::Divisor: set(company.divisor, reading.read(row, valueColumn, kDivisorReader)); break;
        case CompanyField::NightPremium:
            set(company.nightPremium,
                reading.read(row, valueColumn, ParameterReader(0, kMaxAdicionalNoturno, " por cento")));
            break;
        case CompanyField::LocalHolidays:
            set(company.localHolidays, reading.read(row, valueColumn, ReadDayMonthList));
            break;
        case CompanyField::OtherHolidays:
            set(company.otherHolidays, reading.read(row, valueColumn, ReadDateList));
            break;
        case CompanyField::CodeBaseSalary: text(company.codes.baseSalary); break;
        case CompanyField::CodeOvertime50: text(company.codes.overtime50); break;
        case CompanyField::CodeOvertime100: text(company.codes.overtime100); break;
        case CompanyField::CodeNightPremium: text(company.codes.nightPremium); break;
        case CompanyField::CodeDsr: text(company.codes.dsr); break;
        case CompanyField::CodeAbsences: text(company.codes.absences); break;
        case CompanyField::CodeNightOvertimePremium: text(company.codes.nightOvertimePremium); break;
        case CompanyField::CodeRestBetweenShifts: text(company.codes.restBetweenShifts); break;
        case CompanyField::CodeSuppressedBreak: text(company.codes.suppressedBreak); break;
        case CompanyField::CodeLostDsr: text(company.codes.lostDsr); break;
        case CompanyField::EventLayout: set(company.eventLayout, reading.read(row, valueColumn, ReadLayout)); break;
        case CompanyField::TolerancePerMarking:
        case CompanyField::ToleranceDaily:
        case CompanyField::BreakTolerance:
            set(layout.field == CompanyField::ToleranceDaily  ? company.toleranceDaily
                    : layout.field == CompanyField::BreakTolerance ? company.breakTolerance
                                                                   : company.tolerancePerMarking,
                reading.read(row, valueColumn, [](const Cell& cell, std::string& why) {
                    return ReadWholeNumber(cell, 0, kMaxToleranceMinutes, why);
                }));
            break;
        case CompanyField::ExtendedNight: set(company.extendedNight, reading.read(row, valueColumn, ReadYesNo)); break;
        case CompanyField::RepType: set(company.repType, reading.read(row, valueColumn, ReadRepType)); break;
        case CompanyField::DeveloperTaxId:
            set(company.developer.taxId, reading.read(row, valueColumn, ReadTaxId));
            break;
        case CompanyField::DeveloperName: set(company.developer.name, reading.read(row, valueColumn, ReadName)); break;
        case CompanyField::DeveloperEmail:
            set(company.developer.email, reading.read(row, valueColumn, ReadEmail));
            break;
        case CompanyField::ProportionalSalary:
            set(company.proportionalSalary, reading.read(row, valueColumn, ReadProportionalSalary));
            break;
        case CompanyField::SuspensionCostsDsr:
            set(company.suspensionCostsDsr, reading.read(row, valueColumn, ReadYesNo));
            break;
        case CompanyField::CodeFeriasDays: text(company.codes.feriasDays); break;
        case CompanyField::CodeLeaveDays: text(company.codes.leaveDays); break;
        }
    }
    // An empty layout, whether it was never given or failed to read, is replaced by the default.
    if (company.eventLayout.pieces.empty())
        company.eventLayout = DefaultEventLayout();
    // Refusals from either pass count here, so a single bad cell fails the whole sheet even when
    // every required field was filled.
    if (reading.refusals() > 0)
        return std::nullopt;
    return company;
}

} // namespace quorrin::registry::reading
