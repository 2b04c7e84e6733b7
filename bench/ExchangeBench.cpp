// The card's export and import in-process, on a full month (every day recorded).
#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace quorrin;

FormState FullMonth()
{
    FormState form;
    form.day.jornada.set("08:00:00");
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        form.dia = std::to_string(day);
        form.day.e1.set(day % 7 == 0 ? "22:00:00" : "07:58:00");
        form.day.s1.set(day % 7 == 0 ? "02:00:00" : "12:03:00");
        form.day.e1a.set(day % 7 == 0 ? "03:00:00" : "13:01:00");
        form.day.s1a.set(day % 7 == 0 ? "06:10:00" : "17:49:00");
        CalculateDay(form.day);
        RecordDay(form);
    }
    return form;
}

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
    const FormState form = FullMonth();
    const Folder folder;
    const std::string path = folder.file("cartao.xlsx");
    for (auto _ : state)
        ExportCard(form, path);
}
BENCHMARK(BM_ExportCard)->Unit(benchmark::kMillisecond);

void BM_ImportCard(benchmark::State& state)
{
    const Folder folder;
    const std::string path = folder.file("cartao.xlsx");
    ExportCard(FullMonth(), path);
    for (auto _ : state) {
        FormState form;
        ImportCard(path, form);
        benchmark::DoNotOptimize(form);
    }
}
BENCHMARK(BM_ImportCard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
