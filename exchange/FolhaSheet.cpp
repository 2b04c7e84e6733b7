#include "FolhaSheet.h"

#include "CellDescription.h"
#include "SheetCells.h"

#include "spreadsheet/DateSerial.h"

#include "timecalc/Money.h"
#include "timecalc/NumberText.h"
#include "timecard/Calendar.h"
#include "timecard/Payroll.h"
#include "timecard/Schedule.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace quorrin {

namespace {

using spreadsheet::Cell;
using spreadsheet::CellKind;
using spreadsheet::Sheet;

constexpr std::string_view kMoneyFormat = "#,##0.00";

// Where each piece lies: labels in column A, values in column B.
constexpr int kTitleRow = 1;
constexpr int kEmpresaRow = 2;
constexpr int kCnpjRow = 3;
constexpr int kTrabalhadorRow = 4;
constexpr int kCpfRow = 5;
constexpr int kCompetenciaRow = 6;
constexpr int kSalarioRow = 8;
constexpr int kDivisorRow = 9;
constexpr int kAdicionalRow = 10;
constexpr int kFeriadosRow = 11;
constexpr int kDiasUteisRow = 12;
constexpr int kDomingosRow = 13;
constexpr int kHeadingRow = 15; // Descrição, Referência, Proventos, Descontos
constexpr int kFirstLineRow = 16;
constexpr int kTotalProventosRow = kFirstLineRow + static_cast<int>(kPayrollLineCount);
constexpr int kTotalDescontosRow = kTotalProventosRow + 1;
constexpr int kLiquidoRow = kTotalDescontosRow + 1;
constexpr int kReasonRow = kLiquidoRow + 2;
constexpr int kProventosColumn = 3;
constexpr int kDescontosColumn = 4;
// The worker in the company's registry and the period, beside the identification:
// labels in column D, values in column E.
constexpr int kRegistryLabelColumn = 4;
constexpr int kMatriculaRow = 2;
constexpr int kCargoRow = 3;
constexpr int kAdmissaoRow = 4;
constexpr int kHorarioRow = 5;
constexpr int kPrimeiroDiaRow = 6;
static_assert(kReasonRow <= 33, "the sheet must lie within the card's read limits");

using card_sheets::WriteNumber;
using card_sheets::WriteText;

void WriteAmount(Sheet& sheet, int row, int column, const std::optional<Centavos>& amount)
{
    if (amount)
        WriteNumber(sheet, row, column, MoneyNumber(*amount), kMoneyFormat);
    else
        WriteText(sheet, row, column, kNotAvailable);
}

// A parameter as the number it is, or as typed when it is none (the import then
// names the cell).
void WriteParameter(Sheet& sheet, int row, std::string_view text)
{
    double number = 0;
    if (ParseDecimal(text) && TryStrToFloat(text, number))
        WriteNumber(sheet, row, 2, number);
    else
        WriteText(sheet, row, 2, text);
}

void WritePayroll(const MonthCard& card, Sheet& sheet)
{
    const std::array<std::string_view, 4> headings = {"Descrição", "Referência", "Proventos", "Descontos"};
    for (std::size_t i = 0; i < headings.size(); ++i)
        WriteText(sheet, kHeadingRow, static_cast<int>(i) + 1, headings[i], true);
    for (std::size_t i = 0; i < kPayrollLineCount; ++i)
        WriteText(sheet, kFirstLineRow + static_cast<int>(i), 1, kPayrollDescriptions[i]);
    WriteText(sheet, kTotalProventosRow, 1, kTotalProventos, true);
    WriteText(sheet, kTotalDescontosRow, 1, kTotalDescontos, true);
    WriteText(sheet, kLiquidoRow, 1, kLiquido, true);

    const PayrollResult result = ComputePayroll(card);
    if (!result.payroll) {
        WriteText(sheet, kReasonRow, 1, result.reason);
        return;
    }
    const Payroll& payroll = *result.payroll;
    for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
        const PayrollLine& line = payroll.lines[i];
        const int row = kFirstLineRow + static_cast<int>(i);
        if (line.seconds)
            WriteNumber(sheet, row, 2, static_cast<double>(*line.seconds) / 86400, spreadsheet::kElapsedTimeFormat);
        else
            WriteText(sheet, row, 2, line.referencia);
        WriteAmount(sheet, row, line.desconto ? kDescontosColumn : kProventosColumn, line.amount);
    }
    WriteAmount(sheet, kTotalProventosRow, kProventosColumn, payroll.totalProventos);
    WriteAmount(sheet, kTotalDescontosRow, kDescontosColumn, payroll.totalDescontos);
    WriteAmount(sheet, kLiquidoRow, kProventosColumn, payroll.liquido);
    WriteText(sheet, kReasonRow, 1, payroll.missing);
}

