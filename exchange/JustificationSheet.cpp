/*
 * Writes a card's justified days and its days outside the employment to the sheet
 * "Justificativas", one row each below a heading row, and reads such a sheet back into the card's
 * days. The writer packs the rows in day order with no gaps between them. The reader checks the
 * headings, then each non-empty row, working on a copy of card.days that replaces it only after
 * every row reads. Both sides map the last four columns to ReasonRules through kRuleMembers.
 */
#include "JustificationSheet.h"

#include "CellDescription.h"
#include "SheetCells.h"

#include "timecalc/HoursText.h"
#include "timecard/DayText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace quorrin {

namespace {

using card_sheets::WriteNumber;
using card_sheets::WriteText;
using spreadsheet::Cell;
using spreadsheet::CellKind;
using spreadsheet::Sheet;

constexpr int kHeadingRow = 1;
constexpr int kFirstDayRow = 2;
// Rows 2 to 33 are read; nothing below row 33 is looked at.
constexpr int kLastRow = 33; // the card's read limit
constexpr std::array<std::string_view, 8> kHeadings = {
    "Dia", "Motivo", "Horas", "Documento", "Pago como salário", "Mantém o DSR", "Completa a jornada",
    "Conta para o INSS"};
// Spreadsheet columns count from 1, so DayColumn is column A and the enumerators follow the order
// of kHeadings.
enum Column {
    DayColumn = 1,
    ReasonColumn,
    HoursColumn,
    DocumentColumn,
    PaidColumn,
    KeepsDsrColumn,
    FillsColumn,
    InssColumn,
};
// Pointers to the four flags, in the order of the last four headings. Entry i is column PaidColumn
// + i both when writing and when reading, so this array and kHeadings must change together.
constexpr std::array<bool ReasonRules::*, 4> kRuleMembers = {&ReasonRules::paidAsSalary, &ReasonRules::keepsDsr,
                                                             &ReasonRules::fillsJornada, &ReasonRules::countsForInss};

// Hands the sheet's name and headings to card_sheets::RefusedCell, so the message can name the
// cell's column heading.
std::string Refusal(int row, int column, const Cell& cell, std::string_view why)
{
    return card_sheets::RefusedCell(kJustificationSheetName, kHeadings, row, column, cell, why);
}

std::string_view YesNo(bool yes) { return yes ? "Sim" : "Não"; }

} // namespace

// Returns true at the first of days kFirstDay to kLastDay that is justified or outside the
// employment; a card with neither needs no sheet.
bool HasJustifications(const MonthCard& card)
{
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        const CardDay& day = card.days.day(row);
        if (day.justification || day.status == DayStatus::Outside)
            return true;
    }
    return false;
}

void WriteJustificationSheet(const MonthCard& card, Sheet& sheet)
{
    for (std::size_t i = 0; i < kHeadings.size(); ++i)
        WriteText(sheet, kHeadingRow, static_cast<int>(i) + 1, kHeadings[i], true);
    int row = kFirstDayRow;
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        const CardDay& cardDay = card.days.day(day);
        // A day that is outside the employment and has no justification gets only its day and
        // kOutsideContract, which the reader takes as the outside marker. A day that is outside
        // and also justified is written as its justification.
        if (cardDay.status == DayStatus::Outside && !cardDay.justification) {
            WriteNumber(sheet, row, DayColumn, day);
            WriteText(sheet, row, ReasonColumn, kOutsideContract);
            ++row;
            continue;
        }
        if (!cardDay.justification)
            continue;
        const Justification& justification = *cardDay.justification;
        WriteNumber(sheet, row, DayColumn, day);
        WriteText(sheet, row, ReasonColumn, justification.reason);
        // With no seconds the hours cell stays empty, and the reader takes that back as no hours.
        if (justification.seconds)
            WriteText(sheet, row, HoursColumn, HoursText(*justification.seconds));
        WriteText(sheet, row, DocumentColumn, justification.document);
        for (std::size_t i = 0; i < kRuleMembers.size(); ++i)
            WriteText(sheet, row, PaidColumn + static_cast<int>(i), YesNo(justification.rules.*kRuleMembers[i]));
        ++row;
    }
    sheet.setColumnWidth(DayColumn, 6);
    sheet.setColumnWidth(ReasonColumn, 28);
    sheet.setColumnWidth(HoursColumn, 10);
    sheet.setColumnWidth(DocumentColumn, 16);
    for (int column = PaidColumn; column <= InssColumn; ++column)
        sheet.setColumnWidth(column, 18);
}

