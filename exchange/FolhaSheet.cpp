#include "FolhaSheet.h"

#include "CellDescription.h"
#include "SheetCells.h"

#include "spreadsheet/DateSerial.h"

#include "apuracao/TreatedPayroll.h"
#include "apuracao/TreatmentSettings.h"
#include "timecalc/Ascii.h"
#include "timecalc/Money.h"
#include "timecalc/NumberText.h"
#include "timecard/Calendar.h"
#include "timecard/PayParameters.h"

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
// The apuração's settings, then the contractual schedule Seg to Dom.
constexpr int kTolerancePerMarkingRow = 15;
constexpr int kToleranceDailyRow = 16;
constexpr int kNightExtensionRow = 17;
constexpr int kScheduleRow = 18;
constexpr int kHeadingRow = 26; // Descrição, Referência, Proventos, Descontos
// Where the heading stood before the sheet held the apuração's settings.
constexpr int kHeadingRowWithoutSettings = 15;
constexpr int kFirstLineRow = kHeadingRow + 1;
constexpr int kTotalProventosRow = kFirstLineRow + static_cast<int>(kPayrollLineCount);
constexpr int kTotalDescontosRow = kTotalProventosRow + 1;
constexpr int kLiquidoRow = kTotalDescontosRow + 1;
constexpr int kReasonRow = kLiquidoRow + 2;
constexpr int kReasonRows = kFolhaSheetLastRow - kReasonRow + 1;
constexpr int kProventosColumn = 3;
constexpr int kDescontosColumn = 4;
// The worker in the company's registry and the period's first day, beside the
// identification: labels in column D, values in column E.
constexpr int kRegistryColumn = 4;
constexpr int kMatriculaRow = 2;
constexpr int kCargoRow = 3;
constexpr int kAdmissaoRow = 4;
constexpr int kPrimeiroDiaRow = 5;
// The break's tolerance, beside the other tolerances; a workbook written before it has none
// and reads as the default.
constexpr int kBreakToleranceRow = kTolerancePerMarkingRow;
static_assert(kScheduleRow + 7 <= kHeadingRow && kReasonRows >= 8, "the sheet must lie within its read limits");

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

void WritePayroll(const PayrollResult& result, Sheet& sheet)
{
    const std::array<std::string_view, 4> headings = {"Descrição", "Referência", "Proventos", "Descontos"};
    for (std::size_t i = 0; i < headings.size(); ++i)
        WriteText(sheet, kHeadingRow, static_cast<int>(i) + 1, headings[i], true);
    // The ten lines, and below them a line a band's rate when the overtime is priced in
    // bands: the totals and the reasons move down by as many rows.
    const std::vector<const PayrollLine*> lines =
        result.payroll ? OrderedLines(*result.payroll) : std::vector<const PayrollLine*>{};
    const int bandRows = lines.empty() ? 0 : static_cast<int>(lines.size()) - static_cast<int>(kPayrollLineCount);
    const int totalProventosRow = kTotalProventosRow + bandRows;
    const int totalDescontosRow = kTotalDescontosRow + bandRows;
    const int liquidoRow = kLiquidoRow + bandRows;
    if (lines.empty())
        for (std::size_t i = 0; i < kPayrollLineCount; ++i)
            WriteText(sheet, kFirstLineRow + static_cast<int>(i), 1, kPayrollDescriptions[i]);
    for (std::size_t i = 0; i < lines.size(); ++i)
        WriteText(sheet, kFirstLineRow + static_cast<int>(i), 1, PayrollDescription(*lines[i]));
    WriteText(sheet, totalProventosRow, 1, kTotalProventos, true);
    WriteText(sheet, totalDescontosRow, 1, kTotalDescontos, true);
    WriteText(sheet, liquidoRow, 1, kLiquido, true);

    const PayrollTexts texts = PayrollTextsOf(result);
    // The reasons one a row, as many as the sheet's rows hold.
    int reasonRow = kReasonRow + bandRows;
    for (std::size_t start = 0; start < texts.reason.size() && reasonRow <= kFolhaSheetLastRow + bandRows;
         ++reasonRow) {
        const std::size_t end = std::min(texts.reason.find('\n', start), texts.reason.size());
        WriteText(sheet, reasonRow, 1, std::string_view(texts.reason).substr(start, end - start));
        start = end + 1;
    }
    if (!result.payroll)
        return;
    const Payroll& payroll = *result.payroll;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PayrollLine& line = *lines[i];
        const int row = kFirstLineRow + static_cast<int>(i);
        if (line.seconds)
            WriteNumber(sheet, row, 2, static_cast<double>(*line.seconds) / 86400, spreadsheet::kElapsedTimeFormat);
        else if (line.item == PayrollItem::DsrFaltas && !line.referencia.empty())
            WriteNumber(sheet, row, 2, StrToFloat(line.referencia)); // the Sundays lost
        else
            WriteText(sheet, row, 2, line.referencia);
        WriteAmount(sheet, row, line.desconto ? kDescontosColumn : kProventosColumn, line.amount);
    }
    WriteAmount(sheet, totalProventosRow, kProventosColumn, payroll.totalProventos);
    WriteAmount(sheet, totalDescontosRow, kDescontosColumn, payroll.totalDescontos);
    WriteAmount(sheet, liquidoRow, kProventosColumn, payroll.liquido);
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

