/*
 * Converts between a card day and its twelve cell texts, and links jornadas to the two marker
 * texts. TextsOfDay builds each column through DayCellText, which prefers a text kept beside the
 * value. DayOfTexts reads the texts back, keeps any text whose parsed value would not print the
 * same, and then works out the status with StatusOf and the owed seconds with JornadaOf. The
 * marker jornadas are a few seconds long, so a day recorded with one keeps those seconds as its
 * absence, and StatusOf reads them back.
 */
#include "DayText.h"

#include "timecalc/HoursText.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"

namespace quorrin {

namespace {

// The marker jornadas. Typed as a jornada they are a few seconds, which a day recorded
// without work keeps as its absence: seconds that say which jornada it was, not a day
// missed.
constexpr std::string_view kDayOffJornada = "00:00:05";
constexpr std::string_view kRestDayJornada = "00:00:01";
// These must equal the seconds of the marker texts above: StatusOf knows a day recorded without
// work by an absence of exactly these seconds.
constexpr std::int64_t kDayOffSeconds = 5;
constexpr std::int64_t kRestDaySeconds = 1;

// Rows 1 to 31 are labelled with their number, "##" as the card writes it.
std::string LabelOf(int row) { return row >= kFirstDay && row <= kLastDay ? FormatFloat("##", row) : std::string(); }

// The checks run in order and the first match wins. A total that is all overtime at 50 % or at 100
// % comes before markings, and a punched day counts as worked before its absence is read.
DayStatus StatusOf(const CardDay& day)
{
    const std::int64_t total = day.seconds(CardColumn::Total);
    const std::int64_t absence = day.seconds(CardColumn::Ausente);
    if (total > 0 && day.seconds(CardColumn::Extra50) == total)
        return DayStatus::DayOff;
    if (total > 0 && day.seconds(CardColumn::Extra100) == total)
        return DayStatus::RestDay;
    if (day.punched())
        return DayStatus::Worked;
    if (total == 0 && absence == kDayOffSeconds)
        return DayStatus::DayOff;
    if (total == 0 && absence == kRestDaySeconds)
        return DayStatus::RestDay;
    // Any other absence with no total is a day missed, for example an absence of 28800 seconds.
    if (total == 0 && absence > 0)
        return DayStatus::Absence;
    // Hours with no direct time and no absence are the paid rest of "DSR": a total of 8 h with a
    // "Direta" of 0.
    if (day.seconds(CardColumn::Direta) == 0 && total != 0 && absence == 0)
        return DayStatus::PaidRest;
    return DayStatus::Worked;
}

std::optional<std::int64_t> JornadaOf(const CardDay& day)
{
    const auto seconds = [&](CardColumn column) { return day.seconds(column); };
    switch (day.status) {
    case DayStatus::Worked:
        // Gives what the day owed: 7 h total with 1 h absent gives 8 h, and 9 h total with 1 h at
        // 50 % also gives 8 h.
        return seconds(CardColumn::Total) - seconds(CardColumn::Extra50) + seconds(CardColumn::Ausente) -
            seconds(CardColumn::Extra100);
    case DayStatus::Absence: return seconds(CardColumn::Ausente);
    case DayStatus::PaidRest: return seconds(CardColumn::Total);
    // A day off or a rest day owes no jornada.
    default: return std::nullopt;
    }
}

} // namespace

std::string DayCellText(const CardDay& day, int row, CardColumn column)
{
    // A kept text wins over the value, so a text the parser could not read, or would print
    // differently, shows as it was typed.
    if (const std::string* kept = day.keptText(column))
        return *kept;
    if (column == CardColumn::Label)
        return LabelOf(row);
    const std::optional<std::int64_t>& value = day.value(column);
    return value ? HoursText(*value) : std::string();
}

DayTexts TextsOfDay(const CardDay& day, int row)
{
    DayTexts texts;
    for (int column = 0; column < kCardColumnCount; ++column)
        texts[static_cast<std::size_t>(column)] = DayCellText(day, row, static_cast<CardColumn>(column));
    return texts;
}

CardDay DayOfTexts(int row, const DayTexts& texts)
{
    CardDay day;
    // A label is kept only when it differs from the row's own number.
    if (texts[0] != LabelOf(row))
        day.kept.push_back({CardColumn::Label, texts[0]});
    for (const CardColumn column : kDayColumns) {
        const std::string& text = texts[static_cast<std::size_t>(Index(column))];
        if (text.empty())
            continue;
        const std::optional<std::int64_t> seconds = ParseHours(text);
        day.value(column) = seconds;
        // An unreadable text leaves the value empty and is kept. A readable one is kept only when
        // HoursText of its seconds would not reproduce it exactly.
        if (!seconds || HoursText(*seconds) != text)
            day.kept.push_back({column, text});
    }
    // A day that takesPart rejects returns with its values and kept texts but with no status and
    // no jornada.
    if (!day.takesPart())
        return day;
    // The status must come first, because JornadaOf decides by it.
    day.status = StatusOf(day);
    day.jornada = JornadaOf(day);
    return day;
}

std::optional<DayStatus> MarkedStatus(std::string_view jornada)
{
    // The comparison is exact, so "0:00:05" marks nothing.
    if (jornada == kDayOffJornada)
        return DayStatus::DayOff;
    if (jornada == kRestDayJornada)
        return DayStatus::RestDay;
    return std::nullopt;
}

std::string MarkerJornada(DayStatus status)
{
    switch (status) {
    case DayStatus::DayOff: return std::string(kDayOffJornada);
    case DayStatus::RestDay: return std::string(kRestDayJornada);
    default: return {};
    }
}

std::string JornadaText(const DaySchedule& day)
{
    switch (day.kind) {
    // A scheduled day off or rest day gives its marker, and only a working day reaches
    // WorkJornadaText.
    case DaySchedule::Kind::DayOff: return MarkerJornada(DayStatus::DayOff);
    case DaySchedule::Kind::Rest: return MarkerJornada(DayStatus::RestDay);
    case DaySchedule::Kind::Work: break;
    }
    return WorkJornadaText(day);
}

std::string JornadaText(const ContractDay& day)
{
    // A holiday is recorded as a rest day whatever its schedule says, so all its hours go to 100
    // %.
    if (day.kind == ContractDay::Kind::Holiday)
        return MarkerJornada(DayStatus::RestDay);
    return day.schedule ? JornadaText(*day.schedule) : std::string();
}

std::optional<std::int64_t> JornadaSeconds(const DaySchedule& day)
{
    // A day off or a rest day returns nullopt rather than its marker's seconds, so 1 or 5 seconds
    // never count as owed.
    if (day.kind != DaySchedule::Kind::Work)
        return std::nullopt;
    return ParseHours(WorkJornadaText(day));
}

} // namespace quorrin
