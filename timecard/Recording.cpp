#include "Recording.h"

#include "DailyCalculation.h"
#include "DayText.h"
#include "MarkingTreatment.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"

#include <array>

namespace quorrin {

namespace {

bool IsDayRow(int row) { return row >= kFirstDay && row <= kLastDay; }

// The operator has decided the day: it is no longer one to review.
void Settle(MonthCard& card, int row)
{
    std::erase_if(card.reviewDays, [row](const ReviewDay& day) { return day.row == row; });
}

// A row's texts with the eleven clock texts of a day replaced; the label stays.
void WriteDay(MonthCard& card, int row, const std::array<std::string, kDayColumns.size()>& day)
{
    DayTexts texts = card.days.texts(row);
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        texts[static_cast<std::size_t>(Index(kDayColumns[i]))] = day[i];
    card.days.setTexts(row, texts);
}

void CopyRow(MonthCard& card, int from, int to)
{
    card.days.replaceDay(to, card.days.day(from));
    Settle(card, to);
}

} // namespace

void RunMonthTotals(MonthCard& card) { card.totals = SumMonth(card.days, card.salary, card.values); }

RecordResult RecordDay(MonthCard& card, DayEntry& entry, std::string_view motivo)
{
    const int row = StrToInt(entry.dayNumber);
    if (!IsDayRow(row))
        return RecordResult::InvalidDay;
    if (const std::optional<std::chrono::year_month_day> date = MarkedDateOfRow(card, row)) {
        const DayFields& typed = entry.fields;
        const std::array<std::string, 4> times = {typed.entry1.text(), typed.exit1.text(), typed.entry2.text(),
                                                  typed.exit2.text()};
        switch (TreatMarkings(card.markings, *date, times, motivo)) {
        case MarkingTreatment::MotivoNeeded: return RecordResult::MotivoNeeded;
        case MarkingTreatment::MotivoTooLong: return RecordResult::MotivoTooLong;
        case MarkingTreatment::Unchanged:
        case MarkingTreatment::Treated: break;
        }
    }

    // "Gravar" writes the day's fields in the card's column order.
    const DayFields& d = entry.fields;
    WriteDay(card, row,
             {d.entry1.text(), d.exit1.text(), d.entry2.text(), d.exit2.text(), d.directHours.text(),
              d.nightHours.text(), d.dayHours.text(), d.totalHours.text(), d.overtime50.text(), d.overtime100.text(),
              d.absence.text()});
    Settle(card, row);

    const std::string jornada = entry.fields.jornada.text();
    RunMonthTotals(card);
    entry.fields.clearTimeFields();
    entry.fields.jornada.set(jornada);
    entry.dayNumber = FormatFloat("00", StrToInt(entry.dayNumber) + 1);
    return RecordResult::Recorded;
}

std::optional<std::chrono::year_month_day> MarkedDateOfRow(const MonthCard& card, int row)
{
    // A card holds one period, in which each day of the month comes once.
    for (const CardMarking& marking : card.markings)
        if (marking.origin == MarkingOrigin::Original && static_cast<int>(unsigned{marking.shiftDay.day()}) == row)
            return marking.shiftDay;
    return std::nullopt;
}

bool IsDayMissing(std::string_view dayNumber) { return dayNumber.empty(); }

void LoadDay(const MonthCard& card, int row, DayEntry& entry)
{
    entry.dayNumber = FormatFloat("00", row);
    entry.fields.entry1.set(card.days.cell(row, CardColumn::Entrada1));
    entry.fields.exit1.set(card.days.cell(row, CardColumn::Saida1));
    entry.fields.entry2.set(card.days.cell(row, CardColumn::Entrada2));
    entry.fields.exit2.set(card.days.cell(row, CardColumn::Saida2));
}

void LoadReviewDay(const ReviewDay& day, DayEntry& entry)
{
    const std::vector<std::string> times = MarkingTimes(day.markings).value_or(std::vector<std::string>{});
    const auto time = [&times](std::size_t i) { return i < times.size() ? times[i] : std::string(); };
    entry.dayNumber = FormatFloat("00", day.row);
    entry.fields.entry1.set(time(0));
    entry.fields.exit1.set(time(1));
    entry.fields.entry2.set(time(2));
    entry.fields.exit2.set(time(3));
}

void CopyToNextDay(MonthCard& card, int row)
{
    // Day 31 has no next day in the month: nothing is copied into a row nobody sees.
    if (row < kLastDay)
        CopyRow(card, row, row + 1);
    RunMonthTotals(card);
}

void CopyToRestOfMonth(MonthCard& card, int row)
{
    for (int r = row; r < kLastDay; ++r)
        CopyRow(card, r, r + 1);
    RunMonthTotals(card);
}

void ZeroDay(MonthCard& card, int row)
{
    WriteDay(card, row, {});
    // A day without work has nothing left to justify.
    if (IsDayRow(row) && card.days.day(row).justification) {
        CardDay day = card.days.day(row);
        ApplyJustification(day, std::nullopt);
        card.days.replaceDay(row, std::move(day));
    }
    Settle(card, row);
    RunMonthTotals(card);
}

ShortcutResult MarkAbsence(MonthCard& card, std::string_view typed, int row)
{
    // A blank jornada would record a blank absence that no later total could read.
    const std::string jornada = MaskTimeText(typed);
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    std::array<std::string, kDayColumns.size()> day;
    day.fill(std::string(kZeroTime));
    day.back() = jornada; // "Ausente"
    WriteDay(card, row, day);
    Settle(card, row);
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

ShortcutResult MarkRestDay(MonthCard& card, std::string_view typed, int row)
{
    const std::string jornada = MaskTimeText(typed);
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    std::array<std::string, kDayColumns.size()> day;
    day.fill(std::string(kZeroTime));
    day[6] = jornada; // "Diurna"
    day[7] = jornada; // "Total"
    WriteDay(card, row, day);
    Settle(card, row);
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

} // namespace quorrin
