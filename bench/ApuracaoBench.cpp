// How long the legal treatment of a full card takes: it is worked out again with the
// payroll at every key typed on the page "Folha", and for hundreds of workers at a
// monthly close (target: far under 1 ms a card).
#include "apuracao/MonthTreatment.h"

#include "FullMonth.h"

#include <benchmark/benchmark.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

void BM_TreatMonth(benchmark::State& state)
{
    const CellGrid card = bench::FullMonth().days;
    const std::optional<MonthCalendar> calendar = MonthCalendar(2024y / December, {24, 31});
    TreatmentSettings settings;
    std::string problem;
    settings.schedule = *ParseWeekSchedule("08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;"
                                           "08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;Folga;DSR",
                                           problem);
    for (auto _ : state)
        benchmark::DoNotOptimize(TreatMonth(card, calendar, settings));
}
BENCHMARK(BM_TreatMonth);

} // namespace

BENCHMARK_MAIN();
