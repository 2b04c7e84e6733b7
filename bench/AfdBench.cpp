// The AFD reader and the month's card from markings, in-process, on a busy clock's
// year (100 workers, about 125 000 markings, both layouts). The whole-process figures
// on the full-size file come from scripts/bench-afd.sh.
#include "AfdBuilder.h"

#include "afd/AfdReader.h"
#include "afd/MonthCard.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace quorrin;
using namespace quorrin::afd;

const std::string& BusyClock()
{
    static const std::string text = [] {
        std::ostringstream out;
        testing::WriteBusyClock(out, 100, 2026);
        return out.str();
    }();
    return text;
}

AfdContents Read(MarkingFilter keep)
{
    AfdParser parser("bench.txt", keep);
    const std::string& text = BusyClock();
    for (std::size_t at = 0; at < text.size(); at += 1 << 20)
        parser.feed(std::string_view(text).substr(at, 1 << 20));
    return parser.finish();
}

void BM_ListWorkers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(MarkingFilter::None()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BusyClock().size()));
}
BENCHMARK(BM_ListWorkers)->Unit(benchmark::kMillisecond);

// The busy clock as a file, read by ReadAfd in one part or in two at once.
void BM_ReadAfdFile(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorrin-bench-afd.txt";
    std::ofstream(path, std::ios::binary) << BusyClock();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAfd(path.string(), MarkingFilter::None(), static_cast<unsigned>(state.range(0))));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BusyClock().size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadAfdFile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneWorkersCard(benchmark::State& state)
{
    const WorkerId worker = *ParseTypedId(testing::BusyClockWorker(70));
    for (auto _ : state) {
        const AfdContents contents = Read(MarkingFilter::OfWorker(worker));
        MonthCard card;
        FillCard(PlanMonth(contents.markingsOf(worker), std::chrono::year{2026} / 11, CardOptions{}), card);
        benchmark::DoNotOptimize(card);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BusyClock().size()));
}
BENCHMARK(BM_OneWorkersCard)->Unit(benchmark::kMillisecond);

void BM_FillCard(benchmark::State& state)
{
    const WorkerId worker = *ParseTypedId(testing::BusyClockWorker(70));
    const std::vector<Marking> markings = Read(MarkingFilter::OfWorker(worker)).markingsOf(worker);
    for (auto _ : state) {
        MonthCard card;
        FillCard(PlanMonth(markings, std::chrono::year{2026} / 11, CardOptions{}), card);
        benchmark::DoNotOptimize(card);
    }
}
BENCHMARK(BM_FillCard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
