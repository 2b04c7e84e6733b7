/*
 * Carries out the commands that change a card's day rows: recording the typed day, loading a row
 * or a review day back into the entry, the copy, zero, absence and rest-day shortcuts, and the
 * month totals. Most of these commands first refuse a row the competência does not have. They then
 * write through WriteDay or CopyRow, take the row off the review list with Settle, and end with
 * RunMonthTotals. The period is rebuilt from folha on every call through CardPeriod, and while it
 * cannot be read no row counts as missing. Filled rows outside the period stay on the card but are
 * blanked in the copy that the totals are summed from.
 */
#include "Recording.h"

#include "Calendar.h"
#include "DailyCalculation.h"
#include "DayText.h"
#include "MarkingTreatment.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecalc/Ascii.h"

#include <array>

namespace quorrin {

namespace {

bool IsDayRow(int row) { return row >= kFirstDay && row <= kLastDay; }

// The operator has decided the day: it is no longer one to review.
void Settle(MonthCard& card, int row)
{
    // Removes every review entry for the row, duplicates included.
    std::erase_if(card.reviewDays, [row](const ReviewDay& day) { return day.row == row; });
}

// A row's texts with the eleven clock texts of a day replaced; the label stays.
void WriteDay(MonthCard& card, int row, const std::array<std::string, kDayColumns.size()>& day)
{
    // Starts from the row's current texts, so columns outside kDayColumns keep their value; day[i]
    // goes to the index of kDayColumns[i].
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

// The period of the card's competência, when it is known.
std::optional<MonthCalendar> CardPeriod(const MonthCard& card)
{
    const std::optional<std::chrono::year_month> competencia = ParseCompetencia(card.folha.competencia);
    if (!competencia)
        return std::nullopt;
    // No holidays are passed, because this period only decides which rows are days of the month.
    return MonthCalendar(*competencia, {}, card.folha.firstDay);
}

bool IsMissingDay(const std::optional<MonthCalendar>& period, int row)
{
    // Returns false for every row while the competência cannot be read, and for rows outside
    // kFirstDay … kLastDay.
    return period && IsDayRow(row) && !period->hasDate(row);
}

// A row holding a time that is not zero: an empty day of an exported card reads back
// as "00:00:00".
bool IsFilled(const MonthCard& card, int row)
{
    // Trimming spaces, colons and zeros from both ends leaves nothing for "00:00:00" or "".
    // "10:00" keeps "1", so it counts as filled.
    for (const CardColumn column : kDayColumns)
        if (!Trim(card.days.cell(row, column), " :0").empty())
            return true;
    return false;
}

} // namespace

void RunMonthTotals(MonthCard& card)
{
    const std::optional<MonthCalendar> period = CardPeriod(card);
    bool missing = false;
    // This first scan only decides whether a copy is needed; the common case sums the card itself.
    for (int row = kFirstDay; row <= kLastDay && !missing; ++row)
        missing = IsMissingDay(period, row) && IsFilled(card, row);
    if (!missing) {
        card.totals = SumMonth(card.days, card.salary, card.values);
        return;
    }
    // The card keeps what the operator left in the row; only the sum passes it by.
    CardDays counted = card.days;
    // Only the kDayColumns cells of missing rows are blanked in the copy, so those rows add
    // nothing whatever they hold.
    for (int row = kFirstDay; row <= kLastDay; ++row)
        if (IsMissingDay(period, row))
            for (const CardColumn column : kDayColumns)
                counted.setCell(row, column, "");
    card.totals = SumMonth(counted, card.salary, card.values);
}

std::string MissingDayMessage(const MonthCard& card, int row)
{
    const std::optional<MonthCalendar> period = CardPeriod(card);
    if (!IsMissingDay(period, row))
        return {};
    // The rows from the period's first day on are of the month before the competência.
    const std::chrono::year_month month =
        period->firstDay() > 1 && row >= period->firstDay() ? period->month() - std::chrono::months(1)
                                                             : period->month();
    // year_month_day_last gives the month's length, leap Februaries included.
    const std::chrono::year_month_day_last last(month.year(), std::chrono::month_day_last(month.month()));
    const unsigned days = unsigned{last.day()};
    return std::string(MonthName(month.month())) + " de " + std::to_string(static_cast<int>(month.year())) + " tem " +
           std::to_string(days) + " dias.";
}

std::vector<std::string> MissingDayNotices(const MonthCard& card)
{
    std::vector<std::string> notices;
    // Only filled rows are reported. The message's final period is cut off so the sentence can
    // continue.
    for (int row = kFirstDay; row <= kLastDay; ++row)
        if (IsFilled(card, row))
            if (const std::string why = MissingDayMessage(card, row); !why.empty())
                notices.push_back("O dia " + std::to_string(row) + " está preenchido, mas " +
                                  why.substr(0, why.size() - 1) + ": fica fora dos totais.");
    return notices;
}

RecordResult RecordDay(MonthCard& card, DayEntry& entry, std::string_view motivo)
{
    const int row = StrToInt(entry.dayNumber);
    if (!IsDayRow(row))
        return RecordResult::InvalidDay;
    // Checked before the markings, so a missing day never reaches TreatMarkings.
    if (IsMissingDay(CardPeriod(card), row))
        return RecordResult::MissingDay;
    // Only a row holding an original clock marking is compared with its markings; a hand-typed row
    // goes straight to writing. MotivoNeeded and MotivoTooLong return before anything is written.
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
    // The list must follow kDayColumns' order. MarkAbsence and MarkRestDay index the same order: 6
    // is day hours, 7 is total, and the last is absence.
    WriteDay(card, row,
             {d.entry1.text(), d.exit1.text(), d.entry2.text(), d.exit2.text(), d.directHours.text(),
              d.nightHours.text(), d.dayHours.text(), d.totalHours.text(), d.overtime50.text(), d.overtime100.text(),
              d.absence.text()});
    Settle(card, row);

    // The jornada is saved before the time fields are cleared and set again afterwards, so the
    // next day is typed with the same jornada.
    const std::string jornada = entry.fields.jornada.text();
    RunMonthTotals(card);
    entry.fields.clearTimeFields();
    entry.fields.jornada.set(jornada);
    // The day number after the recorded one, in the "00" format LoadDay also uses: "07" becomes
    // "08". After kLastDay it points past the card, and the next Gravar returns InvalidDay.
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
    // Only the four clock times are loaded; the worked-out fields keep whatever they held.
    entry.dayNumber = FormatFloat("00", row);
    entry.fields.entry1.set(card.days.cell(row, CardColumn::Entrada1));
    entry.fields.exit1.set(card.days.cell(row, CardColumn::Saida1));
    entry.fields.entry2.set(card.days.cell(row, CardColumn::Entrada2));
    entry.fields.exit2.set(card.days.cell(row, CardColumn::Saida2));
}

void LoadReviewDay(const ReviewDay& day, DayEntry& entry)
{
    // An unreadable marking list, or fewer than four markings, leaves the remaining fields blank.
    // Markings past the fourth are not loaded.
    const std::vector<std::string> times = MarkingTimes(day.markings).value_or(std::vector<std::string>{});
    const auto time = [&times](std::size_t i) { return i < times.size() ? times[i] : std::string(); };
    entry.dayNumber = FormatFloat("00", day.row);
    entry.fields.entry1.set(time(0));
    entry.fields.exit1.set(time(1));
    entry.fields.entry2.set(time(2));
    entry.fields.exit2.set(time(3));
}

ShortcutResult CopyToNextDay(MonthCard& card, int row)
{
    const std::optional<MonthCalendar> period = CardPeriod(card);
    if (IsMissingDay(period, row))
        return ShortcutResult::MissingDay;
    // The last day has no next day in the month: nothing is copied into a row that is
    // no day of it.
    if (row < kLastDay && !IsMissingDay(period, row + 1))
        CopyRow(card, row, row + 1);
    // The totals run even when nothing was copied.
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

ShortcutResult CopyToRestOfMonth(MonthCard& card, int row)
{
    const std::optional<MonthCalendar> period = CardPeriod(card);
    if (IsMissingDay(period, row))
        return ShortcutResult::MissingDay;
    // Each copy reads the row just overwritten, so the starting row's day runs forward until the
    // next row is missing or kLastDay is reached. Example: for 06/2026 over the calendar month,
    // starting at row 28 fills 29 and 30 and stops before 31.
    for (int r = row; r < kLastDay && !IsMissingDay(period, r + 1); ++r)
        CopyRow(card, r, r + 1);
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

void ZeroDay(MonthCard& card, int row)
{
    // An empty array writes blank texts into all eleven clock columns. There is no missing-day
    // check, so any row can be cleared.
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
    if (IsMissingDay(CardPeriod(card), row))
        return ShortcutResult::MissingDay;
    // A blank jornada would record a blank absence that no later total could read.
    const std::string jornada = MaskTimeText(typed);
    // Refused before anything is written, so an invalid jornada changes neither the row nor the
    // totals.
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    std::array<std::string, kDayColumns.size()> day;
    // Every column reads kZeroTime rather than blank, and the jornada goes into the absence
    // column, the last of kDayColumns.
    day.fill(std::string(kZeroTime));
    day.back() = jornada; // "Ausente"
    WriteDay(card, row, day);
    Settle(card, row);
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

ShortcutResult MarkRestDay(MonthCard& card, std::string_view typed, int row)
{
    if (IsMissingDay(CardPeriod(card), row))
        return ShortcutResult::MissingDay;
    const std::string jornada = MaskTimeText(typed);
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    std::array<std::string, kDayColumns.size()> day;
    day.fill(std::string(kZeroTime));
    // Indexes 6 and 7 follow the column order RecordDay writes: day hours and total hours.
    day[6] = jornada; // "Diurna"
    day[7] = jornada; // "Total"
    WriteDay(card, row, day);
    Settle(card, row);
    RunMonthTotals(card);
    return ShortcutResult::Done;
}

} // namespace quorrin
