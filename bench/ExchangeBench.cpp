// The card's export and import in-process, on a full month (every day recorded).
#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include "FullMonth.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace quorrin;

using bench::FullMonth;

// A scratch directory under the system temp folder, named with the process id; it is created on
// construction and removed with everything in it on destruction, so each benchmark's workbook
// lasts only for its own run.
class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void BM_ExportCard(benchmark::State& state)
{
    const MonthCard card = FullMonth();
    const Folder folder;
    const std::string path = folder.file("cartao.xlsx");
    // Each iteration writes the whole card over the same path.
    for (auto _ : state)
        ExportCard(card, path);
}
BENCHMARK(BM_ExportCard)->Unit(benchmark::kMillisecond);

void BM_ImportCard(benchmark::State& state)
{
    const Folder folder;
    const std::string path = folder.file("cartao.xlsx");
    // Written once before timing, so each iteration only reads the same full-month workbook into a
    // fresh card.
    ExportCard(FullMonth(), path);
    for (auto _ : state) {
        MonthCard card;
        ImportCard(path, card);
        benchmark::DoNotOptimize(card);
    }
}
BENCHMARK(BM_ImportCard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