const Sheet* FindJustificationSheet(const spreadsheet::Workbook& book)
{
    return card_sheets::FindSheetAfterFirst(book, kJustificationSheetName);
}

std::string ReadJustificationSheet(const Sheet& sheet, MonthCard& card)
{
    // Headings are checked first, so a sheet with another layout is refused before any row is
    // read.
    if (std::string refusal = card_sheets::RefusedHeadings(sheet, kJustificationSheetName, kHeadingRow, kHeadings);
        !refusal.empty())
        return refusal;
    // Changes go to this copy; days with no row keep what the card already held.
    CardDays days = card.days;
    std::set<int> seen;
    for (int row = kFirstDayRow; row <= kLastRow; ++row) {
        if (card_sheets::RowIsEmpty(sheet, row, DayColumn, InssColumn))
            continue;
        const Cell& dayCell = sheet.cell(row, DayColumn);
        const std::optional<int> day = card_sheets::DayOfCell(dayCell);
        if (!day)
            return Refusal(row, DayColumn, dayCell, "esperado um dia de 1 a 31");
        // set::insert reports false for a day already seen, so a second row for day 5 is refused.
        if (!seen.insert(*day).second)
            return Refusal(row, DayColumn, dayCell, "dia repetido");
        const Cell& reason = sheet.cell(row, ReasonColumn);
        if (reason.kind != CellKind::Text || Trim(reason.text).empty())
            return Refusal(row, ReasonColumn, reason, "esperado o motivo");
        CardDay cardDay = days.day(*day);
        if (Trim(reason.text) == kOutsideContract) {
            // Every other cell of an outside row must be of kind Empty, so even a text of spaces
            // is refused.
            for (int column = HoursColumn; column <= InssColumn; ++column)
                if (sheet.cell(row, column).kind != CellKind::Empty)
                    return Refusal(row, column, sheet.cell(row, column), "vazia num dia fora do contrato");
            // The card's sheet gives back the empty cells of such a day as 00:00:00.
            const bool worked = cardDay.punched() ||
                std::any_of(cardDay.figures.begin(), cardDay.figures.end(),
                            [](const std::optional<std::int64_t>& figure) { return figure.value_or(0) != 0; });
            // A day with punches or with a non-zero figure cannot be made outside the employment.
            if (worked)
                return Refusal(row, ReasonColumn, reason, "o dia tem horas no cartão");
            cardDay.status = DayStatus::Outside;
            cardDay.jornada.reset();
            days.replaceDay(*day, std::move(cardDay));
            continue;
        }
        Justification justification;
        justification.reason = Trim(reason.text);
        const Cell& hours = sheet.cell(row, HoursColumn);
        // Hours are taken only as text such as "02:00:00". A number or time cell is refused, and
        // so is a text that reads as zero or less.
        if (hours.kind == CellKind::Text) {
            justification.seconds = ParseHours(hours.text);
            if (!justification.seconds || *justification.seconds <= 0)
                return Refusal(row, HoursColumn, hours, "esperadas as horas, como 02:00:00");
        } else if (hours.kind != CellKind::Empty) {
            return Refusal(row, HoursColumn, hours, "esperadas as horas, como 02:00:00");
        }
        const Cell& document = sheet.cell(row, DocumentColumn);
        if (document.kind == CellKind::Text)
            justification.document = Trim(document.text);
        else if (document.kind != CellKind::Empty)
            return Refusal(row, DocumentColumn, document, "esperado um texto");
        for (std::size_t i = 0; i < kRuleMembers.size(); ++i) {
            const int column = PaidColumn + static_cast<int>(i);
            const Cell& flag = sheet.cell(row, column);
            // A flag that is not text reads as an empty view and is refused. Each of the four must
            // be exactly Sim or Não after trimming.
            const std::string_view text = flag.kind == CellKind::Text ? Trim(flag.text) : std::string_view();
            if (text != "Sim" && text != "Não")
                return Refusal(row, column, flag, "esperado Sim ou Não");
            justification.rules.*kRuleMembers[i] = text == "Sim";
        }
        ApplyJustification(cardDay, std::move(justification));
        days.replaceDay(*day, std::move(cardDay));
    }
    // Reached only when every row has read, so the card changes all at once or not at all.
    card.days = std::move(days);
    return {};
}

} // namespace quorrin
