// Feeds arbitrary bytes to the AFD reader, cut into pieces where the first byte says,
// then groups every worker's markings into shifts and plans and fills their months.
// Whatever the bytes: a summary or a refusal, the same as when every line is read field
// by field, shifts that keep the rest between them, and a card or a day-named error;
// never a crash, a hang or unbounded memory.
#include "afd/AfdReader.h"
#include "afd/MonthCard.h"
#include "afd/Shifts.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

using namespace quorrin;
using namespace quorrin::afd;

void CheckShifts(const std::vector<Marking>& sorted)
{
    const std::vector<Shift> shifts = GroupShifts(sorted);
    std::size_t count = 0;
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        const auto& markings = shifts[i].markings;
        if (markings.empty())
            __builtin_trap();
        for (std::size_t j = 1; j < markings.size(); ++j)
            if (markings[j].time() - markings[j - 1].time() >= kRestBetweenShiftsMinutes ||
                markings[j].time() <= markings[j - 1].time())
                __builtin_trap();
        if (i > 0 && markings.front().time() - shifts[i - 1].markings.back().time() < kRestBetweenShiftsMinutes)
            __builtin_trap();
        count += markings.size();
    }
    if (count != sorted.size())
        __builtin_trap();
}

void CheckMonth(const std::vector<Marking>& sorted, std::chrono::year_month month, bool fill)
{
    CardOptions options;
    options.restDayAsDsr = (sorted.size() % 2) == 1;
    const MonthPlan plan = PlanMonth(sorted, month, options);
    if (plan.days.size() != static_cast<unsigned>((month / std::chrono::last).day()))
        __builtin_trap();
    for (const PlannedDay& day : plan.days)
        if ((day.plan == DayPlan::Review) == day.reason.empty())
            __builtin_trap();
    if (!fill)
        return;
    MonthCard card;
    try {
        FillCard(plan, card);
    } catch (const Error&) {
    }
}

// The reading of `bytes` in pieces of `piece`, or the refusal's message.
struct Reading {
    AfdContents contents;
    std::string refusal;
};

Reading Read(std::string_view bytes, std::size_t piece)
{
    AfdParser parser("fuzz.txt", MarkingFilter::OfDays(INT32_MIN, INT32_MAX));
    Reading reading;
    try {
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            parser.feed(bytes.substr(at, piece));
        reading.contents = parser.finish();
    } catch (const AfdRefused& e) {
        reading.refusal = e.what();
    }
    return reading;
}

bool SameMarkings(const std::vector<WorkerMarking>& a, const std::vector<WorkerMarking>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WorkerMarking& x, const WorkerMarking& y) {
        return x.worker == y.worker && x.marking.day == y.marking.day && x.marking.minute == y.marking.minute &&
            x.marking.zone == y.marking.zone;
    });
}

bool SameSkipped(const std::vector<SkippedLine>& a, const std::vector<SkippedLine>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SkippedLine& x, const SkippedLine& y) {
        return x.line == y.line && x.problem == y.problem;
    });
}

// Fed a byte at a time, every line is read field by field: the markings read at once
// in larger pieces must come out the same.
void CheckSameAsFieldByField(std::string_view bytes, const Reading& pieces)
{
    const Reading plain = Read(bytes, 1);
    const AfdContents& a = pieces.contents;
    const AfdContents& b = plain.contents;
    if (pieces.refusal != plain.refusal || a.company != b.company || a.workers != b.workers || a.months != b.months ||
        a.markingCount != b.markingCount || a.skippedCount != b.skippedCount || !SameSkipped(a.skipped, b.skipped) ||
        !SameMarkings(a.kept, b.kept))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Reading reading = Read(bytes, piece);
    // A byte at a time costs a call a byte: the smaller inputs are enough to reach it.
    if (bytes.size() <= 16384)
        CheckSameAsFieldByField(bytes, reading);
    if (!reading.refusal.empty())
        return 0;
    const AfdContents& contents = reading.contents;
    if (contents.workers.empty() || contents.months.empty() || contents.skipped.size() > contents.skippedCount)
        __builtin_trap();
    std::size_t checked = 0;
    for (const WorkerSummary& worker : contents.workers) {
        if (++checked > 4)
            break;
        const std::vector<Marking> sorted = contents.markingsOf(worker.id);
        CheckShifts(sorted);
        // Filling a card is the slow part: once per input is enough to reach it.
        for (std::size_t m = 0; m < contents.months.size() && m < 2; ++m)
            CheckMonth(sorted, contents.months[m], checked == 1 && m == 0);
    }
    return 0;
}