std::optional<std::string> ReadTolerance(const Cell& cell)
{
    std::string problem;
    if (cell.kind == CellKind::Text && ParseToleranceMinutes(cell.text, problem))
        return cell.text;
    if (IsPlainNumber(cell) && IsWhole(cell.number) && cell.number >= 0 && cell.number <= kMaxToleranceMinutes)
        return NumberText(cell.number);
    return std::nullopt;
}

std::optional<std::string> ReadYesNo(const Cell& cell)
{
    std::string problem;
    if (cell.kind == CellKind::Text && ParseYesNo(cell.text, problem))
        return cell.text;
    if (cell.kind == CellKind::Boolean) // a spreadsheet's VERDADEIRO or FALSO
        return std::string(YesNoText(cell.number != 0));
    return std::nullopt;
}

// A weekday's contractual times; empty for a weekday without them.
std::optional<std::string> ReadDaySchedule(const Cell& cell)
{
    std::string problem;
    if (cell.kind == CellKind::Empty)
        return std::string();
    if (cell.kind == CellKind::Text && (Trim(cell.text, " \t").empty() || ParseDaySchedule(cell.text, problem)))
        return cell.text;
    return std::nullopt;
}

// The admission as the close wrote it, or the date a spreadsheet made of it.
std::optional<std::string> ReadDateText(const Cell& cell)
{
    if (cell.kind == CellKind::Number && cell.dateTime) {
        const std::string date = spreadsheet::BrazilianDateTimeText(cell.number);
        return date.size() == 10 ? std::optional(date) : std::nullopt;
    }
    return ReadText(cell);
}

