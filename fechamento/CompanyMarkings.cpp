/*
 * Merges the markings of several AFD files into one record per worker identifier. Each file is
 * read with a day filter widened by kDaysAroundPeriod on both sides. Its clock headers are
 * appended to one shared list, and each kept marking's clock index is shifted so that it points
 * into that combined list. Skipped lines, trailer mismatches and notes go to lists of problems and
 * notes, each tagged with its file. Workers come out in identifier order from the map, with their
 * markings sorted and the markings of the period's own days counted.
 */
#include "CompanyMarkings.h"

#include "planejamento/MonthPlan.h"
#include "afd/Shifts.h"

#include <algorithm>
#include <map>

namespace quorrin::fechamento {

using namespace std::chrono;

CompanyMarkings ReadCompanyMarkings(const std::vector<std::string>& paths, year_month_day first, year_month_day last)
{
    const std::int32_t firstDay = afd::DaysSinceEpoch(sys_days{first});
    const std::int32_t lastDay = afd::DaysSinceEpoch(sys_days{last});
    // Example: a period from day 1 to day 30 with a margin of k keeps markings from day 1-k to day
    // 30+k, so the days around the period can place where its shifts begin and end.
    const afd::MarkingFilter filter =
        afd::MarkingFilter::OfDays(firstDay - planejamento::kDaysAroundPeriod, lastDay + planejamento::kDaysAroundPeriod);

    CompanyMarkings company;
    std::map<afd::WorkerId, ClockWorker> byId;
    for (const std::string& path : paths) {
        const afd::AfdContents contents = afd::ReadAfd(path, filter);
        // Example: if the earlier files brought two clocks, a marking under this file's clock 0
        // gets index 2.
        const auto firstClock = static_cast<std::uint16_t>(company.clocks.size());
        company.clocks.insert(company.clocks.end(), contents.clocks.begin(), contents.clocks.end());
        for (const afd::WorkerMarking& kept : contents.kept) {
            ClockWorker& worker = byId[kept.worker];
            worker.id = kept.worker;
            worker.markings.push_back(kept.marking);
            worker.markings.back().clock = static_cast<std::uint16_t>(worker.markings.back().clock + firstClock);
        }
        for (const afd::SkippedLine& skipped : contents.keptSkipped) {
            ClockWorker& worker = byId[skipped.worker];
            worker.id = skipped.worker;
            worker.lost.push_back(skipped.lost());
        }
        // The first file that names a worker wins, and later names are ignored. A worker who
        // appears only in the summary, with no kept marking and no lost line, is not added.
        for (const afd::WorkerSummary& summary : contents.workers)
            if (const auto found = byId.find(summary.id); found != byId.end() && found->second.name.empty())
                found->second.name = summary.name;
        for (const afd::SkippedLine& skipped : contents.skipped)
            company.problems.push_back({path, skipped.message()});
        // skipped holds only some of the skipped lines, and the rest are counted in one summary
        // problem. Example: 3 untold lines give "… e mais 3 linhas ignoradas".
        if (const std::uint64_t untold = contents.skippedCount - contents.skipped.size(); untold > 0)
            company.problems.push_back(
                {path, "… e mais " + std::to_string(untold) + (untold == 1 ? " linha ignorada" : " linhas ignoradas")});
        for (const afd::TrailerMismatch& mismatch : contents.incomplete)
            company.problems.push_back({path, mismatch.message()});
        // A note that repeats a trailer mismatch's message is left out, because that message is
        // already among the problems.
        for (const std::string& note : contents.notes())
            if (std::none_of(contents.incomplete.begin(), contents.incomplete.end(),
                             [&](const afd::TrailerMismatch& mismatch) { return mismatch.message() == note; }))
                company.notes.push_back({path, note});
    }
    company.workers.reserve(byId.size());
    for (auto& [id, worker] : byId) {
        afd::SortMarkings(worker.markings);
        // inPeriod counts only the markings whose day falls from first to last, not those of the
        // margin days.
        worker.inPeriod = static_cast<std::size_t>(
            std::count_if(worker.markings.begin(), worker.markings.end(),
                          [&](const afd::ClockMarking& m) { return m.day >= firstDay && m.day <= lastDay; }));
        company.workers.push_back(std::move(worker));
    }
    return company;
}

} // namespace quorrin::fechamento
