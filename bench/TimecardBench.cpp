// How long the core takes for the operator's commands: a day's calculation
// (target: under 2 µs) and the month totals of a full card (far under 1 ms).
#include "timecard/DailyCalculation.h"
#include "timecard/MonthTotals.h"
#include "timecard/Recording.h"

#include "FullMonth.h"

#include <benchmark/benchmark.h>

using namespace quorrin;

namespace {

DayFields NightShift()
{
    DayFields day;
    day.jornada.set("07:20:00");
    day.entry1.set("19:00:00");
    day.exit1.set("23:00:00");
    day.entry2.set("23:30:00");
    day.exit2.set("02:00:00");
    return day;
}

using bench::FullMonth;

void BM_CalculateDay(benchmark::State& state)
{
    const DayFields typed = NightShift();
    for (auto _ : state) {
        DayFields day = typed;
        benchmark::DoNotOptimize(CalculateDay(day));
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_CalculateDay);

void BM_SumMonth(benchmark::State& state)
{
    const MonthCard card = FullMonth();
    CellGrid values = NewValuesSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(SumMonth(card.days, card.salary, values));
}
BENCHMARK(BM_SumMonth);

void BM_RecordDay(benchmark::State& state)
{
    MonthCard card = FullMonth();
    DayEntry entry;
    for (auto _ : state) {
        entry.fields = NightShift();
        entry.dayNumber = "15";
        benchmark::DoNotOptimize(RecordDay(card, entry));
    }
}
BENCHMARK(BM_RecordDay);

} // namespace

BENCHMARK_MAIN();
