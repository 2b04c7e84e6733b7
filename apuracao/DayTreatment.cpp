#include "DayTreatment.h"

#include <algorithm>

namespace quorrin {

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kNightStart = 22 * kHour;
constexpr std::int64_t kNightEnd = 5 * kHour;
// 05:00 and 22:00 of the day after the one the shift began on.
constexpr std::int64_t kNextMorning = kSecondsPerDay + kNightEnd;
constexpr std::int64_t kNextEvening = kSecondsPerDay + kNightStart;

std::int64_t Overlap(const WorkPeriod& period, std::int64_t from, std::int64_t to)
{
    return std::max<std::int64_t>(0, std::min(period.exit, to) - std::max(period.entry, from));
}

bool IsNightTime(std::int64_t moment)
{
    const std::int64_t clock = moment % kSecondsPerDay;
    return clock >= kNightStart || clock < kNightEnd;
}

// A stretch of the shift that is all night or all day.
struct Segment {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool night = false;

    ExactDuration worked() const
    {
        return night ? ExactDuration::FromNightSeconds(end - start) : ExactDuration::FromSeconds(end - start);
    }
};

// The shift cut where the night begins and ends; the prolonged night, from 05:00 of the
// next day up to `extensionEnd`, is night too.
std::vector<Segment> Segments(const std::vector<WorkPeriod>& periods, std::int64_t extensionEnd)
{
    std::vector<Segment> segments;
    for (const WorkPeriod& period : periods) {
        std::int64_t at = period.entry;
        while (at < period.exit) {
            const std::int64_t midnight = at - at % kSecondsPerDay;
            std::int64_t next = period.exit;
            for (const std::int64_t boundary :
                 {midnight + kNightEnd, midnight + kNightStart, midnight + kSecondsPerDay + kNightEnd, extensionEnd})
                if (boundary > at)
                    next = std::min(next, boundary);
            const bool prolonged = at >= kNextMorning && at < extensionEnd;
            segments.push_back({at, next, IsNightTime(at) || prolonged});
            at = next;
        }
    }
    return segments;
}

// The prolonged night (TST Súmula 60 II): a shift that took the whole night,
// having begun by 22:00 and still being worked at 05:00 of the next day, keeps counting
// night time after 05:00 until its last exit. The clock time so counted.
std::int64_t NightExtension(const std::vector<WorkPeriod>& periods)
{
    if (periods.empty() || periods.front().entry > kNightStart)
        return 0;
    const bool workedAtFive = std::any_of(periods.begin(), periods.end(), [](const WorkPeriod& p) {
        return p.entry <= kNextMorning && kNextMorning < p.exit;
    });
    if (!workedAtFive)
        return 0;
    std::int64_t extension = 0;
    for (const WorkPeriod& period : periods)
        extension += Overlap(period, kNextMorning, kNextEvening);
    return extension;
}

// The contractual times the day's markings are held against, in seconds of the day; empty
// when the contract has not as many times as the day has markings.
std::vector<std::int64_t> ContractualMarkings(const DaySchedule& contract, std::size_t markings)
{
    if (contract.kind != DaySchedule::Kind::Work)
        return {};
    std::vector<std::int64_t> times;
    for (const ClockPeriod& period : contract.periods) {
        times.push_back(std::int64_t{period.start} * 60);
        times.push_back(std::int64_t{period.end} * 60);
    }
    // A pre-assigned break is not punched (CLT art. 74 §2): two markings are the shift's
    // entry and exit.
    if (contract.breakPreassigned && markings == 2 && times.size() == 4)
        times = {times.front(), times.back()};
    return times.size() == markings ? times : std::vector<std::int64_t>{};
}

// The distance between two clock times, the shorter way round the clock.
std::int64_t ClockDistance(std::int64_t a, std::int64_t b)
{
    const std::int64_t forward = ((a - b) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    return std::min(forward, kSecondsPerDay - forward);
}

void ApplyTolerance(DayTreatment& treated, const DayReading& day, const std::optional<DaySchedule>& contract,
                    const TreatmentSettings& settings)
{
    const ExactDuration difference = treated.overtime50 + treated.absence;
    const std::vector<std::int64_t> markings = day.markings();
    const std::vector<std::int64_t> contractual =
        contract && !markings.empty() ? ContractualMarkings(*contract, markings.size()) : std::vector<std::int64_t>{};
    bool applies = false;
    if (!contractual.empty()) {
        treated.toleranceTest = ToleranceTest::PerMarking;
        applies = true;
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < markings.size(); ++i) {
            const std::int64_t variation = ClockDistance(markings[i], contractual[i]);
            applies = applies && variation <= std::int64_t{settings.tolerancePerMarking} * 60;
            sum += variation;
        }
        applies = applies && sum <= std::int64_t{settings.toleranceDaily} * 60;
    } else {
        treated.toleranceTest = ToleranceTest::Daily;
        applies = difference <= ExactDuration::FromMinutes(settings.toleranceDaily);
    }
    // Beyond the tolerance the whole difference counts, not only what passes it
    // (TST Súmula 366).
    if (applies) {
        treated.toleranceRemoved = difference;
        treated.overtime50 = {};
        treated.absence = {};
    }
}

// The day's overtime is the last part of its work (TST OJ 97 SDI-1: night overtime
// carries the night premium). Walking back from the last exit, the 100 % hours first,
// as collective agreements that raise the rate after the first extra hours have it.
void SplitNightOvertime(DayTreatment& treated, const std::vector<Segment>& segments)
{
    ExactDuration owed100 = treated.overtime100;
    ExactDuration owed50 = treated.overtime50;
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        ExactDuration left = segment->worked();
        const auto take = [&](ExactDuration& owed, ExactDuration& nightPart) {
            const ExactDuration taken = std::min(left, owed);
            owed -= taken;
            left -= taken;
            if (segment->night)
                nightPart += taken;
        };
        take(owed100, treated.nightOvertime100);
        take(owed50, treated.nightOvertime50);
    }
}