// The period's first day decides which dates the rows are: only a day the calendar
// takes is read.
std::optional<std::string> ReadFirstDay(const Cell& cell)
{
    const std::optional<std::string> text = ReadText(cell);
    if (!text || text->empty() || text->size() > 2 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int day = std::stoi(*text);
    return day >= 1 && day <= MonthCalendar::kMaxFirstDay ? text : std::nullopt;
}

// A value of the page and where it lies: its label, and the value in the next column.
// The salary is the one field that lives outside the page, on "Valores".
struct Field {
    int row;
    std::string_view label;
    void (*store)(MonthCard&, std::string&&);
    CellReader read;
    int column = 1; // of the label
};

using C = MonthCard&;
using T = std::string&&;

template <std::size_t Day>
void ScheduleOf(C c, T text)
{
    c.folha.treatment.schedule[Day] = std::move(text);
}

// "Horário contratual (Seg)" … "(Dom)".
const std::array<std::string, 7>& ScheduleLabels()
{
    static const std::array<std::string, 7> labels = [] {
        std::array<std::string, 7> texts;
        for (std::size_t day = 0; day < texts.size(); ++day)
            texts[day] = std::string(kScheduleLabel) + " (" + std::string(ScheduleDayName(day)) + ")";
        return texts;
    }();
    return labels;
}

const std::array<Field, 9>& Fields()
{
    static const std::array<Field, 9> fields = {{
        {kEmpresaRow, "Empresa", [](C c, T t) { c.folha.company = t; }, ReadText},
        {kCnpjRow, "CNPJ", [](C c, T t) { c.folha.cnpj = t; }, IdentifierReader(14)},
        {kTrabalhadorRow, "Trabalhador", [](C c, T t) { c.folha.worker = t; }, ReadText},
        {kCpfRow, "CPF", [](C c, T t) { c.folha.workerId = t; }, IdentifierReader(11)},
        {kCompetenciaRow, "Competência", [](C c, T t) { c.folha.competencia = t; }, ReadCompetencia},
        {kSalarioRow, "Salário", [](C c, T t) { c.salary = t; }, ReadSalario},
        {kDivisorRow, "Divisor", [](C c, T t) { c.folha.divisor = t; }, ReadParameter},
        {kAdicionalRow, "Adicional noturno %", [](C c, T t) { c.folha.nightPremium = t; }, ReadParameter},
        {kFeriadosRow, "Feriados do mês", [](C c, T t) { c.folha.holidays = t; }, ReadFeriados},
    }};
    return fields;
}

// The worker in the registry and the period; a workbook written before the monthly
// close wrote them has none of them, and reads as the calendar month.
const std::array<Field, 4>& RegistryFields()
{
    constexpr int D = kRegistryColumn;
    static const std::array<Field, 4> fields = {{
        {kMatriculaRow, "Matrícula", [](C c, T t) { c.folha.matricula = t; }, ReadText, D},
        {kCargoRow, "Cargo", [](C c, T t) { c.folha.role = t; }, ReadText, D},
        {kAdmissaoRow, "Admissão", [](C c, T t) { c.folha.admission = t; }, ReadDateText, D},
        {kPrimeiroDiaRow, "Dia inicial do período", [](C c, T t) { c.folha.firstDay = std::stoi(t); }, ReadFirstDay,
         D},
    }};
    return fields;
}

// The apuração's settings; a workbook written before the sheet held them has the
// payroll's heading in their place.
const std::array<Field, 10>& SettingFields()
{
    const auto& days = ScheduleLabels();
    static const std::array<Field, 10> fields = {{
        {kTolerancePerMarkingRow, kTolerancePerMarkingLabel,
         [](C c, T t) { c.folha.treatment.tolerancePerMarking = t; }, ReadTolerance},
        {kToleranceDailyRow, kToleranceDailyLabel, [](C c, T t) { c.folha.treatment.toleranceDaily = t; },
         ReadTolerance},
        {kNightExtensionRow, kNightExtensionLabel, [](C c, T t) { c.folha.treatment.nightExtension = t; }, ReadYesNo},
        {kScheduleRow, days[0], ScheduleOf<0>, ReadDaySchedule},
        {kScheduleRow + 1, days[1], ScheduleOf<1>, ReadDaySchedule},
        {kScheduleRow + 2, days[2], ScheduleOf<2>, ReadDaySchedule},
        {kScheduleRow + 3, days[3], ScheduleOf<3>, ReadDaySchedule},
        {kScheduleRow + 4, days[4], ScheduleOf<4>, ReadDaySchedule},
        {kScheduleRow + 5, days[5], ScheduleOf<5>, ReadDaySchedule},
        {kScheduleRow + 6, days[6], ScheduleOf<6>, ReadDaySchedule},
    }};
    return fields;
}

const std::array<Field, 1>& BreakToleranceField()
{
    static const std::array<Field, 1> fields = {{
        {kBreakToleranceRow, kBreakToleranceLabel, [](C c, T t) { c.folha.treatment.breakTolerance = t; },
         ReadTolerance, kRegistryColumn},
    }};
    return fields;
}

// Reads the fields into `next`; the refusal naming the cell, or empty.
template <std::size_t N>
std::string ReadFields(const Sheet& sheet, const std::array<Field, N>& fields, MonthCard& next)
{
    for (const Field& field : fields) {
        // A sheet of another layout that happens to be called "Folha" is refused at
        // its first label, not read as if it were ours.
        const Cell& label = sheet.cell(field.row, field.column);
        if (label.kind != CellKind::Text || label.text != field.label)
            return "Célula " + spreadsheet::SheetCellName(kFolhaSheetName, field.row, field.column) + ": " +
                DescribeCell(label) + " (esperado \"" + std::string(field.label) + "\")";
        // As strictly as the card: a formula saved without its result is no empty
        // cell, and a text a spreadsheet would have cut is not taken as it stands.
        const Cell& cell = sheet.cell(field.row, field.column + 1);
        const auto refuse = [&](std::string_view why) {
            return "Célula " + spreadsheet::SheetCellName(kFolhaSheetName, field.row, field.column + 1) + " (" +
                std::string(field.label) + "): " + std::string(why);
        };
        if (cell.uncalculatedFormula)
            return refuse(kUncalculatedFormula);
        std::optional<std::string> text = field.read(cell);
        if (!text)
            return refuse(DescribeCell(cell));
        if (LongerThanACell(*text))
            return refuse(kTextTooLong);
        field.store(next, std::move(*text));
    }
    return {};
}

} // namespace

