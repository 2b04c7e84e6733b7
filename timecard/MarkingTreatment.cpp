/*
 * Turns the four clock times the operator types for a day into the day's clock markings. PlanDay
 * matches the typed instants against the existing markings, and TreatMarkings applies that plan:
 * it disregards, drops, revives, adopts or includes markings, then sorts them and retypes entry
 * and exit. PreassignBreak adds a schedule's break between a lone entry and exit. PairNumbers and
 * DaysWithOddMarkings read the treated markings per shift day. Each instant is whole minutes since
 * 1970-01-01.
 */
#include "MarkingTreatment.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <map>

namespace quorrin {

namespace {

using namespace std::chrono;

constexpr int kMinutesPerDay = 24 * 60;

// Minutes of the day of "HH:MM:SS" or "HH:MM" (seconds dropped: markings keep the
// minute); nullopt for a blank or unreadable field.
std::optional<int> MinuteOfDay(std::string_view text)
{
    text = Trim(text);
    if (text.size() < 5 || text[2] != ':' || !IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[3]) ||
        !IsDigit(text[4]))
        return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::int64_t DayStart(year_month_day day)
{
    // Midnight of the day in minutes: for example, 1970-01-02 is day 1, so 1440.
    return std::int64_t{sys_days{day}.time_since_epoch().count()} * kMinutesPerDay;
}

std::string ClockOf(std::int64_t time)
{
    // Only the marking's clock text is used, so the day is left default; instants are whole
    // minutes, so the seconds are always ":00".
    const CardMarking marking = MarkingAt(time, {});
    return MarkingClockText(marking) + ":00";
}

// What recording the times does to the day's markings.
struct Plan {
    std::vector<std::size_t> disregard; // counted originals not among the times
    std::vector<std::size_t> drop; // counted included or pre-assigned ones not among them
    std::vector<std::size_t> revive; // disregarded originals whose time is typed again
    std::vector<std::size_t> adopt; // another day's counted originals whose time is typed
    std::vector<std::int64_t> include; // times no marking of the day has

    // Any change at all, including ones that need no motivo.
    bool changes() const
    {
        return !disregard.empty() || !drop.empty() || !revive.empty() || !adopt.empty() || !include.empty();
    }
    // Only disregarding an original or including a new time needs a motivo; dropping, reviving and
    // adopting do not.
    bool needsMotivo() const { return !disregard.empty() || !include.empty(); }
};

// Three passes in a fixed order. The day's counted markings claim the typed instants first, so a
// typed time that matches a counted marking never revives a disregarded one at the same instant.
// Disregarded markings of the day claim what is left next, then counted originals of other shifts.
// Whatever remains unclaimed is included.
Plan PlanDay(const std::vector<CardMarking>& markings, year_month_day day, const std::array<std::string, 4>& times)
{
    // The times not yet matched, each instant as often as it is typed.
    std::map<std::int64_t, int> open;
    // Counted per instant, so typing the same time twice needs two markings to match it.
    for (const std::int64_t instant : DayInstants(day, times))
        ++open[instant];
    const auto take = [&open](std::int64_t instant) {
        const auto found = open.find(instant);
        // A count of zero means every typed copy of this instant is already matched.
        if (found == open.end() || found->second == 0)
            return false;
        --found->second;
        return true;
    };
    Plan plan;
    for (std::size_t i = 0; i < markings.size(); ++i) {
        const CardMarking& marking = markings[i];
        if (marking.shiftDay != day || !marking.counted() || take(marking.time()))
            continue;
        (marking.origin == MarkingOrigin::Original ? plan.disregard : plan.drop).push_back(i);
    }
    for (std::size_t i = 0; i < markings.size(); ++i) {
        const CardMarking& marking = markings[i];
        if (marking.shiftDay == day && !marking.counted() && take(marking.time()))
            plan.revive.push_back(i);
    }
    // A punch the clock's file put in the shift of the day before or after (a rest too
    // short, a shift left for review) counts where the operator says it belongs.
    for (std::size_t i = 0; i < markings.size(); ++i) {
        const CardMarking& marking = markings[i];
        if (marking.shiftDay != day && marking.counted() && marking.origin == MarkingOrigin::Original &&
            take(marking.time()))
            plan.adopt.push_back(i);
    }
    // The map runs in instant order, so the included times come out sorted, each repeated as often
    // as it was typed and left unmatched.
    for (const auto& [instant, count] : open)
        plan.include.insert(plan.include.end(), static_cast<std::size_t>(count), instant);
    return plan;
}

// The zone the day's clock wrote, for the markings the treatment adds to it.
std::optional<int> ZoneOfDay(const std::vector<CardMarking>& markings, year_month_day day)
{
    // The first zone met among the day's markings, in vector order.
    for (const CardMarking& marking : markings)
        if (marking.shiftDay == day && marking.zone)
            return marking.zone;
    return std::nullopt;
}

} // namespace

// Example: {"22:00:00", "00:00:00", "", ""} reads as 1320 and 0. That makes `given` 1, rounded up
// to 2. The second instant, 0, is below 1320, so it moves to 1440, midnight of the next day.
std::vector<std::int64_t> DayInstants(year_month_day day, const std::array<std::string, 4>& times)
{
    std::array<std::optional<int>, 4> minutes;
    std::size_t given = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        minutes[i] = MinuteOfDay(times[i]);
        // Midnight and blank or unreadable times do not extend `given`, so trailing empty pairs
        // yield no instants.
        if (minutes[i].value_or(0) != 0)
            given = i + 1;
    }
    // An odd count is rounded up, so the last time's partner is kept even when it is midnight or
    // blank (read as 0).
    given += given % 2; // the pair of the last time given
    std::vector<std::int64_t> instants;
    for (std::size_t i = 0; i < given; ++i) {
        std::int64_t instant = DayStart(day) + minutes[i].value_or(0);
        // Only a strictly earlier time moves forward, by whole days; equal times stay equal.
        while (!instants.empty() && instant < instants.back())
            instant += kMinutesPerDay;
        instants.push_back(instant);
    }
    return instants;
}

