#include "MonthTotals.h"

#include "timecalc/Ascii.h"
#include "timecalc/ClockText.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace quorrin {

namespace {

// The clock-text forms of a duration of 24 hours or more: hours of any number of
// digits, then two-digit minutes and, mostly, two-digit seconds.
bool IsLongDuration(std::string_view text, std::size_t colon)
{
    auto twoDigits = [&](std::size_t at) { return IsDigit(text[at]) && IsDigit(text[at + 1]); };
    const std::size_t rest = text.size() - colon;
    return (rest == 3 && twoDigits(colon + 1)) ||
        (rest == 6 && twoDigits(colon + 1) && text[colon + 3] == ':' && twoDigits(colon + 4));
}

// Adds a day's cell to a month sum. A time of day reads as the clock reads it. A
// duration of 24 hours or more (a 24-hour shift, a day of an imported card) counts at
// its full value: the hours past whole days read as a time of day, then the days are
// added back, the last one as 23:59:59 plus 00:00:01 as the month has always added
// a day total of 24 to 47 hours. Anything else stops the run as no valid time.
double AddCell(double sum, const std::string& text)
{
    double fraction = 0;
    if (TryClockTextToDayFraction(text, fraction))
        return sum + fraction;
    const std::size_t colon = text.find(':');
    std::uint64_t hours = 0;
    if (colon != std::string::npos && colon > 0 && IsLongDuration(text, colon)) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + colon, hours);
        if (error == std::errc() && end == text.data() + colon && hours >= 24 &&
            TryClockTextToDayFraction(std::to_string(hours % 24) + text.substr(colon), fraction)) {
            double full = sum + fraction;
            if (hours >= 48)
                full += static_cast<double>(hours / 24 - 1);
            return (full + ClockTextToDayFraction("23:59:59")) + ClockTextToDayFraction("00:00:01");
        }
    }
    return sum + ClockTextToDayFraction(text); // stops with the conversion error
}

constexpr std::int64_t kSecondsPerDay = 86400;

// A figure the day holds as its value, whose text is the value's own (HoursText): added
// as AddCell adds that text, to the same bit.
double AddSeconds(double sum, std::int64_t seconds)
{
    static const double kLastSecond = ClockTextToDayFraction("23:59:59");
    static const double kOneSecond = ClockTextToDayFraction("00:00:01");
    if (seconds < kSecondsPerDay)
        return sum + static_cast<double>(seconds * 1000) / 86400000.0;
    const std::int64_t hours = seconds / 3600;
    double full = sum + static_cast<double>(((hours % 24) * 3600 + seconds % 3600) * 1000) / 86400000.0;
    if (hours >= 48)
        full += static_cast<double>(hours / 24 - 1);
    return (full + kLastSecond) + kOneSecond;
}

// The day's seven figures from "Direta" to "Ausente", when each is a value written as
// the card writes it; nullopt when one is empty or kept as another text, which the
// month then reads through its text.
std::optional<std::array<std::int64_t, 7>> PlainFigures(const CardDay& day)
{
    std::array<std::int64_t, 7> figures{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!day.figures[i])
            return std::nullopt;
        figures[i] = *day.figures[i];
    }
    for (const KeptText& kept : day.kept)
        if (Index(kept.column) >= Index(CardColumn::Direta))
            return std::nullopt;
    return figures;
}

} // namespace

MonthTotals SumMonth(const CardDays& card, std::string_view salary, CellGrid& values)
{
    StrToFloat(salary); // a salary that is not a number stops the run before anything else

    double direct = 0, night = 0, dayHours = 0, total = 0, extra50 = 0, extra100 = 0, absence = 0;
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        const CardDay& day = card.day(row);
        // A row counts when its direct hours are neither empty nor blank.
        const std::optional<std::array<std::int64_t, 7>> figures =
            day.takesPart() ? PlainFigures(day) : std::nullopt;
        if (figures) {
            direct = AddSeconds(direct, (*figures)[0]);
            night = AddSeconds(night, (*figures)[1]);
            dayHours = AddSeconds(dayHours, (*figures)[2]);
            total = AddSeconds(total, (*figures)[3]);
            extra50 = AddSeconds(extra50, (*figures)[4]);
            extra100 = AddSeconds(extra100, (*figures)[5]);
            absence = AddSeconds(absence, (*figures)[6]);
        } else if (day.takesPart()) {
            const DayTexts texts = card.texts(row);
            const auto cell = [&](CardColumn column) -> const std::string& {
                return texts[static_cast<std::size_t>(Index(column))];
            };
            direct = AddCell(direct, cell(CardColumn::Direta));
            night = AddCell(night, cell(CardColumn::Noturna));
            dayHours = AddCell(dayHours, cell(CardColumn::Diurna));
            const std::string& totalText = cell(CardColumn::Total);
            // The total's hour digits are read first, as a whole number: a blank or empty
            // total stops the run with the integer conversion error.
            StrToInt(std::string_view(totalText).substr(0, 2));
            total = AddCell(total, totalText);
            extra50 = AddCell(extra50, cell(CardColumn::Extra50));
            extra100 = AddCell(extra100, cell(CardColumn::Extra100));
            absence = AddCell(absence, cell(CardColumn::Ausente));
        }
        values.setCell(row, 1, "Salário");
        values.setCell(row, 3, std::string(salary));
    }

    MonthTotals totals;
    totals.directHours = HoursToClockText(direct * 24);
    totals.nightHours = HoursToClockText(night * 24);
    totals.dayHours = HoursToClockText(dayHours * 24);
    totals.totalHours = HoursToClockText(total * 24);
    totals.overtime = HoursToClockText((extra50 + extra100) * 24);
    totals.overtime50 = HoursToClockText(extra50 * 24);
    totals.overtime100 = HoursToClockText(extra100 * 24);
    totals.absence = HoursToClockText(absence * 24);
    return totals;
}

void ReformatSalary(std::string& salary) { salary = FormatFloat("##0.00", StrToFloat(salary)); }

} // namespace quorrin