void WriteFolhaSheet(const MonthCard& card, const CardResult& priced, Sheet& sheet)
{
    WriteText(sheet, kTitleRow, 1, "Folha de pagamento", true);
    for (const Field& field : Fields())
        WriteText(sheet, field.row, 1, field.label);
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
    for (const Field& field : SettingFields())
        WriteText(sheet, field.row, 1, field.label);
    const TreatmentSettingTexts& treatment = folha.treatment;
    std::string problem;
    for (const auto& [row, text] : {std::pair{kTolerancePerMarkingRow, &treatment.tolerancePerMarking},
                                    std::pair{kToleranceDailyRow, &treatment.toleranceDaily}}) {
        if (const std::optional<int> minutes = ParseToleranceMinutes(*text, problem))
            WriteNumber(sheet, row, 2, *minutes);
        else
            WriteText(sheet, row, 2, *text);
    }
    WriteText(sheet, kNightExtensionRow, 2, treatment.nightExtension);
    WriteText(sheet, kBreakToleranceRow, kRegistryColumn, kBreakToleranceLabel);
    if (const std::optional<int> minutes = ParseToleranceMinutes(treatment.breakTolerance, problem))
        WriteNumber(sheet, kBreakToleranceRow, kRegistryColumn + 1, *minutes);
    else
        WriteText(sheet, kBreakToleranceRow, kRegistryColumn + 1, treatment.breakTolerance);
    for (std::size_t day = 0; day < treatment.schedule.size(); ++day)
        WriteText(sheet, kScheduleRow + static_cast<int>(day), 2, treatment.schedule[day]);
    for (const Field& field : RegistryFields())
        WriteText(sheet, field.row, field.column, field.label);
    const int registryValues = kRegistryColumn + 1;
    WriteText(sheet, kMatriculaRow, registryValues, folha.matricula);
    WriteText(sheet, kCargoRow, registryValues, folha.role);
    WriteText(sheet, kAdmissaoRow, registryValues, folha.admission);
    WriteNumber(sheet, kPrimeiroDiaRow, registryValues, folha.firstDay);
    if (const std::optional<MonthCalendar>& calendar = priced.context.calendar()) {
        const PeriodDays days = CountDays(*calendar, *priced.context.contract);
        WriteNumber(sheet, kDiasUteisRow, 2, days.working);
        WriteNumber(sheet, kDomingosRow, 2, days.rest);
    }

    WritePayroll(priced.payroll, sheet);

    sheet.setColumnWidth(1, 42);
    sheet.setColumnWidth(2, 16);
    sheet.setColumnWidth(kProventosColumn, 14);
    sheet.setColumnWidth(kDescontosColumn, 14);
    sheet.setColumnWidth(registryValues, 16);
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
    std::string refusal = ReadFields(sheet, Fields(), next);
    const Cell& heading = sheet.cell(kHeadingRowWithoutSettings, 1);
    const bool withoutSettings = heading.kind == CellKind::Text && heading.text == "Descrição";
    if (refusal.empty() && !withoutSettings)
        refusal = ReadFields(sheet, SettingFields(), next);
    const FolhaFields defaults;
    next.folha.matricula = defaults.matricula;
    next.folha.role = defaults.role;
    next.folha.admission = defaults.admission;
    next.folha.firstDay = defaults.firstDay;
    const auto blank = [&](int row, int column) { return sheet.cell(row, column).kind == CellKind::Empty; };
    bool withoutRegistry = true;
    for (const Field& field : RegistryFields())
        withoutRegistry = withoutRegistry && blank(field.row, field.column) && blank(field.row, field.column + 1);
    if (refusal.empty() && !withoutRegistry)
        refusal = ReadFields(sheet, RegistryFields(), next);
    // A sheet with the settings but written before the break's tolerance reads as its default.
    if (!withoutSettings)
        next.folha.treatment.breakTolerance = defaults.treatment.breakTolerance;
    if (refusal.empty() && !withoutSettings && !blank(kBreakToleranceRow, kRegistryColumn))
        refusal = ReadFields(sheet, BreakToleranceField(), next);
    if (!refusal.empty())
        return refusal;
    folha = std::move(next.folha);
    salary = std::move(next.salary);
    return {};
}

} // namespace quorrin
