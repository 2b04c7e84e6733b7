/*
 * Reads and writes contractual week schedules. ParseWeekSchedule splits a text at semicolons into
 * seven cells. ParseDaySchedule turns each non-blank cell into a day off, a rest day, or one or
 * two work periods in minutes of the day, after Words has normalized dashes, commas and blanks.
 * Periods may cross midnight, so every ordering check measures forward from the shift's first
 * entry with Forward. The times, text and summary methods write the parsed form back out, and
 * WorkJornadaText runs the day's calculation on a schedule's times to find the hours it owes.
 */
#include "WeekSchedule.h"

#include "DailyCalculation.h"
#include "DayFields.h"

#include "timecalc/Ascii.h"

#include <cstdlib>

namespace quorrin {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

constexpr std::array<std::string_view, 7> kDayNames = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

std::string TwoDigits(int value)
{
    std::string text;
    // Correct only for values 0 to 99; the callers pass hours 0 to 23 and minutes 0 to 59.
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
    return text;
}

std::string ClockOf(int minute) { return TwoDigits(minute / 60) + ":" + TwoDigits(minute % 60); }

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// "8:00", "08:00" or, as an end only, "24:00"; minutes of the day, or nullopt.
std::optional<int> ReadClock(std::string_view text, bool isEnd)
{
    const std::size_t colon = text.find(':');
    // The colon must sit at index 1 or 2 and be followed by exactly two characters: "8:00" and
    // "08:00" pass, while "800", ":00" and "08:0" do not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !IsDigit(text[i]))
            return std::nullopt;
    const int hours = colon == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (minutes > 59)
        return std::nullopt;
    // Midnight written as an end becomes minute 0, so "22:00-24:00" ends where "22:00-00:00" does.
    if (isEnd && hours == 24 && minutes == 0)
        return 0;
    if (hours > 23)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<ClockPeriod> ReadPeriod(std::string_view text)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> start = ReadClock(text.substr(0, dash), false);
    const std::optional<int> end = ReadClock(text.substr(dash + 1), true);
    // Equal ends are refused because such a period has no length; "00:00-24:00" is refused as
    // well, since both of its ends read as 0.
    if (!start || !end || *start == *end)
        return std::nullopt;
    return ClockPeriod{*start, *end};
}

// Minutes from `from` to `to` on the clock, going forward: 0 to 1439.
int Forward(int from, int to) { return ((to - from) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay; }

// The text with blanks around dashes dropped, en dashes and commas made plain, and cut
// into its words.
std::vector<std::string> Words(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare stops at the end of the text, so a trailing byte or two is never read past.
        if (text.compare(i, 3, "\xE2\x80\x93") == 0) { // en dash, as spreadsheets correct it
            plain += '-';
            i += 2;
        } else {
            plain += text[i] == ',' || text[i] == '\t' ? ' ' : text[i];
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == ' ') {
            std::size_t next = i;
            while (next < plain.size() && plain[next] == ' ')
                ++next;
            // Blanks next to a dash are dropped, so "08:00 - 12:00" becomes the single word
            // "08:00-12:00".
            const bool besideDash =
                (!joined.empty() && joined.back() == '-') || (next < plain.size() && plain[next] == '-');
            if (!besideDash)
                joined += ' ';
            // Skips the rest of the run of blanks; the loop's increment then lands on the next
            // non-blank character.
            i = next - 1;
        } else {
            joined += plain[i];
        }
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < joined.size()) {
        std::size_t end = joined.find(' ', start);
        if (end == std::string::npos)
            end = joined.size();
        // Empty pieces from a leading or trailing blank are skipped, so no word is empty and the
        // caller can read word[0].
        if (end > start)
            words.emplace_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

int ClockPeriod::minutes() const { return Forward(start, end); }

std::array<std::string, 4> DaySchedule::times() const
{
    // Both pairs start as "00:00:00"; a single period fills only the first pair.
    std::array<std::string, 4> times = {"00:00:00", "00:00:00", "00:00:00", "00:00:00"};
    for (std::size_t i = 0; i < periods.size() && i < 2; ++i) {
        times[2 * i] = ClockOf(periods[i].start) + ":00";
        times[2 * i + 1] = ClockOf(periods[i].end) + ":00";
    }
    return times;
}

std::string DaySchedule::text() const
{
    switch (kind) {
    case Kind::DayOff: return "Folga";
    case Kind::Rest: return "DSR";
    case Kind::Work: break;
    }
    auto period = [](int start, int end) { return ClockOf(start) + "-" + ClockOf(end); };
    // A pre-assigned break is written back as the whole span plus the gap: periods 08:00-12:00 and
    // 13:00-17:48 give "08:00-17:48 P12:00-13:00".
    if (breakPreassigned && periods.size() == 2)
        return period(periods[0].start, periods[1].end) + " P" + period(periods[0].end, periods[1].start);
    std::string text;
    for (const ClockPeriod& p : periods) {
        if (!text.empty())
            text += ' ';
        text += period(p.start, p.end);
    }
    return text;
}

std::optional<DaySchedule> ParseDaySchedule(std::string_view text, std::string& problem)
{
    const std::string trimmed(Trim(text, " \t"));
    const std::string lower = LowerAscii(trimmed);
    // Folga and DSR are matched in any ASCII case and carry no periods.
    if (lower == "folga")
        return DaySchedule{DaySchedule::Kind::DayOff, {}, false};
    if (lower == "dsr")
        return DaySchedule{DaySchedule::Kind::Rest, {}, false};

    const std::string usage =
        Quoted(trimmed) + " não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR.";
    std::vector<ClockPeriod> periods;
    std::optional<ClockPeriod> preassigned;
    for (const std::string& word : Words(trimmed)) {
        // A word starting with P or p is a break; the rest of that word is read as a period.
        const bool isBreak = word[0] == 'P' || word[0] == 'p';
        const std::optional<ClockPeriod> period = ReadPeriod(isBreak ? std::string_view(word).substr(1) : word);
        // A second break is refused, just as an unreadable word is.
        if (!period || (isBreak && preassigned)) {
            problem = usage;
            return std::nullopt;
        }
        if (isBreak)
            preassigned = period;
        else
            periods.push_back(*period);
    }
    // A text holding only a break also ends here, with the usage message.
    if (periods.empty() || periods.size() > 2) {
        problem = periods.empty() ? usage : Quoted(trimmed) + ": no máximo dois períodos por dia.";
        return std::nullopt;
    }

    DaySchedule day{DaySchedule::Kind::Work, periods, false};
    if (periods.size() == 2) {
        if (preassigned) {
            problem = Quoted(trimmed) + ": o intervalo pré-assinalado (P) vai com um só período, o da jornada inteira.";
            return std::nullopt;
        }
        // The second period's start and end, counted from the shift's first entry.
        const int secondStart = Forward(periods[0].start, periods[1].start);
        // Example "08:00-12:00 13:00-17:48": the second period starts 300 minutes in, after the
        // first's 240, and ends at minute 588, which is under 1440, so both checks pass.
        if (secondStart < periods[0].minutes()) {
            problem = Quoted(trimmed) + ": o segundo período começa antes do fim do primeiro.";
            return std::nullopt;
        }
        if (secondStart + periods[1].minutes() >= kMinutesPerDay) {
            problem = Quoted(trimmed) + ": os dois períodos somam 24 horas ou mais.";
            return std::nullopt;
        }
    }
    if (preassigned) {
        const int breakStart = Forward(periods[0].start, preassigned->start);
        const int breakEnd = Forward(periods[0].start, preassigned->end);
        // The break must start after the entry and end before the exit, both measured forward.
        // "08:00-17:48 P12:00-13:00" gives 240 and 300, both within 588, and the day is stored as
        // 08:00-12:00 and 13:00-17:48.
        if (breakStart == 0 || breakEnd <= breakStart || breakEnd >= periods[0].minutes()) {
            problem = Quoted(trimmed) + ": o intervalo pré-assinalado deve ficar dentro do período.";
            return std::nullopt;
        }
        day.periods = {{periods[0].start, preassigned->start}, {preassigned->end, periods[0].end}};
        day.breakPreassigned = true;
    }
    return day;
}

std::string WorkJornadaText(const DaySchedule& schedule)
{
    if (schedule.kind != DaySchedule::Kind::Work)
        return {};
    // The day's own calculation measures the schedule, so a night period owes exactly the
    // reduced hours the card will count; any real jornada lets it run.
    DayFields day;
    day.jornada.set("01:00:00");
    const std::array<std::string, 4> times = schedule.times();
    day.entry1.set(times[0]);
    day.exit1.set(times[1]);
    day.entry2.set(times[2]);
    day.exit2.set(times[3]);
    CalculateDay(day);
    // The result is the day's Total as the field holds it; summary keeps only its first five
    // characters, HH:MM.
    return day.totalHours.text();
}

const std::optional<DaySchedule>& WeekSchedule::of(std::chrono::weekday day) const
{
    // Indexed Monday first, matching the order of `days`.
    return days[MondayFirstIndex(day)];
}

bool WeekSchedule::empty() const
{
    for (const std::optional<DaySchedule>& day : days)
        if (day)
            return false;
    return true;
}

std::string WeekSchedule::summary(bool withJornada) const
{
    auto dayText = [&](const DaySchedule& day) {
        // A day off is written in lower case here, unlike the "Folga" of text(); a rest day prints
        // as "DSR" and gets no jornada.
        if (day.kind == DaySchedule::Kind::DayOff)
            return std::string("folga");
        if (!withJornada || day.kind != DaySchedule::Kind::Work)
            return day.text();
        return day.text() + " (jornada " + WorkJornadaText(day).substr(0, 5) + ")";
    };
    std::string summary;
    std::size_t first = 0;
    while (first < days.size()) {
        std::size_t last = first;
        // Equal neighbours, absent days included, join into one run; a run of absent days is then
        // skipped as a whole.
        while (last + 1 < days.size() && days[last + 1] == days[first])
            ++last;
        if (days[first]) {
            if (!summary.empty())
                summary += "; ";
            summary += std::string(kDayNames[first]);
            if (last > first)
                summary += (last == first + 1 ? " e " : " a ") + std::string(kDayNames[last]);
            summary += ' ' + dayText(*days[first]);
        }
        first = last + 1;
    }
    return summary;
}

std::string WeekSchedule::text() const
{
    std::string text;
    // There are always six semicolons; an absent day leaves an empty cell, which ParseWeekSchedule
    // reads back as absent.
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0)
            text += ';';
        if (days[i])
            text += days[i]->text();
    }
    return text;
}

// c_encoding counts Sunday as 0: Sunday gives (0 + 6) % 7 = 6, and Monday gives (1 + 6) % 7 = 0.
std::size_t MondayFirstIndex(std::chrono::weekday day) { return (day.c_encoding() + 6) % 7; }

// at throws std::out_of_range for an index of 7 or more.
std::string_view ScheduleDayName(std::size_t mondayFirstIndex) { return kDayNames.at(mondayFirstIndex); }

std::optional<WeekSchedule> ParseWeekSchedule(std::string_view text, std::string& problem)
{
    WeekSchedule week;
    std::size_t index = 0;
    while (true) {
        const std::size_t semicolon = text.find(';');
        // Checked before a cell is read, so an eighth cell is an error even when it is empty, as
        // after a trailing ";".
        if (index == week.days.size()) {
            problem = "o horário tem mais de sete dias; separe Seg a Dom por \";\".";
            return std::nullopt;
        }
        const std::string_view cell = text.substr(0, semicolon);
        // A blank cell leaves that weekday without a schedule.
        if (!Trim(cell, " \t").empty()) {
            std::string why;
            week.days[index] = ParseDaySchedule(cell, why);
            if (!week.days[index]) {
                problem = std::string(kDayNames[index]) + ": " + why;
                return std::nullopt;
            }
        }
        ++index;
        if (semicolon == std::string_view::npos)
            break;
        // The loop ends after the cell that has no semicolon after it.
        text.remove_prefix(semicolon + 1);
    }
    // An empty text counts as one blank cell, so it is reported as one day.
    if (index != week.days.size()) {
        problem = "o horário tem " + std::to_string(index) + (index == 1 ? " dia" : " dias") +
            "; escreva os sete, de Seg a Dom, separados por \";\".";
        return std::nullopt;
    }
    return week;
}

} // namespace quorrin
