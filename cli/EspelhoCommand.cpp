#include "EspelhoCommand.h"

#include "exchange/CardImport.h"
#include "report/Espelho.h"
#include "report/EspelhoPdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <ostream>

namespace quorrin::cli {

namespace {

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
    static char name[] = "quorrin-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int RunEspelho(const EspelhoRequest& request, std::ostream& err)
{
    FormState form;
    form.folha = request.folha;
    try {
        const ImportResult result = ImportCard(request.card, form);
        if (result.refused) {
            err << result.message() << '\n';
            return 1;
        }
        const auto application = DrawingApplication();
        report::WriteEspelhoPdf(report::MakeEspelho(form, report::Today()), request.output);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quorrin::cli