// CLT art. 71: an hour's break beyond six hours of work, fifteen minutes beyond four.
void MeasureBreak(DayTreatment& treated, const DayReading& day, const std::optional<DaySchedule>& contract,
                  const TreatmentSettings& settings)
{
    if (!day.hasMarkings())
        return; // a day of figures only says nothing of its break
    treated.breakRequired = day.direct > 6 * kHour ? kHour : day.direct > 4 * kHour ? 15 * 60 : 0;
    if (day.periods.size() == 2) {
        treated.breakGiven = day.periods[1].entry - day.periods[0].exit;
    } else if (contract && contract->kind == DaySchedule::Kind::Work && contract->breakPreassigned &&
               contract->periods.size() == 2) {
        // A pre-assigned break is taken as given when the day punched only its entry and exit.
        treated.breakGiven =
            ClockDistance(std::int64_t{contract->periods[1].start} * 60, std::int64_t{contract->periods[0].end} * 60);
    }
    treated.breakSuppressed = std::max<std::int64_t>(0, treated.breakRequired - treated.breakGiven);
    // A break taken but short by a few minutes in all, start and end added up, is a
    // variation of its markings, not a break suppressed (TST IRR Tema 14): nothing of it is
    // paid. Beyond the tolerance the whole shortfall is; a break not taken is never a
    // variation.
    if (treated.breakGiven > 0 && treated.breakSuppressed > 0 &&
        treated.breakSuppressed <= std::int64_t{settings.breakTolerance} * 60) {
        treated.breakShortTolerated = treated.breakSuppressed;
        treated.breakSuppressed = 0;
    }
}

} // namespace

DayTreatment TreatDay(const DayReading& day, const std::optional<DaySchedule>& contract,
                      const TreatmentSettings& settings)
{
    DayTreatment treated;
    treated.row = day.row;
    if (day.hasMarkings())
        treated.span = WorkPeriod{day.periods.front().entry, day.periods.back().exit};

    treated.nightExtension = settings.extendNight ? NightExtension(day.periods) : 0;
    treated.night = ExactDuration::FromSeconds(day.night) + ExactDuration::FromNightSeconds(treated.nightExtension);
    // The prolonged hour counts reduced: each clock second adds 1/7 of a second.
    treated.total = ExactDuration::FromSeconds(day.total) + ExactDuration::FromSevenths(treated.nightExtension);

    const bool dayOff = day.status == DayStatus::DayOff;
    const bool restDay = day.status == DayStatus::RestDay;
    if (dayOff && day.total > 0) {
        treated.kind = DayKind::Overtime50;
        treated.overtime50 = treated.total;
    } else if (restDay && day.total > 0) {
        treated.kind = DayKind::Overtime100;
        treated.overtime100 = treated.total;
    } else {
        // The jornada the card measured the day against. Hours a card sets apart at 100 %
        // on a day with a jornada (typed so, never calculated) stay at 100 %.
        treated.overtime100 = ExactDuration::FromSeconds(day.overtime100);
        const ExactDuration owed =
            ExactDuration::FromSeconds(day.total - day.overtime50 + day.absence) - treated.overtime100;
        const ExactDuration worked = treated.total - treated.overtime100;
        if (worked > owed)
            treated.overtime50 = worked - owed;
        else
            treated.absence = owed - worked;
        // A justification fills the gap to the jornada and nothing more (Lei 605/49
        // art. 6 §1; CLT art. 473): what it covers is no absence, and it adds no overtime.
        if (day.status == DayStatus::Justified && day.justification && day.justification->rules.fillsJornada) {
            const ExactDuration covered =
                day.justification->seconds ? ExactDuration::FromSeconds(*day.justification->seconds) : owed;
            treated.justified = std::min(covered, treated.absence);
            treated.absence -= treated.justified;
        }
        ApplyTolerance(treated, day, contract, settings);
    }

    if (treated.kind == DayKind::Overtime50) {
        treated.nightOvertime50 = treated.night; // all of the day is overtime, its night too
    } else if (treated.kind == DayKind::Overtime100) {
        treated.nightOvertime100 = treated.night;
    } else {
        SplitNightOvertime(treated, Segments(day.periods, treated.nightExtension > 0 ? kNextEvening : 0));
        // The card rounds its night to the second; the night found in the overtime never
        // passes the night the day is paid.
        const ExactDuration excess = treated.nightOvertime50 + treated.nightOvertime100 - treated.night;
        if (excess > ExactDuration{}) {
            const ExactDuration from50 = std::min(excess, treated.nightOvertime50);
            treated.nightOvertime50 -= from50;
            treated.nightOvertime100 -= excess - from50;
        }
    }
    MeasureBreak(treated, day, contract, settings);
    treated.markerAbsence = (dayOff || restDay) && day.total == 0;
    treated.wholeDayAbsence = day.status == DayStatus::Absence;
    treated.justifiedCostsRest = day.status == DayStatus::Justified && day.justification &&
        !day.justification->rules.keepsDsr && !day.justification->seconds && day.total == 0;
    return treated;
}

} // namespace quorrin
