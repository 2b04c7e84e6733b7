// How long the core takes for the operator's commands: a day's calculation
// (target: under 2 µs) and the month totals of a full card (far under 1 ms).
#include "timecard/DailyCalculation.h"
#include "timecard/MonthTotals.h"
#include "timecard/Recording.h"

#include <benchmark/benchmark.h>

using namespace quorrin;

namespace {

DayFields NightShift()
{
    DayFields day;
    day.jornada.set("07:20:00");
    day.e1.set("19:00:00");
    day.s1.set("23:00:00");
    day.e1a.set("23:30:00");
    day.s1a.set("02:00:00");
    return day;
}

// Every day of the month worked, recorded as "Gravar" records it.
FormState FullMonth()
{
    FormState form;
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        form.day = NightShift();
        CalculateDay(form.day);
        form.dia = std::to_string(day);
        RecordDay(form);
    }
    return form;
}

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
    const FormState form = FullMonth();
    CellGrid values = NewValuesSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(SumMonth(form.card, form.salario, values));
}
BENCHMARK(BM_SumMonth);

void BM_RecordDay(benchmark::State& state)
{
    FormState form = FullMonth();
    for (auto _ : state) {
        form.day = NightShift();
        form.dia = "15";
        benchmark::DoNotOptimize(RecordDay(form));
    }
}
BENCHMARK(BM_RecordDay);

} // namespace

BENCHMARK_MAIN();
