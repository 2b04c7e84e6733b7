// quorrin-espelho: the part of quorrin-cli that draws the espelho de ponto, a program of
// its own so that the other commands never load the toolkit. quorrin-cli hands
// `espelho …` over to it with the same words, and `fechar …`, the monthly close that
// draws every worker's espelho into one document.
#include "CloseCommand.h"
#include "EspelhoArguments.h"
#include "PageOptions.h"
#include "StandardOutput.h"

#include "exchange/CardImport.h"
#include "report/Espelho.h"
#include "report/EspelhoPdf.h"
#include "spreadsheet/ReplacingFile.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quorrin;

// The page is drawn by Qt, which needs an application object; a command line has no
// display to show anything on, so the offscreen platform serves unless one is chosen.
std::unique_ptr<QGuiApplication> DrawingApplication()
{
    if (QGuiApplication::instance() != nullptr)
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's notes about the desktop it runs without are no business of the
    // command's user; its failures come back as errors of ours.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    static int argc = 1;
    static char name[] = "quorrin-espelho";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Imports the card as the window does and writes its espelho de ponto as the PDF file
// named second. A refused import, a file that does not open or a PDF that cannot be
// written is an Error.
int DrawEspelho(const cli::Invocation& call)
{
    const cli::EspelhoFiles files = cli::EspelhoFilesOf(call.line);
    // The card would become the PDF.
    spreadsheet::RefuseOutputOverInput(files.output, files.card);
    MonthCard card;
    const ImportResult result = ImportCard(files.card, card);
    if (result.refused)
        throw Error(result.message());
    cli::LayPageOptions(call.line, card);
    const auto application = DrawingApplication();
    report::WriteEspelhoPdf(report::MakeEspelho(card, report::Today()), files.output);
    return cli::kExitOk;
}

// The monthly close, its espelhos drawn here; the progress line only on a terminal.
int Close(const cli::Invocation& call)
{
    cli::CheckCloseLine(call.line);
    const auto application = DrawingApplication();
    const std::chrono::year_month_day issued = report::Today();
    return cli::RunClose(
        call,
        [issued](const std::string& path, const PricedCardFeed& next, const std::string& caepfCno,
                 const std::function<bool()>& goOn) {
            return report::WriteEspelhoBook(path, next, issued, caepfCno, goOn);
        },
        ::isatty(STDERR_FILENO) == 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    const bool close = !words.empty() && words.front() == "fechar";
    if (!words.empty() && (close || words.front() == "espelho"))
        words.erase(words.begin());
    return cli::WithCheckedStandardOutput([&](std::ostream& out) {
        return close ? cli::RunCommand(*cli::FindCommand("fechar"), words, Close, std::cin, out, std::cerr)
                     : cli::RunCommand(*cli::FindCommand("espelho"), words, DrawEspelho, std::cin, out, std::cerr);
    });
}
