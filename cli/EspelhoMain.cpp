// quorrin-espelho: the part of quorrin-cli that draws the espelho de ponto, a program of
// its own so that the other commands never load the toolkit. quorrin-cli hands
// `espelho …` over to it with the same words.
#include "CommandLine.h"
#include "EspelhoArguments.h"

#include "exchange/CardImport.h"
#include "report/Espelho.h"
#include "report/EspelhoPdf.h"

#include <QGuiApplication>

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
// `request.output`. Returns the exit code; a refused import, a file that does not open
// or a PDF that cannot be written goes to `err` with code 1.
int RunEspelho(const cli::EspelhoRequest& request, std::ostream& err)
{
    // The card would become the PDF.
    if (const std::optional<std::string> clash = cli::OutputOverInput(request.output, request.card)) {
        err << *clash << '\n';
        return 1;
    }
    MonthCard card;
    try {
        const ImportResult result = ImportCard(request.card, card);
        if (result.refused) {
            err << result.message() << '\n';
            return 1;
        }
        request.applyTo(card);
        const auto application = DrawingApplication();
        report::WriteEspelhoPdf(report::MakeEspelho(card, report::Today()), request.output);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "espelho")
        args.erase(args.begin());
    std::string problem;
    const auto request = cli::ParseEspelhoArguments(args, problem);
    if (!request) {
        std::cerr << "quorrin-cli: " << problem << "\nUse \"quorrin-cli --help\" para ver os comandos.\n";
        return 2;
    }
    return RunEspelho(*request, std::cerr);
}
