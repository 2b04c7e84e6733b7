/*
 * Applies the pop-up shortcuts to the clock's markings, and justifies a day. Written lists each
 * row a shortcut writes, together with the four times it writes there. ShortcutNeedsMotivo asks
 * NeedsMotivo about each of those days. TreatShortcutMarkings runs TreatMarkings on a copy of the
 * markings and keeps the copy only when every day is accepted. JustifyDay works on a copy of the
 * card whenever a missed day must be recorded first.
 */
#include "ClockDayShortcuts.h"

#include "DayText.h"
#include "MarkingTreatment.h"

#include <array>

namespace quorrin {

namespace {

using Times = std::array<std::string, 4>;

// Each row the shortcut writes with the times it writes there.
std::vector<std::pair<int, Times>> Written(const MonthCard& card, Shortcut shortcut, int row)
{
    // Rows outside 1 to 31 are no day, so the shortcut writes no row.
    if (row < kFirstDay || row > kLastDay)
        return {};
    // The source row's times are read once, before any target row is treated.
    const Times copied = {card.days.cell(row, CardColumn::Entrada1), card.days.cell(row, CardColumn::Saida1),
                          card.days.cell(row, CardColumn::Entrada2), card.days.cell(row, CardColumn::Saida2)};
    std::vector<std::pair<int, Times>> rows;
    switch (shortcut) {
    case Shortcut::ZeroDay:
    case Shortcut::MarkAbsence: rows.emplace_back(row, Times{}); break;
    case Shortcut::CopyToNextDay:
        // On day 31 no day follows, so the copy writes nothing.
        if (row < kLastDay)
            rows.emplace_back(row + 1, copied);
        break;
    case Shortcut::CopyToRestOfMonth:
        // From row 5, rows 6 to 31 each get row 5's times: 26 entries.
        for (int to = row + 1; to <= kLastDay; ++to)
            rows.emplace_back(to, copied);
        break;
    }
    return rows;
}

} // namespace

bool ShortcutNeedsMotivo(const MonthCard& card, Shortcut shortcut, int row)
{
    // A target row with no marked date is skipped here, just as TreatShortcutMarkings skips it.
    for (const auto& [to, times] : Written(card, shortcut, row))
        if (const std::optional<std::chrono::year_month_day> date = MarkedDateOfRow(card, to))
            if (NeedsMotivo(card.markings, *date, times))
                return true;
    return false;
}

bool TreatShortcutMarkings(MonthCard& card, Shortcut shortcut, int row, std::string_view motivo)
{
    // Treats a copy, so a refusal on a later day leaves the card's markings as they were, even
    // after earlier days were treated in the copy.
    std::vector<CardMarking> markings = card.markings;
    for (const auto& [to, times] : Written(card, shortcut, row)) {
        const std::optional<std::chrono::year_month_day> date = MarkedDateOfRow(card, to);
        if (!date)
            continue;
        switch (TreatMarkings(markings, *date, times, motivo)) {
        case MarkingTreatment::MotivoNeeded:
        // One refused day returns false and drops the whole copy.
        case MarkingTreatment::MotivoTooLong: return false;
        case MarkingTreatment::Unchanged:
        case MarkingTreatment::Treated: break;
        }
    }
    card.markings = std::move(markings);
    return true;
}

ShortcutResult JustifyDay(MonthCard& card, int row, std::string_view jornada,
                          std::optional<Justification> justification)
{
    if (row < kFirstDay || row > kLastDay)
        return ShortcutResult::Done;
    // Only a justification given to a day that takes no part is recorded as missed first; taking a
    // justification away, or justifying a day with hours, goes straight on.
    if (justification && !card.days.day(row).takesPart()) {
        // MarkAbsence runs on a copy, so an InvalidJornada result leaves the card untouched.
        MonthCard recorded = card;
        if (MarkAbsence(recorded, jornada, row) == ShortcutResult::InvalidJornada)
            return ShortcutResult::InvalidJornada;
        card = std::move(recorded);
    }
    CardDay day = card.days.day(row);
    ApplyJustification(day, std::move(justification));
    card.days.replaceDay(row, std::move(day));
    // The totals run after the day is replaced, so they count the justification.
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

} // namespace quorrin
