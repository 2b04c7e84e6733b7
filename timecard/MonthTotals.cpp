#include "MonthTotals.h"

#include "timecalc/ClockText.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"

namespace quorrin {

namespace {

// A day total of 24 hours or more cannot be read as a time of day: read it
// 24 hours less, then add a whole day back.
double AddDayTotal(double sum, const std::string& total)
{
    const int hours = StrToInt(std::string_view(total).substr(0, 2));
    if (hours < 24)
        return sum + ClockTextToDayFraction(total);
    const std::string reduced = std::to_string(hours - 24) + total.substr(std::min<std::size_t>(2, total.size()), 6);
    return ((sum + ClockTextToDayFraction(reduced)) + ClockTextToDayFraction("23:59:59")) +
        ClockTextToDayFraction("00:00:01");
}

} // namespace

MonthTotals SumMonth(const CellGrid& card, std::string_view salary, CellGrid& values)
{
    StrToFloat(salary); // a salary that is not a number stops the run before anything else

    double direct = 0, night = 0, dayHours = 0, total = 0, extra50 = 0, extra100 = 0, absence = 0;
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        const std::string& directText = card.cell(row, CardColumn::Direta);
        if (!directText.empty() && directText != kBlankTime) {
            direct += ClockTextToDayFraction(directText);
            night += ClockTextToDayFraction(card.cell(row, CardColumn::Noturna));
            dayHours += ClockTextToDayFraction(card.cell(row, CardColumn::Diurna));
            total = AddDayTotal(total, card.cell(row, CardColumn::Total));
            extra50 += ClockTextToDayFraction(card.cell(row, CardColumn::Extra50));
            extra100 += ClockTextToDayFraction(card.cell(row, CardColumn::Extra100));
            absence += ClockTextToDayFraction(card.cell(row, CardColumn::Ausente));
        }
        values.setCell(row, 1, "Salário");
        values.setCell(row, 3, std::string(salary));
    }

    MonthTotals totals;
    totals.horasDiretas = HoursToClockText(direct * 24);
    totals.horasNoturnas = HoursToClockText(night * 24);
    totals.horasNormais = HoursToClockText(dayHours * 24);
    totals.horasTotais = HoursToClockText(total * 24);
    totals.hExtra = HoursToClockText((extra50 + extra100) * 24);
    totals.edtHE50 = HoursToClockText(extra50 * 24);
    totals.edtHE100 = HoursToClockText(extra100 * 24);
    totals.falta = HoursToClockText(absence * 24);
    return totals;
}

void ReformatSalary(std::string& salary) { salary = FormatFloat("##0.00", StrToFloat(salary)); }

} // namespace quorrin