// Reading back: each value cell is taken as the page's field would hold it, or refused.
using CellReader = std::function<std::optional<std::string>(const Cell&)>;

bool IsPlainNumber(const Cell& cell)
{
    return cell.kind == CellKind::Number && !cell.dateTime && std::isfinite(cell.number);
}

bool IsWhole(double number) { return number == std::trunc(number) && std::fabs(number) < 1e15; }

// A number as a field of the page would hold it typed: "220", "220,5".
std::string NumberText(double number)
{
    return IsWhole(number) ? FormatFloat("0", number) : FormatFloat("0.##############", number);
}

std::optional<std::string> ReadText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Empty: return std::string();
    case CellKind::Text: return cell.text;
    default: break;
    }
    if (IsPlainNumber(cell))
        return NumberText(cell.number);
    return std::nullopt;
}

// A CPF or CNPJ that a spreadsheet took for a number has lost its leading zeros.
CellReader IdentifierReader(std::size_t digits)
{
    return [digits](const Cell& cell) -> std::optional<std::string> {
        if (!IsPlainNumber(cell))
            return cell.kind == CellKind::Number ? std::nullopt : ReadText(cell);
        if (!IsWhole(cell.number) || cell.number < 0)
            return std::nullopt;
        std::string text = FormatFloat("0", cell.number);
        if (text.size() < digits)
            text.insert(0, digits - text.size(), '0');
        return text;
    };
}

std::optional<std::string> ReadCompetencia(const Cell& cell)
{
    if (cell.kind == CellKind::Empty)
        return std::string();
    if (cell.kind == CellKind::Text && ParseCompetencia(cell.text))
        return cell.text;
    // A spreadsheet that took "11/2026" for a date keeps the first of the month.
    if (cell.kind == CellKind::Number && cell.dateTime) {
        const std::string date = spreadsheet::BrazilianDateTimeText(cell.number);
        if (date.size() >= 10 && date[2] == '/')
            return date.substr(3, 7);
    }
    return std::nullopt;
}

std::optional<std::string> ReadSalario(const Cell& cell)
{
    double ignored = 0;
    if (cell.kind == CellKind::Empty)
        return std::string("0,00");
    if (cell.kind == CellKind::Text && TryStrToFloat(cell.text, ignored))
        return cell.text;
    if (IsPlainNumber(cell))
        return FormatFloat("##0.00", cell.number);
    return std::nullopt;
}

std::optional<std::string> ReadParameter(const Cell& cell)
{
    double ignored = 0;
    if (cell.kind == CellKind::Empty)
        return std::string();
    if (cell.kind == CellKind::Text && TryStrToFloat(cell.text, ignored))
        return cell.text;
    if (IsPlainNumber(cell))
        return NumberText(cell.number);
    return std::nullopt;
}

// The admission as the close wrote it, or a date a spreadsheet made of it.
std::optional<std::string> ReadDateText(const Cell& cell)
{
    if (cell.kind == CellKind::Number && cell.dateTime) {
        const std::string date = spreadsheet::BrazilianDateTimeText(cell.number);
        if (date.size() == 10)
            return date;
        return std::nullopt;
    }
    return ReadText(cell);
}

