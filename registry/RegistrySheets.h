#pragma once

#include "CellValues.h"
#include "Registry.h"
#include "RegistryLayout.h"

#include "spreadsheet/Workbook.h"
#include "timecard/PayParameters.h"
#include "timecard/TaxId.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The registry's sheets read one at a time, each problem naming its cell; the readers of
// the three sheets and what they share.
namespace quorrin::registry::reading {

using spreadsheet::Cell;
using spreadsheet::CellAddress;
using spreadsheet::Sheet;

constexpr int kLastColumn = 64; // BL
// The AEJ's bounds for a name and a matrícula.
constexpr std::size_t kMaxNameCharacters = 150;
constexpr std::size_t kMaxMatriculaCharacters = 30;

std::size_t CharacterCount(std::string_view text);

std::string Quoted(std::string_view text);

// One sheet being read: its cells, and the problems found in them, each naming its
// cell as a formula on another sheet would.
class SheetReading {
public:
    SheetReading(const Sheet& sheet, std::vector<std::string>& problems) : sheet_(sheet), problems_(problems) {}

    const Sheet& sheet() const { return sheet_; }
    const Cell& cell(int row, int column) const { return sheet_.cell(row, column); }
    // A formula saved without its result is not blank: its value is unknown, not nothing.
    bool blank(int row, int column) const
    {
        return column == 0 || (IsBlank(cell(row, column)) && !cell(row, column).uncalculatedFormula);
    }
    std::string place(int row, int column) const { return spreadsheet::SheetCellName(sheet_.name(), row, column); }

    // "Funcionários!H7: '2.500,5x' não é um valor em reais".
    void refuse(int row, int column, std::string_view why)
    {
        problems_.push_back(place(row, column) + ": '" + ShownValue(cell(row, column)) + "' " + std::string(why));
        ++refusals_;
    }
    // "Funcionários!E7: vazia; informe o nome".
    void missing(int row, int column, std::string_view what)
    {
        problems_.push_back(place(row, column) + ": vazia; " + std::string(what));
        ++refusals_;
    }
    void sheetProblem(std::string_view what)
    {
        problems_.push_back(sheet_.name() + ": " + std::string(what));
        ++refusals_;
    }
    void add(std::string problem)
    {
        problems_.push_back(std::move(problem));
        ++refusals_;
    }
    // Problems found so far in this sheet.
    std::size_t refusals() const { return refusals_; }

    // A cell through one of the readers of CellValues.h; refused with the reader's
    // words when it cannot be read.
    template <class Read>
    auto read(int row, int column, Read reader)
        -> decltype(reader(std::declval<const Cell&>(), std::declval<std::string&>()))
    {
        const Cell& value = cell(row, column);
        if (value.uncalculatedFormula) {
            add(place(row, column) +
                ": fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e salve-o de novo)");
            return std::nullopt;
        }
        std::string why;
        auto result = reader(value, why);
        if (!result)
            refuse(row, column, why);
        return result;
    }

private:
    const Sheet& sheet_;
    std::vector<std::string>& problems_;
    std::size_t refusals_ = 0;
};

// Where each column of a sheet lies (0 where the sheet lacks it), and its header row.
struct Columns {
    int headerRow = 0;
    std::vector<int> at;
};

// The header row is the first of the first rows that names a column of the sheet.
std::optional<Columns> FindColumns(SheetReading& reading, std::span<const ColumnLayout> layouts);

// The rows below the header that hold something in one of the sheet's columns.
std::vector<int> DataRows(const SheetReading& reading, const Columns& columns);

// The text when it has at most `most` characters (the AEJ's bounds).
std::optional<std::string> AtMost(std::optional<std::string> text, std::size_t most, std::string& why);

std::optional<std::string> ReadName(const Cell& cell, std::string& why);

// A text that goes into the events file, which the payroll program reads in
// Windows-1252 (a matrícula, an event code).
std::optional<std::string> ReadEventText(const Cell& cell, std::string& why);

// A parameter of the payroll: from `min` to `max`, at most four decimals.
inline auto ParameterReader(int min, int max, std::string_view unit)
{
    return [min, max, unit](const Cell& cell, std::string& why) -> std::optional<Decimal> {
        std::optional<Decimal> value = ReadDecimal(cell, why);
        why = "não é um número de " + std::to_string(min) + " a " + std::to_string(max) + std::string(unit) +
            " (até quatro casas decimais)";
        if (!value || value->scale > kMaxParameterDecimals)
            return std::nullopt;
        std::int64_t unitsPerOne = 1;
        for (int i = 0; i < value->scale; ++i)
            unitsPerOne *= 10;
        if (value->units < min * unitsPerOne || value->units > max * unitsPerOne)
            return std::nullopt;
        return value;
    };
}

inline const auto kDivisorReader = ParameterReader(1, kMaxDivisorHours, " horas");

// Reads the company's fields; nothing when one of them is refused.
std::optional<Company> ReadCompany(SheetReading& reading);

// The schedules' codes as workers cite them, and the codes of rows that were refused
// (a worker citing one is not refused again for it).
struct ScheduleCodes {
    bool known = false; // the sheet and its columns were found
    std::map<std::string, std::size_t> index;
    std::set<std::string> refused;
};

std::optional<std::vector<RegisteredSchedule>> ReadSchedules(SheetReading& reading, ScheduleCodes& codes);

// The workers, each citing a schedule of `codes` (when the sheet of schedules was read)
// and with a matrícula that the events `layout` can hold.
std::optional<std::vector<Worker>> ReadWorkers(SheetReading& reading, const ScheduleCodes* codes,
                                               const EventLayout& layout);

// A CPF, PIS or identifier: 11 digits that pass `check`.
inline auto DocumentReader(CheckDigits (*check)(std::string_view), std::string_view what)
{
    return [check, what](const Cell& cell, std::string& why) -> std::optional<std::string> {
        std::optional<std::string> digits = ReadInscription(cell, 11, why);
        if (!digits || digits->size() != 11 || check(*digits) != CheckDigits::Valid) {
            why = "não é " + std::string(what) + " válido";
            return std::nullopt;
        }
        return digits;
    };
}

// The company's own reasons, after the built-in ones.
std::optional<std::vector<AbsenceReason>> ReadReasons(SheetReading& reading);

// The workers' days away, each of a worker of `workers` and for a reason of `reasons`.
std::optional<std::vector<Afastamento>> ReadAfastamentos(SheetReading& reading, const std::vector<Worker>& workers,
                                                         const std::vector<AbsenceReason>& reasons,
                                                         const Company& company);

// The sheet "Faixas de horas extras": each row a band, checked against the others of its
// kind of day (one period, no band over another).
std::optional<OvertimeBands> ReadBands(SheetReading& reading);

// "Código HE 70 %": the rate of an overtime code's label, other than the fields' own 50
// and 100; none for any other label.
std::optional<std::int64_t> OvertimeCodeRate(std::string_view label);

} // namespace quorrin::registry::reading
