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

} // namespace

std::string DescribeCell(const Cell& cell)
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

bool LongerThanACell(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count > spreadsheet::kMaxCellCharacters;
}

namespace {

// What a sheet's first tab is when it is not a worksheet, as the refusal says it.
std::string_view KindText(spreadsheet::SheetKind kind)
{
    switch (kind) {
    case spreadsheet::SheetKind::Chart: return "um gráfico";
    case spreadsheet::SheetKind::Dialog: return "uma caixa de diálogo do Excel 5";
    case spreadsheet::SheetKind::Macro: return "uma folha de macros do Excel 4";
    case spreadsheet::SheetKind::Module: return "um módulo do Visual Basic";
    case spreadsheet::SheetKind::Worksheet: break;
    }
    return "uma planilha";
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
// Refused with `why` left empty when the cell is no number, or saying why when its
// hours cannot be a card's.
std::optional<std::string> ClockCellText(const Cell& cell, std::string_view& why)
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
    if (std::abs(hours) >= kMaxCardHours) {
        why = hours < 0 ? "horas negativas" : "mais de 9999 horas";
        return std::nullopt;
    }
    std::string text;
    try {
        text = HoursToClockText(hours);
    } catch (const Error&) {
        return std::nullopt;
    }
    // Rounding may carry 9999:59:59,6 to 10000:00:00; and a value that rounds below
    // zero seconds has no clock text at all (-0,5 would read "00:-3:00").
    if (text.find('-') != std::string::npos) {
        why = "horas negativas";
        return std::nullopt;
    }
    if (text.find(':') > 4) {
        why = "mais de 9999 horas";
        return std::nullopt;
    }
    return text;
}

// Reads days 1 to 31 from the workbook's first sheet; `book` is null for a sheet
// read on its own.
ImportResult ReadCard(const spreadsheet::Workbook* book, const spreadsheet::Sheet& sheet, MonthCard& card)
{
    if (sheet.kind() != spreadsheet::SheetKind::Worksheet)
        return {true, "A primeira aba do arquivo não é uma planilha: é " + std::string(KindText(sheet.kind())) + "."};
    const auto refuse = [&](int row, int column, std::string_view why) {
        if (book != nullptr)
            return CellRefusal(*book, sheet, row, column, why);
        return ImportResult{true, "Célula " + spreadsheet::CellName(row, column) + ": " + std::string(why)};
    };
    MonthCard next = card;
    for (int row = kFirstSheetRow; row <= kLastSheetRow; ++row) {
        DayTexts texts;
        for (int column = 1; column <= kLastSheetColumn; ++column) {
            const Cell& cell = sheet.cell(row, column);
            if (cell.uncalculatedFormula)
                return refuse(row, column, kUncalculatedFormula);
            std::string_view why;
            std::optional<std::string> text = column == 1 ? LabelText(cell) : ClockCellText(cell, why);
            if (!text)
                return refuse(row, column,
                              why.empty() ? DescribeCell(cell) : DescribeCell(cell) + " (" + std::string(why) + ")");
            if (column == 1 && LongerThanACell(*text))
                return refuse(row, column, kTextTooLong);
            texts[static_cast<std::size_t>(column - 1)] = std::move(*text);
        }
        next.days.setTexts(row - kFirstSheetRow + kFirstDay, texts);
    }
    try {
        RunMonthTotals(next);
    } catch (const Error& e) {
        return {true, e.what()};
    }
    card.days = std::move(next.days);
    card.totals = std::move(next.totals);
    card.values = std::move(next.values);
    // The markings and the days to review belonged to the days just replaced.
    card.markings.clear();
    card.reviewDays.clear();
    return {};
}

} // namespace

std::string ImportResult::message() const { return std::string(kMsgImportRefused) + "\n" + detail; }

ImportResult CellRefusal(const spreadsheet::Workbook& book, const spreadsheet::Sheet& sheet, int row, int column,
                         std::string_view why)
{
    const std::string name = &sheet == &book.firstSheet() ? spreadsheet::CellName(row, column)
                                                          : spreadsheet::SheetCellName(sheet.name(), row, column);
    return {true, "Célula " + name + ": " + std::string(why)};
}

ImportResult ImportCard(const spreadsheet::Workbook& book, MonthCard& card)
{
    // The salary of the sheet "Folha" goes in before the month totals run, so that the
    // values sheet shows it.
    MonthCard next = card;
    std::string folhaRefusal;
    if (const spreadsheet::Sheet* folha = FindFolhaSheet(book))
        folhaRefusal = ReadFolhaSheet(*folha, next.folha, next.salary);
    const ImportResult days = ReadCard(&book, book.firstSheet(), next);
    if (days.refused)
        return days;
    if (!folhaRefusal.empty())
        return {true, folhaRefusal};
    if (const spreadsheet::Sheet* markings = FindMarkingsSheet(book))
        if (std::string refusal = ReadMarkingsSheet(*markings, next.markings); !refusal.empty())
            return {true, std::move(refusal)};
    if (const spreadsheet::Sheet* review = FindReviewSheet(book))
        if (std::string refusal = ReadReviewSheet(*review, next.reviewDays); !refusal.empty())
            return {true, std::move(refusal)};
    card = std::move(next);
    return {};
}

ImportResult ImportCard(const spreadsheet::Sheet& sheet, MonthCard& card) { return ReadCard(nullptr, sheet, card); }

ImportResult ImportCard(const std::string& path, MonthCard& card)
{
    return ImportCard(spreadsheet::OpenWorkbook(path, kCardReadLimits), card);
}

} // namespace quorrin
