// The AFD reader and the month's card from markings, in-process, on a busy clock's
// year (100 workers, about 125 000 markings, both layouts), its identifiers padded
// with zeros (argument 0) or left-aligned (1), or its CRCs in MODBUS (2). The
// whole-process figures on the full-size file come from scripts/bench-afd.sh.
#include "AfdBuilder.h"

#include "afd/AfdReader.h"
#include "planejamento/MonthPlan.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace quorrin;
using namespace quorrin::afd;
using namespace quorrin::planejamento;

// Each layout is built once, on the first call, and kept for the process, so building is never
// timed. There are three texts of 100 workers' year 2026, indexed by style: 0 zero-padded, 1
// left-aligned, 2 MODBUS.
const std::string& BusyClock(std::int64_t style = 0)
{
    static const std::string texts[3] = {
        [] {
            std::ostringstream out;
            testing::WriteBusyClock(out, 100, 2026, testing::BusyClockStyle::ZeroPadded);
            return out.str();
        }(),
        [] {
            std::ostringstream out;
            testing::WriteBusyClock(out, 100, 2026, testing::BusyClockStyle::LeftAligned);
            return out.str();
        }(),
        [] {
            std::ostringstream out;
            testing::WriteBusyClock(out, 100, 2026, testing::BusyClockStyle::Modbus);
            return out.str();
        }(),
    };
    // style comes from the benchmark argument, which is registered as 0 to 2 below.
    return texts[style];
}

std::int64_t BytesOf(const benchmark::State& state, const std::string& text)
{
    // Bytes over all iterations, for the bytes-per-second figure.
    return state.iterations() * static_cast<std::int64_t>(text.size());
}

AfdContents Read(MarkingFilter keep, std::int64_t style = 0)
{
    AfdParser parser("bench.txt", keep);
    const std::string& text = BusyClock(style);
    // Fed in slices of 1 << 20 bytes, the last one shorter, so the parser sees lines split across
    // chunks.
    for (std::size_t at = 0; at < text.size(); at += 1 << 20)
        parser.feed(std::string_view(text).substr(at, 1 << 20));
    return parser.finish();
}

void BM_ListWorkers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(MarkingFilter::None(), state.range(0)));
    state.SetBytesProcessed(BytesOf(state, BusyClock(state.range(0))));
}
// The argument chooses the layout, as in BusyClock.
BENCHMARK(BM_ListWorkers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The busy clock as a file, read by ReadAfd in one part or in two at once.
void BM_ReadAfdFile(benchmark::State& state)
{
    // Written once before timing and removed after it. The file always holds the zero-padded
    // layout.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorrin-bench-afd.txt";
    std::ofstream(path, std::ios::binary) << BusyClock();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAfd(path.string(), MarkingFilter::None(), static_cast<unsigned>(state.range(0))));
    state.SetBytesProcessed(BytesOf(state, BusyClock()));
    std::filesystem::remove(path);
}
// Wall time is measured, since reading in two parts at once is what is compared.
BENCHMARK(BM_ReadAfdFile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneWorkersCard(benchmark::State& state)
{
    const WorkerId worker = *ParseTypedId(testing::BusyClockWorker(70));
    for (auto _ : state) {
        // Each iteration reads the whole text, keeping only worker 70's markings, then plans and
        // fills November 2026.
        const AfdContents contents = Read(MarkingFilter::OfWorker(worker));
        MonthCard card;
        FillCard(PlanMonth(contents.markingsOf(worker), std::chrono::year{2026} / 11, CardOptions{}), card);
        benchmark::DoNotOptimize(card);
    }
    state.SetBytesProcessed(BytesOf(state, BusyClock()));
}
BENCHMARK(BM_OneWorkersCard)->Unit(benchmark::kMillisecond);

void BM_FillCard(benchmark::State& state)
{
    const WorkerId worker = *ParseTypedId(testing::BusyClockWorker(70));
    // Read once outside the loop, so only the planning and filling are timed.
    const std::vector<ClockMarking> markings = Read(MarkingFilter::OfWorker(worker)).markingsOf(worker);
    for (auto _ : state) {
        MonthCard card;
        FillCard(PlanMonth(markings, std::chrono::year{2026} / 11, CardOptions{}), card);
        benchmark::DoNotOptimize(card);
    }
}
BENCHMARK(BM_FillCard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
