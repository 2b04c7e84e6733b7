/*
 * Builds, for one worker and one payroll period, a day-by-day map of justifications from his
 * afastamentos, and switches the later days of a long illness to the INSS justification. LeaveOf
 * picks out his afastamentos by index and sorts them by start, so that illness day counts
 * accumulate in date order. It walks every day of each afastamento, including days outside the
 * period, so days before the period still count toward the employer-paid days, but it stores only
 * the days inside the period. JustificationOf turns one afastamento into a Justification, with
 * seconds when it covers only some hours.
 */
#include "Leave.h"

#include <algorithm>

namespace quorrin::registry {

namespace {

using namespace std::chrono;

Justification JustificationOf(const Afastamento& away)
{
    Justification justification;
    justification.reason = away.reason.name;
    justification.document = away.document;
    justification.rules = away.reason.rules;
    if (away.hours) {
        // For example, 08:00-10:00 gives 600 - 480 = 120 minutes, or 7200 seconds. For
        // 22:00-02:00, 120 - 1320 = -1200, plus 1440 gives 240 minutes. Equal start and end count
        // as a full 24 hours.
        int minutes = away.hours->second - away.hours->first;
        if (minutes <= 0)
            minutes += 24 * 60; // 22:00-02:00 runs past midnight
        justification.seconds = std::int64_t{minutes} * 60;
    }
    return justification;
}

} // namespace

WorkerLeave LeaveOf(const Registry& registry, const Worker& worker, const MonthCalendar& period)
{
    // The index comes from pointer arithmetic, so worker must be an element of registry.workers
    // itself and not a copy.
    const std::size_t index = static_cast<std::size_t>(&worker - registry.workers.data());
    std::vector<const Afastamento*> own;
    for (const Afastamento& away : registry.afastamentos)
        if (away.worker == index)
            own.push_back(&away);
    std::sort(own.begin(), own.end(), [](const Afastamento* a, const Afastamento* b) { return a->start < b->start; });

    WorkerLeave leave;
    const sys_days first{period.start()};
    const sys_days last{period.end()};
    const Justification inss = [] {
        Justification j;
        j.reason = std::string(kInssReason);
        j.rules = BuiltInReason(kInssReason)->rules;
        return j;
    }();

    // Days away of each illness so far, by its document, with the day it last ended.
    struct Illness {
        int days = 0;
        sys_days lastDay;
    };
    std::map<std::string, Illness> illnesses;
    for (const Afastamento* away : own) {
        const Justification justification = JustificationOf(*away);
        // Only whole-day afastamentos whose reason counts for INSS join the illness count.
        // Afastamentos of some hours keep their own justification.
        const bool sickness = away->reason.rules.countsForInss && !away->hours;
        Illness alone;
        Illness* illness = &alone;
        // Without a document, each afastamento counts as its own illness in the local alone.
        // Afastamentos that share a document add up in the map.
        if (sickness && !away->document.empty()) {
            Illness& same = illnesses[away->document];
            // Back at work for more than 60 days: a new illness.
            if (same.days > 0 && sys_days{away->start} - (same.lastDay + days{1}) > days{kSameIllnessDays})
                same.days = 0;
            illness = &same;
        }
        for (sys_days day{away->start}; day <= sys_days{away->end}; day += days{1}) {
            Justification of = justification;
            // For example, atestados with the same document covering days 1-10 and then 20-30 are
            // only 9 days apart, so the count goes on from 10. Day 20 is the 11th day, so day 25
            // is the 16th and the first INSS day.
            if (sickness && ++illness->days > kEmployerPaidSickDays) {
                // The start is recorded only on the sixteenth day itself. That day may fall before
                // the period, as long as the afastamento still reaches into it.
                if (illness->days == kEmployerPaidSickDays + 1 && day <= last && sys_days{away->end} >= first)
                    leave.inssStarts.push_back({year_month_day{day}, away->document});
                // The document is copied before of is replaced by the INSS justification, so INSS
                // days keep the atestado's document.
                const std::string document = of.document;
                of = inss;
                of.document = document;
            }
            if (day >= first && day <= last)
                leave.days[year_month_day{day}] = std::move(of);
        }
        // The gap to the next atestado with the same document is measured from the end of this
        // one.
        illness->lastDay = sys_days{away->end};
    }
    return leave;
}

} // namespace quorrin::registry