bool NeedsMotivo(const std::vector<CardMarking>& markings, year_month_day day, const std::array<std::string, 4>& times)
{
    return PlanDay(markings, day, times).needsMotivo();
}

MarkingTreatment TreatMarkings(std::vector<CardMarking>& markings, year_month_day day,
                               const std::array<std::string, 4>& times, std::string_view motivo)
{
    const Plan plan = PlanDay(markings, day, times);
    // Returning before the motivo checks means a day that already matches its times never asks for
    // a motivo.
    if (!plan.changes())
        return MarkingTreatment::Unchanged;
    const std::string reason(Trim(motivo));
    if (plan.needsMotivo()) {
        if (reason.empty())
            return MarkingTreatment::MotivoNeeded;
        // The limit counts decoded characters, not bytes.
        if (utf8::Decode(reason).size() > kMaxMotivoCharacters)
            return MarkingTreatment::MotivoTooLong;
    }

    const std::optional<int> zone = ZoneOfDay(markings, day);
    for (const std::size_t i : plan.disregard) {
        markings[i].type = MarkingType::Disregarded;
        markings[i].motivo = reason;
    }
    for (const std::size_t i : plan.revive) {
        markings[i].type = MarkingType::Entry; // typed again below
        markings[i].motivo.clear();
    }
    // The days the adopted markings leave are kept so their shifts can be retyped below.
    std::vector<year_month_day> left; // the days the adopted markings leave
    for (const std::size_t i : plan.adopt) {
        left.push_back(markings[i].shiftDay);
        markings[i].shiftDay = day;
    }
    // Dropped markings are flagged rather than erased, so the plan's indices into `markings` stay
    // valid while it is applied.
    std::vector<bool> dropped(markings.size(), false);
    for (const std::size_t i : plan.drop)
        dropped[i] = true;
    std::vector<CardMarking> next;
    next.reserve(markings.size() + plan.include.size());
    for (std::size_t i = 0; i < markings.size(); ++i)
        if (!dropped[i])
            next.push_back(std::move(markings[i]));
    for (const std::int64_t instant : plan.include) {
        CardMarking included = MarkingAt(instant, day);
        included.zone = zone;
        included.origin = MarkingOrigin::Included;
        included.motivo = reason;
        next.push_back(std::move(included));
    }
    // Sorting comes before typing, because TypeEntriesAndExits alternates in vector order.
    SortMarkings(next);
    TypeEntriesAndExits(next, day);
    for (const year_month_day other : left)
        TypeEntriesAndExits(next, other);
    // `markings` is replaced only here, so every earlier return leaves it untouched.
    markings = std::move(next);
    return MarkingTreatment::Treated;
}

