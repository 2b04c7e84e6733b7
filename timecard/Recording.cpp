#include "Recording.h"

#include "DailyCalculation.h"
#include "timecalc/NumberText.h"

#include <array>

namespace quorrin {

namespace {

bool IsDayRow(int row) { return row >= kFirstDay && row <= kLastDay; }

void CopyRow(CellGrid& card, int from, int to)
{
    for (const CardColumn column : kDayColumns)
        card.setCell(to, column, card.cell(from, column));
}

} // namespace

void RunMonthTotals(FormState& form) { form.totals = SumMonth(form.card, form.salario, form.values); }

RecordResult RecordDay(FormState& form)
{
    const int row = StrToInt(form.dia);
    if (!IsDayRow(row))
        return RecordResult::InvalidDay;

    // "Gravar" writes the day's fields in the card's column order.
    const DayFields& d = form.day;
    const std::array<const TimeField*, 11> fields = {&d.e1,  &d.s1,  &d.e1a,  &d.s1a,   &d.ht1, &d.hnt1,
                                                     &d.hn1, &d.hs1, &d.he50, &d.he100, &d.aus1};
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        form.card.setCell(row, kDayColumns[i], fields[i]->text());

    const std::string jornada = form.day.jornada.text();
    RunMonthTotals(form);
    form.day.clearTimeFields();
    form.day.jornada.set(jornada);
    form.dia = FormatFloat("00", StrToInt(form.dia) + 1);
    return RecordResult::Recorded;
}

bool IsDayMissing(std::string_view dia) { return dia.empty(); }

void LoadDay(FormState& form, int row)
{
    form.dia = FormatFloat("00", row);
    form.day.e1.set(form.card.cell(row, CardColumn::Entrada1));
    form.day.s1.set(form.card.cell(row, CardColumn::Saida1));
    form.day.e1a.set(form.card.cell(row, CardColumn::Entrada2));
    form.day.s1a.set(form.card.cell(row, CardColumn::Saida2));
}

void CopyToNextDay(FormState& form, int row)
{
    // Day 31 has no next day in the month: nothing is copied into a row nobody sees.
    if (row < kLastDay)
        CopyRow(form.card, row, row + 1);
    RunMonthTotals(form);
}

void CopyToRestOfMonth(FormState& form, int row)
{
    for (int r = row; r < kLastDay; ++r)
        CopyRow(form.card, r, r + 1);
    RunMonthTotals(form);
}

void ZeroDay(FormState& form, int row)
{
    for (const CardColumn column : kDayColumns)
        form.card.setCell(row, column, "");
    RunMonthTotals(form);
}

ShortcutResult MarkAbsence(FormState& form, int row)
{
    // A blank jornada would record a blank absence that no later total could read.
    const std::string jornada = form.day.jornada.text();
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    for (const CardColumn column : kDayColumns)
        form.card.setCell(row, column, std::string(kZeroTime));
    form.card.setCell(row, CardColumn::Ausente, jornada);
    RunMonthTotals(form);
    return ShortcutResult::Done;
}

ShortcutResult MarkRestDay(FormState& form, int row)
{
    const std::string jornada = form.day.jornada.text();
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    for (const CardColumn column : kDayColumns)
        form.card.setCell(row, column, std::string(kZeroTime));
    form.card.setCell(row, CardColumn::Diurna, jornada);
    form.card.setCell(row, CardColumn::Total, jornada);
    RunMonthTotals(form);
    return ShortcutResult::Done;
}

} // namespace quorrin
