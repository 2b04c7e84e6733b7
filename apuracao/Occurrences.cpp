/*
 * Turns a treated month into the dated lines of text the espelho shows: each day's night
 * extension, removed tolerance and short or missing break, each short rest between shifts, and
 * each DSR lost to absences. ListOccurrences gives every line a sort key (days since the
 * calendar's start, or 1000 plus the row for an undated row) and the Finding that produced it. It
 * then stable-sorts on that pair, so days come in date order and each day's lines follow the order
 * of the Finding enum. DurationText is the shared duration format, and the payroll memória uses it
 * as well.
 */
#include "MonthTreatment.h"

#include <algorithm>
#include <tuple>

namespace quorrin {

namespace {

// Keeps only the last two decimal digits: 5 gives "05", 123 gives "23".
std::string TwoDigits(unsigned value)
{
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// "05/06"; "Dia 05" for a row without a date.
std::string DayText(const std::optional<MonthCalendar>& calendar, int row)
{
    // With no calendar, or a row the calendar does not date, the row number stands in for the day,
    // as in "Dia 07".
    if (!calendar || !calendar->hasDate(row))
        return "Dia " + TwoDigits(static_cast<unsigned>(row));
    const std::chrono::year_month_day date = calendar->date(row);
    return TwoDigits(static_cast<unsigned>(date.day())) + "/" + TwoDigits(static_cast<unsigned>(date.month()));
}

// Compares the formatted text, so a duration is singular only when it is exactly one unit; "1 h 1
// min" stays plural.
bool IsOneUnit(std::string_view duration) { return duration == "1 h" || duration == "1 min" || duration == "1 s"; }

// "faltam 30 min", "falta 1 min".
std::string Missing(ExactDuration duration)
{
    const std::string text = DurationText(duration);
    return (IsOneUnit(text) ? "falta " : "faltam ") + text;
}

// Joins the days with commas and a final " e ": rows 3, 4 and 5 give "03/06, 04/06 e 05/06". A
// single row gives just that day, and no rows give an empty string.
std::string JoinedDays(const std::optional<MonthCalendar>& calendar, const std::vector<int>& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += i + 1 == rows.size() ? " e " : ", ";
        text += DayText(calendar, rows[i]);
    }
    return text;
}

// Occurrences of a day in the order the treatment finds them.
enum class Finding { Night, Tolerance, Break, Rest, Dsr };

} // namespace

// Splits the rounded seconds into hours, minutes and seconds and leaves out zero parts. Hours are
// not wrapped at 24, so 3,659 s gives "1 h 59 s" and 90,000 s gives "25 h".
std::string DurationText(ExactDuration duration)
{
    const std::int64_t seconds = duration.roundedSeconds();
    std::string text;
    const auto part = [&](std::int64_t value, const char* unit) {
        if (value == 0)
            return;
        if (!text.empty())
            text += ' ';
        text += std::to_string(value) + ' ' + unit;
    };
    part(seconds / 3600, "h");
    part(seconds / 60 % 60, "min");
    part(seconds % 60, "s");
    return text.empty() ? "0 min" : text;
}

std::vector<Occurrence> ListOccurrences(const MonthTreatment& treatment, const std::optional<MonthCalendar>& calendar)
{
    struct Keyed {
        std::int64_t when;
        Finding finding;
        Occurrence occurrence;
    };
    std::vector<Keyed> keyed;
    const auto add = [&](int row, Finding finding, const std::string& text) {
        // Rows without a date come after the period's days, as the days are treated.
        const std::int64_t when = calendar && calendar->hasDate(row)
            ? (std::chrono::sys_days{calendar->date(row)} - std::chrono::sys_days{calendar->start()}).count()
            : 1000 + row;
        keyed.push_back({when, finding, {row, DayText(calendar, row) + ": " + text}});
    };

    for (const DayTreatment& day : treatment.days) {
        if (day.nightExtension > 0)
            add(day.row, Finding::Night,
                "horário noturno prorrogado, " + DurationText(ExactDuration::FromSeconds(day.nightExtension)) +
                    " após as 05:00");
        // When markerAbsence is set, the day gets no tolerance line even if tolerance was removed.
        if (!day.toleranceRemoved.isZero() && !day.markerAbsence) {
            const std::string removed = DurationText(day.toleranceRemoved);
            add(day.row, Finding::Tolerance,
                "tolerância, " + removed + (IsOneUnit(removed) ? " desconsiderado" : " desconsiderados"));
        }
        if (day.breakSuppressed > 0) {
            const std::string given = day.breakGiven > 0
                ? "intervalo de " + DurationText(ExactDuration::FromSeconds(day.breakGiven))
                : std::string("sem intervalo");
            // Reads, for example, "intervalo de 30 min (faltam 30 min)" or "sem intervalo (falta 1
            // h)".
            add(day.row, Finding::Break, given + " (" + Missing(ExactDuration::FromSeconds(day.breakSuppressed)) + ")");
        }
        // Within the break's tolerance: said, and not paid.
        if (day.breakShortTolerated > 0) {
            const std::string missing = Missing(ExactDuration::FromSeconds(day.breakShortTolerated));
            add(day.row, Finding::Break,
                "intervalo de " + DurationText(ExactDuration::FromSeconds(day.breakGiven)) + " (" + missing +
                    (missing.starts_with("falta ") ? ", tolerado)" : ", tolerados)"));
        }
    }
    for (const ShortRest& rest : treatment.shortRests) {
        // Overlapping markings give no rest to price, so the line names the previous shift's day
        // instead of a duration.
        if (rest.rest < 0)
            add(rest.row, Finding::Rest,
                "entrada antes da saída de " + DayText(calendar, rest.previousRow) + "; interjornada não apurada");
        else
            add(rest.row, Finding::Rest,
                "interjornada de " + DurationText(ExactDuration::FromSeconds(rest.rest)) + " (" +
                    Missing(ExactDuration::FromSeconds(rest.missing())) + ")");
    }
    for (const LostRestDay& rest : treatment.lostRestDays)
        add(rest.row, Finding::Dsr,
            std::string("DSR perdido ") + (rest.absenceRows.size() == 1 ? "pela falta de " : "pelas faltas de ") +
                JoinedDays(calendar, rest.absenceRows));

    // Stable sorting keeps the order of insertion among lines with the same day and Finding, such
    // as a suppressed break and a tolerated break on one day.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.when, a.finding) < std::tie(b.when, b.finding);
    });
    std::vector<Occurrence> occurrences;
    occurrences.reserve(keyed.size());
    for (Keyed& k : keyed)
        occurrences.push_back(std::move(k.occurrence));
    return occurrences;
}

} // namespace quorrin
