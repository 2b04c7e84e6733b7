// The espelho de ponto of a full month: drawing the page into PDF bytes, and writing
// the file as the window and the command line do. The file's size is reported too.
#include "report/Espelho.h"
#include "report/EspelhoPdf.h"

#include "timecard/Recording.h"

#include "FullMonth.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace quorrin;

// A full month's page, with the payroll's lines when the salary is not zero.
report::Espelho FullMonthPage(bool payroll)
{
    MonthCard card = bench::FullMonth();
    card.folha = {"Padaria Pão Quente Ltda",
                  "12.345.678/0001-90",
                  "Maria da Silva Souza",
                  "123.456.789-09",
                  "12/2026",
                  "220",
                  "20",
                  "8",
                  {}};
    card.salary = payroll ? "2200,00" : "0,00";
    RunMonthTotals(card);
    return report::MakeEspelho(card, report::Today());
}

void BM_EspelhoPdf(benchmark::State& state)
{
    const report::Espelho espelho = FullMonthPage(state.range(0) != 0);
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
    const report::Espelho espelho = FullMonthPage(true);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : state)
        report::WriteEspelhoPdf(espelho, file.string());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteEspelhoPdf)->Unit(benchmark::kMillisecond);

// A company's month as one document: the cost of a page once the fonts are in.
void BM_EspelhoBook(benchmark::State& state)
{
    const report::Espelho espelho = FullMonthPage(true);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorrin-bench-" + std::to_string(::getpid()) + "-livro.pdf");
    const auto pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        report::EspelhoBook book(file.string(), "Espelhos de ponto");
        for (int page = 0; page < pages; ++page)
            book.add(espelho);
        book.commit();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.counters["ms/página"] = benchmark::Counter(
        static_cast<double>(pages) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove(file);
}
BENCHMARK(BM_EspelhoBook)->Arg(50)->Arg(800)->ArgName("páginas")->Unit(benchmark::kMillisecond);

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
