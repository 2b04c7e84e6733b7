// The espelho de ponto of a full month: drawing the page into PDF bytes, and writing
// the file as the window and the command line do. The file's size is reported too.
#include "report/Espelho.h"
#include "report/EspelhoPdf.h"

#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace quorrin;

report::Espelho FullMonth(bool payroll)
{
    FormState form;
    form.folha = {"Padaria Pão Quente Ltda",
                  "12.345.678/0001-90",
                  "Maria da Silva Souza",
                  "123.456.789-09",
                  "12/2026",
                  "220",
                  "20",
                  "8"};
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
    report::Espelho espelho = report::MakeEspelho(form, report::Today());
    if (payroll)
        espelho.payroll = report::Payroll{{{"Salário base", "220,00", "2.200,00", ""},
                                           {"Horas extras 50 %", "18:21:31", "275,38", ""},
                                           {"Horas extras 100 %", "06:55:00", "138,33", ""},
                                           {"Adicional noturno", "19:50:53", "39,70", ""},
                                           {"DSR sobre horas extras e adicional noturno", "7/23", "138,48", ""},
                                           {"Faltas e atrasos", "19:44:20", "", "197,39"}},
                                          "2.791,89",
                                          "197,39",
                                          "2.594,50",
                                          ""};
    return espelho;
}

void BM_EspelhoPdf(benchmark::State& state)
{
    const report::Espelho espelho = FullMonth(state.range(0) != 0);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray pdf = report::EspelhoPdf(espelho);
        size = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EspelhoPdf)->Arg(0)->Arg(1)->ArgName("folha")->Unit(benchmark::kMillisecond);

void BM_WriteEspelhoPdf(benchmark::State& state)
{
    const report::Espelho espelho = FullMonth(true);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : state)
        report::WriteEspelhoPdf(espelho, file.string());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteEspelhoPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
