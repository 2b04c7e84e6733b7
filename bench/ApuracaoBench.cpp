// How long the legal treatment of a full card takes, and the payroll worked out from it:
// both are worked out again at every key typed on the page "Folha" (far under a frame,
// 16 ms), and for hundreds of workers at a monthly close (target: far under 1 ms a card).
#include "apuracao/MonthTreatment.h"
#include "apuracao/TreatedPayroll.h"

#include "FullMonth.h"

#include <benchmark/benchmark.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

void BM_TreatMonth(benchmark::State& state)
{
    const CardDays card = bench::FullMonth().days;
    const std::optional<MonthCalendar> calendar = MonthCalendar(2024y / December, {24, 31});
    TreatmentSettings settings;
    std::string problem;
    settings.schedule = *ParseWeekSchedule("08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;"
                                           "08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;Folga;DSR",
                                           problem);
    const WeeklyContract contract(settings.schedule, calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(TreatMonth(card, calendar, settings, contract));
}
BENCHMARK(BM_TreatMonth);

void BM_PayrollTexts(benchmark::State& state)
{
    MonthCard card = bench::FullMonth();
    card.salary = "2500,00";
    card.folha.competencia = "12/2024";
    card.folha.holidays = "24,31";
    for (auto _ : state)
        benchmark::DoNotOptimize(PayrollTextsOf(PriceCard(card).payroll));
}
BENCHMARK(BM_PayrollTexts);

} // namespace

BENCHMARK_MAIN();
