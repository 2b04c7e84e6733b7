// What a key costs in the AFD dialog, in processor time, on the busy clock's year of
// 800 workers (about 1 000 000 markings, as scripts/bench-afd.sh writes it): the key
// alone (the marker warning, the pause restarted), and the key with the preview it
// rebuilds once typing pauses (the month planned from the worker's markings in memory,
// filled as the import fills it, and shown). Runs offscreen.
#include "AfdBuilder.h"
#include "AfdImportDialog.h"
#include "AfdPreviewTable.h"

#include "afd/AfdReader.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

namespace {

using namespace quorrin;
using namespace quorrin::afd;
using namespace quorrin::planejamento;

constexpr int kWorkers = 800;

const std::string& YearFile()
{
    static const std::string text = [] {
        std::ostringstream out;
        testing::WriteBusyClock(out, kWorkers, 2026);
        return out.str();
    }();
    return text;
}

AfdContents Read(MarkingFilter keep)
{
    AfdParser parser("ano.txt", keep);
    const std::string& text = YearFile();
    for (std::size_t at = 0; at < text.size(); at += 1 << 20)
        parser.feed(std::string_view(text).substr(at, 1 << 20));
    return parser.finish();
}

// The dialog on the year's file, its worker 70 chosen, November shown.
AfdImportDialog& Dialog()
{
    static AfdImportDialog* dialog = [] {
        auto* made = new AfdImportDialog(
            Read(MarkingFilter::None()), CardOptions{}, [](WorkerId id) { return Read(MarkingFilter::OfWorker(id)); },
            nullptr, testing::BusyClockWorker(70));
        made->monthBox()->setCurrentIndex(made->monthBox()->findText(QStringLiteral("11/2026")));
        return made;
    }();
    return *dialog;
}

// Types into "Feriados" by turns a day and its removal, as an operator's keys do.
void TypeKey(QLineEdit* holidays, bool add) { holidays->setText(add ? QStringLiteral("4") : QString()); }

void BM_KeyAlone(benchmark::State& state)
{
    AfdImportDialog& dialog = Dialog();
    auto* holidays = dialog.findChild<QLineEdit*>(QStringLiteral("holidays"));
    bool add = true;
    for (auto _ : state) {
        TypeKey(holidays, add);
        add = !add;
    }
}
BENCHMARK(BM_KeyAlone)->Unit(benchmark::kMicrosecond);

void BM_KeyAndPreview(benchmark::State& state)
{
    AfdImportDialog& dialog = Dialog();
    auto* holidays = dialog.findChild<QLineEdit*>(QStringLiteral("holidays"));
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("previewTimer"));
    timer->setInterval(0); // the pause, without waiting for it
    bool add = true;
    for (auto _ : state) {
        TypeKey(holidays, add);
        add = !add;
        while (timer->isActive())
            QCoreApplication::processEvents();
    }
    timer->setInterval(250);
    if (dialog.workerBox()->count() != kWorkers || dialog.previewTable()->rowCount() != 30 || dialog.markings().empty())
        state.SkipWithError("the dialog does not show worker 70's November of the year's file");
    state.counters["marcacoes"] = static_cast<double>(dialog.markings().size());
}
BENCHMARK(BM_KeyAndPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
