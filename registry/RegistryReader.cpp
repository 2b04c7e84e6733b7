#include "RegistryReader.h"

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
#include <cmath>
#include <map>
#include <set>
#include <span>

namespace quorrin::registry {

namespace {

using spreadsheet::Cell;
using spreadsheet::CellAddress;
using spreadsheet::Sheet;

// A header row lies within the first rows; a title may stand above it.
constexpr int kHeaderSearchRows = 10;
constexpr int kLastColumn = 64; // BL
// The AEJ's bounds for a name and a matrícula.
constexpr std::size_t kMaxNameCharacters = 150;
constexpr std::size_t kMaxMatriculaCharacters = 30;
constexpr int kMaxToleranceMinutes = 60;

std::size_t CharacterCount(std::string_view text) { return utf8::Decode(text).size(); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "Identificador", "Nome" e "Horário".
std::string NameList(const std::vector<std::string_view>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " e " : ", ";
        list += Quoted(names[i]);
    }
    return list;
}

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

bool HeaderMatches(const ColumnLayout& layout, std::string_view key)
{
    if (key == FoldedKey(layout.header))
        return true;
    std::string_view aliases = layout.aliases;
    while (!aliases.empty()) {
        const std::size_t bar = aliases.find('|');
        if (aliases.substr(0, bar) == key)
            return true;
        aliases.remove_prefix(bar == std::string_view::npos ? aliases.size() : bar + 1);
    }
    return false;
}

std::optional<std::size_t> ColumnNamed(std::span<const ColumnLayout> layouts, const Cell& header)
{
    if (header.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    const std::string key = FoldedKey(header.text);
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (HeaderMatches(layouts[i], key))
            return i;
    return std::nullopt;
}

// The header row is the first of the first rows that names a column of the sheet.
std::optional<Columns> FindColumns(SheetReading& reading, std::span<const ColumnLayout> layouts)
{
    const auto& cells = reading.sheet().cells();
    Columns columns{0, std::vector<int>(layouts.size(), 0)};
    for (auto it = cells.begin(); it != cells.end() && it->first.row <= kHeaderSearchRows; ++it) {
        if (columns.headerRow != 0 && it->first.row != columns.headerRow)
            break;
        const std::optional<std::size_t> layout = ColumnNamed(layouts, it->second);
        if (!layout)
            continue;
        columns.headerRow = it->first.row;
        int& at = columns.at[*layout];
        if (at != 0) {
            reading.add(reading.place(it->first.row, it->first.column) + ": a coluna " +
                        Quoted(layouts[*layout].header) + " aparece de novo (já em " +
                        spreadsheet::CellName(columns.headerRow, at) + ")");
            continue;
        }
        at = it->first.column;
    }
    std::vector<std::string_view> absent;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].required && columns.at[i] == 0)
            absent.push_back(layouts[i].header);
    if (columns.headerRow == 0) {
        reading.sheetProblem("falta a linha de cabeçalho, com " +
                             std::string(absent.size() == 1 ? "a coluna " : "as colunas ") + NameList(absent));
        return std::nullopt;
    }
    for (const std::string_view header : absent)
        reading.sheetProblem("falta a coluna " + Quoted(header) + " na linha de cabeçalho (linha " +
                             std::to_string(columns.headerRow) + ")");
    if (reading.refusals() > 0)
        return std::nullopt;
    return columns;
}

// The rows below the header that hold something in one of the sheet's columns.
std::vector<int> DataRows(const SheetReading& reading, const Columns& columns)
{
    std::vector<int> rows;
    const auto& cells = reading.sheet().cells();
    int checked = 0;
    for (auto it = cells.upper_bound(CellAddress{columns.headerRow, spreadsheet::kMaxColumns}); it != cells.end();
         ++it) {
        const int row = it->first.row;
        if (row == checked)
            continue;
        checked = row;
        for (const int column : columns.at) {
            if (!reading.blank(row, column)) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

// The text when it has at most `most` characters (the AEJ's bounds).
std::optional<std::string> AtMost(std::optional<std::string> text, std::size_t most, std::string& why)
{
    if (text && CharacterCount(*text) > most) {
        why = "tem mais de " + std::to_string(most) + " caracteres";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadName(const Cell& cell, std::string& why)
{
    return AtMost(ReadText(cell, why), kMaxNameCharacters, why);
}

// A text that goes into the events file, which the payroll program reads in
// Windows-1252 (a matrícula, an event code).
std::optional<std::string> ReadEventText(const Cell& cell, std::string& why)
{
    std::optional<std::string> text = ReadText(cell, why);
    if (text && !spreadsheet::CodePage::Windows1252().encode(*text)) {
        why = "tem um caractere que o arquivo de eventos (Windows-1252) não grava";
        return std::nullopt;
    }
    return text;
}

// The characters that separate a line's fields: those of the events layout's texts
// between two fields (not letters or digits), and the ";" of the close's standard
// output, which writes the matrícula first.
std::string FieldSeparators(const EventLayout& layout)
{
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

// An employer's or developer's CNPJ or CPF. A number cell may be either with its
// leading zeros dropped; when it reads as both, it is not guessed.
std::optional<TaxId> ReadTaxId(const Cell& cell, std::string& why)
{
    std::string ignored;
    const std::optional<std::string> asCpf = ReadInscription(cell, 11, ignored);
    const std::optional<std::string> asCnpj = ReadInscription(cell, 14, ignored);
    const bool cpf = asCpf && asCpf->size() == 11 && CheckCpf(*asCpf) == CheckDigits::Valid;
    const bool cnpj = asCnpj && CheckCnpj(*asCnpj) == CheckDigits::Valid;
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

// A CPF, PIS or identifier: 11 digits that pass `check`.
auto DocumentReader(CheckDigits (*check)(std::string_view), std::string_view what)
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

// A number of digits only, of exactly `length` (CAEPF, CNO).
auto DigitsReader(std::size_t length, std::string_view what)
{
    return [length, what](const Cell& cell, std::string& why) -> std::optional<std::string> {
        std::optional<std::string> digits = ReadInscription(cell, length, why);
        if (!digits || digits->size() != length || digits->find_first_not_of("0123456789") != std::string::npos) {
            why = "não é " + std::string(what) + " (" + std::to_string(length) + " dígitos)";
            return std::nullopt;
        }
        return digits;
    };
}

// A parameter of the payroll: from `min` to `max`, at most four decimals.
auto ParameterReader(int min, int max, std::string_view unit)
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

const auto kDivisorReader = ParameterReader(1, kMaxDivisorHours, " horas");

std::optional<Centavos> ReadSalary(const Cell& cell, std::string& why)
{
    const std::optional<Centavos> salary = ReadMoney(cell, why);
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

std::optional<RepType> ReadRepType(const Cell& cell, std::string& why)
{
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
    if (!layout)
        why = "não é um leiaute válido: " + why;
    return layout;
}

// A duration of overtime, "02:00" or a spreadsheet's time, in whole minutes.
std::optional<std::int64_t> ReadBandHours(const Cell& cell, std::string& why)
{
    why = "não é uma duração hh:mm";
    // A time the spreadsheet keeps as a fraction of a day.
    if (cell.kind == spreadsheet::CellKind::Number && std::isfinite(cell.number)) {
        if (cell.number < 0 || cell.number > 10000)
            return std::nullopt;
        const double minutes = cell.number * 24 * 60;
        const double whole = std::round(minutes);
        if (std::abs(minutes - whole) > 1e-6)
            return std::nullopt;
        return static_cast<std::int64_t>(whole) * 60;
    }
    if (cell.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    const std::string_view text = Trim(cell.text, " \t");
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 4 || text.size() != colon + 3)
        return std::nullopt;
    std::int64_t hours = 0;
    for (const char c : text.substr(0, colon)) {
        if (!IsDigit(c))
            return std::nullopt;
        hours = hours * 10 + (c - '0');
    }
    const char tens = text[colon + 1];
    const char ones = text[colon + 2];
    if (!IsDigit(tens) || !IsDigit(ones) || tens > '5')
        return std::nullopt;
    return (hours * 60 + (tens - '0') * 10 + (ones - '0')) * 60;
}

// A band's or a code's percentage, in hundredths of a per cent, at most two decimals.
std::optional<std::int64_t> RateOf(const Decimal& value)
{
    if (value.scale < 0 || value.scale > 2 || value.units < 0 || value.units > 100'000'000)
        return std::nullopt;
    return value.units * (value.scale == 0 ? 100 : value.scale == 1 ? 10 : 1);
}

std::optional<std::int64_t> ReadBandRate(const Cell& cell, std::string& why)
{
    const std::optional<Decimal> value = ReadDecimal(cell, why);
    why = "não é um percentual de ao menos 50 (CF art. 7º, XVI), até duas casas decimais";
    const std::optional<std::int64_t> rate = value ? RateOf(*value) : std::nullopt;
    if (!rate || *rate < kMinimumOvertimeRate)
        return std::nullopt;
    return rate;
}

template <class Value>
std::optional<Value> ReadChoice(const Cell& cell, std::string& why,
                                std::initializer_list<std::pair<std::string_view, Value>> choices,
                                std::string_view expected)
{
    why = "não é " + std::string(expected);
    if (cell.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    const std::string key = FoldedKey(cell.text);
    for (const auto& [name, value] : choices)
        if (key == name)
            return value;
    return std::nullopt;
}

// The sheet "Faixas de horas extras": each row a band, checked against the others of its
// kind of day (one period, no band over another).
std::optional<OvertimeBands> ReadBands(SheetReading& reading)
{
    const std::optional<Columns> columns = FindColumns(reading, kBandColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](BandColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    OvertimeBands bands;
    std::vector<int> rows;
    for (const int row : DataRows(reading, *columns)) {
        const std::size_t before = reading.refusals();
        OvertimeBand band;
        const auto required = [&](BandColumn c, std::string_view what) {
            if (reading.blank(row, column(c)))
                reading.missing(row, column(c), what);
            return !reading.blank(row, column(c));
        };
        if (required(BandColumn::Day, "informe Útil, Sábado, Folga ou Domingo e feriado"))
            if (const auto day = reading.read(row, column(BandColumn::Day), [](const Cell& cell, std::string& why) {
                    return ReadChoice<BandDay>(cell, why,
                                               {{"util", BandDay::Util},
                                                {"sabado", BandDay::Sabado},
                                                {"folga", BandDay::Folga},
                                                {"domingoeferiado", BandDay::DomingoFeriado}},
                                               "Útil, Sábado, Folga nem Domingo e feriado");
                }))
                band.day = *day;
        if (required(BandColumn::Period, "informe Dia, Semana ou Mês"))
            if (const auto period =
                    reading.read(row, column(BandColumn::Period), [](const Cell& cell, std::string& why) {
                        return ReadChoice<BandPeriod>(
                            cell, why,
                            {{"dia", BandPeriod::Dia}, {"semana", BandPeriod::Semana}, {"mes", BandPeriod::Mes}},
                            "Dia, Semana nem Mês");
                    }))
                band.period = *period;
        if (required(BandColumn::From, "informe as horas antes da faixa (00:00 para a primeira)"))
            if (const auto from = reading.read(row, column(BandColumn::From), ReadBandHours))
                band.from = *from;
        if (column(BandColumn::To) != 0 && !reading.blank(row, column(BandColumn::To))) {
            if (const auto to = reading.read(row, column(BandColumn::To), ReadBandHours)) {
                band.to = *to;
                if (*to <= band.from && reading.refusals() == before)
                    reading.refuse(row, column(BandColumn::To), "não passa do início da faixa (De)");
            }
        }
        if (required(BandColumn::Rate, "informe o percentual, ao menos 50"))
            if (const auto rate = reading.read(row, column(BandColumn::Rate), ReadBandRate))
                band.rate = *rate;
        if (reading.refusals() > before)
            continue;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const OvertimeBand& other = bands[i];
            if (other.day != band.day)
                continue;
            if (other.period != band.period) {
                reading.refuse(row, column(BandColumn::Period),
                               "difere do período das faixas de " + std::string(BandDayText(band.day)) +
                                   " na linha " + std::to_string(rows[i]) + ": um dia conta num só período");
                break;
            }
            const bool apart = (other.to && *other.to <= band.from) || (band.to && *band.to <= other.from);
            if (!apart) {
                reading.refuse(row, column(BandColumn::From),
                               "cai dentro da faixa da linha " + std::to_string(rows[i]) + " (" + BandText(other) +
                                   ")");
                break;
            }
        }
        if (reading.refusals() > before)
            continue;
        bands.push_back(band);
        rows.push_back(row);
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return bands;
}

// "Código HE 70 %": the rate of an overtime code's label, other than the fields' own 50
// and 100; none for any other label.
std::optional<std::int64_t> OvertimeCodeRate(std::string_view label)
{
    const std::string key = FoldedKey(label);
    if (!key.starts_with("codigohe") || !key.ends_with("%"))
        return std::nullopt;
    std::string_view text = Trim(label, " \t");
    text = Trim(text.substr(0, text.size() - 1), " \t"); // the %
    std::size_t start = text.size();
    while (start > 0 && (IsDigit(text[start - 1]) || text[start - 1] == ','))
        --start;
    const std::optional<Decimal> value = ParseDecimal(text.substr(start));
    const std::optional<std::int64_t> rate = value ? RateOf(*value) : std::nullopt;
    if (!rate || *rate == kMinimumOvertimeRate || *rate == 100 * kPercentHundredths)
        return std::nullopt;
    return rate;
}

// Reads the company's fields; false when one of them is refused.
std::optional<Company> ReadCompany(SheetReading& reading)
{
    const std::optional<Columns> columns = FindColumns(reading, kCompanyColumns);
    if (!columns)
        return std::nullopt;
    const int labelColumn = columns->at[static_cast<std::size_t>(CompanyColumn::Field)];
    const int valueColumn = columns->at[static_cast<std::size_t>(CompanyColumn::Value)];

    // The row of each field the sheet gives.
    std::map<CompanyField, int> rows;
    std::vector<std::pair<std::int64_t, int>> bandCodeRows; // "Código HE 70 %": the rate and its row
    for (const int row : DataRows(reading, *columns)) {
        const Cell& label = reading.cell(row, labelColumn);
        if (label.kind != spreadsheet::CellKind::Text)
            continue;
        const std::string key = FoldedKey(label.text);
        if (const std::optional<std::int64_t> rate = OvertimeCodeRate(label.text)) {
            bandCodeRows.emplace_back(*rate, row);
            continue;
        }
        for (const FieldLayout& layout : kCompanyFields) {
            if (FoldedKey(layout.label) != key)
                continue;
            const auto [seen, added] = rows.emplace(layout.field, row);
            if (!added)
                reading.refuse(row, labelColumn, "aparece de novo (já na linha " + std::to_string(seen->second) + ")");
        }
    }

    Company company;
    for (const auto& [rate, row] : bandCodeRows) {
        const auto seen = std::find_if(company.codes.overtimeAtRate.begin(), company.codes.overtimeAtRate.end(),
                                       [&](const auto& code) { return code.first == rate; });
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
        if (found == rows.end() || reading.blank(found->second, valueColumn)) {
            if (!layout.required)
                continue;
            if (found == rows.end())
                reading.sheetProblem("falta o campo " + Quoted(layout.label) + " na coluna " +
                                     Quoted(ColumnOf(kCompanyColumns, CompanyColumn::Field).header));
            else
                reading.missing(found->second, valueColumn, "informe " + Quoted(layout.label));
            continue;
        }
        const int row = found->second;
        const auto text = [&](std::string& target) {
            if (const std::optional<std::string> value = reading.read(row, valueColumn, ReadEventText))
                target = *value;
        };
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
        }
    }
    if (company.eventLayout.pieces.empty())
        company.eventLayout = DefaultEventLayout();
    if (reading.refusals() > 0)
        return std::nullopt;
    return company;
}

// The schedules' codes as workers cite them, and the codes of rows that were refused
// (a worker citing one is not refused again for it).
struct ScheduleCodes {
    bool known = false; // the sheet and its columns were found
    std::map<std::string, std::size_t> index;
    std::set<std::string> refused;
};

std::optional<std::vector<RegisteredSchedule>> ReadSchedules(SheetReading& reading, ScheduleCodes& codes)
{
    const std::optional<Columns> columns = FindColumns(reading, kScheduleColumns);
    if (!columns)
        return std::nullopt;
    codes.known = true;
    const auto column = [&](ScheduleColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    std::vector<RegisteredSchedule> schedules;
    std::map<std::string, int> rowOfCode;
    for (const int row : DataRows(reading, *columns)) {
        const std::size_t before = reading.refusals();
        RegisteredSchedule schedule;
        schedule.row = row;
        const int codeColumn = column(ScheduleColumn::Code);
        std::string key;
        if (reading.blank(row, codeColumn)) {
            reading.missing(row, codeColumn, "informe o código do horário");
        } else if (const std::optional<std::string> code = reading.read(row, codeColumn, ReadText)) {
            schedule.code = *code;
            key = FoldedKey(*code);
            const auto [seen, added] = rowOfCode.emplace(key, row);
            if (!added)
                reading.refuse(row, codeColumn, "repete o código da linha " + std::to_string(seen->second));
        } else if (reading.cell(row, codeColumn).kind == spreadsheet::CellKind::Text) {
            key = FoldedKey(reading.cell(row, codeColumn).text); // its workers are not refused again for it
        }
        if (const int at = column(ScheduleColumn::Description); !reading.blank(row, at))
            if (const std::optional<std::string> text = reading.read(row, at, ReadText))
                schedule.description = *text;
        for (std::size_t day = 0; day < 7; ++day) {
            const int at = column(static_cast<ScheduleColumn>(static_cast<std::size_t>(ScheduleColumn::Monday) + day));
            if (reading.blank(row, at)) {
                reading.missing(row, at, "escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR");
                continue;
            }
            const Cell& cell = reading.cell(row, at);
            if (cell.kind != spreadsheet::CellKind::Text) {
                reading.refuse(row, at,
                               "não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR");
                continue;
            }
            std::string problem;
            schedule.week.days[day] = ParseDaySchedule(cell.text, problem);
            if (!schedule.week.days[day]) {
                // The schedule's own words begin with the text in double quotes.
                const std::string quoted = Quoted(Trim(cell.text, " \t"));
                reading.add(reading.place(row, at) + ": '" + ShownValue(cell) + "'" +
                            (problem.starts_with(quoted) ? problem.substr(quoted.size()) : ": " + problem));
                continue;
            }
        }
        if (reading.refusals() > before) {
            if (!key.empty())
                codes.refused.insert(key);
            continue;
        }
        codes.index.emplace(key, schedules.size());
        schedules.push_back(std::move(schedule));
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return schedules;
}

// The first row of an identifier or CPF, to tell a second vínculo from a repeated
// worker.
struct Vinculos {
    int firstRow = 0;
    bool allHaveMatricula = true;
};

std::optional<std::vector<Worker>> ReadWorkers(SheetReading& reading, const ScheduleCodes* codes,
                                               const EventLayout& layout)
{
    const auto readMatricula = MatriculaReader(FieldSeparators(layout));
    const std::optional<Columns> columns = FindColumns(reading, kWorkerColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](WorkerColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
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
        for (const std::string* key : {&worker.identifier, &worker.cpf}) {
            if (key->empty() || (key == &worker.cpf && worker.cpf == worker.identifier))
                continue;
            const auto [entry, added] = byPerson.emplace(*key, Vinculos{row, !worker.matricula.empty()});
            if (added)
                continue;
            if (!repeated && (worker.matricula.empty() || !entry->second.allHaveMatricula)) {
                const bool isCpf = key == &worker.cpf || reading.blank(row, identifierColumn);
                reading.refuse(row, column(isCpf ? WorkerColumn::Cpf : WorkerColumn::Identifier),
                               "repete " + std::string(isCpf ? "o CPF" : "o identificador") + " da linha " +
                                   std::to_string(entry->second.firstRow) +
                                   "; dois vínculos da mesma pessoa precisam de matrículas diferentes");
                repeated = true;
            }
            entry->second.allHaveMatricula = entry->second.allHaveMatricula && !worker.matricula.empty();
        }

        if (reading.refusals() == before)
            workers.push_back(std::move(worker));
    }
    if (reading.refusals() > 0)
        return std::nullopt;
    return workers;
}

// The sheets whose name is `name`, accents and case ignored.
std::vector<const Sheet*> SheetsNamed(const spreadsheet::Workbook& book, std::string_view name)
{
    std::vector<const Sheet*> named;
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

} // namespace

std::string RegistryResult::message() const
{
    std::string text;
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
                          std::string(kBandsSheet)};
    return limits;
}

RegistryResult ReadRegistry(const spreadsheet::Workbook& book)
{
    RegistryResult result;
    std::vector<std::string>& problems = result.problems;
    std::optional<Company> company =
        ReadSheet(book, kCompanySheet, problems, [](SheetReading& reading) { return ReadCompany(reading); });
    ScheduleCodes codes;
    std::optional<std::vector<RegisteredSchedule>> schedules = ReadSheet(
        book, kSchedulesSheet, problems, [&](SheetReading& reading) { return ReadSchedules(reading, codes); });
    const EventLayout& layout = company ? company->eventLayout : DefaultEventLayout();
    std::optional<std::vector<Worker>> workers = ReadSheet(book, kWorkersSheet, problems, [&](SheetReading& reading) {
        return ReadWorkers(reading, codes.known ? &codes : nullptr, layout);
    });
    // The bands are the collective agreement's; a registry without their sheet pays the card's rates.
    std::optional<OvertimeBands> bands = OvertimeBands{};
    if (!SheetsNamed(book, kBandsSheet).empty())
        bands = ReadSheet(book, kBandsSheet, problems, [](SheetReading& reading) { return ReadBands(reading); });
    if (!problems.empty() || !company || !schedules || !workers || !bands)
        return result;
    result.registry = Registry{std::move(*company), std::move(*schedules), std::move(*workers), std::move(*bands)};
    return result;
}

RegistryResult OpenRegistry(const std::string& path)
{
    return ReadRegistry(spreadsheet::OpenWorkbook(path, RegistryReadLimits()));
}

} // namespace quorrin::registry
