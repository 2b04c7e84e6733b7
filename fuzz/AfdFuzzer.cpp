// Feeds arbitrary bytes to the AFD reader, cut into pieces where the first byte says,
// then groups every worker's markings into shifts and plans and fills their months.
// The second byte may first make the CRC of every 671 marking right in one of the
// variants clocks write (in capitals or small letters) and the counts of every trailer
// those of the records before it, so that mutations reach past those checks.
// Whatever the bytes: a summary or a refusal, the same as when every line is read field
// by field, shifts that keep the rest between them, and a card or a day-named error;
// never a crash, a hang or unbounded memory.
#include "afd/AfdReader.h"
#include "afd/Crc16.h"
#include "planejamento/MonthPlan.h"
#include "afd/Shifts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

using namespace quorrin;
using namespace quorrin::afd;
using namespace quorrin::planejamento;

void CheckShifts(const std::vector<ClockMarking>& sorted)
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

void CheckMonth(const std::vector<ClockMarking>& sorted, const std::vector<LostMarking>& lost, std::chrono::year_month month,
                bool fill)
{
    CardOptions options;
    options.restDayAsDsr = (sorted.size() % 2) == 1;
    const MonthPlan plan = PlanMonth(sorted, month, options, lost);
    if (plan.days.size() != static_cast<unsigned>((month / std::chrono::last).day()))
        __builtin_trap();
    for (const PlannedDay& day : plan.days) {
        if ((day.plan == DayPlan::Review) == day.reason.empty())
            __builtin_trap();
        // A day with markings is never an absence, nor one a lost marking belonged to.
        if (day.plan == DayPlan::Absence && !day.markings.empty())
            __builtin_trap();
    }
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

bool SameMarking(const ClockMarking& x, const ClockMarking& y)
{
    return x.day == y.day && x.minute == y.minute && x.zone == y.zone && x.nsr == y.nsr && x.clock == y.clock &&
        x.softwareClock == y.softwareClock;
}

bool SameMarkings(const std::vector<WorkerMarking>& a, const std::vector<WorkerMarking>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WorkerMarking& x, const WorkerMarking& y) {
        return x.worker == y.worker && SameMarking(x.marking, y.marking);
    });
}

bool SameSkipped(const std::vector<SkippedLine>& a, const std::vector<SkippedLine>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SkippedLine& x, const SkippedLine& y) {
        return x.line == y.line && x.problem == y.problem && x.salvaged == y.salvaged && x.worker == y.worker &&
            x.layout == y.layout && SameMarking(x.marking, y.marking);
    });
}

bool SameClocks(const std::vector<ClockHeader>& a, const std::vector<ClockHeader>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ClockHeader& x, const ClockHeader& y) {
        return x.layout == y.layout && x.employer == y.employer && x.company == y.company && x.rep == y.rep &&
            x.markings == y.markings;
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
        !SameMarkings(a.kept, b.kept) || !SameSkipped(a.keptSkipped, b.keptSkipped) ||
        !SameClocks(a.clocks, b.clocks) || a.layouts != b.layouts || a.crcCounts != b.crcCounts ||
        a.notes() != b.notes() || a.outOfOrder != b.outOfOrder)
        __builtin_trap();
}

// The bytes with each 671 marking's CRC made right in `variant`, and each trailer
// counting the records since the last header or trailer.
std::string MadeRight(std::string_view bytes, CrcVariant variant, bool smallLetters, bool trailers)
{
    std::string text(bytes);
    std::array<std::uint64_t, 6> counts{};
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.size() >= 10 && line.starts_with("999999999")) {
            // Six counts in the 671 layout, four in the 1510 one.
            const std::size_t types = line.size() >= 64 ? 6 : line.size() >= 46 ? 4 : 0;
            for (std::size_t t = 0; trailers && t < types; ++t) {
                char digits[16];
                std::snprintf(digits, sizeof digits, "%09llu", static_cast<unsigned long long>(counts[t] % 1000000000));
                text.replace(start + 9 + t * 9, 9, digits);
            }
            if (trailers && types > 0)
                text[start + 9 + types * 9] = '9';
            counts = {};
        } else if (line.size() >= 10) {
            if (line[9] == '1')
                counts = {};
            else if (line[9] >= '2' && line[9] <= '7')
                ++counts[static_cast<std::size_t>(line[9] - '2')];
            if (line[9] == '3' && line.size() >= 50 && line[14] == '-') {
                char crc[8];
                std::snprintf(crc, sizeof crc, smallLetters ? "%04x" : "%04X",
                              Crc16(variant, line.substr(0, kMarkingCrcSpan)));
                text.replace(start + kMarkingCrcSpan, 4, crc);
            }
        }
        start = end + 1;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t piece = 1 + data[0];
    const unsigned fix = data[1];
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string fixed;
    // Half the inputs as they are; the others with their CRCs and trailers made right.
    if (fix & 0x80) {
        fixed = MadeRight(bytes, kCrcVariants[(fix & 0x7) % kCrcVariants.size()], (fix & 0x8) != 0, (fix & 0x10) != 0);
        bytes = fixed;
    }
    const Reading reading = Read(bytes, piece);
    // A byte at a time costs a call a byte: the smaller inputs are enough to reach it.
    if (bytes.size() <= 16384)
        CheckSameAsFieldByField(bytes, reading);
    if (!reading.refusal.empty())
        return 0;
    const AfdContents& contents = reading.contents;
    if (contents.workers.empty() || contents.months.empty() || contents.skipped.size() > contents.skippedCount ||
        contents.clocks.empty())
        __builtin_trap();
    std::size_t checked = 0;
    for (const WorkerSummary& worker : contents.workers) {
        if (++checked > 4)
            break;
        const std::vector<ClockMarking> sorted = contents.markingsOf(worker.id);
        // Every marking is kept here: the list counts what the card uses, unless his
        // markings went back in time.
        if (worker.markings < sorted.size() ||
            (worker.markings != sorted.size() &&
             !std::binary_search(contents.outOfOrder.begin(), contents.outOfOrder.end(), worker.id)))
            __builtin_trap();
        for (const ClockMarking& marking : sorted)
            if (marking.clock >= contents.clocks.size())
                __builtin_trap();
        CheckShifts(sorted);
        const std::vector<LostMarking> lost = contents.lostMarkingsOf(worker.id);
        // Filling a card is the slow part: once per input is enough to reach it.
        for (std::size_t m = 0; m < contents.months.size() && m < 2; ++m)
            CheckMonth(sorted, lost, contents.months[m], checked == 1 && m == 0);
    }
    return 0;
}
