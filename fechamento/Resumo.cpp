/*
 * Builds the close's workbook. The sheet "Resumo" has a heading row, a row per `ClosedWorker`, a
 * totals row and a bar chart of overtime; the sheet "Revisar" lists the review entries. The Hours
 * and Money helpers each write one cell and add its value into a running total for the totals row.
 * The chart reads back the overtime cells WriteResumo has just written, so it has to come after
 * the rows.
 */
#include "Resumo.h"

#include "exchange/SheetCells.h"

#include "spreadsheet/DateSerial.h"

#include "timecalc/HoursText.h"

#include <array>
#include <string_view>

namespace quorrin::fechamento {

namespace {

using card_sheets::WriteNumber;
using card_sheets::WriteText;
using spreadsheet::Sheet;

// Reais with a thousands separator and two decimals.
constexpr std::string_view kReaisFormat = "\"R$ \"#,##0.00";
// Hours are written as fractions of a day: 28800 seconds is 28800 / 86400 ≈ 0.333, shown as 8:00
// in elapsed-time format.
constexpr double kSecondsPerDay = 86400;

// Known seconds are added to the column's sum; unknown ones print the not-available text and leave
// the sum as it was, so the total holds only the known hours.
void Hours(Sheet& sheet, int row, int column, std::int64_t& sum, const std::optional<std::int64_t>& seconds)
{
    if (seconds) {
        sum += *seconds;
        WriteNumber(sheet, row, column, static_cast<double>(*seconds) / kSecondsPerDay,
                    spreadsheet::kElapsedTimeFormat);
    } else {
        WriteText(sheet, row, column, kNotAvailable);
    }
}

// The hours of a payroll line as the payroll priced them (treated by the apuração);
// while the payroll cannot be worked out, as the card sums them.
std::optional<std::int64_t> PricedHours(const ClosedWorker& worker, PayrollItem item, const std::string& summed)
{
    // Payroll lines are indexed by the PayrollItem's value.
    if (worker.payroll)
        return worker.payroll->lines[static_cast<std::size_t>(item)].seconds;
    return ParseHours(summed);
}

// Once the sum is reset it stays unknown, even when later workers have amounts.
void Money(Sheet& sheet, int row, int column, std::optional<Centavos>& sum, const std::optional<Centavos>& amount)
{
    if (amount) {
        if (sum)
            *sum += *amount;
        WriteNumber(sheet, row, column, MoneyNumber(*amount), kReaisFormat);
    } else {
        sum.reset(); // a total of unknown parts is unknown
        WriteText(sheet, row, column, kNotAvailable);
    }
}

// A round number of hours between the marks of the chart's hours, about eight marks
// across its longest bar.
double HourStep(double longestHours)
{
    // The first step whose eight marks reach the bar wins. For a longest bar of 30 hours, 30 > 8 ×
    // 2 but 30 ≤ 8 × 4, so the step is 4. Above 800 hours the step is 200.
    for (const double step : {1.0, 2.0, 4.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0})
        if (longestHours <= 8 * step)
            return step;
    return 200;
}

// Where each column is.
enum Column : int {
    // Columns are 1-based and follow the headings. kDiretas to kFaltas are consecutive, so the
    // totals loop can write hours[i] at kDiretas + i.
    kMatricula = 1,
    kNome,
    kCpf,
    kDiretas,
    kNoturnas,
    kHe50,
    kHe100,
    kFaltas,
    kDiasARevisar,
    kProventos,
    kDescontos,
    kLiquido,
};

void WriteResumo(Sheet& sheet, const std::vector<ClosedWorker>& workers)
{
    const std::array<std::string_view, 12> headings = {"Matrícula",
                                                       "Nome",
                                                       "CPF",
                                                       "Horas diretas",
                                                       "Horas noturnas",
                                                       "HE 50 %",
                                                       "HE 100 %",
                                                       "Faltas e atrasos",
                                                       "Dias a revisar",
                                                       "Total de proventos",
                                                       "Total de descontos",
                                                       "Líquido"};
    for (std::size_t i = 0; i < headings.size(); ++i)
        WriteText(sheet, 1, static_cast<int>(i) + 1, headings[i], true);

    // Index 0 to 4 sums the columns kDiretas to kFaltas, in that order.
    std::array<std::int64_t, 5> hours{};
    std::size_t reviewDays = 0;
    // Money totals start at zero, so they stay known until some worker has no amount.
    std::optional<Centavos> proventos = 0, descontos = 0, liquido = 0;
    int row = 2;
    for (const ClosedWorker& worker : workers) {
        WriteText(sheet, row, kMatricula, worker.matricula);
        WriteText(sheet, row, kNome, worker.name);
        WriteText(sheet, row, kCpf, worker.cpf);
        const MonthTotals& t = worker.totals;
        // Direct hours always come from the card's text; the other four columns prefer the priced
        // payroll.
        Hours(sheet, row, kDiretas, hours[0], ParseHours(t.directHours));
        Hours(sheet, row, kNoturnas, hours[1], PricedHours(worker, PayrollItem::AdicionalNoturno, t.nightHours));
        Hours(sheet, row, kHe50, hours[2], PricedHours(worker, PayrollItem::HorasExtras50, t.overtime50));
        Hours(sheet, row, kHe100, hours[3], PricedHours(worker, PayrollItem::HorasExtras100, t.overtime100));
        Hours(sheet, row, kFaltas, hours[4], PricedHours(worker, PayrollItem::Faltas, t.absence));
        WriteNumber(sheet, row, kDiasARevisar, static_cast<double>(worker.reviewDays), {});
        reviewDays += worker.reviewDays;
        // With no payroll, all three money cells show not available and all three totals become
        // unknown.
        const Payroll* payroll = worker.payroll ? &*worker.payroll : nullptr;
        Money(sheet, row, kProventos, proventos, payroll ? payroll->totalProventos : std::nullopt);
        Money(sheet, row, kDescontos, descontos, payroll ? payroll->totalDescontos : std::nullopt);
        Money(sheet, row, kLiquido, liquido, payroll ? payroll->liquido : std::nullopt);
        ++row;
    }

    WriteText(sheet, row, kMatricula, "Total", true);
    for (std::size_t i = 0; i < hours.size(); ++i)
        WriteNumber(sheet, row, kDiretas + static_cast<int>(i), static_cast<double>(hours[i]) / kSecondsPerDay,
                    spreadsheet::kElapsedTimeFormat, true);
    WriteNumber(sheet, row, kDiasARevisar, static_cast<double>(reviewDays), {}, true);
    // Money needs a sum to add into; the totals row has none of its own, so this one is thrown
    // away.
    std::optional<Centavos> unused = 0;
    Money(sheet, row, kProventos, unused, proventos);
    Money(sheet, row, kDescontos, unused, descontos);
    Money(sheet, row, kLiquido, unused, liquido);
    // A to L are the twelve columns.
    sheet.range("A" + std::to_string(row), "L" + std::to_string(row)).setBold(true);

    const std::array<double, 12> widths = {11, 34, 15, 13, 14, 11, 11, 15, 13, 18, 18, 15};
    for (std::size_t i = 0; i < widths.size(); ++i)
        sheet.setColumnWidth(static_cast<int>(i) + 1, widths[i]);
    sheet.setFrozenRows(1);

    // Printed across an A4 page, the columns scaled to its width, the headings atop
    // each page of a long list.
    sheet.setPrintSetup({true, 1, 1});

    // With no workers there is no chart.
    if (workers.empty())
        return;
    // Each worker's overtime, a bar of its two parts, in the order of the rows, under
    // the table and as wide as it: printed to the page's width with it, never cut at
    // the side.
    const int last = static_cast<int>(workers.size()) + 1;
    double widest = 0;
    for (int line = 2; line <= last; ++line) {
        const auto hoursAt = [&](int column) {
            const spreadsheet::Cell& cell = sheet.cell(line, column);
            // Number cells hold days, so ×24 gives hours; a not-available text cell counts as 0.
            return cell.kind == spreadsheet::CellKind::Number ? cell.number * 24 : 0.0;
        };
        // The widest bar is the stacked HE 50 % and HE 100 % hours.
        widest = std::max(widest, hoursAt(kHe50) + hoursAt(kHe100));
    }
    double tableColumns = 0;
    for (const double width : widths)
        tableColumns += width * 7 + 5; // a character of the default font, in pixels
    // Names in rows 2 to last label the bars, and the two series stack. The chart is anchored two
    // rows below the totals. Its height is max(14, n × 3 / 2 + 8), so 10 workers give 23. The hour
    // step is turned back into days: 4 hours becomes 4 / 24.
    sheet.addChart({"Horas extras por trabalhador",
                    {2, kNome},
                    {last, kNome},
                    {{"HE 50 %", {2, kHe50}, {last, kHe50}}, {"HE 100 %", {2, kHe100}, {last, kHe100}}},
                    "[h]:mm",
                    {row + 2, kMatricula},
                    std::max(14, static_cast<int>(workers.size()) * 3 / 2 + 8),
                    static_cast<int>(tableColumns / 64),
                    HourStep(widest) / 24});
}

// One row per entry in the given order, with no totals and no chart.
void WriteReview(Sheet& sheet, const std::vector<ReviewEntry>& review)
{
    const std::array<std::string_view, 5> headings = {"Matrícula/Identificador", "Nome", "Data", "Marcações", "Motivo"};
    for (std::size_t i = 0; i < headings.size(); ++i)
        WriteText(sheet, 1, static_cast<int>(i) + 1, headings[i], true);
    int row = 2;
    for (const ReviewEntry& entry : review) {
        WriteText(sheet, row, 1, entry.who);
        WriteText(sheet, row, 2, entry.name);
        WriteText(sheet, row, 3, entry.date);
        WriteText(sheet, row, 4, entry.markings);
        WriteText(sheet, row, 5, entry.reason);
        ++row;
    }
    const std::array<double, 5> widths = {24, 34, 12, 30, 60};
    for (std::size_t i = 0; i < widths.size(); ++i)
        sheet.setColumnWidth(static_cast<int>(i) + 1, widths[i]);
    sheet.setFrozenRows(1);
    sheet.setPrintSetup({true, 1, 1});
}

} // namespace

// The book's first sheet is renamed "Resumo"; "Revisar" is added after it.
spreadsheet::Workbook ResumoWorkbook(const std::vector<ClosedWorker>& workers, const std::vector<ReviewEntry>& review)
{
    spreadsheet::Workbook book;
    book.setTitle("Resumo do fechamento");
    Sheet& resumo = book.firstSheet();
    resumo.setName("Resumo");
    WriteResumo(resumo, workers);
    WriteReview(book.addSheet("Revisar"), review);
    return book;
}

} // namespace quorrin::fechamento