std::optional<std::array<std::string, 4>> PreassignBreak(std::vector<CardMarking>& markings, year_month_day day,
                                                         const DaySchedule& schedule)
{
    // The first period's end is taken as the break's start and the second period's start as its
    // end, both in minutes of the day.
    if (schedule.kind != DaySchedule::Kind::Work || !schedule.breakPreassigned || schedule.periods.size() != 2)
        return std::nullopt;
    std::vector<std::size_t> counted;
    for (std::size_t i = 0; i < markings.size(); ++i)
        if (markings[i].shiftDay == day && markings[i].counted())
            counted.push_back(i);
    if (counted.size() != 2)
        return std::nullopt;
    const std::int64_t entry = markings[counted[0]].time();
    const std::int64_t exit = markings[counted[1]].time();
    const std::optional<int> zone = markings[counted[0]].zone;
    // The break's first occurrence after the entry, then its end after that.
    const auto after = [](std::int64_t from, int minuteOfDay) {
        // Floors `from` to its midnight; the double modulo keeps this right for instants before
        // 1970. It then adds the minute of the day and steps whole days until the result is
        // strictly later. Example: from 22:00 and a minute of 02:00 gives 02:00 the same day,
        // which is not later, so it becomes 02:00 the next day.
        std::int64_t instant = from - (from % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay + minuteOfDay;
        while (instant <= from)
            instant += kMinutesPerDay;
        return instant;
    };
    const std::int64_t breakStart = after(entry, schedule.periods[0].end);
    const std::int64_t breakEnd = after(breakStart, schedule.periods[1].start);
    // The break must end strictly before the exit.
    if (breakEnd >= exit)
        return std::nullopt;

    // The card's times are built before any marking is added.
    std::array<std::string, 4> times = {ClockOf(entry), ClockOf(breakStart), ClockOf(breakEnd), ClockOf(exit)};
    for (const std::int64_t instant : {breakStart, breakEnd}) {
        CardMarking preassigned = MarkingAt(instant, day);
        preassigned.zone = zone;
        preassigned.origin = MarkingOrigin::Preassigned;
        markings.push_back(std::move(preassigned));
    }
    // Once sorted and retyped, the four markings run entry, exit, entry, exit.
    SortMarkings(markings);
    TypeEntriesAndExits(markings, day);
    return times;
}

void TypeEntriesAndExits(std::vector<CardMarking>& markings, year_month_day day)
{
    // Alternation starts with an entry and skips other shifts' and uncounted markings.
    bool entry = true;
    for (CardMarking& marking : markings) {
        if (marking.shiftDay != day || !marking.counted())
            continue;
        marking.type = entry ? MarkingType::Entry : MarkingType::Exit;
        entry = !entry;
    }
}

std::vector<int> PairNumbers(const std::vector<CardMarking>& markings)
{
    std::map<year_month_day, int> countedOfDay;
    std::vector<int> pairs;
    pairs.reserve(markings.size());
    for (const CardMarking& marking : markings)
        pairs.push_back(marking.counted() ? countedOfDay[marking.shiftDay]++ / 2 + 1 : 0);
    return pairs;
}

std::vector<year_month_day> DaysWithOddMarkings(const std::vector<CardMarking>& markings)
{
    std::map<year_month_day, int> countedOfDay;
    for (const CardMarking& marking : markings)
        if (marking.counted())
            ++countedOfDay[marking.shiftDay];
    std::vector<year_month_day> odd;
    // The map runs in date order, which gives the result its order.
    for (const auto& [day, count] : countedOfDay)
        if (count % 2 == 1)
            odd.push_back(day);
    return odd;
}

} // namespace quorrin
