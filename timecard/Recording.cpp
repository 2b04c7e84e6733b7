#include "Recording.h"

#include "DailyCalculation.h"
#include "timecalc/NumberText.h"

namespace quorrin {

namespace {

bool IsDayRow(int row) { return row >= kFirstDay && row <= kLastDay; }

void CopyRow(CellGrid& card, int from, int to)
{
    for (int c = kEntrada1; c <= kAusente; ++c)
        card.setCell(c, to, card.cell(c, from));
}

} // namespace

void RunMonthTotals(FormState& form) { form.totals = SumMonth(form.card, form.salario, form.values); }

RecordResult RecordDay(FormState& form)
{
    const int row = StrToInt(form.dia);
    if (!IsDayRow(row))
        return RecordResult::InvalidDay;

    const DayFields& d = form.day;
    for (const auto& [column, field] : {std::pair{kEntrada1, &d.e1},
                                        {kSaida1, &d.s1},
                                        {kEntrada2, &d.e1a},
                                        {kSaida2, &d.s1a},
                                        {kDireta, &d.ht1},
                                        {kNoturna, &d.hnt1},
                                        {kDiurna, &d.hn1},
                                        {kTotal, &d.hs1},
                                        {kExtra50, &d.he50},
                                        {kExtra100, &d.he100},
                                        {kAusente, &d.aus1}})
        form.card.setCell(column, row, field->text());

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
    form.day.e1.set(form.card.cell(kEntrada1, row));
    form.day.s1.set(form.card.cell(kSaida1, row));
    form.day.e1a.set(form.card.cell(kEntrada2, row));
    form.day.s1a.set(form.card.cell(kSaida2, row));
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
    for (int c = kEntrada1; c <= kAusente; ++c)
        form.card.setCell(c, row, "");
    RunMonthTotals(form);
}

ShortcutResult MarkAbsence(FormState& form, int row)
{
    // A blank jornada would record a blank absence that no later total could read.
    const std::string jornada = form.day.jornada.text();
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    for (int c = kEntrada1; c <= kExtra100; ++c)
        form.card.setCell(c, row, std::string(kZeroTime));
    form.card.setCell(kAusente, row, jornada);
    RunMonthTotals(form);
    return ShortcutResult::Done;
}

ShortcutResult MarkRestDay(FormState& form, int row)
{
    const std::string jornada = form.day.jornada.text();
    if (IsMissingJornada(jornada))
        return ShortcutResult::InvalidJornada;
    for (int c = kEntrada1; c <= kNoturna; ++c)
        form.card.setCell(c, row, std::string(kZeroTime));
    form.card.setCell(kDiurna, row, jornada);
    form.card.setCell(kTotal, row, jornada);
    for (int c = kExtra50; c <= kAusente; ++c)
        form.card.setCell(c, row, std::string(kZeroTime));
    RunMonthTotals(form);
    return ShortcutResult::Done;
}

} // namespace quorrin