std::optional<std::string> ReadSchedule(const Cell& cell)
{
    if (cell.kind == CellKind::Empty)
        return std::string();
    std::string problem;
    if (cell.kind == CellKind::Text && ParseWeekSchedule(cell.text, problem))
        return cell.text;
    return std::nullopt;
}

// The period's first day decides which dates the rows are, so only a day the
// calendar takes is read.
std::optional<std::string> ReadFirstDay(const Cell& cell)
{
    const std::optional<std::string> text = ReadText(cell);
    if (!text || text->empty() || text->size() > 2 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int day = std::stoi(*text);
    if (day < 1 || day > MonthCalendar::kMaxFirstDay)
        return std::nullopt;
    return text;
}

std::optional<std::string> ReadFeriados(const Cell& cell)
{
    if (cell.kind == CellKind::Empty)
        return std::string();
    if (cell.kind == CellKind::Text && ParseDayList(cell.text))
        return cell.text;
    if (IsPlainNumber(cell) && IsWhole(cell.number) && cell.number >= 1 && cell.number <= 31)
        return NumberText(cell.number);
    return std::nullopt;
}

// A value of the page and where it lies: its label, and the value in the next column.
// The salary is the one field that lives outside the page, on "Valores".
struct Field {
    int row;
    int column; // of the label
    std::string_view label;
    void (*store)(MonthCard&, std::string&&);
    CellReader read;
    // Absent from workbooks written before the monthly close wrote the registry's
    // data: a field left at its default there.
    bool optional = false;
};

const std::array<Field, 14>& Fields()
{
    using C = MonthCard&;
    using T = std::string&&;
    constexpr int A = 1;
    constexpr int D = kRegistryLabelColumn;
    static const std::array<Field, 14> fields = {{
        {kEmpresaRow, A, "Empresa", [](C c, T t) { c.folha.company = t; }, ReadText},
        {kCnpjRow, A, "CNPJ", [](C c, T t) { c.folha.cnpj = t; }, IdentifierReader(14)},
        {kTrabalhadorRow, A, "Trabalhador", [](C c, T t) { c.folha.worker = t; }, ReadText},
        {kCpfRow, A, "CPF", [](C c, T t) { c.folha.workerId = t; }, IdentifierReader(11)},
        {kCompetenciaRow, A, "Competência", [](C c, T t) { c.folha.competencia = t; }, ReadCompetencia},
        {kSalarioRow, A, "Salário", [](C c, T t) { c.salary = t; }, ReadSalario},
        {kDivisorRow, A, "Divisor", [](C c, T t) { c.folha.divisor = t; }, ReadParameter},
        {kAdicionalRow, A, "Adicional noturno %", [](C c, T t) { c.folha.nightPremium = t; }, ReadParameter},
        {kFeriadosRow, A, "Feriados do mês", [](C c, T t) { c.folha.holidays = t; }, ReadFeriados},
        {kMatriculaRow, D, "Matrícula", [](C c, T t) { c.folha.matricula = t; }, ReadText, true},
        {kCargoRow, D, "Cargo", [](C c, T t) { c.folha.role = t; }, ReadText, true},
        {kAdmissaoRow, D, "Admissão", [](C c, T t) { c.folha.admission = t; }, ReadDateText, true},
        {kHorarioRow, D, "Horário", [](C c, T t) { c.folha.schedule = t; }, ReadSchedule, true},
        {kPrimeiroDiaRow, D, "Dia inicial do período", [](C c, T t) { c.folha.firstDay = std::stoi(t); }, ReadFirstDay,
         true},
    }};
    return fields;
}

} // namespace

