// The window's espelho de ponto: the month's page as a PDF file or on paper.
#include "TForm1.h"

#include "CoreText.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "PrintDialog.h"
#include "SpreadsheetOpener.h"

#include "report/Espelho.h"
#include "report/EspelhoPage.h"
#include "report/EspelhoPdf.h"

#include <QFileInfo>
#include <QPrinter>

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

bool TForm1::makeEspelho(quorrin::report::Espelho& espelho, const QString& action)
{
    if (!run([&] { espelho = quorrin::report::MakeEspelho(card_, quorrin::report::Today()); }))
        return false;
    // A page without the company, the worker or the month is no record a worker can
    // sign: said before it is made, not found on paper afterwards.
    const std::string missing = quorrin::report::MissingIdentification(espelho);
    return missing.empty() ||
        MessageBox::confirm(this,
                            QStringLiteral("O espelho ficará sem %1: %2 assim mesmo?").arg(FromCore(missing), action));
}

void TForm1::EspelhoPDF1Click()
{
    quorrin::report::Espelho espelho;
    if (!makeEspelho(espelho, QStringLiteral("gravar")))
        return;
    // The name tells the month and the worker; the folder is the last one chosen, at
    // first the documents folder (the home folder where there is none).
    if (lastEspelhoFolder_.isEmpty())
        lastEspelhoFolder_ = FileDialogs::startFolder();
    const QString path = FileDialogs::savePdf(
        this, lastEspelhoFolder_ + QLatin1Char('/') + FromCore(quorrin::report::EspelhoFileName(espelho)));
    if (path.isEmpty())
        return;
    lastEspelhoFolder_ = QFileInfo(path).absolutePath();
    if (!run([&] { quorrin::report::WriteEspelhoPdf(espelho, ToCore(path)); }))
        return;
    if (!SpreadsheetOpener::open(path))
        MessageBox::information(this,
                                QStringLiteral("O espelho de ponto foi gravado em \"%1\".\r"
                                               "Nenhum programa foi encontrado para abri-lo.")
                                    .arg(path));
}

void TForm1::ImprimirEspelho1Click()
{
    quorrin::report::Espelho espelho;
    if (!makeEspelho(espelho, QStringLiteral("imprimir")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    quorrin::report::PrepareEspelhoPrinter(printer, espelho);
    if (!PrintDialog::ask(this, printer))
        return;
    run([&] { quorrin::report::PrintEspelho(printer, espelho); });
}
