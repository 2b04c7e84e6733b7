#include "CardImport.h"

#include "CellDescription.h"

#include "spreadsheet/DateSerial.h"

#include "timecalc/ClockText.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecalc/Utf8.h"
#include "timecard/Recording.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace quorrin {

namespace {

using spreadsheet::Cell;
using spreadsheet::CellKind;

constexpr int kFirstSheetRow = 3; // day 1
constexpr int kLastSheetRow = 33; // day 31
constexpr int kLastSheetColumn = 12;
constexpr std::size_t kShownTextLength = 60;

// A number as the Brazilian locale writes it: up to 15 significant digits, no
// trailing zeros, decimal comma (1 gives "1", 1.5 gives "1,5", 1e20 gives "1E+20").
std::string DecimalText(double value)
{
    if (value == 0)
        return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.')
            c = kDecimalSeparator;
        else if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string_view BooleanText(const Cell& cell) { return cell.number != 0 ? "VERDADEIRO" : "FALSO"; }

// What a refused cell holds, as the refusal names it.
std::string Describe(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Text: {
        const std::u32string characters = utf8::Decode(cell.text);
        if (characters.size() <= kShownTextLength)
            return "\"" + cell.text + "\"";
        return "\"" + utf8::Encode(std::u32string_view(characters).substr(0, kShownTextLength - 3)) + "…\"";
    }
    case CellKind::Number: return std::isfinite(cell.number) ? DecimalText(cell.number) : "número inválido";
    case CellKind::Boolean: return std::string(BooleanText(cell));
    case CellKind::Error: return cell.text;
    case CellKind::Empty: break;
    }
    return "vazia";
}

// Column A: the day label, read as text.
std::optional<std::string> LabelText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Empty: return std::string();
    case CellKind::Text: return cell.text;
    case CellKind::Boolean: return std::string(BooleanText(cell));
    case CellKind::Number: {
        if (!std::isfinite(cell.number))
            return std::nullopt;
        if (!cell.dateTime)
            return DecimalText(cell.number);
        std::string text = spreadsheet::BrazilianDateTimeText(cell.number);
        if (text.empty())
            return std::nullopt;
        return text;
    }
    case CellKind::Error: break;
    }
    return std::nullopt;
}

// Columns B to L: a number taken as a fraction of a day, written as a clock text.
std::optional<std::string> ClockCellText(const Cell& cell)
{
    double days = 0;
    switch (cell.kind) {
    case CellKind::Empty: break;
    case CellKind::Number: days = cell.number; break;
    case CellKind::Text:
        // A blank time field, as the export writes it, comes back as it went.
        if (cell.text == kBlankTime)
            return cell.text;
        if (!TryStrToFloat(cell.text, days))
            return std::nullopt;
        break;
    case CellKind::Boolean:
    case CellKind::Error: return std::nullopt;
    }
    const double hours = days * 24;
    if (!std::isfinite(hours))
        return std::nullopt;
    try {
        return HoursToClockText(hours);
    } catch (const Error&) {
        return std::nullopt; // hours beyond what a clock text can carry
    }
}

} // namespace

std::string ImportResult::message() const { return std::string(kMsgImportRefused) + "\n" + detail; }

ImportResult ImportCard(const spreadsheet::Sheet& sheet, FormState& form)
{
    FormState next = form;
    for (int row = kFirstSheetRow; row <= kLastSheetRow; ++row) {
        for (int column = 1; column <= kLastSheetColumn; ++column) {
            const Cell& cell = sheet.cell(row, column);
            std::optional<std::string> text = column == 1 ? LabelText(cell) : ClockCellText(cell);
            if (!text)
                return {true, "Célula " + spreadsheet::CellName(row, column) + ": " + Describe(cell)};
            next.card.setCell(row - kFirstSheetRow + kFirstDay, column - 1, std::move(*text));
        }
    }
    try {
        RunMonthTotals(next);
    } catch (const Error& e) {
        return {true, e.what()};
    }
    form.card = std::move(next.card);
    form.totals = std::move(next.totals);
    form.values = std::move(next.values);
    return {};
}

ImportResult ImportCard(const spreadsheet::Workbook& book, FormState& form)
{
    // The salary of the sheet "Folha" goes in before the month totals run, so that the
    // values sheet shows it.
    FormState next = form;
    std::string folhaRefusal;
    if (const spreadsheet::Sheet* folha = FindFolhaSheet(book))
        folhaRefusal = ReadFolhaSheet(*folha, next.folha, next.salario);
    const ImportResult card = ImportCard(book.firstSheet(), next);
    if (card.refused)
        return card;
    if (!folhaRefusal.empty())
        return {true, folhaRefusal};
    form = std::move(next);
    return {};
}

ImportResult ImportCard(const std::string& path, FormState& form)
{
    return ImportCard(spreadsheet::OpenWorkbook(path, kCardReadLimits), form);
}

std::string DescribeCell(const spreadsheet::Cell& cell) { return Describe(cell); }

} // namespace quorrin