void WriteFolhaSheet(const MonthCard& card, Sheet& sheet)
{
    WriteText(sheet, kTitleRow, 1, "Folha de pagamento", true);
    for (const Field& field : Fields())
        WriteText(sheet, field.row, field.column, field.label);
    WriteText(sheet, kDiasUteisRow, 1, "Dias úteis");
    WriteText(sheet, kDomingosRow, 1, "Domingos e feriados");

    const FolhaFields& folha = card.folha;
    WriteText(sheet, kEmpresaRow, 2, folha.company);
    WriteText(sheet, kCnpjRow, 2, folha.cnpj);
    WriteText(sheet, kTrabalhadorRow, 2, folha.worker);
    WriteText(sheet, kCpfRow, 2, folha.workerId);
    WriteText(sheet, kCompetenciaRow, 2, folha.competencia);
    if (const std::optional<Centavos> salary = ParseMoney(card.salary))
        WriteNumber(sheet, kSalarioRow, 2, MoneyNumber(*salary), kMoneyFormat);
    else
        WriteText(sheet, kSalarioRow, 2, card.salary);
    WriteParameter(sheet, kDivisorRow, folha.divisor);
    WriteParameter(sheet, kAdicionalRow, folha.nightPremium);
    WriteText(sheet, kFeriadosRow, 2, folha.holidays);
    const int registryColumn = kRegistryLabelColumn + 1;
    WriteText(sheet, kMatriculaRow, registryColumn, folha.matricula);
    WriteText(sheet, kCargoRow, registryColumn, folha.role);
    WriteText(sheet, kAdmissaoRow, registryColumn, folha.admission);
    WriteText(sheet, kHorarioRow, registryColumn, folha.schedule);
    WriteNumber(sheet, kPrimeiroDiaRow, registryColumn, folha.firstDay);
    if (const FolhaMonth month = FolhaMonthOf(folha); month.calendar) {
        WriteNumber(sheet, kDiasUteisRow, 2, month.calendar->workingDays());
        WriteNumber(sheet, kDomingosRow, 2, month.calendar->restDays());
    }

    WritePayroll(card, sheet);

    sheet.setColumnWidth(1, 42);
    sheet.setColumnWidth(2, 16);
    sheet.setColumnWidth(kProventosColumn, 14);
    sheet.setColumnWidth(kDescontosColumn, 14);
    sheet.setColumnWidth(registryColumn, 16);
}

const Sheet* FindFolhaSheet(const spreadsheet::Workbook& book)
{
    return card_sheets::FindSheetAfterFirst(book, kFolhaSheetName);
}

std::string ReadFolhaSheet(const Sheet& sheet, FolhaFields& folha, std::string& salary)
{
    MonthCard next;
    next.folha = folha;
    next.salary = salary;
    // What a workbook without the registry's fields holds there: their defaults.
    const FolhaFields defaults;
    next.folha.matricula = defaults.matricula;
    next.folha.role = defaults.role;
    next.folha.admission = defaults.admission;
    next.folha.schedule = defaults.schedule;
    next.folha.firstDay = defaults.firstDay;
    for (const Field& field : Fields()) {
        const Cell& label = sheet.cell(field.row, field.column);
        const Cell& cell = sheet.cell(field.row, field.column + 1);
        if (field.optional && label.kind == CellKind::Empty && cell.kind == CellKind::Empty)
            continue;
        // A sheet of another layout that happens to be called "Folha" is refused at
        // its first label, not read as if it were ours.
        if (label.kind != CellKind::Text || label.text != field.label)
            return "Célula " + spreadsheet::SheetCellName(kFolhaSheetName, field.row, field.column) + ": " +
                DescribeCell(label) + " (esperado \"" + std::string(field.label) + "\")";
        std::optional<std::string> text = field.read(cell);
        if (!text)
            return "Célula " + spreadsheet::SheetCellName(kFolhaSheetName, field.row, field.column + 1) + " (" +
                std::string(field.label) + "): " + DescribeCell(cell);
        field.store(next, std::move(*text));
    }
    folha = std::move(next.folha);
    salary = std::move(next.salary);
    return {};
}

} // namespace quorrin
