// How long the core takes for the operator's commands: a day's calculation
// (target: under 2 µs), the month totals of a full card (far under 1 ms) and the
// month's payroll, worked out again at every key typed on the page "Folha" (far
// under a frame, 16 ms).
#include "timecard/DailyCalculation.h"
#include "timecard/MonthTotals.h"
#include "timecard/Payroll.h"
#include "timecard/Recording.h"

#include "FullMonth.h"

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

void BM_PayrollTexts(benchmark::State& state)
{
    FormState form = FullMonth();
    form.salario = "2500,00";
    form.folha.competencia = "12/2024";
    form.folha.feriados = "24,31";
    for (auto _ : state)
        benchmark::DoNotOptimize(PayrollTextsOf(form));
}
BENCHMARK(BM_PayrollTexts);

} // namespace

BENCHMARK_MAIN();
